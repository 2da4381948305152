#include "Tools/SampleDisc/SampleSceneryPart.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleLevel.h"

namespace {

// The one material of a scenery model: untextured, it draws the vertex colours.
constexpr const char* SCENERY_MATERIAL = "Scenery";

}  // namespace

void SampleSceneryPart::AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model,
                                  const char* geometrySetting) {
    SampleLevel::AddSector(writer, model, geometrySetting, false);
}

bool SampleSceneryPart::Write(const std::filesystem::path& root, const GimgWriter::Model& model, const char* file,
                              std::string& error) {
    std::vector<u8> geometry;
    if (!GimgWriter::Write(2, {{SCENERY_MATERIAL, {}}}, {model}, geometry)) {
        error = "the scenery " + model.name + " could not be encoded";
        return false;
    }
    return HostFile::Write(root / file, geometry, error);
}
