#pragma once

class Color;

// What a faded camera switch needs of the screen fader, which belongs to the game above the
// graphics library; the game installs these at start-up (CameraManager::SetScreenFadeHooks).
// While none are installed (tools, tests) a fade counts as finished at once, so the switch
// still happens on the next update.
struct ScreenFadeHooks {
    // Moves the fade value towards target (1 clear, 0 fully covered) over time seconds.
    void (*fade)(float target, float time) = nullptr;
    void (*setFadeColor)(const Color& color) = nullptr;
    bool (*finishedFading)() = nullptr;
};
