#pragma once
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleRunBend.h"

#include <filesystem>
#include <string>
#include <vector>

// The slope races' levels: the sample slope continued a kilometre down as a groomed run between
// safety fences, the snow beyond them left untouched; below the sample slope the run bends as
// its family's run bend does, and every piece of it, the fences and the trees follow that line,
// the ground ending HALF_WIDTH either side of it. The run's pieces are sectors of their own
// beside the sample slope's, which they share with the sample level; each family's level has
// its own collision file of both, in which the run's pieces reach only to just inside the
// nets, so that no rider rides through them. The top of the run is the family's own: its start area
// (drawn only), and of the sample slope's course only the checkpoints and walls, as each race
// brings its own ramp, pickups and crates.
class SampleLongSlope {
public:
    // The family's collision file as the level names it, and where it lies on the disc.
    static std::string CollisionSetting(const SampleRunBend& bend);
    static std::string CollisionFile(const SampleRunBend& bend);
    // The run's snow reaches this far either side of its centre line, the fences stand just
    // outside it, and the ground drawn beyond them this far. The ground a rider can ride ends
    // more than half a rider's width inside the fences, so that one who falls there lies in
    // front of the net.
    static constexpr float GROOMED_HALF_WIDTH = 14.0f;
    static constexpr float FENCE_X = 14.2f;
    static constexpr float HALF_WIDTH = 37.5f;
    static constexpr float RIDDEN_HALF_WIDTH = 13.5f;
    // The run continues the sample slope from its foot, in pieces this long, down to END_Z.
    static constexpr float FIRST_Z = 60.0f;
    static constexpr float PIECE_LENGTH = 75.0f;
    static constexpr int PIECES = 14;
    static constexpr float END_Z = FIRST_Z + PIECE_LENGTH * PIECES;
    // The fences start a little above the race's start.
    static constexpr float FENCE_START_Z = -56.0f;
    // The races on the run finish this far further down than the sample slope's course does:
    // the crowd stands at their finish.
    static constexpr float CROWD_DOWN = 950.0f;
    // Trees stand in rows across the run this far apart, down its whole length.
    static constexpr float TREE_ROW_STEP = 15.0f;

    // The sample slope's forest and, beside the run below it, two staggered rows of trees on
    // either side, between the fences and the ground's edge.
    static std::vector<Vector3> TreePlaces(const SampleRunBend& bend);

    // The run's sectors below the sample slope, the fences along the sample slope and the
    // start area at its top.
    static std::vector<SampleLevel::Part> Parts(const SampleRunBend& bend);
    // The level's settings: the sample level's with the run's sectors and collision.
    static std::string Settings(const SampleRunBend& bend);
    // Every family's run models and level collision file under root (the sample slope's own
    // models are the sample level's, the fences along it the same for every family).
    static bool Write(const std::filesystem::path& root, std::string& error);
};
