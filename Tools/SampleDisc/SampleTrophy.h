#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <string>
#include <vector>

// The award ceremony's career cup on the sample disc: the cup file with the cup and one rim per
// career stage and the centre, the emblem file with one emblem each, and the three medal
// textures. Every mesh is a small plate; the names are what the trophy looks for.
class SampleTrophy {
public:
    static constexpr const char* CUP_FILE = "common/Props/Meshes/Trophy_Career_normals.gr2";
    static constexpr const char* EMBLEM_FILE = "common/Props/Meshes/Trophy_Career_Emblems.gr2";
    static constexpr const char* TEXTURE_FOLDER = "common/Props/Textures/";

    // A model file named name of one-triangle meshes of the given names.
    static Gr2ObjectPtr MeshesFile(const std::string& name, const std::vector<std::string>& meshNames);
    static Gr2ObjectPtr CareerCup();
    static Gr2ObjectPtr CareerEmblems();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
