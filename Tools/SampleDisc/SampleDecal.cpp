/*
 * Generates the emblem decal in three parts. It paints a 128-texel picture from signed-distance
 * layers, selects the slope's triangles inside a two-cell square around a grid corner, and builds
 * the TerrainDecal block that ties both to the level's settings. Centre and CellSize derive the
 * square from SampleLevelModel's size and grid, and Faces rebuilds the level model to pick the
 * triangles. AddTo combines these with the texture path, while Write only saves the picture.
 */
#include "Tools/SampleDisc/SampleDecal.h"

#include "Library/Math/Matrix4.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The decal's frame hovers this far above the snow; its box reaches well below and above it,
// over the slope's fall across the patch.
constexpr float LIFT = 1.0f;
// AddTo adds LIFT and this value to get the far clip value, 5.
constexpr float BOX_HALF_HEIGHT = 4.0f;
// A vertex counts as inside the square within this distance of its edge.
constexpr float EDGE_TOLERANCE = 0.01f;

struct DecalRgb {
    float r, g, b;
};

constexpr DecalRgb RING_RED{0.80f, 0.12f, 0.16f};
constexpr DecalRgb DISC_BLUE{0.12f, 0.30f, 0.65f};
constexpr DecalRgb FLAKE_WHITE{1.0f, 1.0f, 1.0f};

// Coverage of an edge at signed distance d (negative inside), over one texel.
float Cover(float d) {
    // A linear ramp over one texel: d = -0.3 gives 0.8, and anything half a texel or more to
    // either side is fully in or fully out.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Distance from p to the segment from the origin to a, in texels.
float SegmentDistance(float px, float py, float ax, float ay) {
    // Projects p onto the segment and clamps the parameter, so points past either end measure to
    // that end. a must be non-zero.
    const float t = std::clamp((px * ax + py * ay) / (ax * ax + ay * ay), 0.0f, 1.0f);
    return std::hypot(px - t * ax, py - t * ay);
}

// Blends towards the colour by coverage. Alpha keeps the largest coverage of any layer, so a later
// layer never makes a texel more transparent.
void Blend(float* rgba, const DecalRgb& colour, float coverage) {
    rgba[0] += (colour.r - rgba[0]) * coverage;
    rgba[1] += (colour.g - rgba[1]) * coverage;
    rgba[2] += (colour.b - rgba[2]) * coverage;
    rgba[3] = std::max(rgba[3], coverage);
}

bool WithinSquare(const Vector3& point, const Vector3& centre, float half) {
    // Tests only x and z. The tolerance admits vertices lying on the square's edge despite float
    // rounding of the grid positions.
    return std::fabs(point.x - centre.x) <= half + EDGE_TOLERANCE && std::fabs(point.z - centre.z) <= half + EDGE_TOLERANCE;
}

}  // namespace

float SampleDecal::FlakeDistance(float x, float y, float radius) {
    // Starts above any real distance, so the first arm always replaces it.
    float nearest = 1e9f;
    for (int arm = 0; arm < 6; ++arm) {
        // Arms are spaced every 60 degrees from 30, so two point straight along y and none lies
        // along x.
        const float angle = static_cast<float>(arm) * 3.14159265f / 3.0f + 3.14159265f / 6.0f;
        const float ax = std::cos(angle);
        const float ay = std::sin(angle);
        nearest = std::min(nearest, SegmentDistance(x, y, ax * radius, ay * radius));
        // The fork: two short twigs from two thirds of the way out.
        const float fx = ax * radius * 0.62f;
        const float fy = ay * radius * 0.62f;
        // Each twig leaves the fork point 0.7 rad to either side of its arm and is 0.3 of the
        // radius long. The sample point is shifted so the fork becomes the segment's origin.
        for (const float turn : {0.7f, -0.7f}) {
            const float tx = std::cos(angle + turn) * radius * 0.3f;
            const float ty = std::sin(angle + turn) * radius * 0.3f;
            nearest = std::min(nearest, SegmentDistance(x - fx, y - fy, tx, ty));
        }
    }
    return nearest;
}

float SampleDecal::CellSize() {
    const SampleLevelModel::Shape shape;
    // Cells across the whole slope: SIZE divided by tiles times cells per tile.
    return SampleLevelModel::SIZE / static_cast<float>(shape.tiles * shape.cells);
}

