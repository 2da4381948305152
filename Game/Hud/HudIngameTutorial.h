#pragma once
#include "Game/Hud/HudItem.h"

class MenuImage;

// The biathlon's hints during the race: one slide image at a time, shown until it is changed
// or for a set time, fading out over its last quarter second.
class HudIngameTutorial : public HudItem {
public:
    enum Slide : int {
        SLIDE_SLIDE_REMOTE = 0,
        SLIDE_SLIDE_BOARD = 1,
        SLIDE_RELOAD = 2,
        SLIDE_SHOOTING = 3,
        SLIDE_BALANCING_REMOTE = 4,
        SLIDE_BALANCING_BOARD = 5,
        SLIDE_SPRITING = 6,
        SLIDE_COUNT = 7,
        SLIDE_NONE = 7,
    };

    static constexpr float FADE_TIME = 0.25f;
    // The slide images by slide.
    static constexpr const char* itemNames[SLIDE_COUNT] = {"SlideRemote",     "SlideBoard",     "Reload",   "Shooting",
                                                           "BalancingRemote", "BalancingBoard", "Sprinting"};

    HudIngameTutorial(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    // The slides are menu items; nothing of its own.
    void Render2d() override {}

    // A negative display time shows the slide until the next one; the same slide again only
    // restarts its time.
    void SetSlide(Slide newSlide, float newDisplayTime);

    Slide slide = SLIDE_NONE;
    float displayTime = -1.0f;
    float displayTimer = 0.0f;
    float alpha = 1.0f;
    MenuImage* slideImages[SLIDE_COUNT] = {};
};
