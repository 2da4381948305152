#include "Library/GrannyKit/Control.h"
#include "Library/GrannyKit/KitTransform.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/GrannyKit/MeshDeformer.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Tests/Library/GrannyKit/KitFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Blends whose inputs are fine one by one and go wrong only when mixed: opposite signs of one
// rotation, skinned directions shortened between two bones, and root motion of light controls.
class KitBlending : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = KitFiles::Load(KitFiles::TwoBoneFile());
        ASSERT_NE(loaded->info, nullptr);
        instance = std::make_unique<ModelInstance>(loaded->info->Models.Items[0]);
    }
    const Gr2Animation* Animation() const { return loaded->info->Animations.Items[0]; }

    std::unique_ptr<KitFiles::Loaded> loaded;
    std::unique_ptr<ModelInstance> instance;
};

KitTransform AboutZ(float angle, float sign) {
    KitTransform t;
    t.orientation[2] = sign * std::sin(angle / 2.0f);
    t.orientation[3] = sign * std::cos(angle / 2.0f);
    return t;
}

// q and -q are one rotation: blending them half and half must stay on it, and blending 0 degrees
// with a negated 90 degrees must land half-way, at 45 degrees.
TEST_F(KitBlending, OrientationsOfOppositeSignBlendOnTheNearHemisphere) {
    const float quarter = 1.5707963f;
    const struct {
        KitTransform first;
        KitTransform second;
        float expectedAngle;
    } cases[] = {{AboutZ(quarter, 1.0f), AboutZ(quarter, -1.0f), quarter},
                 {AboutZ(0.0f, 1.0f), AboutZ(quarter, -1.0f), quarter / 2.0f}};
    for (const auto& c : cases) {
        LocalPose pose(instance->GetBoneCount());
        pose.BeginBlend();
        pose.AddToBlend(1, c.first, 0.5f);
        pose.AddToBlend(1, c.second, 0.5f);
        pose.EndBlend(*instance->GetSkeleton());
        const float* q = pose.GetTransform(1).orientation;
        const KitTransform expected = AboutZ(c.expectedAngle, 1.0f);
        const float dot = q[0] * expected.orientation[0] + q[1] * expected.orientation[1] +
                          q[2] * expected.orientation[2] + q[3] * expected.orientation[3];
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << c.expectedAngle;
    }
}

// Root motion of the blended controls is their weighted mean: light controls move the model as
// far as heavy ones, and two controls of one animation as far as one.
TEST_F(KitBlending, RootMotionIsDividedByTheTotalWeight) {
    const float weightSets[][2] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.5f}, {0.25f, 0.25f}};
    const float step = 0.1f;
    for (const auto& weights : weightSets) {
        instance = std::make_unique<ModelInstance>(loaded->info->Models.Items[0]);
        std::vector<std::unique_ptr<Control>> controls;
        for (const float weight : weights) {
            if (weight > 0.0f) {
                controls.push_back(std::make_unique<Control>(instance.get(), Animation(), 0, true, nullptr));
                controls.back()->SetWeight(weight);
            }
        }
        instance->SetClock(0.5f);
        Matrix4 m;
        instance->UpdateModelMatrix(step, Matrix4(), m);
        // The root slides 2 units a second.
        EXPECT_NEAR(m.GetTranslation().x, 2.0f * step, 1e-4f) << weights[0] << " + " << weights[1];
    }
}

// A normal shared almost evenly by an unturned bone and one turned a quarter is shortened by the
// weighted sum; it leaves the deformer with unit length again, on the byte and the float road.
TEST(KitSkinnedDirections, BlendedNormalsComeOutOfUnitLength) {
    const DataTypeDefinition byteWeights[] = {{Real32Member, "Position", nullptr, 3},
                                              {NormalUInt8Member, "BoneWeights", nullptr, 4},
                                              {UInt8Member, "BoneIndices", nullptr, 4},
                                              {Real32Member, "Normal", nullptr, 3},
                                              {}};
    const DataTypeDefinition floatWeights[] = {{Real32Member, "Position", nullptr, 3},
                                               {Real32Member, "BoneWeights", nullptr, 4},
                                               {UInt8Member, "BoneIndices", nullptr, 4},
                                               {Real32Member, "Normal", nullptr, 3},
                                               {}};
    const DataTypeDefinition output[] = {{Real32Member, "Position", nullptr, 3}, {Real32Member, "Normal", nullptr, 3}, {}};
    const Matrix4 composites[2] = {Matrix4(), Matrix4::CreateRotationY(1.5707963f)};
    const int bones[2] = {0, 1};
    const unsigned char indices[4] = {0, 1, 0, 0};
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float normal[3] = {1.0f, 0.0f, 0.0f};
    const struct {
        const DataTypeDefinition* layout;
        bool floats;
    } roads[] = {{byteWeights, false}, {floatWeights, true}};
    for (const auto& road : roads) {
        std::vector<unsigned char> vertex;
        auto put = [&vertex](const void* p, std::size_t n) {
            const auto* bytes = static_cast<const unsigned char*>(p);
            vertex.insert(vertex.end(), bytes, bytes + n);
        };
        put(position, sizeof(position));
        if (road.floats) {
            const float weights[4] = {128.0f / 255.0f, 127.0f / 255.0f, 0.0f, 0.0f};
            put(weights, sizeof(weights));
        } else {
            const unsigned char weights[4] = {128, 127, 0, 0};
            put(weights, sizeof(weights));
        }
        put(indices, sizeof(indices));
        put(normal, sizeof(normal));
        const MeshDeformer deformer(road.layout, output);
        float out[6] = {};
        deformer.Deform(bones, 2, composites, 2, 1, vertex.data(), out);
        const float length = std::sqrt(out[3] * out[3] + out[4] * out[4] + out[5] * out[5]);
        EXPECT_NEAR(length, 1.0f, 1e-5f) << (road.floats ? "floats" : "bytes");
        EXPECT_GT(out[3], 0.5f) << "still leaning to the heavier, unturned bone";
    }
}

}  // namespace
