#pragma once
#include "Library/CompetitionType.h"

// The competition of the current event, for elements that look different in one of them.
class CurrentCompetition {
public:
    CurrentCompetition() = delete;

    // NO_COMPETITION while no event is current.
    static CompetitionType Get();
    // The tube race draws its floating elements biased towards the camera so that the tube's
    // walls never cut them.
    static constexpr float TUBE_RACE_DEPTH_BIAS = 0.05f;
};
