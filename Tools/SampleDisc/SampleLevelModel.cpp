#include "Tools/SampleDisc/SampleLevelModel.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Colbin/ColbinWriter.h"
#include "Tools/SampleDisc/SampleHut.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleMeshBuilder.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <algorithm>
#include <cmath>

namespace {

// Textured surfaces take their colour from the texture and only the baked light from the
// vertices: the level draws them with the ground's technique, which doubles the vertex colour
// over the texture, so the light is stored at half; the vertex alpha, which blends a second
// ground texture in, is none.
constexpr u32 TEXTURED_LIGHT = 0x80808000u;
constexpr u32 UNGROOMED_LIGHT = 0x6C707800u;
constexpr u32 FLAG_RED = 0xD02030FFu;

struct Placement {
    const char* name;
    float x;
    float z;
    Vector3 half;
    u32 color;
};

constexpr u32 SNOW_MATERIAL = 0;
constexpr u32 PAINT_MATERIAL = 2;

// The flag posts stand off every rider's way with the chase camera's reach beside it, 5 m
// behind the rider: outside the sample course's 15 m and the long runs' nets by more than that.
// The start's pair stands level with the start either side of it, framing it for the pre-race
// glide; the far one beside the freestyle landing. Posts 8 m either side of the fall line stood
// in the long runs' ridden width, and the chase camera swept through one after the start.
constexpr float FLAG_POST_X = 21.5f;
const float FLAG_START_Z = SampleLevel::StartPosition().z;
const Placement OBJECTS[] = {
    {"FlagLeft", -FLAG_POST_X, FLAG_START_Z, Vector3(0.2f, 2.0f, 0.2f), FLAG_RED},
    {"FlagRight", FLAG_POST_X, FLAG_START_Z, Vector3(0.2f, 2.0f, 0.2f), FLAG_RED},
    {"FlagFar", -(FLAG_POST_X + 0.5f), 40.0f, Vector3(0.2f, 2.0f, 0.2f), FLAG_RED},
};

}  // namespace

// The light is baked into the vertex colours: a low sun from the side, so that the slope's
// waves and the objects' faces read without lighting at draw time.
u32 SampleLevelModel::Shade(u32 rgba, const Vector3& normal) {
    Vector3 sun(-0.5f, 0.7f, 0.4f);
    sun.Normalize();
    const float lit = 0.55f + 0.45f * std::max(0.0f, normal.x * sun.x + normal.y * sun.y + normal.z * sun.z);
    u32 out = rgba & 0xFFu;
    for (int shift = 8; shift <= 24; shift += 8) {
        out |= u32(float((rgba >> shift) & 0xFFu) * lit) << shift;
    }
    return out;
}

namespace {

constexpr std::uint32_t TEXTURE_SIDE = 64;

// A smooth value noise that tiles over the texture: lattice values hashed from the cell, blended
// with a smooth step, so that neighbouring texels never jump.
float TiledNoise(std::uint32_t x, std::uint32_t y, std::uint32_t cells, std::uint32_t seed) {
    const float fx = float(x) * float(cells) / float(TEXTURE_SIDE);
    const float fy = float(y) * float(cells) / float(TEXTURE_SIDE);
    const auto cx = std::uint32_t(fx);
    const auto cy = std::uint32_t(fy);
    const auto lattice = [cells, seed](std::uint32_t i, std::uint32_t j) {
        std::uint32_t h = (i % cells) * 73856093u ^ (j % cells) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xFFFFu) / 65535.0f;
    };
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(fx - float(cx));
    const float ty = smooth(fy - float(cy));
    const float top = lattice(cx, cy) + (lattice(cx + 1, cy) - lattice(cx, cy)) * tx;
    const float bottom = lattice(cx, cy + 1) + (lattice(cx + 1, cy + 1) - lattice(cx, cy + 1)) * tx;
    return top + (bottom - top) * ty;
}

void PutTexel(SampleTextures::Picture& picture, float r, float g, float b) {
    const auto channel = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 255.0f)); };
    picture.rgba.insert(picture.rgba.end(), {channel(r), channel(g), channel(b), 255});
}

// Soft drifts of blue-white snow with a fine grain: light enough that the baked shading still
// reads through it.
SampleTextures::Picture LevelModelSnow() {
    SampleTextures::Picture picture{TEXTURE_SIDE, TEXTURE_SIDE, {}};
    for (std::uint32_t y = 0; y < TEXTURE_SIDE; ++y) {
        for (std::uint32_t x = 0; x < TEXTURE_SIDE; ++x) {
            const float drift = TiledNoise(x, y, 4, 1) * 0.7f + TiledNoise(x, y, 16, 2) * 0.3f;
            const float light = 226.0f + 26.0f * drift;
            PutTexel(picture, light - 10.0f, light - 4.0f, light + 6.0f);
        }
    }
    return picture;
}

