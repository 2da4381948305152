/*
 * Fits the shape into the window at one scale, centres it, and maps the mouse over that rectangle
 * onto -1 to 1, refusing points that fall on the bars.
 */
#include "Console/pad/PadPicturePointer.h"

#include <algorithm>

bool PadPointerOnPicture(s32 mouseX, s32 mouseY, s32 windowWidth, s32 windowHeight, u32 shapeWidth,
                         u32 shapeHeight, f32 pos[2]) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return false;
    }
    const bool shaped = shapeWidth != 0 && shapeHeight != 0;
    const double fullWidth = double(windowWidth);
    const double fullHeight = double(windowHeight);
    // The same fit as the presentation's: the picture as large as the window lets it be.
    const double scale = shaped ? std::min(fullWidth / double(shapeWidth), fullHeight / double(shapeHeight)) : 1.0;
    const double width = shaped ? double(shapeWidth) * scale : fullWidth;
    const double height = shaped ? double(shapeHeight) * scale : fullHeight;
    if (width <= 0.0 || height <= 0.0) {
        return false;
    }
    const double left = (fullWidth - width) / 2.0;
    const double top = (fullHeight - height) / 2.0;
    // With an 800 x 700 window and a 640 x 480 shape, the scale is 1.25, the picture is 800 x 600
    // with top 50, so mouse y 50 gives -1 and 350 gives 0.
    const double x = 2.0 * (double(mouseX) - left) / width - 1.0;
    const double y = 2.0 * (double(mouseY) - top) / height - 1.0;
    if (x < -1.0 || x > 1.0 || y < -1.0 || y > 1.0) {
        return false;
    }
    pos[0] = f32(x);
    pos[1] = f32(y);
    return true;
}
