#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The slope courses' gate models on the sample disc: a blue and a red slalom pole, each a thin
// upright post (the first mesh, whose width the gate line takes in) with a flag of its colour,
// and the markers that ring the next gates, one file per colour with the two rings the marker
// draws in its two passes.
class SampleGateModels {
public:
    // The disc ignores case: the courses name these files under "<CP>/Props/meshes/".
    static constexpr const char* BLUE_POLE = "common/Props/Meshes/sm_Slalomgate_blue01.gr2";
    static constexpr const char* RED_POLE = "common/Props/Meshes/sm_Slalomgate_red01.gr2";
    static constexpr const char* BLUE_MARKER = "common/Props/Meshes/gate_blips_cylinders_blue.gr2";
    static constexpr const char* RED_MARKER = "common/Props/Meshes/gate_blips_cylinders_red.gr2";
    static constexpr float POLE_WIDTH = 0.1f;
    static constexpr float POLE_HEIGHT = 1.8f;

    struct Colour {
        std::uint8_t r;
        std::uint8_t g;
        std::uint8_t b;
    };

    // A pole of the flag's colour, in a file of that name.
    static Gr2ObjectPtr Pole(const std::string& fileName, const Colour& flag);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
