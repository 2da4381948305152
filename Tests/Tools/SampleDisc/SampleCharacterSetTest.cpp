#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

}  // namespace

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
