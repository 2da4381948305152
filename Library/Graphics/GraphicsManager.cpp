#include "Library/Graphics/GraphicsManager.h"

#include <cstring>

namespace {

struct ScreenModeEntry {
    const char* name;
    int width;
    int height;
};

// In ScreenMode order. The television modes keep the console's 640-pixel frame buffer:
// interlaced ones are 456 lines high, progressive ones 480.
constexpr ScreenModeEntry SCREEN_MODES[SCREEN_MODE_COUNT] = {
    {"640_480", 640, 480},     {"800_600", 800, 600},       {"1024_576", 1024, 576},
    {"1024_768", 1024, 768},   {"1280_1024", 1280, 1024},   {"PAL_4_3", 640, 456},
    {"PAL_16_9", 640, 456},    {"PAL_4_3_P", 640, 480},     {"PAL_16_9_P", 640, 480},
    {"NTSC_4_3", 640, 456},    {"NTSC_16_9", 640, 456},     {"NTSC_4_3_P", 640, 480},
    {"NTSC_16_9_P", 640, 480},
};

}  // namespace

GraphicsManager::GraphicsManager() {
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        screenModeSettings[mode] = IRect(SCREEN_MODES[mode].width, SCREEN_MODES[mode].height, 0, 0);
    }
}

const char* GraphicsManager::ScreenModeToString(ScreenMode mode) const {
    return IsMode(mode) ? SCREEN_MODES[mode].name : nullptr;
}

ScreenMode GraphicsManager::StringToScreenMode(const char* modeStr) const {
    if (!modeStr) {
        return SCREEN_MODE_COUNT;
    }
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        if (std::strcmp(SCREEN_MODES[mode].name, modeStr) == 0) {
            return static_cast<ScreenMode>(mode);
        }
    }
    return SCREEN_MODE_COUNT;
}

int GraphicsManager::GetFramebufferWidth(ScreenMode mode) const {
    return IsMode(mode) ? screenModeSettings[mode].x : 0;
}

int GraphicsManager::GetFramebufferHeight(ScreenMode mode) const {
    return IsMode(mode) ? screenModeSettings[mode].y : 0;
}
