#pragma once

// What one vertex or index attribute means. The values are stored in level and model data.
enum AttributeUsage {
    ATTRIBUTEUSAGE_NONE = 0,
    ATTRIBUTEUSAGE_INDEX = 1,
    ATTRIBUTEUSAGE_POSITION = 2,
    ATTRIBUTEUSAGE_NORMAL = 3,
    ATTRIBUTEUSAGE_TEXTURE = 4,
    ATTRIBUTEUSAGE_COLOR = 5,
    ATTRIBUTEUSAGE_TANGENT = 6,
    ATTRIBUTEUSAGE_BINORMAL = 7,
};
