#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The sample disc's first model files, made by the tools' model writer from shapes computed
// here: a small rigid prop (a textured crate), a skinned strip of three bones with one
// animation that bends it, and the boost pickups' golden ring and its glow (two banded rings).
// All are 64-bit little-endian files of this host's layout.
class SampleModels {
public:
    static constexpr const char* RIGID_PROP = "common/Models/SampleCrate.gr2";
    static constexpr const char* SKINNED_STRIP = "common/Models/SampleStrip.gr2";
    // Two meshes, as the pickup draws them: an inner low band and an outer taller one, both
    // open rings round the vertical through the origin, their texture fading towards the rims.
    static constexpr const char* BOOST_GLOW = "common/Models/SampleBoostGlow.gr2";
    // The pickup itself: a golden hoop standing upright round the origin (in the x-y plane),
    // RING_RADIUS to the middle of its tube of RING_TUBE, the ring the tutorial asks the rider
    // to ride through; it spins about the vertical as the pickup turns.
    static constexpr const char* BOOST_RING = "common/Models/SampleBoostRing.gr2";
    static constexpr float RING_RADIUS = 0.42f;
    static constexpr float RING_TUBE = 0.08f;

    static Gr2ObjectPtr RigidProp();
    static Gr2ObjectPtr SkinnedStrip();
    // A colour of a glow texture.
    struct Tint {
        std::uint8_t r;
        std::uint8_t g;
        std::uint8_t b;
    };

    static Gr2ObjectPtr BoostGlow();
    static Gr2ObjectPtr BoostRing();
    // The glow's two rings in a file of that name, their light of the colour.
    static Gr2ObjectPtr GlowRings(const std::string& fileName, const Tint& tint);
    static bool Write(const std::filesystem::path& root, std::string& error);
    // Encodes the tree into the file at path under root, making its folder.
    static bool Save(const std::filesystem::path& root, const char* path, const Gr2ObjectPtr& tree, std::string& error);
};