Vector3 SampleDecal::Centre() {
    // The grid corner is counted from the slope's -SIZE/2 edge. y is the terrain height at that
    // point, so the centre lies on the snow.
    const float x = -SampleLevelModel::SIZE / 2 + static_cast<float>(CORNER_X) * CellSize();
    const float z = -SampleLevelModel::SIZE / 2 + static_cast<float>(CORNER_Z) * CellSize();
    return Vector3(x, SampleLevelModel::Height(x, z), z);
}

std::vector<TerrainDecal::TriangleFace> SampleDecal::Faces() {
    // The half side is one cell, so the square takes the two by two cells meeting at the centre.
    return Faces(Centre(), 0.5f * static_cast<float>(CELLS) * CellSize());
}

std::vector<TerrainDecal::TriangleFace> SampleDecal::Faces(const Vector3& centre, float half) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    // Rebuilds the default level model on every call just to read its positions.
    SampleLevelModel::Describe(SampleLevelModel::Shape{}, materials, models);
    std::vector<TerrainDecal::TriangleFace> faces;
    // Model 0 is the slope.
    for (const GimgWriter::Mesh& tile : models[0].meshes) {
        for (const GimgWriter::Batch& batch : tile.batches) {
            for (const GimgWriter::Triangle& triangle : batch.triangles) {
                const TerrainDecal::TriangleFace face{tile.positions[triangle[0]], tile.positions[triangle[1]],
                                                      tile.positions[triangle[2]]};
                // A triangle is kept only when all three vertices are inside, so one crossing the
                // edge is dropped; that is why the square's edges should follow grid lines.
                if (WithinSquare(face.v0, centre, half) && WithinSquare(face.v1, centre, half) &&
                    WithinSquare(face.v2, centre, half)) {
                    faces.push_back(face);
                }
            }
        }
    }
    return faces;
}

SampleTextures::Picture SampleDecal::Emblem() {
    SampleTextures::Picture picture;
    picture.width = TEXTURE_SIZE;
    picture.height = TEXTURE_SIZE;
    picture.rgba.reserve(std::size_t{TEXTURE_SIZE} * TEXTURE_SIZE * 4);
    // half is 64, and texel centres are offset by 0.5, so x 0 maps to -63.5 and the picture is
    // symmetric about its centre.
    const float half = TEXTURE_SIZE / 2.0f;
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = static_cast<float>(y) + 0.5f - half;
            const float r = std::hypot(px, py);
            // Clear up to the ring, which stays inside the picture's edge so that the border
            // texels are clear whichever way the texture is sampled past them.
            float texel[4] = {1.0f, 1.0f, 1.0f, 0.0f};
            // Layers are painted from the outside in, with blue over white over red. With half at
            // 64, red remains as the band from 49.9 to 58.9 texels and white from 46.1 to 49.9.
            // The flake goes last, with radius 38.4 and arms about 2.9 texels from their centre
            // line.
            Blend(texel, RING_RED, Cover(r - 0.92f * half));
            Blend(texel, FLAKE_WHITE, Cover(r - 0.78f * half));
            Blend(texel, DISC_BLUE, Cover(r - 0.72f * half));
            Blend(texel, FLAKE_WHITE, Cover(FlakeDistance(px, py, 0.6f * half) - 0.045f * half));
            for (const float channel : texel) {
                // Rounded to the nearest byte; channels stay within 0..1 because every blend is a
                // convex mix.
                picture.rgba.push_back(static_cast<std::uint8_t>(std::lround(255.0f * channel)));
            }
        }
    }
    return picture;
}

void SampleDecal::AddTo(TextSettingsWriter& writer) {
    TerrainDecal decal;
    decal.SetName(ELEMENT_NAME);
    Matrix4 placed;
    const Vector3 centre = Centre();
    // The frame is raised LIFT above the snow at the centre.
    placed.SetTranslation(centre.x, centre.y + LIFT, centre.z);
    decal.SetMatrix(placed);
    decal.textureFilename = TEXTURE_SETTING;
    const float side = static_cast<float>(CELLS) * CellSize();
    decal.size = Vector2(side, side);
    // The box covers the square in x and z and extends BOX_HALF_HEIGHT above and below the frame.
    decal.boxExtend = Vector3(0.5f * side, BOX_HALF_HEIGHT, 0.5f * side);
    decal.clipPlanes = Vector2(0.0f, LIFT + BOX_HALF_HEIGHT);
    // Carries the triangles chosen by Faces, so only that patch of slope receives the picture.
    decal.faces = Faces();
    writer.AddObject(&decal, true);
}

bool SampleDecal::Write(const std::filesystem::path& root, std::string& error) {
    return SampleTextures::WriteTga(root, TEXTURE_FILE, Emblem(), 2, error);
}
