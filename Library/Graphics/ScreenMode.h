#pragma once

// The video modes the configuration file can name; the graphics manager knows each one's
// name and frame-buffer size.
enum ScreenMode : int {
    SCREEN_MODE_640_480 = 0,
    SCREEN_MODE_800_600 = 1,
    SCREEN_MODE_1024_576 = 2,
    SCREEN_MODE_1024_768 = 3,
    SCREEN_MODE_1280_1024 = 4,
    SCREEN_MODE_PAL_4_3 = 5,
    SCREEN_MODE_PAL_16_9 = 6,
    SCREEN_MODE_PAL_4_3_P = 7,
    SCREEN_MODE_PAL_16_9_P = 8,
    SCREEN_MODE_NTSC_4_3 = 9,
    SCREEN_MODE_NTSC_16_9 = 10,
    SCREEN_MODE_NTSC_4_3_P = 11,
    SCREEN_MODE_NTSC_16_9_P = 12,
    SCREEN_MODE_COUNT = 13,  // also "none chosen"
};