// Planks running across the texture, each of its own shade, with grain along them.
SampleTextures::Picture Wood() {
    SampleTextures::Picture picture{TEXTURE_SIDE, TEXTURE_SIDE, {}};
    constexpr std::uint32_t PLANK = TEXTURE_SIDE / 4;
    for (std::uint32_t y = 0; y < TEXTURE_SIDE; ++y) {
        for (std::uint32_t x = 0; x < TEXTURE_SIDE; ++x) {
            const bool seam = y % PLANK == 0;
            const float shade = 0.85f + 0.15f * TiledNoise(0, y / PLANK * PLANK, 4, 3) +
                                0.12f * (TiledNoise(x, y * 8, 32, 4) - 0.5f);
            const float f = seam ? 0.6f : shade;
            PutTexel(picture, 150.0f * f, 100.0f * f, 58.0f * f);
        }
    }
    return picture;
}

bool LevelModelWriteTexture(const std::filesystem::path& root, const char* name, const SampleTextures::Picture& picture,
                  std::string& error) {
    std::vector<std::uint8_t> tga;
    const std::filesystem::path file = root / SampleLevelModel::TEXTURE_PATH / name;
    return SampleTextures::EncodeTga(picture, 2, tga, error) && HostFile::Write(file, tga, error);
}

}  // namespace

float SampleLevelModel::Height(float x, float z) {
    // Falls 35 m over the run, with gentle waves across it.
    return -0.3f * z + 1.5f * std::sin(x * 0.08f) * std::cos(z * 0.05f);
}

GimgWriter::Mesh SampleLevelModel::SlopeTile(int tileX, int tileZ, const Shape& shape) {
    const float tileSize = SIZE / float(shape.tiles);
    const float step = tileSize / float(shape.cells);
    const float x0 = -SIZE / 2 + float(tileX) * tileSize;
    const float z0 = -SIZE / 2 + float(tileZ) * tileSize;
    std::vector<float> xs;
    std::vector<float> zs;
    for (int i = 0; i <= shape.cells; ++i) {
        xs.push_back(x0 + float(i) * step);
        zs.push_back(z0 + float(i) * step);
    }
    // Alternate layouts, so that both kinds of vertex data are on the disc.
    return Ground("Tile" + std::to_string(tileX) + "_" + std::to_string(tileZ), {xs, zs, 0.0f, nullptr},
                  (tileX + tileZ) % 2 == 0);
}

GimgWriter::Mesh SampleLevelModel::Ground(const std::string& name, const Grid& grid, bool interleaved) {
    GimgWriter::Mesh mesh;
    mesh.name = name;
    mesh.interleaved = interleaved;
    for (const float z : grid.zs) {
        const float centre = grid.centre ? grid.centre(z) : 0.0f;
        for (const float across : grid.xs) {
            const float x = centre + across;
            mesh.positions.emplace_back(x, Height(x, z), z);
            const float e = 0.05f;
            Vector3 normal(Height(x - e, z) - Height(x + e, z), 2 * e, Height(x, z - e) - Height(x, z + e));
            normal.Normalize();
            mesh.normals.push_back(normal);
            // Off a groomed run the snow lies untouched: a shade greyer than the run's.
            const bool offRun = grid.groomedHalfWidth > 0.0f && std::fabs(across) > grid.groomedHalfWidth;
            mesh.colors.push_back(Shade(offRun ? UNGROOMED_LIGHT : TEXTURED_LIGHT, normal));
            mesh.texCoords.emplace_back(x / 8.0f, z / 8.0f);
        }
    }
    GimgWriter::Batch batch{SNOW_MATERIAL, {}};
    const int row = int(grid.xs.size());
    for (int j = 0; j + 1 < int(grid.zs.size()); ++j) {
        for (int i = 0; i + 1 < row; ++i) {
            const u16 a = u16(j * row + i), b = u16(a + 1), c = u16(a + row), d = u16(c + 1);
            batch.triangles.push_back({a, c, b});
            batch.triangles.push_back({b, c, d});
        }
    }
    mesh.batches.push_back(std::move(batch));
    return mesh;
}

