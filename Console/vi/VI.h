#pragma once
#include "Console/gx/GXRenderModeObj.h"

// The video interface: the video mode, the frame buffer shown at each retrace and the
// retrace clock. Retraces are counted from VIInit at the mode's field rate (50 Hz for PAL,
// 59.94 Hz otherwise) on the host's steady clock; a flushed frame buffer is presented once
// the render thread has run every command issued before the flush.

// Television formats (the high bits of viTVmode).
constexpr u32 VI_NTSC = 0;
constexpr u32 VI_PAL = 1;
constexpr u32 VI_MPAL = 2;
constexpr u32 VI_EURGB60 = 5;
// Scan modes (the low two bits of viTVmode).
constexpr u32 VI_INTERLACE = 0;
constexpr u32 VI_NON_INTERLACE = 1;
constexpr u32 VI_PROGRESSIVE = 2;
// Fields.
constexpr u32 VI_FIELD_BELOW = 0;
constexpr u32 VI_FIELD_ABOVE = 1;
// Frame-buffer modes.
constexpr u32 VI_XFBMODE_SF = 0;
constexpr u32 VI_XFBMODE_DF = 1;

constexpr u32 VI_TVMODE(u32 format, u32 scan) {
    return (format << 2) | scan;
}

// What the host says about the television, set by the program at start. The defaults are a
// European console on a component cable: EURGB60 (60 Hz, the region whose languages the
// game offers) with progressive scan available.
struct VIHostSettings {
    u32 tvFormat = VI_EURGB60;
    u32 dtvStatus = 1;
};

void VISetHostSettings(const VIHostSettings& settings);
const VIHostSettings& VIGetHostSettings();

// The host's window, the television's screen on this host (the program's --window): the
// picture fills it, screenshots take its size, and its shape sets the console's picture
// shape as a player sets the console to the television: 16:9 for a window nearer 16:9 than
// 4:3, else 4:3. Set before the video mode is configured; 0 x 0 follows the mode's own shape.
void VISetHostWindow(u32 width, u32 height);

void VIInit();
// Sizes the EFB and the window for the mode: the host's window when one is set, else
// viWidth x the television's pixel ratio (from the host's format and SC's aspect ratio) by
// viHeight. A null mode is ignored.
void VIConfigure(const GXRenderModeObj* mode);
void VISetNextFrameBuffer(void* xfb);
// Shows the next frame buffer (black while VISetBlack is on).
void VIFlush();
// Blocks until the retrace counter changes.
void VIWaitForRetrace();
// Blocks until the retrace counter shows another count than count, read before: at once when a
// retrace came since, else asleep until the next. A host's own: the console's game asked the
// counter in a loop, which on a PC keeps a core busy for the whole wait.
void VIWaitForRetracePast(u32 count);
u32 VIGetRetraceCount();
void VISetBlack(GXBool black);
// Gamma 1.0 is all the game asks for.
void VISetGamma(u32 gamma);
u32 VIGetTvFormat();
u32 VIGetDTVStatus();
// The scan mode of the configured mode (interlaced before VIConfigure).
u32 VIGetScanMode();
u32 VIGetNextField();
