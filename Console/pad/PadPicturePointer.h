#pragma once
#include "Console/os/OSTypes.h"

// Where the mouse points on the television's picture. The window shows the picture scaled to
// fit in the picture's shape, centred between black bars, and the remote's pointer spans the
// picture (-1 to 1 from edge to edge, y downwards), not the window: measured over the window,
// a window taller than the picture put the pointer tens of pixels away from the mouse.
//
// False, leaving pos alone, when the mouse is on a bar (the remote points past the television)
// or a size is 0. A shape of 0 x 0 (not known) takes the whole window as the picture.
bool PadPointerOnPicture(s32 mouseX, s32 mouseY, s32 windowWidth, s32 windowHeight, u32 shapeWidth,
                         u32 shapeHeight, f32 pos[2]);
