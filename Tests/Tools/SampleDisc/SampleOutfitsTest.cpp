#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleOutfits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace {

// Whether a texel of the picture is the light trim of a cut (a yoke, a chevron, a stripe, a bib).
bool OutfitTrimAt(const SampleTextures::Picture& picture, int x, int y) {
    const std::size_t at = (std::size_t(y) * picture.width + std::size_t(x)) * 4;
    return picture.rgba[at] >= 220 && picture.rgba[at + 1] >= 220 && picture.rgba[at + 2] >= 220;
}

// How many texels of trim lie under the triangles of the body mesh skinned to the bones: each
// triangle's corners span a part of the picture, every texel of which it may show.
int TrimUnder(const Gr2ObjectPtr& body, const SampleTextures::Picture& picture, const std::vector<int>& bones) {
    int trim = 0;
    for (const Gr2ObjectPtr& mesh : body->members.at("Meshes").objects) {
        if (*mesh->members.at("Name").text != "BodyShape") {
            continue;
        }
        const auto& vertices = mesh->members.at("PrimaryVertexData").object->members.at("Vertices").objects;
        const std::vector<double>& indices = mesh->members.at("PrimaryTopology").object->members.at("Indices16").numbers;
        for (std::size_t triangle = 0; triangle + 3 <= indices.size(); triangle += 3) {
            const int bone = int(vertices.at(std::size_t(indices[triangle]))->members.at("BoneIndices").numbers[0]);
            if (std::find(bones.begin(), bones.end(), bone) == bones.end()) {
                continue;
            }
            double low[2] = {1.0, 1.0};
            double high[2] = {0.0, 0.0};
            for (std::size_t corner = triangle; corner < triangle + 3; ++corner) {
                const std::vector<double>& uv =
                    vertices.at(std::size_t(indices[corner]))->members.at("TextureCoordinates0").numbers;
                for (int axis = 0; axis < 2; ++axis) {
                    low[axis] = std::min(low[axis], uv[axis]);
                    high[axis] = std::max(high[axis], uv[axis]);
                }
            }
            const int side[2] = {int(picture.width), int(picture.height)};
            int first[2];
            int last[2];
            for (int axis = 0; axis < 2; ++axis) {
                first[axis] = std::clamp(int(std::floor(low[axis] * side[axis])), 0, side[axis] - 1);
                last[axis] = std::clamp(int(std::floor(high[axis] * side[axis])), 0, side[axis] - 1);
            }
            for (int y = first[1]; y <= last[1]; ++y) {
                for (int x = first[0]; x <= last[0]; ++x) {
                    trim += OutfitTrimAt(picture, x, y) ? 1 : 0;
                }
            }
        }
    }
    return trim;
}

}  // namespace

// The figure's sleeves and legs show plain cloth: the light trim of a cut (the snowboard jacket's
// yoke above all) lies on the body only. Laid over every box of the figure, the jacket's yoke
// came round the knees and the elbows.
TEST(SampleOutfits, TheTrimOfEveryCutLiesOnTheBodyAndNeverOnTheLimbs) {
    constexpr int ARMS_AND_LEGS[] = {3, 4, 5, 6};
    for (const char gender : {'M', 'F'}) {
        const Gr2ObjectPtr body = SampleCharacterSet::Body(gender);
        for (const char* kind : {"Skier", "Snowboarder", "Bobsledder", "Curler", "Biathlete"}) {
            for (int colour = 1; colour <= SampleOutfits::COLOURS; ++colour) {
                const SampleTextures::Picture picture = SampleOutfits::Outfit(kind, colour);
                EXPECT_EQ(TrimUnder(body, picture, {std::begin(ARMS_AND_LEGS), std::end(ARMS_AND_LEGS)}), 0)
                    << gender << " " << kind << " " << colour;
            }
        }
        // The jacket's yoke still shows, across the chest.
        EXPECT_GT(TrimUnder(body, SampleOutfits::Outfit("Snowboarder", 1), {1}), 0) << gender;
    }
}
