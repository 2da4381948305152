#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleBobsledCrew.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A gear mesh of the bobsledder's set: its bones, its corners (position, normal, the bones and
// weights that skin it), and its extent axis by axis.
struct CrewCorner {
    std::vector<double> position;
    std::vector<double> normal;
    std::vector<double> boneIndices;
    std::vector<double> boneWeights;
};

struct CrewMesh {
    std::vector<std::string> bones;
    std::size_t corners = 0;
    std::vector<CrewCorner> vertices;
    double low[3] = {1e9, 1e9, 1e9};
    double high[3] = {-1e9, -1e9, -1e9};
};

std::map<std::string, CrewMesh> BobsledGear() {
    const SampleCharacterSet::Set set = SampleBobsled::CharacterSet();
    std::map<std::string, CrewMesh> meshes;
    const Gr2ObjectPtr file = SampleCharacterSet::Gear(set.gearMeshes, set.gearRaise);
    for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
        CrewMesh& found = meshes[*mesh->members.at("Name").text];
        for (const Gr2ObjectPtr& binding : mesh->members.at("BoneBindings").objects) {
            found.bones.push_back(*binding->members.at("BoneName").text);
        }
        for (const Gr2ObjectPtr& vertex : mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
            const std::vector<double>& p = vertex->members.at("Position").numbers;
            ++found.corners;
            found.vertices.push_back({p, vertex->members.at("Normal").numbers, vertex->members.at("BoneIndices").numbers,
                                      vertex->members.at("BoneWeights").numbers});
            for (int axis = 0; axis < 3; ++axis) {
                found.low[axis] = std::min(found.low[axis], p[axis]);
                found.high[axis] = std::max(found.high[axis], p[axis]);
            }
        }
    }
    return meshes;
}

constexpr int CREW_X = 0;
constexpr int CREW_Y = 1;
constexpr int CREW_Z = 2;
// The corners of one box.
constexpr std::size_t BOX = 24;

}  // namespace

// The bobsled is a hull round the seated driver (the player's figure, hips at the origin, legs
// out ahead) and a brakeman seated in it behind him: both ride on the hips, neither is a board.
TEST(SampleBobsledCrew, TheSledIsAHullWithABrakemanSeatedBehindTheDriver) {
    const SampleCharacterSet::Set set = SampleBobsled::CharacterSet();
    std::map<std::string, CrewMesh> gear = BobsledGear();
    ASSERT_EQ(gear.size(), 2u);
    const CrewMesh& sled = gear[SampleBobsledCrew::SLED_MESH];
    const CrewMesh& crew = gear[SampleBobsledCrew::CREW_MESH];
    for (const CrewMesh* mesh : {&sled, &crew}) {
        EXPECT_EQ(mesh->bones, std::vector<std::string>{"pelvis"});
        EXPECT_GT(mesh->corners, 4 * BOX);
    }
    // The seat's height in the bind pose: the ground under the seated hips.
    const double ground = set.gearRaise;
    // The hull reaches from behind the brakeman to beyond the driver's feet, wider than a rider,
    // its sides standing up round the seats.
    EXPECT_LT(sled.low[CREW_Z], SampleBobsledCrew::BRAKEMAN_Z - 0.3);
    EXPECT_GT(sled.high[CREW_Z], 1.0);
    EXPECT_GT(sled.high[CREW_X] - sled.low[CREW_X], 0.8);
    EXPECT_GT(sled.high[CREW_Y], ground + 0.4);
    EXPECT_LT(sled.low[CREW_Y], ground);
    // The brakeman sits inside the hull behind the driver's hips, his helmet above its sides.
    EXPECT_GE(crew.low[CREW_Z], sled.low[CREW_Z]);
    EXPECT_LT(crew.high[CREW_Z], 0.0);
    EXPECT_GE(crew.low[CREW_X], sled.low[CREW_X]);
    EXPECT_LE(crew.high[CREW_X], sled.high[CREW_X]);
    EXPECT_GE(crew.low[CREW_Y], ground);
    EXPECT_GT(crew.high[CREW_Y], sled.high[CREW_Y] + 0.3);
}

