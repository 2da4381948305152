#include "Game/Disciplines/Player/CharacterManager.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Tools/SampleDisc/SampleCharacterMenuTexts.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleEventPictures.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>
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

}  // namespace
