#pragma once

// The type of one component of an attribute. A packed colour is one ATTRIBUTETYPE_U32 component.
enum AttributeType {
    ATTRIBUTETYPE_FLOAT = 0,
    ATTRIBUTETYPE_U8 = 1,
    ATTRIBUTETYPE_S8 = 2,
    ATTRIBUTETYPE_U16 = 3,
    ATTRIBUTETYPE_S16 = 4,
    ATTRIBUTETYPE_U32 = 5,
    ATTRIBUTETYPE_S32 = 6,
};
