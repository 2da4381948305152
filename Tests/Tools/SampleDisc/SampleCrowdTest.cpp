#include "Game/GameElements/SpectatorSettings.h"
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Library/Math/Quaternion.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

// The crowd's files as the sample disc holds them, read by the game's own reader.
class SampleCrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SampleCrowd::Write(disc.Path(), error)) << error;
    }

    const Gr2FileInfo* Read(const char* path) {
        std::string error;
        bytes.emplace_back();
        EXPECT_TRUE(HostFile::ReadAll(disc.Path() / path, bytes.back(), error)) << error;
        Gr2MemoryReader reader(bytes.back().data(), bytes.back().size());
        files.push_back(Gr2Reader::ReadEntireFileFromReader(reader));
        return files.back() != nullptr ? Gr2Reader::GetFileInfo(*files.back()) : nullptr;
    }

    // Where a bone's track turns the arm hanging straight down at the middle of the animation.
    static Vector3 ArmAtHalfTime(const Gr2TrackGroup& group, const char* bone) {
        for (int i = 0; i < group.TransformTracks.Count; ++i) {
            const Gr2TransformTrack& track = group.TransformTracks.Items[i];
            if (std::strcmp(track.Name, bone) == 0) {
                const Gr2Curve2& curve = track.OrientationCurve;
                f32 q[4];
                Curve::CurveExtractKnotValue(curve, Curve::CurveGetKnotCount(curve) / 2, q, nullptr);
                return Quaternion(q[0], q[1], q[2], q[3]).Rotate(Vector3(0.0f, -1.0f, 0.0f));
            }
        }
        ADD_FAILURE() << "no track for " << bone;
        return Vector3::ZERO;
    }

    TempFolder disc;
    std::vector<std::vector<std::uint8_t>> bytes;
    std::vector<std::unique_ptr<Gr2File>> files;
};

TEST_F(SampleCrowdTest, EveryFigureIsSkinnedToTheSpectatorSkeleton) {
    const std::vector<ModelBuilder::Bone>& bones = SampleCrowd::Bones();
    for (const auto figure : {SampleCrowd::COAT, SampleCrowd::PARKA}) {
        for (const bool detailed : {true, false}) {
            SCOPED_TRACE(SampleCrowd::MeshFile(figure, detailed));
            const Gr2FileInfo* const info = Read(SampleCrowd::MeshFile(figure, detailed));
            ASSERT_NE(info, nullptr);
            ASSERT_EQ(+info->Models.Count, 1);
            EXPECT_STREQ(info->Models.Items[0]->Name, SampleCrowd::MODEL_NAME);
            EXPECT_EQ(+info->Models.Items[0]->Skeleton->Bones.Count, static_cast<int>(bones.size()));
            ASSERT_EQ(+info->Meshes.Count, 1);
            EXPECT_EQ(+info->Meshes.Items[0]->BoneBindings.Count, static_cast<int>(bones.size()));
        }
    }
}

// Every figure, detailed or plain, is built of rounded parts, not boxes: the corners of each
// bone's parts face more ways round than a box's four sides, so that a spectator drawn near, and
// the pictures captured of it, read as a person.
TEST(SampleCrowdFigures, AreBuiltOfRoundedPartsNotBoxes) {
    for (const auto figure : {SampleCrowd::COAT, SampleCrowd::PARKA}) {
        for (const bool detailed : {true, false}) {
            SCOPED_TRACE(SampleCrowd::MeshFile(figure, detailed));
            const Gr2ObjectPtr file = SampleCrowd::Mesh(figure, detailed);
            const std::vector<Gr2ObjectPtr>& meshes = file->members.at("Meshes").objects;
            ASSERT_EQ(meshes.size(), std::size_t(1));
            // Per bone: the ways round (the normal's bearing, in whole degrees) its sides face.
            std::map<int, std::set<long>> bearings;
            for (const Gr2ObjectPtr& vertex :
                 meshes[0]->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
                const std::vector<double>& normal = vertex->members.at("Normal").numbers;
                if (std::fabs(normal[1]) < 0.9) {
                    const int bone = int(vertex->members.at("BoneIndices").numbers[0]);
                    bearings[bone].insert(std::lround(std::atan2(normal[0], normal[2]) * 57.29578));
                }
            }
            // The trunk, the head, both arms and both legs at least.
            EXPECT_GE(bearings.size(), std::size_t(6));
            for (const auto& [bone, ways] : bearings) {
                EXPECT_GE(ways.size(), std::size_t(5)) << "bone " << bone;
            }
        }
    }
}

