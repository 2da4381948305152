#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Tests/Tools/SampleDisc/SceneryRays.h"
#include "Tools/SampleDisc/SampleCurling.h"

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

// The disc's curling settings and the views that follow the stones, as the discipline's cast
// reads them from the disc's settings file.
struct CurlingLevelDiscViews {
    CurlingLevelDiscViews() {
        Cast cast(String("Curling"), String(""), Cast::GROUP_GAMESTATE);
        cast.AddMember(&settings, "Settings", false, false);
        cast.AddMember(&slideView, "SlideCamera", false, false);
        cast.AddMember(&finishView, "FinishCamera", false, false);
        const std::string text = SampleCurling::SettingsText();
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        for (Object* member : {static_cast<Object*>(&settings), static_cast<Object*>(&slideView),
                               static_cast<Object*>(&finishView)}) {
            cast.RemoveMember(member);
        }
    }

    CurlingSettings settings;
    CurlingSlideCameraController slideView;
    CurlingFinishCameraController finishView{&settings};
};

// Whether the markings hold a strip across the whole sheet, centred on z.
bool CurlingLevelHasLineAcross(const GimgWriter::Mesh& marks, float z, float halfWidth) {
    for (std::size_t q = 0; q + 3 < marks.positions.size(); q += 4) {
        float minX = marks.positions[q].x, maxX = minX, minZ = marks.positions[q].z, maxZ = minZ;
        for (std::size_t k = q; k < q + 4; ++k) {
            minX = std::min(minX, marks.positions[k].x);
            maxX = std::max(maxX, marks.positions[k].x);
            minZ = std::min(minZ, marks.positions[k].z);
            maxZ = std::max(maxZ, marks.positions[k].z);
        }
        if (minX <= -halfWidth + 1e-3f && maxX >= halfWidth - 1e-3f && std::fabs(0.5f * (minZ + maxZ) - z) < 1e-3f &&
            maxZ - minZ < 0.5f) {
            return true;
        }
    }
    return false;
}

// The lines drawn on the ice are the lines the rules judge by: the hog line a stone must pass,
// the tee line through the house's middle, the back line past which a stone is out, as the
// disc's settings place them; the near end's twins mirror them; the house's rings are the
// settings' own radii round the tee.
TEST(SampleCurlingLevel, TheSheetsLinesLieWhereTheRulesJudgeTheStones) {
    const CurlingLevelDiscViews disc;
    const CurlingSettings& rules = disc.settings;
    const GimgWriter::Mesh* const marks = MeshNamed(SampleCurlingLevel::Model(), "Markings");
    ASSERT_NE(marks, nullptr);
    const float half = rules.sweepAreaWidth * 0.5f;
    const float mirror = rules.sweepAreaStartZ + rules.sweepAreaEndZ;
    for (const float z : {rules.sweepAreaEndZ, rules.sweepAreaStartZ, rules.targetPosition.z, rules.endLineZ,
                          mirror - rules.targetPosition.z, mirror - rules.endLineZ}) {
        EXPECT_TRUE(CurlingLevelHasLineAcross(*marks, z, half)) << "no line across the sheet at z " << z;
    }
    float outerRing = 0.0f;
    for (const Vector3& p : marks->positions) {
        const float fromTee = std::hypot(p.x - rules.targetPosition.x, p.z - rules.targetPosition.z);
        outerRing = fromTee < rules.targetRadius + 0.5f ? std::max(outerRing, fromTee) : outerRing;
    }
    EXPECT_NEAR(outerRing, rules.targetRadius, 1e-3f);
    EXPECT_FLOAT_EQ(SampleCurlingLevel::NearEnd(rules.sweepAreaEndZ), rules.sweepAreaStartZ);
}

// Every view the game takes of the sheet sees the hall all round: from the eyes of the throw
// view, the front ("Change view") view, the view following the stone anywhere on the sheet,
// the view of the stones at rest, the coin toss and the cutscenes before and after the end,
// every direction meets a face of the sheet or the hall turned towards the eye (the other side
// is culled), so that no picture of the game shows the background.
TEST(SampleCurlingLevel, EveryViewOfTheGameSeesTheHallAllRound) {
    const CurlingLevelDiscViews disc;
    const CurlingSettings& rules = disc.settings;
    std::vector<Vector3> eyes = {SampleCurling::THROW_VIEW_EYE, CurlingFrontThrowCameraController().position};
    const float half = rules.sweepAreaWidth * 0.5f;
    for (float z = SampleCurlingLevel::StartPosition().z; z >= rules.fenceZ; z -= 4.0f) {
        for (const float x : {-half, 0.0f, half}) {
            const Vector3 stone(x, 0.0f, z);
            eyes.push_back(stone + disc.slideView.positionOffset);
            eyes.push_back((stone + rules.targetPosition) * 0.5f + disc.finishView.positionOffset);
        }
    }
    const SampleCutscenes::Shots shots = SampleCurling::CutsceneShots();
    for (const std::vector<Vector3>* path : {&shots.preEye, &shots.postEye}) {
        eyes.insert(eyes.end(), path->begin(), path->end());
    }
    for (const Vector3& toss : {SampleCurlingLevel::TOSS_EYE_FROM, SampleCurlingLevel::TOSS_EYE_TO}) {
        eyes.push_back(SampleCurlingLevel::StartPosition() + toss);
    }
    const std::vector<GimgWriter::Model> level = {SampleCurlingLevel::Model(), SampleCurlingLevel::Hall()};
    const std::vector<Vector3> directions = SceneryRays::Sphere(12, 24);
    for (const Vector3& eye : eyes) {
        int open = 0;
        for (const Vector3& direction : directions) {
            open += SceneryRays::MeetsAFront(level, eye, direction, 500.0f) ? 0 : 1;
        }
        EXPECT_EQ(open, 0) << "from (" << eye.x << ", " << eye.y << ", " << eye.z << ")";
    }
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
