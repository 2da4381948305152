#pragma once
#include "Tools/Gimg/GimgWriter.h"

#include <filesystem>
#include <string>

class TextSettingsWriter;

// A part of a sample level that is drawn only: its own sector, named after its model, that
// names no collision model, so that walls, stands, fences and far hills stay out of the
// level's collision file and nothing that rides or slides on the level meets them.
class SampleSceneryPart {
public:
    // The sector and its geometry (the model's file under the geometry setting, bounded by the
    // model's vertices) to the level's settings.
    static void AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model, const char* geometrySetting);
    // The model, in its vertex colours, to its geometry file under root.
    static bool Write(const std::filesystem::path& root, const GimgWriter::Model& model, const char* file,
                      std::string& error);
};
