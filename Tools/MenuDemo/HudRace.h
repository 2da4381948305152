#pragma once
#include "Library/Util/String.h"

class Hud;
class HudCountdown;
class HudFreeStyleCounter;
class HudFreeStyleMulti;
class HudPlayer;
class HudPrewind;
class HudTimer;
class HudTrickStatus;

// A four-player race driving every element of a HUD as a discipline would, frame by frame:
// the running time, the scores, the prewind dot, and the events that start the HUD's timed
// displays again as they end (checkpoint flash, countdown, trick score, boost cheer), with a
// full boost gauge and a floating text every frame so that all sixteen stay alive. For measuring and checking the HUD at its busiest.
class HudRace {
public:
    static constexpr int PLAYERS = 4;

    // Shows every element of the race on the HUD, and a label for each player.
    explicit HudRace(Hud& hud);

    // The discipline's part of one frame of deltaTime seconds.
    void Drive(float deltaTime);

private:
    Hud& hud;
    HudTimer* timer;
    HudCountdown* countdown;
    HudFreeStyleCounter* counter;
    HudFreeStyleMulti* multi;
    HudTrickStatus* trick;
    HudPlayer* player;
    HudPrewind* prewind;
    int frame = 0;
    float raceTime = 60.0f;
    const String texts[3] = {String("+250"), String("Penalty +2.00"), String("Perfect landing")};
};