const std::vector<SampleLevelModel::Hut>& SampleLevelModel::Huts() {
    // Both stand well outside the course and the long runs' nets, their doors and a gable
    // turned to the run, a window to the rider coming down.
    static const std::vector<Hut> huts = {
        {"HutA", -30.0f, 20.0f,
         {.halfX = 2.6f, .halfZ = 2.1f, .door = SampleHut::Face::RIGHT,
          .windows = {SampleHut::Face::UPHILL, SampleHut::Face::LEFT, SampleHut::Face::DOWNHILL}}},
        {"HutB", 30.0f, -27.0f,
         {.halfX = 3.3f, .halfZ = 2.6f, .wallHeight = 2.8f, .roofColour = 0x4E5A6AFFu, .door = SampleHut::Face::LEFT,
          .windows = {SampleHut::Face::UPHILL, SampleHut::Face::RIGHT, SampleHut::Face::DOWNHILL}}},
    };
    return huts;
}

GimgWriter::Mesh SampleLevelModel::Block(const char* name, float x, float z, const Vector3& half, u32 color) {
    // The top stands half.y × 2 above the snow at (x, z); the bottom reaches down to the lowest
    // snow under the base's corners, so that no edge of it floats over the falling slope.
    float bottom = Height(x, z);
    for (float cx : {-half.x, half.x}) {
        for (float cz : {-half.z, half.z}) {
            bottom = std::min(bottom, Height(x + cx, z + cz));
        }
    }
    const float top = Height(x, z) + 2.0f * half.y;
    return Box(name, Vector3(x, (top + bottom) / 2.0f, z), Vector3(half.x, (top - bottom) / 2.0f, half.z), color);
}

GimgWriter::Mesh SampleLevelModel::Box(const char* name, const Vector3& centre, const Vector3& half, u32 color) {
    SampleMeshBuilder box(name, PAINT_MATERIAL);
    box.LitBox(centre, half, color);
    return box.Finish();
}

void SampleLevelModel::Describe(const Shape& shape, std::vector<GimgWriter::Material>& materials,
                                std::vector<GimgWriter::Model>& models) {
    materials = {{"Snow", {SNOW_TEXTURE}}, {"Wood", {WOOD_TEXTURE}}, {"Paint", {}}};
    GimgWriter::Model slope{"Slope", {}};
    for (int z = 0; z < shape.tiles; ++z) {
        for (int x = 0; x < shape.tiles; ++x) {
            slope.meshes.push_back(SlopeTile(x, z, shape));
        }
    }
    GimgWriter::Model objects{"Objects", {}};
    for (const Hut& hut : Huts()) {
        objects.meshes.push_back(SampleHut::Build(hut.name, hut.x, hut.z, hut.shape));
    }
    for (const Placement& p : OBJECTS) {
        objects.meshes.push_back(Block(p.name, p.x, p.z, p.half, p.color));
    }
    models = {std::move(slope), std::move(objects)};
}

bool SampleLevelModel::Encode(const Shape& shape, int version, std::vector<u8>& bytes) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    Describe(shape, materials, models);
    return GimgWriter::Write(version, materials, models, bytes);
}

std::vector<u8> SampleLevelModel::EncodeCollision(const Shape& shape) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    Describe(shape, materials, models);
    return EncodeCollision(models);
}

std::vector<u8> SampleLevelModel::EncodeCollision(const std::vector<GimgWriter::Model>& models) {
    ColbinWriter writer;
    for (const GimgWriter::Model& model : models) {
        const auto firstTriangle = static_cast<u32>(writer.indices.size() / 3);
        for (const GimgWriter::Mesh& mesh : model.meshes) {
            const auto firstVertex = static_cast<u32>(writer.vertices.size() / 3);
            for (const Vector3& position : mesh.positions) {
                writer.AddVertex(position.x, position.y, position.z);
            }
            for (const GimgWriter::Batch& batch : mesh.batches) {
                for (const GimgWriter::Triangle& triangle : batch.triangles) {
                    writer.AddTriangle(firstVertex + triangle[0], firstVertex + triangle[1], firstVertex + triangle[2]);
                }
            }
        }
        writer.models.push_back({model.name, firstTriangle, static_cast<u32>(writer.indices.size() / 3) - 1});
    }
    writer.StoreTree();
    return writer.Build();
}

bool SampleLevelModel::Write(const std::filesystem::path& root, std::string& error) {
    std::vector<u8> bytes;
    if (!Encode(Shape{}, 2, bytes)) {
        error = "the sample level model could not be encoded";
        return false;
    }
    const std::filesystem::path file = root / MODEL_FILE;
    return HostFile::Write(file, bytes, error) &&
           HostFile::WriteAll(root / COLLISION_FILE, EncodeCollision(Shape{}), error) && WriteTextures(root, error);
}

bool SampleLevelModel::WriteTextures(const std::filesystem::path& root, std::string& error) {
    return LevelModelWriteTexture(root, SNOW_TEXTURE, LevelModelSnow(), error) && LevelModelWriteTexture(root, WOOD_TEXTURE, Wood(), error);
}
