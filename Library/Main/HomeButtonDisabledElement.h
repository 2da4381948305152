#pragma once
#include "Library/Util/FRect.h"

class Texture;

// The small icon that tells the player the home-button menu cannot open while a state loads:
// a home press fades it in over 0.25 s, holds it and fades it out until 2 s after the press.
class HomeButtonDisabledElement {
public:
    static constexpr float FADE_IN_TIME = 0.25f;
    static constexpr float HOLD_END_TIME = 1.75f;
    static constexpr float HIDE_TIME = 2.0f;

    HomeButtonDisabledElement() = default;
    ~HomeButtonDisabledElement();
    HomeButtonDisabledElement(const HomeButtonDisabledElement&) = delete;
    HomeButtonDisabledElement& operator=(const HomeButtonDisabledElement&) = delete;

    // Loads the icon; its area is (45, 40) and its size, narrowed by 4/3 on a 16:9 screen.
    void Init();
    void Exit();
    // Shows the icon after a home press; no menu, no texture: nothing.
    void Render2d();

    // The icon was triggered at now (seconds of the 32-bit timer) unless it shows already.
    void Trigger(float now);
    // The loading screen's drawing thread reads the remotes itself (the main thread is busy
    // loading): one step of 1/60 s, and a home press of any remote triggers the icon.
    void ReadRemotes(float now);
    // The icon's alpha at now; 0 while hidden. Hides it from 2 s after the press on.
    float UpdateAlpha(float now);

    float fadeOpacity = 1.0f;
    Texture* texture = nullptr;
    FRect area;
    float displayTime = -1.0f;
};
