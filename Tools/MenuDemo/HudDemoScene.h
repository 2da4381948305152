#pragma once
#include "Tools/LevelDemo/LevelFlight.h"

#include <memory>

class Hud;
class HudCountdown;
class HudTimer;
class LevelDisc;
class Main;

// The menu demo's race: the sample HUD over the sample level, as a race shows it just after a
// power start. The level is flown down a little way, the timer runs, the start word shows, the
// points counter and multiplier show values, the standings sit in a corner and floating texts
// rise; every element shows something a player would see.
class HudDemoScene {
public:
    // How far down the slope the camera is at the end of the run.
    static constexpr float END_OF_FLIGHT = 0.3f;

    HudDemoScene();
    ~HudDemoScene();
    HudDemoScene(const HudDemoScene&) = delete;
    HudDemoScene& operator=(const HudDemoScene&) = delete;

    // Writes the HUD's menu, fonts and texts onto the level's disc and makes the level, the
    // menus and the HUD; false when something cannot be made.
    bool Build(const LevelDisc& disc, int frames);
    // The level, then the menus and the HUD over it.
    void Draw(int frame);
    void Release();

private:
    void ShowElements(int frames);

    LevelFlight flight;
    Main* game = nullptr;
    std::unique_ptr<Hud> hud;
    HudTimer* timer = nullptr;
    float raceTime = 0.0f;
};
