#pragma once
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleRunBend.h"

// The top of each family's run, round its start gate, dressed the family's own way, so that the
// skiers', the boarders' and the sledders' races do not open on the same picture: the skiers
// start from a wooden hut down a chute under a blue banner, the boarders under a lime and
// magenta arch between flags and banners, the sledders beside a shed between piles of straw
// bales. The hut and the shed are planked huts with their roofs; every other piece is a plain
// block of the level's paint. The area is drawn by a sector of its own that owns no collision
// model: nothing of it stands where a rider goes, and the family's collision file stays the run's.
class SampleRunStart {
public:
    // The rider's lane: from the top of the slope down, this far either side of the fall line,
    // the rider and the chase camera behind it find nothing of the area lower than HEADROOM
    // over the snow; from CLEAR_BEHIND above the start line down, the whole run between the
    // fences is the rider's.
    static constexpr float LANE_HALF_WIDTH = 3.0f;
    static constexpr float HEADROOM = 3.5f;
    static constexpr float CLEAR_BEHIND = 1.0f;

    // The family's start area as a drawn-only part of its level, named after the run.
    static SampleLevel::Part Part(const SampleRunBend& bend);
    static std::string PartName(const SampleRunBend& bend);
};
