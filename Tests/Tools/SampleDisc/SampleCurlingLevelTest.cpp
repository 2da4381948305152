#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include "Game/VisualFx/GameTechniques.h"
#include "Game/World/Level.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/MaterialAttributesManager.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const GimgWriter::Mesh* MeshNamed(const GimgWriter::Model& model, const std::string& name) {
    const auto found = std::find_if(model.meshes.begin(), model.meshes.end(),
                                    [&name](const GimgWriter::Mesh& mesh) { return mesh.name == name; });
    return found != model.meshes.end() ? &*found : nullptr;
}

// Whether p lies inside the triangle seen from above (x and z), edges excluded.
bool CoversFromAbove(const Vector3& a, const Vector3& b, const Vector3& c, float x, float z) {
    const auto side = [x, z](const Vector3& from, const Vector3& to) {
        return (to.x - from.x) * (z - from.z) - (to.z - from.z) * (x - from.x);
    };
    const float ab = side(a, b);
    const float bc = side(b, c);
    const float ca = side(c, a);
    return (ab > 0.0f && bc > 0.0f && ca > 0.0f) || (ab < 0.0f && bc < 0.0f && ca < 0.0f);
}

// The ice is see-through: its vertices carry an alpha well below opaque, and the level's
// settings give the ice's material, under the name the streamed sheet looks it up by, a
// technique that blends by that alpha.
TEST(SampleCurlingLevel, TheIceBlendsByItsVerticesAlpha) {
    const GimgWriter::Model model = SampleCurlingLevel::Model();
    const GimgWriter::Mesh* const ice = MeshNamed(model, "Ice");
    ASSERT_NE(ice, nullptr);
    ASSERT_FALSE(ice->colors.empty());
    for (const u32 colour : ice->colors) {
        const float alpha = static_cast<float>(colour & 0xFFu) / 255.0f;
        EXPECT_GT(alpha, 0.3f);
        EXPECT_LT(alpha, 0.8f);
    }

    GameTechniques::Register();
    MaterialAttributesManager::Instance()->Reset();
    {
        Level level;
        Cast cast(String("Level"), String(""), Cast::GROUP_GAMESTATE);
        cast.AddMember(&level, "Level Settings", false, false);
        const std::string text = SampleCurlingLevel::Settings();
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        // The sector's geometry is named after the sector, its streamed meshes after the model,
        // and a material's attributes after the mesh and the material.
        const std::string id = model.name + "|Geometry|" + model.name + "|" + ice->name + "|" +
                               SampleCurlingLevel::ICE_MATERIAL;
        const MaterialAttributes* const attributes = MaterialAttributesManager::Instance()->GetAttributes(id.c_str());
        ASSERT_NE(attributes, nullptr) << id;
        EXPECT_EQ(attributes->techniqueType, TechniqueManager::TT_VERTEX_COLOR_ALPHA);
        // The objects the file made are the cast's; the level is the test's.
        cast.RemoveMember(&level);
        cast.Clear(true);
    }
    MaterialAttributesManager::Instance()->Reset();
}

// Under the ice lies nothing but what the state mirrors there: no floor beneath the sheet
// hides the reflection, while the floor still reaches round it.
TEST(SampleCurlingLevel, NothingOfTheHallLiesUnderTheIce) {
    const GimgWriter::Model model = SampleCurlingLevel::Model();
    const GimgWriter::Mesh* const ice = MeshNamed(model, "Ice");
    ASSERT_NE(ice, nullptr);
    float minX = ice->positions.front().x;
    float maxX = minX;
    float minZ = ice->positions.front().z;
    float maxZ = minZ;
    for (const Vector3& p : ice->positions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    constexpr int STEPS = 16;
    int covered = 0;
    int floorAround = 0;
    for (const GimgWriter::Mesh& mesh : model.meshes) {
        for (const GimgWriter::Batch& batch : mesh.batches) {
            for (const GimgWriter::Triangle& t : batch.triangles) {
                const Vector3& a = mesh.positions[t[0]];
                const Vector3& b = mesh.positions[t[1]];
                const Vector3& c = mesh.positions[t[2]];
                if (!(a.y < 0.0f && b.y < 0.0f && c.y < 0.0f)) {
                    continue;
                }
                for (int i = 1; i < STEPS; ++i) {
                    for (int j = 1; j < STEPS; ++j) {
                        const float x = minX + (maxX - minX) * static_cast<float>(i) / STEPS;
                        const float z = minZ + (maxZ - minZ) * static_cast<float>(j) / STEPS;
                        covered += CoversFromAbove(a, b, c, x, z) ? 1 : 0;
                    }
                }
                floorAround += CoversFromAbove(a, b, c, maxX + 1.0f, 0.5f * (minZ + maxZ)) ? 1 : 0;
                floorAround += CoversFromAbove(a, b, c, minX - 1.0f, 0.5f * (minZ + maxZ)) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(floorAround, 2);
}

}  // namespace
