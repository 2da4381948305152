#pragma once
#include "Library/Math/Vector3.h"

#include <string>
#include <vector>

// A long run's centre line: straight down the fall line from the start, then out to the side
// and back again, each leg straight, each corner rounded, and straight down to the finish.
// Everything that lines the run stands off this line, so that the course itself turns: a rider
// who holds one heading runs off the groomed snow against the nets, where its ground ends. Each family
// of slope races has its own run: the skiers' swings out to the right (+x) and back, the
// boarders' is its mirror, out to the left, and the sleds' swings further out to the right. The
// sled races' second events run the sleds' run mirrored, out to the left, so that a sledder who
// has learnt the one run meets the other.
class SampleRunBend {
public:
    enum class Family { SKIS, BOARDS, SLEDS, SLEDS_MIRRORED };
    static constexpr Family FAMILIES[] = {Family::SKIS, Family::BOARDS, Family::SLEDS, Family::SLEDS_MIRRORED};

    // Every run leaves the fall line at TOP_Z and is back on it at BOTTOM_Z; each corner is
    // rounded over CORNER of the way down.
    static constexpr float TOP_Z = 160.0f;
    static constexpr float BOTTOM_Z = 860.0f;
    static constexpr float CORNER = 40.0f;

    static const SampleRunBend& Of(Family family);
    // The family whose run a level of that name is: the boarders' levels are named after the
    // board, the sleds' after the sled or the toboggan (those of the second events, numbered 2,
    // the mirrored sleds' run), the rest are the skiers'.
    static Family FamilyOfLevel(const std::string& level);

    // The family's word in the names of its run's files and sectors.
    const char* Name() const { return name; }
    // Which side a course on the run lays out first: 1 as drawn for the skiers, -1 mirrored.
    float Side() const { return side; }
    // The centre line's x at z, and how fast it moves across per metre down.
    float X(float z) const;
    float Slope(float z) const;
    // The point on the snow across from the centre line at z, lifted by above.
    Vector3 OnRun(float across, float z, float above = 0.0f) const;
    // Points on the centre line from one z to another, step apart, both ends included.
    std::vector<Vector3> CentreLine(float from, float to, float step) const;
    // Where the centre line lies furthest from the fall line.
    float FarthestZ() const;

private:
    // A corner at z changes the line's slope by change, blended in evenly over CORNER.
    struct Corner {
        float z;
        float change;
    };
    SampleRunBend(const char* name, float side, std::vector<Corner> corners);

    const char* name;
    float side;
    std::vector<Corner> corners;
};
