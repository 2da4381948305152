/*
 * Checks the GraphicsManager singleton's screen-mode lookups against one table, MODES, which gives
 * each mode's name and framebuffer size. Each row is checked both ways, mode to name and name back
 * to mode, so the two lookups must agree. Names match only exactly, and any miss answers
 * SCREEN_MODE_COUNT. A value outside the enumeration gets a null name and a zero size.
 */
#include "Library/Graphics/GraphicsManager.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    ScreenMode mode;
    const char* name;
    int width;
    int height;
};

// The PAL and NTSC rows ending in _P use 640 x 480, and the other four PAL and NTSC rows use 640 x
// 456.
constexpr ModeCase MODES[] = {
    {SCREEN_MODE_640_480, "640_480", 640, 480},       {SCREEN_MODE_800_600, "800_600", 800, 600},
    {SCREEN_MODE_1024_576, "1024_576", 1024, 576},    {SCREEN_MODE_1024_768, "1024_768", 1024, 768},
    {SCREEN_MODE_1280_1024, "1280_1024", 1280, 1024}, {SCREEN_MODE_PAL_4_3, "PAL_4_3", 640, 456},
    {SCREEN_MODE_PAL_16_9, "PAL_16_9", 640, 456},     {SCREEN_MODE_PAL_4_3_P, "PAL_4_3_P", 640, 480},
    {SCREEN_MODE_PAL_16_9_P, "PAL_16_9_P", 640, 480}, {SCREEN_MODE_NTSC_4_3, "NTSC_4_3", 640, 456},
    {SCREEN_MODE_NTSC_16_9, "NTSC_16_9", 640, 456},   {SCREEN_MODE_NTSC_4_3_P, "NTSC_4_3_P", 640, 480},
    {SCREEN_MODE_NTSC_16_9_P, "NTSC_16_9_P", 640, 480},
};
// A mode added to the enumeration without a row here stops the build, so no mode goes unchecked.
static_assert(sizeof(MODES) / sizeof(MODES[0]) == SCREEN_MODE_COUNT);

TEST(GraphicsManagerScreenModes, EveryModeHasItsNameAndFrameBufferSize) {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    for (const ModeCase& c : MODES) {
        EXPECT_STREQ(graphics->ScreenModeToString(c.mode), c.name);
        EXPECT_EQ(graphics->StringToScreenMode(c.name), c.mode) << c.name;
        EXPECT_EQ(graphics->GetFramebufferWidth(c.mode), c.width) << c.name;
        EXPECT_EQ(graphics->GetFramebufferHeight(c.mode), c.height) << c.name;
    }
}

TEST(GraphicsManagerScreenModes, OnlyExactNamesAreModes) {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    for (const char* name : {"pal_16_9_p", "PAL_16_9_P ", "", "PAL", "1920_1080"}) {
        EXPECT_EQ(graphics->StringToScreenMode(name), SCREEN_MODE_COUNT) << name;
    }
    EXPECT_EQ(graphics->StringToScreenMode(nullptr), SCREEN_MODE_COUNT);
}

TEST(GraphicsManagerScreenModes, AValueOfNoModeHasNoNameAndNoSize) {
    const GraphicsManager* graphics = GraphicsManager::Instance();
    // SCREEN_MODE_COUNT and -1 sit just past each end of the valid range.
    for (const ScreenMode mode : {SCREEN_MODE_COUNT, static_cast<ScreenMode>(-1)}) {
        EXPECT_EQ(graphics->ScreenModeToString(mode), nullptr);
        EXPECT_EQ(graphics->GetFramebufferWidth(mode), 0);
        EXPECT_EQ(graphics->GetFramebufferHeight(mode), 0);
    }
}

}  // namespace
