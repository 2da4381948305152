#pragma once
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"

#include <algorithm>

// The clock a held pose is scored by. A frame awards every whole tick it holds (and carries the
// rest over), each tick at the time it falls on, so a pose held for the same time earns the same
// points at any frame rate.
class FreeStylePoseClock {
public:
    void Start() {
        poseTimer = 0.0f;
        trickTimer = 0.0f;
    }

    // Advances by dt and calls award(FreeStyleSettings::PoseTick) once per whole tick, in order.
    template <typename Award>
    void Advance(float dt, const FreeStyleSettings::PoseInfo& info, float factor, Award&& award) {
        poseTimer += dt;
        trickTimer += dt;
        const float tick = std::max(info.tick, FreeStyleSettings::MIN_TIME);
        while (poseTimer >= tick) {
            poseTimer -= tick;
            award(FreeStyleSettings::TickPoints(info, trickTimer - poseTimer, factor));
        }
    }

    // Time since the last tick.
    float poseTimer = 0.0f;
    // Time the pose has been held.
    float trickTimer = 0.0f;
};
