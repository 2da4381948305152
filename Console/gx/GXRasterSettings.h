#pragma once
#include "Console/gx/GXDrawCommand.h"

#include <algorithm>

// What of a draw command GL's raster state is made of besides the pixel block: the viewport,
// the scissor, the depth and write settings and whether the EFB holds alpha. Compared whole:
// the renderer sets the raster state again only when they change, and a draw joins a run of
// draws only with the run's.
struct GXRasterSettings {
    float viewport[6] = {};
    u32 scissor[4] = {};
    bool zEnable = false;
    bool zUpdate = false;
    u32 zFunc = 0;
    bool colorUpdate = false;
    bool alphaUpdate = false;
    bool hasDstAlpha = false;

    static GXRasterSettings Of(const GXDrawCommand& command) {
        GXRasterSettings settings;
        std::copy(command.viewport, command.viewport + 6, settings.viewport);
        const GXState::Rect& s = command.scissor;
        settings.scissor[0] = s.x;
        settings.scissor[1] = s.y;
        settings.scissor[2] = s.width;
        settings.scissor[3] = s.height;
        settings.zEnable = command.zEnable;
        settings.zUpdate = command.zUpdate;
        settings.zFunc = command.zFunc;
        settings.colorUpdate = command.colorUpdate;
        settings.alphaUpdate = command.alphaUpdate;
        settings.hasDstAlpha = command.hasDstAlpha;
        return settings;
    }
    bool operator==(const GXRasterSettings&) const = default;
};
