#pragma once
#include "Library/Math/Plane.h"

class AABB;
class Matrix4;
class Sphere;

// Where the level's linear fog leaves nothing but its own colour. The fog mixes a pixel into
// the fog colour by the pixel's depth along the view, wholly from the fog's end on; whatever
// lies farther comes out in the fog colour, as does the fogged sky behind it, so it need not
// be drawn at all. The frame's far work (the crowd at the finish, the run's far sectors, trees
// and birds) otherwise fills the software rasteriser's buffers with pixels nobody can tell from
// the sky. Depth is measured as the fog measures it, along the view's axis from the eye, not
// as the distance from the eye, which is greater to the sides. A margin past the end keeps what
// the pixels' rebuilt depth might bring a little nearer than its geometry.
class FogHorizon {
public:
    // The horizon lies this share of the fog's extent past its end.
    static constexpr float MARGIN = 0.25f;

    // Hides nothing, as without fog.
    FogHorizon() = default;
    // Linear fog from start to end (eye depths) seen through the view matrix (world to eye, the
    // eye looking down +z). Fog that never reaches its full colour (an end not past the start,
    // or a value not a number) hides nothing.
    FogHorizon(const Matrix4& view, float start, float end);

    bool HidesAnything() const { return hides; }
    // The eye depth past which everything is hidden (0 when nothing is).
    float Depth() const { return hides ? depth : 0.0f; }
    // The volume lies wholly past the horizon; one touching or straddling it is kept.
    bool Hides(const Sphere& sphere) const;
    bool Hides(const AABB& box) const;

private:
    // A point's eye depth less the horizon's: positive past it.
    Plane beyond;
    float depth = 0.0f;
    bool hides = false;
};
