#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The marks riders leave and follow, drawn by code: the trails in the snow and ice (the sled's
// two runner grooves, the tube's wide smear, the board's and the skis' carves, each with a
// brighter twin) and the course marker's stripe, which the game tints. Trails run along u and
// across v; the stripe runs along v and across u.
class SampleTrailTextures {
public:
    static constexpr const char* FOLDER = "common/Misc/Textures/";
    static constexpr const char* COURSE_MARKER = "skiing_coursemarker.tga";

    enum Kind { SLED, TUBE, BOARD, SKIS_MERGED };
    static SampleTextures::Picture Trail(Kind kind, bool bright);
    static SampleTextures::Picture Stripe();

    static bool Write(const std::filesystem::path& root, std::string& error);
};
