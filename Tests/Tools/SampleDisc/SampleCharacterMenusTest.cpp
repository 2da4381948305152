#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Tools/SampleDisc/SampleCharacterMenuTexts.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleEventPictures.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include "Tests/Tools/SampleDisc/PictureTexels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(SampleCharacterMenus, EveryTextOfTheScreensIsInTheDatabaseOnceInEachLanguage) {
    std::map<int, std::set<std::string>> wordings;
    for (int language = 0; language < 5; ++language) {
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            ++counts[id];
        }
        for (const auto& [id, text] : SampleCharacterMenuTexts::Texts(language)) {
            EXPECT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
            wordings[id].insert(text);
        }
    }
    // Every option name the customisation buttons show, and the stage, tournament and
    // competition names the event screens show, are there.
    for (int id : {70101, 70102, 70206, 70306, 70406, 70512, 70606, 70706, 12125, 12315, 12507, 16000, 16012, 17101}) {
        EXPECT_EQ(wordings.count(id), 1u) << id;
    }
    for (int id : {int(SampleCharacterMenuTexts::SELECT_TITLE), SampleCharacterMenuTexts::PLAYER_CHOOSES,
                   SampleCharacterMenuTexts::NAME_KEYBOARD_TITLE}) {
        EXPECT_EQ(wordings[id].size(), 5u) << id;
    }
}

// The character select names the predefined characters: each has a name of its own in every
// language, none of them a caption of the system message's buttons.
TEST(SampleCharacterMenus, EachPredefinedCharacterHasANameOfItsOwn) {
    for (int language = 0; language < 5; ++language) {
        std::map<int, std::string> texts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            texts[id] = text;
        }
        const std::set<std::string> captions = {texts[SystemPopupMessage::TEXT_OK], texts[SystemPopupMessage::TEXT_CANCEL],
                                                texts[SystemPopupMessage::TEXT_YES], texts[SystemPopupMessage::TEXT_NO]};
        std::set<std::string> names;
        for (int slot = 0; slot < CharacterManager::PREDEFINED_COUNT; ++slot) {
            const std::string& name = texts[CharacterManager::DEFAULT_NAME_TEXT_ID + slot];
            EXPECT_FALSE(name.empty()) << "language " << language << " slot " << slot;
            EXPECT_EQ(captions.count(name), 0u) << "language " << language << " slot " << slot;
            names.insert(name);
        }
        EXPECT_EQ(names.size(), std::size_t{CharacterManager::PREDEFINED_COUNT}) << "language " << language;
    }
}

TEST(SampleCharacterMenus, EachCompetitionsPicturesHaveColoursOfTheirOwn) {
    using Kind = SampleEventPictures::Kind;
    std::set<std::uint32_t> skies;
    for (int competition = 0; competition < SampleEventPictures::COMPETITIONS; ++competition) {
        const SampleTextures::Picture picture = SampleEventPictures::Draw(Kind::BIG, competition, 1);
        ASSERT_EQ(picture.rgba.size(), std::size_t(picture.width) * picture.height * 4);
        // The sky's colour in the top left corner.
        skies.insert(std::uint32_t(picture.rgba[0]) << 16 | std::uint32_t(picture.rgba[1]) << 8 | picture.rgba[2]);
    }
    EXPECT_EQ(skies.size(), std::size_t(SampleEventPictures::COMPETITIONS));
    EXPECT_EQ(SampleEventPictures::PathOf(Kind::MAP, 12, 1, "red"), "common/Menu/Textures/Events/map_red_Biathlon_1.tga");
    EXPECT_EQ(SampleEventPictures::PathOf(Kind::LONG, 0, 2, ""),
              "common/Menu/Textures/Events/screenshot_long_SkiSlalom_2.tga");
}

// Everyday values of the colours the hair colours are named after, for telling which of the
// game's tints a name fits best.
struct NamedHairColour {
    const char* name;
    float r, g, b;
};
constexpr NamedHairColour NAMED_HAIR_COLOURS[] = {
    {"Black", 20, 20, 20},        {"Light copper", 218, 138, 103}, {"Slate", 112, 128, 144},
    {"Blond", 250, 210, 110},     {"Orange", 255, 140, 0},       {"Steel blue", 70, 130, 180},
    {"Ice blue", 200, 232, 255},  {"White", 255, 255, 255},      {"Red", 255, 40, 40},
    {"Lavender", 150, 123, 200},  {"Green", 0, 170, 0},          {"Pink", 230, 140, 180},
    {"Turquoise", 64, 210, 208},  {"Brown", 110, 70, 40},        {"Grey", 150, 150, 150},
};

float HairColourDistance(const NamedHairColour& named, const Color& tint) {
    return std::hypot(named.r - tint.red * 255.0f, named.g - tint.green * 255.0f, named.b - tint.blue * 255.0f);
}

