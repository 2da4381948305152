/*
 * Reads the sample disc's model files back with the game's GR2 reader and checks their structure.
 * Before each test, the fixture copies a written disc into a temporary folder. Read loads one file
 * into the fixture's byte buffer and parses it from memory. The tests then walk the models,
 * skeletons, meshes and animations.
 */
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The built disc's model files, read by the game's own reader.
class SampleModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    }

    // Because bytes is a fixture member, the buffer stays alive after Read returns; each call
    // overwrites it with the newest file.
    std::unique_ptr<Gr2File> Read(const char* path) {
        std::string error;
        EXPECT_TRUE(HostFile::ReadAll(disc.Path() / path, bytes, error)) << error;
        Gr2MemoryReader reader(bytes.data(), bytes.size());
        return Gr2Reader::ReadEntireFileFromReader(reader);
    }

    TempFolder disc;
    std::vector<std::uint8_t> bytes;
};

TEST_F(SampleModelsTest, RigidPropIsATexturedCrateOfOneBone) {
    std::unique_ptr<Gr2File> file = Read(SampleModels::RIGID_PROP);
    ASSERT_NE(file, nullptr);
    const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    // The unary plus turns each count into a plain integer value before gtest compares and prints
    // it.
    ASSERT_EQ(+info->Models.Count, 1);
    const Gr2Model* model = info->Models.Items[0];
    EXPECT_STREQ(model->Name, "crate");
    EXPECT_EQ(+model->Skeleton->Bones.Count, 1);
    const Gr2Mesh* mesh = model->MeshBindings.Items[0].Mesh;
    // 24 vertices and 36 indices fit six four-cornered faces of two triangles each: 6 × 4 and 6 ×
    // 2 × 3.
    EXPECT_EQ(+mesh->PrimaryVertexData->Vertices.Count, 24);
    EXPECT_EQ(+mesh->PrimaryTopology->Indices16.Count, 36);
    EXPECT_EQ(+mesh->MaterialBindings.Items[0].Material->Texture->Width, 4);
    EXPECT_EQ(+info->Animations.Count, 0);
}

TEST_F(SampleModelsTest, SkinnedStripHasThreeBonesAndAnAnimationThatBendsIt) {
    std::unique_ptr<Gr2File> file = Read(SampleModels::SKINNED_STRIP);
    ASSERT_NE(file, nullptr);
    const Gr2FileInfo* info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    const Gr2Skeleton* skeleton = info->Models.Items[0]->Skeleton;
    ASSERT_EQ(+skeleton->Bones.Count, 3);
    // Bone 2 hangs from bone 1, so the three bones form a chain.
    EXPECT_EQ(+skeleton->Bones.Items[2].ParentIndex, 1);
    EXPECT_EQ(+info->Meshes.Items[0]->BoneBindings.Count, 3);
    ASSERT_EQ(+info->Animations.Count, 1);
    const Gr2Animation* animation = info->Animations.Items[0];
    EXPECT_STREQ(animation->Name, "bend");
    const Gr2TrackGroup* group = animation->TrackGroups.Items[0];
    ASSERT_EQ(+group->TransformTracks.Count, 3);
    // Only tracks 1 and 2 are checked, and track 0 is left alone; knot 1 is the middle of the
    // three.
    for (int track = 1; track < 3; ++track) {
        const Gr2Curve2& curve = group->TransformTracks.Items[track].OrientationCurve;
        ASSERT_EQ(Curve::CurveGetKnotCount(curve), 3);
        f32 q[4];
        Curve::CurveExtractKnotValue(curve, 1, q, nullptr);
        EXPECT_NEAR(q[2], 0.38268343f, 1e-4f);  // sin of 22.5 degrees: half of 45
    }
}

}  // namespace
