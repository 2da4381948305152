/*
 * Writes a drawn-only scenery model and its sector: the settings receive the sector and its
 * geometry's material attributes, and the file receives the encoded model. Both paths build their
 * material list through MaterialsOf, so the model's batch indices name the same materials in the
 * file and in the settings.
 */
#include "Tools/SampleDisc/SampleSceneryPart.h"

#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleLevel.h"

namespace {

// The one material of a scenery model: untextured, it draws the vertex colours.
constexpr const char* SCENERY_MATERIAL = "Scenery";

// The scenery's own material first, then the pictures'.
std::vector<GimgWriter::Material> MaterialsOf(const SampleSceneryPart::Pictures& pictures) {
    // Index 0 is the vertex-colour material, so the first picture lands at FIRST_PICTURE, 1.
    std::vector<GimgWriter::Material> materials = {{SCENERY_MATERIAL, {}}};
    materials.insert(materials.end(), pictures.materials.begin(), pictures.materials.end());
    return materials;
}

}  // namespace

void SampleSceneryPart::AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model,
                                  const char* geometrySetting, const Pictures& pictures) {
    SampleLevel::AddSector(writer, model, geometrySetting, false, pictures.textureSetting);
    // Every material, the vertex-coloured one included, is drawn alpha-tested.
    SampleLevel::AddMaterialAttributes(writer, model.name + "|Geometry", model, MaterialsOf(pictures),
                                       TechniqueManager::TT_ALPHATEST);
}

bool SampleSceneryPart::Write(const std::filesystem::path& root, const GimgWriter::Model& model, const char* file,
                              std::string& error, const Pictures& pictures) {
    std::vector<u8> geometry;
    if (!GimgWriter::Write(2, MaterialsOf(pictures), {model}, geometry)) {
        error = "the scenery " + model.name + " could not be encoded";
        // An encoding failure returns before any file is written; a write failure's error comes
        // from HostFile.
        return false;
    }
    return HostFile::Write(root / file, geometry, error);
}
