#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The texels of an uncompressed 32-bit picture as the sample disc writes them (blue, green, red,
// alpha after the header and its id).
std::vector<Rgb> GearTexels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Rgb> texels;
    if (bytes.size() < 18) {
        return texels;
    }
    for (std::size_t at = 18 + bytes[0]; at + 4 <= bytes.size(); at += 4) {
        texels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    return texels;
}

// A colour under a light twice as bright as its texture, as the race's riders are lit.
Rgb Lit(const Rgb& texel) {
    const auto twice = [](int channel) { return std::min(2 * channel, 255); };
    return {twice(texel.r), twice(texel.g), twice(texel.b)};
}

// The corners of the file's mesh of that name, x, y and z each.
std::vector<std::vector<double>> Corners(const Gr2ObjectPtr& file, const std::string& meshName) {
    std::vector<std::vector<double>> corners;
    for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
        if (*mesh->members.at("Name").text != meshName) {
            continue;
        }
        for (const Gr2ObjectPtr& vertex : mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects) {
            corners.push_back(vertex->members.at("Position").numbers);
        }
    }
    return corners;
}

}  // namespace

// From behind (the curling throw view, the chase cameras) a head and what it wears read round:
// near the top of each part its corners draw in towards the middle, where a box's corners stand
// at its full width.
TEST(SampleCharacterSet, HeadsHairAndCapsAreRoundNotBoxes) {
    const struct {
        Gr2ObjectPtr file;
        const char* mesh;
    } parts[] = {{SampleCharacterSet::Head('M'), "HeadShape"},      {SampleCharacterSet::Head('F'), "HeadShape"},
                 {SampleCharacterSet::Hair('M', 1), "HairCap01Shape"}, {SampleCharacterSet::Hair('M', 2), "HairCap02Shape"},
                 {SampleCharacterSet::Hair('F', 1), "HairCap01Shape"}, {SampleCharacterSet::Hair('F', 2), "HairCap02Shape"},
                 {SampleCharacterSet::Body('M'), "HeadGearShape"}};
    for (const auto& part : parts) {
        const std::vector<std::vector<double>> corners = Corners(part.file, part.mesh);
        ASSERT_FALSE(corners.empty()) << part.mesh;
        double low = 1e9, high = -1e9, halfWidth = 0.0;
        for (const std::vector<double>& corner : corners) {
            low = std::min(low, corner[1]);
            high = std::max(high, corner[1]);
            halfWidth = std::max(halfWidth, std::fabs(corner[0]));
        }
        int nearTop = 0;
        for (const std::vector<double>& corner : corners) {
            if (corner[1] > high - 0.05 * (high - low)) {
                ++nearTop;
                EXPECT_LT(std::fabs(corner[0]), 0.8 * halfWidth) << part.mesh << " at height " << corner[1];
            }
        }
        EXPECT_GT(nearTop, 0) << part.mesh;
    }
}

// Every triangle of a character's meshes has an area for its size: a sliver (a ring at a pole a
// rounding error wide) has a texture slope near infinite wherever it covers a pixel, which an
// anisotropic filter pays for with the whole footprint.
TEST(SampleCharacterSet, NoTriangleOfTheCharactersIsASliver) {
    const Gr2ObjectPtr files[] = {SampleCharacterSet::Head('M'), SampleCharacterSet::Head('F'),
                                  SampleCharacterSet::Hair('M', 1), SampleCharacterSet::Hair('M', 2),
                                  SampleCharacterSet::Hair('F', 1), SampleCharacterSet::Hair('F', 2),
                                  SampleCharacterSet::Body('M'), SampleCharacterSet::Body('F')};
    for (const Gr2ObjectPtr& file : files) {
        for (const Gr2ObjectPtr& mesh : file->members.at("Meshes").objects) {
            const std::string& name = *mesh->members.at("Name").text;
            const std::vector<std::vector<double>> corners = Corners(file, name);
            const std::vector<double>& indices =
                mesh->members.at("PrimaryTopology").object->members.at("Indices16").numbers;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::vector<double>& a = corners.at(std::size_t(indices[i]));
                const std::vector<double>& b = corners.at(std::size_t(indices[i + 1]));
                const std::vector<double>& c = corners.at(std::size_t(indices[i + 2]));
                double longest = 0.0;
                for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}}) {
                    double squared = 0.0;
                    for (int axis = 0; axis < 3; ++axis) {
                        squared += ((*q)[axis] - (*p)[axis]) * ((*q)[axis] - (*p)[axis]);
                    }
                    longest = std::max(longest, squared);
                }
                const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
                const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double cross = std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                                u[0] * v[1] - u[1] * v[0]);
                // Twice the area over the longest side squared: the height's share of that side.
                EXPECT_GT(cross, 0.01 * longest) << name << " triangle " << i / 3;
            }
        }
    }
}

// Gear lit brightly must still read as gear: no texel of the tubes, sleds, boards or bobs may
// clip to the pure magenta or the pure red that look like a fault of the picture.
TEST(SampleCharacterSet, NoGearColourClipsToAFaultColourUnderABrightLight) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    int gearFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(disc.Path() / "common/Characters/Textures")) {
        const std::string name = entry.path().filename().string();
        const bool gear = name.find("_Tire_") != std::string::npos || name.find("_Sledd_") != std::string::npos ||
                          name.find("_Snowboards_") != std::string::npos || name.find("_Riffle_") != std::string::npos;
        if (!gear) {
            continue;
        }
        ++gearFiles;
        const std::vector<Rgb> texels = GearTexels(entry.path());
        ASSERT_FALSE(texels.empty()) << name;
        for (const Rgb& texel : texels) {
            EXPECT_NE(Lit(texel), (Rgb{255, 0, 255})) << name;
            EXPECT_NE(Lit(texel), (Rgb{255, 0, 0})) << name;
        }
    }
    EXPECT_GT(gearFiles, 0);
}
