#include "Tools/SampleDisc/SampleTexts.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Library/Main/SystemPopupMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Each screen's texts are written by its own part of the builder; an id given by two parts
// would make the second a variant of the first, shown in its place at random. Only the
// showcase's greeting has variants on purpose.
TEST(SampleTexts, NoTwoPartsOfTheDiscGiveTheSameTextId) {
    for (int language = 0; language < 5; ++language) {
        std::map<int, std::string> seen;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            if (id == SampleTexts::SHOWCASE_GREETING) {
                continue;
            }
            const auto [at, added] = seen.emplace(id, text);
            EXPECT_TRUE(added) << "language " << language << " id " << id << ": \"" << at->second << "\" and \""
                               << text << "\"";
        }
    }
}

// The ranking and the menus show a player by the predefined character's name: each has one of
// its own in every language, none of them a button's caption.
TEST(SampleTexts, EveryPredefinedCharacterHasANameOfItsOwn) {
    for (int language = 0; language < 5; ++language) {
        const std::vector<std::pair<int, std::string>> texts = SampleTexts::Texts(language);
        const std::map<int, std::string> byId(texts.begin(), texts.end());
        std::set<std::string> captions;
        for (const int id : {SystemPopupMessage::TEXT_OK, SystemPopupMessage::TEXT_CANCEL, SystemPopupMessage::TEXT_YES,
                             SystemPopupMessage::TEXT_NO}) {
            const auto caption = byId.find(id);
            ASSERT_NE(caption, byId.end()) << "language " << language << " caption " << id;
            captions.insert(caption->second);
        }
        std::set<std::string> names;
        for (int slot = 0; slot < CharacterManager::PREDEFINED_COUNT; ++slot) {
            const auto name = byId.find(CharacterManager::DEFAULT_NAME_TEXT_ID + slot);
            ASSERT_NE(name, byId.end()) << "language " << language << " slot " << slot;
            EXPECT_EQ(captions.count(name->second), 0u) << "language " << language << " slot " << slot;
            names.insert(name->second);
        }
        EXPECT_EQ(names.size(), static_cast<std::size_t>(CharacterManager::PREDEFINED_COUNT)) << language;
    }
}

}  // namespace
