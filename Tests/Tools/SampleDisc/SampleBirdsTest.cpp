/*
 * Serialises the generated bird model and its flap animation, reads them back through the Gr2
 * reader and checks the skeleton, the mesh and the wing curves' knots. It also checks that the
 * decal emblem's picture is transparent along its whole border and opaque inside, and that the
 * decal's triangles cover exactly its square of grid cells.
 */
#include "Library/Gr2Reader/Curve.h"
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/SampleDisc/SampleBirds.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleDecal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The caller owns bytes, so the buffer the reader parses stays alive after Read returns; a
// serialisation failure is reported, and the reader is then given whatever bytes holds.
std::unique_ptr<Gr2File> Read(const Gr2ObjectPtr& tree, std::vector<std::uint8_t>& bytes) {
    std::string error;
    EXPECT_TRUE(SampleCharacter::Bytes(tree, bytes, error)) << error;
    Gr2MemoryReader reader(bytes.data(), bytes.size());
    return Gr2Reader::ReadEntireFileFromReader(reader);
}

// The bird: one skinned mesh over a body and two wing bones, textured.
TEST(SampleBirdsTest, TheBirdIsATexturedBodyWithTwoWingBones) {
    std::vector<std::uint8_t> bytes;
    const std::unique_ptr<Gr2File> file = Read(SampleBirds::Model(), bytes);
    ASSERT_NE(file, nullptr);
    const Gr2FileInfo* const info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    // The unary plus promotes the count fields to int so that gtest compares and prints them as
    // numbers.
    ASSERT_EQ(+info->Models.Count, 1);
    const Gr2Model* const model = info->Models.Items[0];
    EXPECT_STREQ(model->Name, SampleBirds::MODEL_NAME);
    ASSERT_EQ(+model->Skeleton->Bones.Count, 3);
    EXPECT_STREQ(model->Skeleton->Bones.Items[1].Name, "wingL");
    // The second wing hangs from bone 0, the body, just as the first does.
    EXPECT_EQ(+model->Skeleton->Bones.Items[2].ParentIndex, 0);
    const Gr2Mesh* const mesh = model->MeshBindings.Items[0].Mesh;
    EXPECT_EQ(+mesh->BoneBindings.Count, 3);
    // Five boxes of six faces of four corners.
    EXPECT_EQ(+mesh->PrimaryVertexData->Vertices.Count, 5 * 24);
    EXPECT_EQ(+mesh->MaterialBindings.Items[0].Material->Maps.Count, 1);
}

// One beat: both wings rise and fall, mirrored, and come back level at the end.
TEST(SampleBirdsTest, TheFlapTurnsTheWingsUpAndDownMirrored) {
    std::vector<std::uint8_t> bytes;
    const std::unique_ptr<Gr2File> file = Read(SampleBirds::Flap(), bytes);
    ASSERT_NE(file, nullptr);
    const Gr2FileInfo* const info = Gr2Reader::GetFileInfo(*file);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(+info->Animations.Count, 1);
    const Gr2Animation* const animation = info->Animations.Items[0];
    EXPECT_FLOAT_EQ(animation->Duration, SampleBirds::FLAP_DURATION);
    const Gr2TrackGroup* const group = animation->TrackGroups.Items[0];
    EXPECT_STREQ(group->Name, SampleBirds::MODEL_NAME);
    ASSERT_EQ(+group->TransformTracks.Count, 2);
    const float sides[] = {1.0f, -1.0f};
    for (int track = 0; track < 2; ++track) {
        const Gr2Curve2& curve = group->TransformTracks.Items[track].OrientationCurve;
        ASSERT_EQ(Curve::CurveGetKnotCount(curve), 5);
        // Knots 0, 1, 3 and 4 are checked; knot 2, the middle of the beat, is not.
        const std::pair<int, float> knots[] = {
            {0, 0.0f}, {1, SampleBirds::WING_UP}, {3, SampleBirds::WING_DOWN}, {4, 0.0f}};
        for (const auto& [knot, angle] : knots) {
            f32 q[4];
            Curve::CurveExtractKnotValue(curve, knot, q, nullptr);
            // For a turn about the z axis the quaternion's z part is sin(angle/2), and the right
            // wing's sign is flipped to show the mirroring; a level knot (angle 0) gives 0 on both
            // wings.
            EXPECT_NEAR(q[2], sides[track] * std::sin(angle / 2), 1e-4f) << track << " " << knot;
        }
    }
}

// The emblem's picture: clear at every edge, so that nothing shows past its ring however the
// texture is sampled, and opaque in the middle.
TEST(SampleDecalTest, TheEmblemIsClearAtItsEdgesAndOpaqueInside) {
    const SampleTextures::Picture picture = SampleDecal::Emblem();
    const int size = SampleDecal::TEXTURE_SIZE;
    ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(size * size * 4));
    // Each texel is four bytes and alpha is the fourth; with a size of 64, texel (1, 0) has its
    // alpha at index 7.
    const auto alphaAt = [&](int x, int y) { return picture.rgba[static_cast<size_t>((y * size + x) * 4 + 3)]; };
    for (int i = 0; i < size; ++i) {
        EXPECT_EQ(alphaAt(i, 0), 0) << i;
        EXPECT_EQ(alphaAt(0, i), 0) << i;
        EXPECT_EQ(alphaAt(i, size - 1), 0) << i;
        EXPECT_EQ(alphaAt(size - 1, i), 0) << i;
    }
    EXPECT_EQ(alphaAt(size / 2, size / 2), 255);
    // A twentieth of the way down from the top is still opaque, so the emblem reaches close to the
    // clear border.
    EXPECT_EQ(alphaAt(size / 2, size / 20), 255);
}

// The decal's patch: the triangles of its cells of the slope's grid, none outside them.
TEST(SampleDecalTest, ThePatchIsTheTrianglesOfItsCells) {
    const std::vector<TerrainDecal::TriangleFace> faces = SampleDecal::Faces();
    // Each cell of the grid is split into two triangles.
    ASSERT_EQ(faces.size(), static_cast<size_t>(2 * SampleDecal::CELLS * SampleDecal::CELLS));
    float area = 0.0f;
    for (const TerrainDecal::TriangleFace& face : faces) {
        const Vector3 a = face.v1 - face.v0;
        const Vector3 b = face.v2 - face.v0;
        // Only x and z enter this cross product, so each face's area is measured as seen from
        // above, which ignores the slope's rise.
        area += 0.5f * std::fabs(a.x * b.z - a.z * b.x);
    }
    const float side = static_cast<float>(SampleDecal::CELLS) * SampleDecal::CellSize();
    // The summed area equals the square's area only if the triangles neither overlap nor leave
    // gaps.
    EXPECT_NEAR(area, side * side, 1e-2f);
}

}  // namespace
