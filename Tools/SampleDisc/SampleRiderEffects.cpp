#include "Tools/SampleDisc/SampleRiderEffects.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using RiderEffectsPicture = SampleTextures::Picture;
using RiderEffectsFloats = ModelBuilder::Floats;

constexpr float RIDER_EFFECTS_PI = 3.14159265f;

std::uint8_t RiderEffectsByte(float value) {
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f) + 0.5f);
}

// A picture whose texel at (u, v), both in -1..1 across it, has the colour and alpha given.
RiderEffectsPicture Draw(std::uint32_t width, std::uint32_t height, const std::array<float, 3>& colour,
             const std::function<float(float, float)>& alpha) {
    RiderEffectsPicture picture{width, height, {}};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
            picture.rgba.insert(picture.rgba.end(),
                                {RiderEffectsByte(colour[0]), RiderEffectsByte(colour[1]), RiderEffectsByte(colour[2]), RiderEffectsByte(alpha(u, v))});
        }
    }
    return picture;
}

// 1 inside, falling smoothly to 0 just inside the picture's border, so that clamped sampling
// never smears an edge texel.
float SmoothEdge(float distance) {
    const float t = std::clamp((0.95f - distance) / 0.6f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One streak: a thin quad along +z at its angle about the axis, its width across the radius.
void AddStreak(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, float angle, float radius,
               float halfWidth, float nearZ, float farZ, float dashes) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const int first = static_cast<int>(vertices.size());
    const float sides[2] = {-halfWidth, halfWidth};
    for (const float z : {nearZ, farZ}) {
        for (int side = 0; side < 2; ++side) {
            // Across the radius, so the streak faces the axis it surrounds.
            const float x = radius * c - sides[side] * s;
            const float y = radius * s + sides[side] * c;
            const float u = z == nearZ ? 0.0f : dashes;
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", {x, y, z}},
                                                     {"Normal", {-c, -s, 0.0f}},
                                                     {"TextureCoordinates0", {u, static_cast<float>(side)}}}));
        }
    }
    indices.insert(indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
}

}  // namespace

RiderEffectsPicture SampleRiderEffects::Shadow(bool arm) {
    const float strength = arm ? 0.6f : 0.85f;
    return Draw(32, 32, {0.0f, 0.0f, 0.0f},
                [strength](float u, float v) { return strength * SmoothEdge(std::sqrt(u * u + v * v)); });
}

RiderEffectsPicture SampleRiderEffects::Sparkle() {
    // A four-pointed glint: bright along both axes, a soft core.
    return Draw(16, 16, {1.0f, 1.0f, 1.0f}, [](float u, float v) {
        const float core = SmoothEdge(1.6f * std::sqrt(u * u + v * v));
        const float rays = std::max(SmoothEdge(std::fabs(u) * 8.0f) * (1.0f - std::fabs(v)),
                                    SmoothEdge(std::fabs(v) * 8.0f) * (1.0f - std::fabs(u)));
        return std::max(core, rays);
    });
}

RiderEffectsPicture SampleRiderEffects::Star() {
    // Five points: the radius swings with the angle between an inner and an outer one.
    return Draw(32, 32, {1.0f, 1.0f, 1.0f}, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        const float angle = std::atan2(u, -v);
        const float edge = 0.45f + 0.45f * std::pow(std::fabs(std::cos(2.5f * angle)), 3.0f);
        return r < edge ? 1.0f : std::clamp(1.0f - (r - edge) * 12.0f, 0.0f, 1.0f);
    });
}

RiderEffectsPicture SampleRiderEffects::Dashes(bool boost) {
    const std::array<float, 3> colour = boost ? std::array<float, 3>{1.0f, 0.8f, 0.35f} : std::array<float, 3>{1.0f, 1.0f, 1.0f};
    return Draw(32, 8, colour, [](float u, float v) {
        // One dash per texture width, soft at both ends, fading to the streak's edges.
        const float along = 0.5f + 0.5f * std::sin(RIDER_EFFECTS_PI * u);
        return along * along * (1.0f - v * v);
    });
}

Gr2ObjectPtr SampleRiderEffects::Lines(bool boost) {
    const std::string name = boost ? "speedLinesBoost" : "speedLines";
    const RiderEffectsPicture dashes = Dashes(boost);
    Gr2ObjectPtr texture = ModelBuilder::Texture(name + ".tga", static_cast<int>(dashes.width),
                                                 static_cast<int>(dashes.height), dashes.rgba);
    // The game's materials take their textures from their maps, not from the material itself.
    Gr2ObjectPtr map = ModelBuilder::Material(name + "Map", texture, {});
    Gr2ObjectPtr material = ModelBuilder::Material(name, nullptr, {{"Diffuse Color", map}});
    std::vector<Gr2ObjectPtr> vertices;
    std::vector<int> indices;
    const int streaks = boost ? BOOST_STREAKS : STREAKS;
    for (int i = 0; i < streaks; ++i) {
        // Uneven radii and lengths, so that the streaks do not read as a tube.
        const float angle = 2.0f * RIDER_EFFECTS_PI * (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) / streaks;
        const float radius = (boost ? 2.6f : 3.0f) + 0.4f * static_cast<float>((i * 7) % 4);
        const float nearZ = STREAK_NEAR + 0.8f * static_cast<float>((i * 5) % 3);
        AddStreak(vertices, indices, angle, radius, boost ? 0.05f : 0.035f, nearZ, STREAK_FAR, 3.0f);
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, 2 * streaks}}});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh(name, vertexData, topology, {material}, {name});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(name, {ModelBuilder::Bone{name, -1, {0, 0, 0}}});
    Gr2ObjectPtr model = ModelBuilder::Model(name, skeleton, {mesh});
    Gr2ObjectPtr info = ModelBuilder::FileInfo(boost ? "SpeedLinesBoost" : "SpeedLines");
    info->Array("Textures", {texture})
        .Array("Materials", {material, map})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {model});
    return info;
}

bool SampleRiderEffects::Write(const std::filesystem::path& root, std::string& error) {
    return SampleModels::Save(root, SPEED_LINES, Lines(false), error) &&
           SampleModels::Save(root, BOOST_LINES, Lines(true), error) &&
           SampleTextures::WriteTga(root, BODY_SHADOW_TGA, Shadow(false), 2, error) &&
           SampleTextures::WriteTga(root, ARM_SHADOW_TGA, Shadow(true), 2, error) &&
           SampleTextures::WriteTga(root, GLITTER_TGA, Sparkle(), 2, error) &&
           SampleTextures::WriteTga(root, CRASH_STAR_TGA, Star(), 2, error);
}
