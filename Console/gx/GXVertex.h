#pragma once
#include "Console/os/OSTypes.h"

// One vertex as the render thread draws it: every attribute widened to floats, whatever the
// vertex description, so that one vertex layout serves every program. Attributes the
// description leaves out keep these defaults.
struct GXVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 1};
    float color[2][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    float texCoord[8][2] = {};
};