// Each animation binds to the skeleton by name; cheering raises both arms high, clapping holds
// them forward with the hands meeting in front of the chest.
TEST_F(SampleCrowdTest, TheAnimationsBindToTheSkeletonAndMoveTheArms) {
    const std::vector<ModelBuilder::Bone>& bones = SampleCrowd::Bones();
    for (const SampleCrowd::AnimationFile& file : SampleCrowd::ANIMATIONS) {
        SCOPED_TRACE(file.name);
        const Gr2FileInfo* const info = Read(file.file);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(+info->Animations.Count, 1);
        const Gr2Animation* const animation = info->Animations.Items[0];
        EXPECT_STREQ(animation->Name, file.name);
        EXPECT_FLOAT_EQ(animation->Duration, file.duration);
        const Gr2TrackGroup* const group = animation->TrackGroups.Items[0];
        EXPECT_STREQ(group->Name, SampleCrowd::MODEL_NAME);
        for (int i = 0; i < group->TransformTracks.Count; ++i) {
            const char* const name = group->TransformTracks.Items[i].Name;
            EXPECT_TRUE(std::any_of(bones.begin(), bones.end(), [name](const auto& b) { return b.name == name; }))
                << name;
        }
        const Vector3 left = ArmAtHalfTime(*group, "armL");
        const Vector3 right = ArmAtHalfTime(*group, "armR");
        if (std::strcmp(file.name, "Cheer") == 0) {
            EXPECT_GT(left.y, 0.8f);
            EXPECT_GT(right.y, 0.8f);
            // Up and out to each side.
            EXPECT_GT(left.x, 0.0f);
            EXPECT_LT(right.x, 0.0f);
        } else if (std::strcmp(file.name, "Clap") == 0) {
            const float shoulder = bones[3].position[0];
            const float arm = 0.6f;
            for (const auto& [direction, side] : {std::pair{left, 1.0f}, std::pair{right, -1.0f}}) {
                EXPECT_GT(direction.z, 0.8f);
                EXPECT_NEAR(side * shoulder + arm * direction.x, 0.0f, 0.06f);
            }
        } else {
            // Idle: the arms hang.
            EXPECT_LT(left.y, -0.9f);
            EXPECT_LT(right.y, -0.9f);
        }
    }
}

}  // namespace

namespace {

// The crowd's block is written by the crowd settings' own serialisation through the program's
// one crowd singleton, which is lent for the writing and left with what it held before.
TEST(SampleCrowdSettings, AreWrittenThroughTheCrowdSingletonWhichKeepsItsOwnValues) {
    SpectatorSettings* const settings = SpectatorSettings::Instance();
    const String ownModel = settings->modelFile;
    const size_t ownAnimations = settings->animations.size();
    const float ownHeight = settings->characterHeight;
    TextSettingsWriter writer;
    SampleCrowd::AddSettingsTo(writer);
    const std::string& text = writer.GetText();
    EXPECT_NE(text.find("\"ModelFile\" \"<CP>/Crowd/Spectator.gr2\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"3. AnimFile\" \"<PP>/Crowd/Animations/Clap.gr2\""), std::string::npos) << text;
    EXPECT_EQ(settings->modelFile, ownModel);
    EXPECT_EQ(settings->animations.size(), ownAnimations);
    EXPECT_EQ(settings->characterHeight, ownHeight);
}

}  // namespace
