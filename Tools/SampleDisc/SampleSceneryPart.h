#pragma once
#include "Tools/Gimg/GimgWriter.h"

#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// A part of a sample level that is drawn only: its own sector, named after its model, that
// names no collision model, so that walls, stands, fences and far hills stay out of the
// level's collision file and nothing that rides or slides on the level meets them.
class SampleSceneryPart {
public:
    // Pictures the part may hold beside its vertex colours: materials after the scenery's own
    // (the first of them index FIRST_PICTURE in the model's batches), each drawing its texture
    // alone, cut out where the texture's alpha is low, from the folder the settings name.
    struct Pictures {
        // None: the level's own folder.
        const char* textureSetting;
        std::vector<GimgWriter::Material> materials;
    };
    static constexpr u32 FIRST_PICTURE = 1;

    // The sector and its geometry (the model's file under the geometry setting, bounded by the
    // model's vertices) to the level's settings, and its pictures' materials.
    static void AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model, const char* geometrySetting,
                          const Pictures& pictures = {});
    // The model, in its vertex colours and pictures, to its geometry file under root.
    static bool Write(const std::filesystem::path& root, const GimgWriter::Model& model, const char* file,
                      std::string& error, const Pictures& pictures = {});
};
