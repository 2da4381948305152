#pragma once

// The primitive a batch or an immediate draw is made of.
enum PrimitiveType {
    PRIMITIVETYPE_TRIANGLELIST = 0,
    PRIMITIVETYPE_LINELIST = 1,
    PRIMITIVETYPE_TRIANGLESTRIP = 2,
    PRIMITIVETYPE_TRIANGLEFAN = 3,
    PRIMITIVETYPE_POINTS = 4,
    PRIMITIVETYPE_QUADS = 5,
};
