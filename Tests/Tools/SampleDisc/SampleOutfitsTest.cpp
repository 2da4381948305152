#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The texels of a picture as the sample disc writes them, after the header and its id.
std::vector<std::uint8_t> OutfitTexels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return bytes.size() < 18 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(bytes.begin() + 18 + bytes[0], bytes.end());
}

// The disc file of a name the game asks for below "<CP>\Characters\Textures\".
std::filesystem::path OutfitFile(const std::filesystem::path& disc, const String& asked) {
    const std::string prefix = "<CP>\\Characters\\Textures\\";
    const std::string name = asked.c_str();
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    return disc / "common/Characters/Textures" / name.substr(prefix.size());
}

}  // namespace

// The Outfit arrows step the figure through the discipline outfits and the outfit colour through
// six colours: every outfit the customisation offers, in both genders, is a picture on the disc,
// and no two of them look alike, so that every step changes the figure.
TEST(SampleOutfits, EveryOutfitTheCustomisationOffersIsOnTheDiscAndLooksItsOwn) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    for (int gender : {CustomizationOptions::GENDER_MALE, CustomizationOptions::GENDER_FEMALE}) {
        std::map<std::vector<std::uint8_t>, std::string> seen;
        int outfits = 0;
        // The discipline outfits the character screens step through.
        for (CharacterType type : {CHARACTER_SKIING, CHARACTER_SNOWBOARDING, CHARACTER_BOBSLEDDING, CHARACTER_CURLING,
                                   CHARACTER_BIATHLON}) {
            for (int colour = 0; colour < CustomizationOptions::OUTFIT_COLOR_COUNT; ++colour) {
                CustomizationOptions look;
                look.gender = gender;
                look.outfitColor = colour;
                const String asked = look.GetSelectedOutfitTexture(type);
                const std::vector<std::uint8_t> texels = OutfitTexels(OutfitFile(disc.Path(), asked));
                ASSERT_FALSE(texels.empty()) << asked.c_str();
                const auto [at, added] = seen.emplace(texels, asked.c_str());
                EXPECT_TRUE(added) << asked.c_str() << " looks like " << at->second;
                ++outfits;
            }
        }
        EXPECT_EQ(outfits, 5 * CustomizationOptions::OUTFIT_COLOR_COUNT);
    }
}
