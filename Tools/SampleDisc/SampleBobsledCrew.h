#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <vector>

// The bobsled round the rider, in the two gear meshes the bobsledder's set carries, both rigid
// to the pelvis and laid out in the character's bind pose, raised by the seat's drop (the seated
// clips hold the hips that much lower): the sled ("BobsleddShape"), a hull with low sides, a
// rounded cowl over the driver's legs and two runners; and the crew behind the driver
// ("Bobsled_legsShape"), a brakeman seated in the hull, crouched, with body, arms, legs and a
// helmet. The player's own figure is the driver in front. The sled's livery lies on both: the
// hull wears all of it, the crew's suits its shell colour and their helmets its stripe.
class SampleBobsledCrew {
public:
    static constexpr const char* SLED_MESH = "BobsleddShape";
    static constexpr const char* CREW_MESH = "Bobsled_legsShape";
    // Where the brakeman sits behind the driver, along z.
    static constexpr float BRAKEMAN_Z = -0.9f;
    // The hull's ends and half width, along z and x.
    static constexpr float HULL_BACK = -1.45f;
    static constexpr float HULL_FRONT = 1.75f;
    static constexpr float HULL_HALF_WIDTH = 0.45f;

    struct Part {
        std::vector<Gr2ObjectPtr> vertices;
        std::vector<int> indices;
    };
    static Part Sled(float raise);
    static Part Crew(float raise);
};
