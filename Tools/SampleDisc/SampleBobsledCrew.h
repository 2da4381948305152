#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <string>
#include <vector>

// The bobsled round the rider, in the two gear meshes the bobsledder's set carries, both rigid
// to the pelvis and laid out in the character's bind pose, raised by the seat's drop (the seated
// clips hold the hips that much lower): the sled ("BobsleddShape"), a hull with low sides, a
// rounded cowl over the driver's legs and two runners; and the crew behind the driver
// ("Bobsled_legsShape"), a brakeman of the riders' rounded body seated in the hull, legs out
// ahead and crouched over them, in a helmet. The player's own figure is the driver in front.
// The sled's livery lies on both: the hull wears all of it, the brakeman's suit its shell colour
// with its white stripe across the chest, his helmet the whole of it.
class SampleBobsledCrew {
public:
    static constexpr const char* SLED_MESH = "BobsleddShape";
    static constexpr const char* CREW_MESH = "Bobsled_legsShape";
    // Where the brakeman's hips sit behind the driver's, along z: far enough back that his legs,
    // stretched out ahead, end behind the driver's hips.
    static constexpr float BRAKEMAN_Z = -1.06f;
    // How much narrower than a standing rider the seated brakeman is across: his arms held in
    // along the hull's sides.
    static constexpr float BRAKEMAN_NARROWING = 0.84f;
    // The hull's ends and half width, along z and x.
    static constexpr float HULL_BACK = -1.5f;
    static constexpr float HULL_FRONT = 1.75f;
    static constexpr float HULL_HALF_WIDTH = 0.45f;

    struct Part {
        std::vector<Gr2ObjectPtr> vertices;
        std::vector<int> indices;
    };
    static Part Sled(float raise);
    static Part Crew(float raise);
    // The discipline's light, as a block of its settings: the sun high over the side the tracks'
    // run-outs head to, where the finish's camera stands looking back at the crew, and a bright
    // sky's light all round. Without one the run was lit straight from above with no light
    // round it, and the faces, turned to the camera, stood in black shade.
    static std::string Light();
};
