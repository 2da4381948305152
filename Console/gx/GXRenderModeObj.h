#pragma once
#include "Console/os/OSTypes.h"
#include "Console/gx/GXEnum.h"

// A video mode: the sizes of the embedded frame buffer (EFB), of the external frame buffer
// the video interface scans out (XFB) and of the picture on the television. The VI fields
// carry the video interface's numbers (viTVmode = format << 2 | scan mode; xFBmode 0 single
// field, 1 double field) as plain integers so that this record needs nothing of VI.
struct GXRenderModeObj {
    u32 viTVmode;
    u16 fbWidth;
    u16 efbHeight;
    u16 xfbHeight;
    u16 viXOrigin;
    u16 viYOrigin;
    u16 viWidth;
    u16 viHeight;
    u32 xFBmode;
    u8 field_rendering;
    u8 aa;
    u8 sample_pattern[12][2];
    u8 vfilter[7];
};
