#include "Tools/SampleDisc/SampleHut.h"

#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr u32 WINDOW_FRAME = 0xE8E4DCFFu;
constexpr u32 WINDOW_PANE = 0x2E4A66FFu;
constexpr u32 STONE = 0x8A8A86FFu;
// The roof's slabs are this thick, and lie this far over the gables' slopes.
constexpr float ROOF_THICKNESS = 0.14f;
constexpr float ROOF_GAP = 0.02f;

using Corners = SampleMeshBuilder::Corners;

// An upright box from low to high over the ground, its footprint x0..x1 by z0..z1.
void HutBlock(SampleMeshBuilder& hut, float x0, float x1, float z0, float z1, float low, float high, u32 colour) {
    hut.Solid({Vector3(x0, low, z0), Vector3(x1, low, z0), Vector3(x1, low, z1), Vector3(x0, low, z1),
               Vector3(x0, high, z0), Vector3(x1, high, z0), Vector3(x1, high, z1), Vector3(x0, high, z1)},
              colour);
}

// A wall's outward direction, the direction along it and half its length.
struct Wall {
    Vector3 out;
    Vector3 along;
    float half;
    float depth;
};

Wall WallOf(SampleHut::Face face, const SampleHut::Shape& shape) {
    switch (face) {
        case SampleHut::Face::LEFT:
            return {Vector3(-1, 0, 0), Vector3(0, 0, 1), shape.halfZ, shape.halfX};
        case SampleHut::Face::RIGHT:
            return {Vector3(1, 0, 0), Vector3(0, 0, 1), shape.halfZ, shape.halfX};
        case SampleHut::Face::UPHILL:
            return {Vector3(0, 0, -1), Vector3(1, 0, 0), shape.halfX, shape.halfZ};
        default:
            return {Vector3(0, 0, 1), Vector3(1, 0, 0), shape.halfX, shape.halfZ};
    }
}

// A flat panel on the wall, halfWidth either side of its middle, from low to high, standing
// out of the wall from its face by from..to.
void OnWall(SampleMeshBuilder& hut, const Vector3& centre, const Wall& wall, float halfWidth, float low, float high,
            float from, float to, u32 colour) {
    Corners c;
    const float outs[2] = {wall.depth + from, wall.depth + to};
    for (int level = 0; level < 2; ++level) {
        const float y = level == 0 ? low : high;
        const Vector3 points[4] = {wall.out * outs[0] - wall.along * halfWidth, wall.out * outs[0] + wall.along * halfWidth,
                                   wall.out * outs[1] + wall.along * halfWidth, wall.out * outs[1] - wall.along * halfWidth};
        for (int i = 0; i < 4; ++i) {
            c[static_cast<std::size_t>(level * 4 + i)] = Vector3(centre.x + points[i].x, y, centre.z + points[i].z);
        }
    }
    hut.Solid(c, colour);
}

// The snow at the foot of the wall's middle, where a door opens onto it.
float SnowAtWall(const Vector3& centre, const Wall& wall, float halfWidth) {
    const Vector3 foot = centre + wall.out * wall.depth;
    float highest = -1e9f;
    for (const float side : {-halfWidth, halfWidth}) {
        const Vector3 at = foot + wall.along * side;
        highest = std::max(highest, SampleLevelModel::Height(at.x, at.z));
    }
    return highest;
}

// The two slabs of the gable roof, meeting over the ridge, which runs across the slope.
void Roof(SampleMeshBuilder& hut, float x, float z, float wallTop, const SampleHut::Shape& shape) {
    const float ridge = wallTop + shape.pitch * shape.halfZ + ROOF_GAP;
    const float reach = shape.halfZ + shape.eaves;
    const float eave = wallTop - shape.pitch * shape.eaves + ROOF_GAP;
    const float halfX = shape.halfX + shape.eaves * 0.6f;
    for (const float side : {-1.0f, 1.0f}) {
        const float outer = z + side * reach;
        Corners c = {Vector3(x - halfX, ridge, z), Vector3(x + halfX, ridge, z), Vector3(x + halfX, eave, outer),
                     Vector3(x - halfX, eave, outer)};
        for (std::size_t i = 0; i < 4; ++i) {
            c[i + 4] = c[i] + Vector3(0.0f, ROOF_THICKNESS, 0.0f);
        }
        hut.Solid(c, shape.roofColour);
    }
}

}  // namespace

