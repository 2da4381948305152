#include "Console/pad/PadPicturePointer.h"

#include <gtest/gtest.h>

namespace {

// The picture of the game's wide mode (823 x 456) in windows of its own shape, taller (bars
// above and below) and wider (bars left and right): the pointer is where the mouse is on the
// picture, whatever the bars.
TEST(PadPicturePointer, TheMouseMapsOntoThePictureBetweenTheBars) {
    struct Case {
        const char* name;
        s32 windowWidth, windowHeight;
        u32 shapeWidth, shapeHeight;
        s32 x, y;
        bool onPicture;
        f32 posX, posY;
    };
    const Case cases[] = {
        {"own shape, middle", 823, 456, 823, 456, 411, 228, true, -0.0012f, 0.0f},
        {"own shape, top left", 823, 456, 823, 456, 0, 0, true, -1.0f, -1.0f},
        // 1024 x 700 shows the picture 1024 x 567 from y 66.3.
        {"taller window, upper half", 1024, 700, 823, 456, 512, 200, true, 0.0f, -0.5288f},
        {"taller window, picture's top edge", 1024, 700, 823, 456, 512, 67, true, 0.0f, -0.9976f},
        {"taller window, top bar", 1024, 700, 823, 456, 512, 30, false, 0.0f, 0.0f},
        {"taller window, bottom bar", 1024, 700, 823, 456, 512, 690, false, 0.0f, 0.0f},
        // 1600 x 456 shows it 823 wide from x 388.5.
        {"wider window, left bar", 1600, 456, 823, 456, 100, 228, false, 0.0f, 0.0f},
        {"wider window, right edge", 1600, 456, 823, 456, 1211, 228, true, 0.9988f, 0.0f},
        {"unknown shape, whole window", 1024, 700, 0, 0, 768, 175, true, 0.5f, -0.5f},
        {"no window", 0, 0, 823, 456, 0, 0, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        f32 pos[2] = {0.0f, 0.0f};
        EXPECT_EQ(PadPointerOnPicture(c.x, c.y, c.windowWidth, c.windowHeight, c.shapeWidth, c.shapeHeight, pos),
                  c.onPicture)
            << c.name;
        EXPECT_NEAR(pos[0], c.posX, 0.002f) << c.name;
        EXPECT_NEAR(pos[1], c.posY, 0.002f) << c.name;
    }
}

}  // namespace
