#include "Library/Graphics/Granny/GrannyMaterial.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Stored materials built in memory: a map is a usage text and a material, textured or holding
// further maps of its own.
class StoredMaterials {
public:
    Gr2Material* Textured() {
        Gr2Material& m = materials.emplace_back();
        m.Texture = &texture;
        return &m;
    }
    Gr2Material* WithMaps(std::vector<Gr2MaterialMap> list) {
        std::vector<Gr2MaterialMap>& stored = maps.emplace_back(std::move(list));
        Gr2Material& m = materials.emplace_back();
        m.Maps = {static_cast<s32>(stored.size()), stored.data()};
        return &m;
    }

private:
    Gr2Texture texture{};
    std::deque<Gr2Material> materials;
    std::deque<std::vector<Gr2MaterialMap>> maps;
};

std::vector<std::string> Usages(const GrannyMaterial& material) {
    std::vector<std::string> usages;
    for (int i = 0; i < material.GetMaterialMapCount(); ++i) {
        usages.emplace_back(material.GetMaterialMap(i).usage);
    }
    return usages;
}

// A textured map whose usage is already listed ends the parsing of its own level only: the maps
// after it on that level are dropped, those of the levels above still follow.
TEST(GrannyMaterialMaps, ARepeatedUsageEndsItsLevel) {
    StoredMaterials stored;
    Gr2Material* flat = stored.WithMaps(
        {{"Diffuse", stored.Textured()}, {"Diffuse", stored.Textured()}, {"Specular", stored.Textured()}});
    Gr2Material* nested = stored.WithMaps(
        {{"Base", stored.WithMaps({{"Diffuse", stored.Textured()}, {"Diffuse", stored.Textured()}, {"Bump", stored.Textured()}})},
         {"Specular", stored.Textured()}});
    const struct {
        const char* what;
        Gr2Material* material;
        std::vector<std::string> usages;
    } cases[] = {{"flat", flat, {"Diffuse"}}, {"nested", nested, {"Diffuse", "Specular"}}};
    for (const auto& c : cases) {
        const GrannyMaterial material(nullptr, c.material, true);
        EXPECT_EQ(Usages(material), c.usages) << c.what;
    }
}

}  // namespace
