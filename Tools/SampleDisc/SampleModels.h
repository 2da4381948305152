#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <string>

// The sample disc's first model files, made by the tools' model writer from shapes computed
// here: a small rigid prop (a textured crate) and a skinned strip of three bones with one
// animation that bends it. Both are 64-bit little-endian files of this host's layout.
class SampleModels {
public:
    static constexpr const char* RIGID_PROP = "common/Models/SampleCrate.gr2";
    static constexpr const char* SKINNED_STRIP = "common/Models/SampleStrip.gr2";

    static Gr2ObjectPtr RigidProp();
    static Gr2ObjectPtr SkinnedStrip();
    static bool Write(const std::filesystem::path& root, std::string& error);
    // Writes a model tree as a model file at the path under root.
    static bool Save(const std::filesystem::path& root, const char* path, const Gr2ObjectPtr& tree,
                     std::string& error);
};