// Every corner of the sled and the crew is skinned wholly to bones the mesh binds: a weight on a
// bone past the mesh's list would pull the corner to whatever the model's matrices hold there.
TEST(SampleBobsledCrew, EveryCornerIsWeightedWhollyToABoneOfItsMesh) {
    for (const auto& [name, mesh] : BobsledGear()) {
        ASSERT_FALSE(mesh.vertices.empty()) << name;
        for (const CrewCorner& corner : mesh.vertices) {
            ASSERT_EQ(corner.boneIndices.size(), corner.boneWeights.size()) << name;
            double total = 0.0;
            for (std::size_t i = 0; i < corner.boneWeights.size(); ++i) {
                if (corner.boneWeights[i] > 0.0) {
                    EXPECT_GE(corner.boneIndices[i], 0.0) << name;
                    EXPECT_LT(corner.boneIndices[i], static_cast<double>(mesh.bones.size())) << name;
                }
                total += corner.boneWeights[i];
            }
            EXPECT_EQ(total, 255.0) << name;
        }
    }
}

// The brakeman has the riders' rounded body, not a figure of boxes: his surfaces face every way
// round (a box's face only the six axes), he sits with his legs stretched out ahead along the
// floor towards the driver, and he crouches over them, his helmet ahead of his hips.
TEST(SampleBobsledCrew, TheBrakemanIsARoundedRiderSeatedWithHisLegsOutAheadAndCrouched) {
    const SampleCharacterSet::Set set = SampleBobsled::CharacterSet();
    const CrewMesh crew = BobsledGear()[SampleBobsledCrew::CREW_MESH];
    ASSERT_FALSE(crew.vertices.empty());
    std::size_t slanted = 0;
    for (const CrewCorner& corner : crew.vertices) {
        const double largest = std::max({std::abs(corner.normal[0]), std::abs(corner.normal[1]), std::abs(corner.normal[2])});
        slanted += largest < 0.99 ? 1 : 0;
    }
    EXPECT_GT(slanted, crew.vertices.size() / 2);
    // The floor of the hull and the brakeman's seat on it, in the bind pose's heights.
    const double floor = set.gearRaise;
    double footZ = -1e9;
    const CrewCorner* top = &crew.vertices.front();
    for (const CrewCorner& corner : crew.vertices) {
        if (corner.position[CREW_Y] < floor + 0.45) {
            footZ = std::max(footZ, corner.position[CREW_Z]);
        }
        top = corner.position[CREW_Y] > top->position[CREW_Y] ? &corner : top;
    }
    EXPECT_GT(footZ, SampleBobsledCrew::BRAKEMAN_Z + 0.7);
    EXPECT_GT(top->position[CREW_Z], SampleBobsledCrew::BRAKEMAN_Z + 0.1);
    // Crouched, he is lower than a rider sitting up (whose helmet's top stands 1.73 above the
    // floor).
    EXPECT_LT(crew.high[CREW_Y], floor + 1.65);
}

// After the run the camera stands ahead of the sled and looks back at the crew's faces: the
// discipline's light lights a face turned to that camera, on every track, at least as brightly
// as the snow's shade. With no light in the settings the run was lit straight from above and
// with nothing round it, and the faces stood black.
TEST(SampleBobsledCrew, TheFacesTurnedToTheFinishCameraAreLit) {
    Light light;
    {
        Cast cast("SampleBobsledCrew", "", Cast::GROUP_GAMESTATE);
        cast.AddMember(&light, "Light", false, false);
        const std::string text = SampleBobsled::Settings();
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned int>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        cast.Clear(false);
    }
    Vector3 towards = -light.direction;
    towards.Normalize();
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        const SampleCutscenes::Shots shots = SampleBobsled::CutsceneShots(track);
        for (std::size_t i = 0; i < shots.postEye.size() && i < shots.postTarget.size(); ++i) {
            // A face looking level at the camera.
            Vector3 face = shots.postEye[i] - shots.postTarget[i];
            face.y = 0.0f;
            face.Normalize();
            const float facing = std::max(0.0f, face.DotProduct(towards));
            for (const auto& [ambient, diffuse] : {std::pair{light.ambient.red, light.diffuse.red},
                                                   std::pair{light.ambient.green, light.diffuse.green},
                                                   std::pair{light.ambient.blue, light.diffuse.blue}}) {
                EXPECT_GE(ambient + diffuse * facing, 0.6f) << "track " << track << ", eye " << i;
            }
        }
    }
}