// The popup's swatch of each hair colour is the colour the game tints the figure's and the
// portrait's hair with, and the English name on the customisation button names that colour: of
// the game's twelve tints, the one the name fits best. Colour 0 is a tan the swatch showed and
// the text called black.
TEST(SampleCharacterMenus, EachHairColoursSwatchAndNameAreTheFiguresTint) {
    std::string popup;
    for (const auto& [name, xml] : SampleCharacterMenus::Menus()) {
        popup = name == "CharacterCustomizationPopupMenu" ? xml : popup;
    }
    std::map<int, std::string> english;
    for (const auto& [id, text] : SampleTexts::Texts(0)) {
        english[id] = text;
    }
    const std::regex colourKey("Color=\"([0-9]+),([0-9]+),([0-9]+),255\"");
    for (int colour = 0; colour < CustomizationOptions::HAIR_COLOR_COUNT; ++colour) {
        const Color& tint = CustomizationOptions::hairColors[colour];
        const std::string name = "name=\"HairColorImage" + std::to_string(colour) + "\"";
        const std::size_t at = popup.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t open = popup.rfind('<', at);
        const std::string tag = popup.substr(open, popup.find('>', at) - open);
        std::smatch swatch;
        ASSERT_TRUE(std::regex_search(tag, swatch, colourKey)) << tag;
        EXPECT_EQ(std::stoi(swatch[1]), std::lround(tint.red * 255.0f)) << colour;
        EXPECT_EQ(std::stoi(swatch[2]), std::lround(tint.green * 255.0f)) << colour;
        EXPECT_EQ(std::stoi(swatch[3]), std::lround(tint.blue * 255.0f)) << colour;

        const std::string& text = english[70501 + colour];
        const NamedHairColour* named = nullptr;
        for (const NamedHairColour& candidate : NAMED_HAIR_COLOURS) {
            named = text == candidate.name ? &candidate : named;
        }
        ASSERT_NE(named, nullptr) << "hair colour " << colour << " is called \"" << text << "\"";
        int nearest = 0;
        for (int other = 1; other < CustomizationOptions::HAIR_COLOR_COUNT; ++other) {
            if (HairColourDistance(*named, CustomizationOptions::hairColors[other]) <
                HairColourDistance(*named, CustomizationOptions::hairColors[nearest])) {
                nearest = other;
            }
        }
        EXPECT_EQ(nearest, colour) << "\"" << text << "\" fits another of the game's hair colours better";
    }
}

}  // namespace

// The hair styles of the customisation popup are the portraits' hair cells, light grey for the
// portrait to tint: drawn as they are they were white on the popup's pale panel. Tinted as the
// popup draws them, every style of both genders stands out from the panel as a picture must
// (three to one), its hair's texels taken on average.
TEST(SampleCharacterMenus, TheHairStylesStandOutFromThePopupsPanel) {
    std::string popup;
    for (const auto& [name, xml] : SampleCharacterMenus::Menus()) {
        popup = name == "CharacterCustomizationPopupMenu" ? xml : popup;
    }
    const SampleMenuTheme::Picture panel = SampleMenuTheme::Draw(SampleMenuTheme::SHEETS[7], "blue");
    const Texel face = TexelAt(panel, panel.width / 2, panel.height / 2);
    const double background = RelativeLuminance(face.r, face.g, face.b);
    const std::regex tinted("<MenuImage\\s[^>]*name=\"Image\"[^>]*Color=\"([0-9]+),([0-9]+),([0-9]+),[0-9]+\"");
    for (int style = 0; style < CustomizationOptions::HAIRSTYLE_COUNT; ++style) {
        const std::string name = "name=\"HairStyle" + std::to_string(style) + "\"";
        const std::size_t at = popup.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        const std::string after = popup.substr(at);
        std::smatch tint;
        ASSERT_TRUE(std::regex_search(after, tint, tinted)) << name << " has no tinted picture";
        for (int gender = 0; gender < 2; ++gender) {
            const SampleTextures::Picture atlas = SamplePortraits::Atlas(SamplePortraits::Layer::HAIRS, gender);
            double sum[3] = {};
            int texels = 0;
            for (int y = 0; y < SamplePortraits::CELL; ++y) {
                for (int x = style * SamplePortraits::CELL; x < (style + 1) * SamplePortraits::CELL; ++x) {
                    const Texel hair = TexelAt(atlas, std::size_t(x), std::size_t(y));
                    if (hair.a < 128) {
                        continue;
                    }
                    ++texels;
                    const int channels[3] = {hair.r, hair.g, hair.b};
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += channels[c] * std::stod(tint[c + 1]) / 255.0;
                    }
                }
            }
            ASSERT_GT(texels, 0) << "style " << style << " gender " << gender;
            const double lit = RelativeLuminance(sum[0] / texels, sum[1] / texels, sum[2] / texels);
            const double contrast = (std::max(lit, background) + 0.05) / (std::min(lit, background) + 0.05);
            EXPECT_GE(contrast, 3.0) << "style " << style << " gender " << gender;
        }
    }
}
