#pragma once
#include "Library/Util/String.h"

// One named model of a collision mesh: the triangles first..last (both inclusive) belong to it.
struct ModelInfo {
    unsigned int index = 0;
    String name;
    unsigned int startTriIdx = 0;
    unsigned int endTriIdx = 0;
};
