#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Tools/SampleDisc/SampleBobsledDemo.h"
#include "Tools/SampleDisc/SampleSled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Corner = std::array<float, 3>;

// The corners of the model's one mesh, in the model's space, and its triangles' corner numbers.
struct SledMesh {
    std::vector<Corner> corners;
    std::vector<int> indices;
};

SledMesh Mesh(const Gr2ObjectPtr& file) {
    SledMesh mesh;
    const Gr2ObjectPtr& only = file->members.at("Meshes").objects.at(0);
    for (const Gr2ObjectPtr& vertex : only->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
        const std::vector<double>& p = vertex->members.at("Position").numbers;
        mesh.corners.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
    }
    for (const double index : only->members.at("PrimaryTopology").object->members.at("Indices16").numbers) {
        mesh.indices.push_back(static_cast<int>(index));
    }
    return mesh;
}

float Lowest(const SledMesh& mesh, int axis) {
    float low = 1e9f;
    for (const Corner& corner : mesh.corners) {
        low = std::min(low, corner[axis]);
    }
    return low;
}

float Highest(const SledMesh& mesh, int axis) {
    float high = -1e9f;
    for (const Corner& corner : mesh.corners) {
        high = std::max(high, corner[axis]);
    }
    return high;
}

// Six times the volume the triangles close round the origin: positive when they face outwards.
float SignedVolume(const SledMesh& mesh) {
    float volume = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Corner& a = mesh.corners.at(static_cast<std::size_t>(mesh.indices[i]));
        const Corner& b = mesh.corners.at(static_cast<std::size_t>(mesh.indices[i + 1]));
        const Corner& c = mesh.corners.at(static_cast<std::size_t>(mesh.indices[i + 2]));
        volume += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return volume;
}

constexpr int SLED_X = 0;
constexpr int SLED_Y = 1;
constexpr int SLED_Z = 2;

// Drawn at the demo's scale, the sled stands on the ice at the point the demo puts it, its
// snow flies from behind its tail and its sparks from beside its flanks, its nose (high over
// the ice, the runners curling up under it) leads down the track, and its faces look outwards
// (the culled side is the inside).
TEST(SampleSled, TheSledStandsOnItsRunnersInsideItsSprayPointsFacingDownTheTrack) {
    const SledMesh mesh = Mesh(SampleSled::Model());
    const float scale = DemoBobSled::DRAW_SCALE;
    EXPECT_NEAR(Lowest(mesh, SLED_Y), 0.0f, 1e-5f);
    EXPECT_GT(Lowest(mesh, SLED_Z) * scale, -SampleBobsledDemo::SNOW_BEHIND);
    EXPECT_LT(Highest(mesh, SLED_X) * scale, SampleBobsledDemo::SPARKS_BESIDE);
    EXPECT_GT(Lowest(mesh, SLED_X) * scale, -SampleBobsledDemo::SPARKS_BESIDE);
    const float front = Highest(mesh, SLED_Z);
    EXPECT_GT(front, 0.4f * SampleSled::LENGTH);
    for (const Corner& corner : mesh.corners) {
        if (corner[SLED_Z] > 0.9f * front) {
            EXPECT_GT(corner[SLED_Y], 0.25f * SampleSled::HEIGHT) << "at z " << corner[SLED_Z];
        }
    }
    EXPECT_GT(SignedVolume(mesh), 0.0f);
}

}  // namespace
