#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The bobsled demo's sled: a low shell with a rounded nose on two runners whose tips curl up,
// one textured rigid mesh on the bone "sled", its origin where the runners meet the ice and
// its nose along +z, as the demo poses it. The demo draws it at DemoBobSled::DRAW_SCALE; at
// that scale it is as long and wide as the blob shadow the demo lays under it, and the sparks
// and snow the demo throws fly from just beyond its sides and tail. Its four animations sway
// the bone: a slow judder, a fast one and a lean to either side.
class SampleSled {
public:
    static constexpr const char* MODEL_FILE = "common/Models/SampleSled.gr2";
    static constexpr const char* MODEL_SETTING = "<CP>/Models/SampleSled.gr2";
    static constexpr const char* BONE = "sled";
    // The shell's size in the model's units: the nose at +LENGTH / 2, the tail at -LENGTH / 2.
    static constexpr float LENGTH = 4.0f;
    static constexpr float WIDTH = 1.6f;
    static constexpr float HEIGHT = 1.0f;
    // The lean's roll at its full weight, radians about the sled's length (+z): a positive
    // roll lowers the -x side, the right hand of a rider facing down the track.
    static constexpr float LEAN = 0.12f;

    static Gr2ObjectPtr Model();
    // The livery the shell wears: rows run from the nose to the tail, columns round the shell
    // from its keel over the top; the last rows are the runners' steel.
    static SampleTextures::Picture Livery();
    // A loop of the period turning the bone about the sled's length: leaned by roll radians,
    // juddering judder radians either side of it.
    static Gr2ObjectPtr Sway(const std::string& name, float roll, float judder, float period);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
