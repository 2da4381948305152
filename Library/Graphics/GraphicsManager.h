#pragma once
#include "Library/Graphics/ScreenMode.h"
#include "Library/Util/IRect.h"
#include "Library/Util/Singleton.h"

// The service through which all drawing passes. So far it holds the screen-mode tables, which
// the configuration reader needs to turn a named mode into a frame-buffer size.
class GraphicsManager : public Singleton<GraphicsManager> {
public:
    // The mode's name ("PAL_16_9_P"), or null for a value that names no mode.
    const char* ScreenModeToString(ScreenMode mode) const;
    // The mode of exactly that name (case included), else SCREEN_MODE_COUNT.
    ScreenMode StringToScreenMode(const char* modeStr) const;
    // The frame-buffer size of the mode; 0 for a value that names no mode.
    int GetFramebufferWidth(ScreenMode mode) const;
    int GetFramebufferHeight(ScreenMode mode) const;

private:
    friend class Singleton<GraphicsManager>;
    GraphicsManager();

    static bool IsMode(ScreenMode mode) { return mode >= 0 && mode < SCREEN_MODE_COUNT; }

    // Per mode: the frame-buffer width and height in the first two fields.
    IRect screenModeSettings[SCREEN_MODE_COUNT];
};