void SampleHut::SnowUnder(float x, float z, float halfX, float halfZ, float& lowest, float& highest) {
    lowest = highest = SampleLevelModel::Height(x, z);
    for (const float dx : {-halfX, halfX}) {
        for (const float dz : {-halfZ, halfZ}) {
            const float snow = SampleLevelModel::Height(x + dx, z + dz);
            lowest = std::min(lowest, snow);
            highest = std::max(highest, snow);
        }
    }
}

float SampleHut::RidgeHeight(const Shape& shape) {
    return shape.wallHeight + shape.pitch * shape.halfZ + ROOF_GAP + ROOF_THICKNESS;
}

GimgWriter::Mesh SampleHut::Build(const char* name, float x, float z, const Shape& shape) {
    // The planked walls first, in the wood's batch; the rest in the paint's.
    SampleMeshBuilder hut(name, WOOD_MATERIAL);
    float lowest = 0.0f;
    float highest = 0.0f;
    SnowUnder(x, z, shape.halfX, shape.halfZ, lowest, highest);
    const float wallTop = highest + shape.wallHeight;
    // The walls reach down to the lowest snow under them, so that no corner floats over the
    // falling slope; the gables close them up to the ridge at either end.
    HutBlock(hut, x - shape.halfX, x + shape.halfX, z - shape.halfZ, z + shape.halfZ, lowest, wallTop, WOOD_LIGHT);
    const float ridge = wallTop + shape.pitch * shape.halfZ;
    hut.Solid({Vector3(x - shape.halfX, wallTop, z - shape.halfZ), Vector3(x + shape.halfX, wallTop, z - shape.halfZ),
               Vector3(x + shape.halfX, wallTop, z + shape.halfZ), Vector3(x - shape.halfX, wallTop, z + shape.halfZ),
               Vector3(x - shape.halfX, ridge, z), Vector3(x + shape.halfX, ridge, z), Vector3(x + shape.halfX, ridge, z),
               Vector3(x - shape.halfX, ridge, z)},
              WOOD_LIGHT);
    hut.UseMaterial(PAINT_MATERIAL);
    Roof(hut, x, z, wallTop, shape);
    const Vector3 centre(x, 0.0f, z);
    const Wall door = WallOf(shape.door, shape);
    const float doorFoot = SnowAtWall(centre, door, 0.45f);
    OnWall(hut, centre, door, 0.45f, doorFoot, doorFoot + 1.9f, -0.02f, 0.06f, shape.doorColour);
    for (const Face face : shape.windows) {
        const Wall wall = WallOf(face, shape);
        const float middle = highest + shape.wallHeight * 0.6f;
        OnWall(hut, centre, wall, 0.5f, middle - 0.42f, middle + 0.42f, -0.02f, 0.05f, WINDOW_FRAME);
        OnWall(hut, centre, wall, 0.38f, middle - 0.3f, middle + 0.3f, -0.02f, 0.07f, WINDOW_PANE);
    }
    if (shape.chimney) {
        // On the uphill slab, through it from the gables' slope to above the ridge.
        const float cx = x + shape.halfX * 0.45f;
        const float cz = z - shape.halfZ * 0.4f;
        const float roofThere = wallTop + shape.pitch * (shape.halfZ - shape.halfZ * 0.4f - 0.25f);
        HutBlock(hut, cx - 0.25f, cx + 0.25f, cz - 0.25f, cz + 0.25f, roofThere - 0.1f, ridge + 0.7f, STONE);
    }
    return hut.Finish();
}
