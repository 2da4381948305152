#pragma once
#include "Console/os/OSTypes.h"

// A texture copy's destination on the GPU: the RGBA8 texture a later bind of the copy's memory
// uses, and the frame-buffer object the copy draws into it through. The frame buffer is made
// at the texture's first copy and kept with the texture, so that a frame's copies into the
// same textures attach nothing anew (each attachment had the driver make and drop its
// surfaces). 0 for either: none yet.
struct TexCopyTarget {
    u32 texture = 0;
    u32 framebuffer = 0;
};
