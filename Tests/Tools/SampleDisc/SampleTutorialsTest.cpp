#include "Tools/SampleDisc/SampleTutorials.h"

#include "Tools/SampleDisc/SampleBiathlonTutorial.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Every tutorial text is in the database once in each language, says something, and says it
// differently in each language.
TEST(SampleTutorials, EveryTextIsInTheDatabaseOnceInEachLanguageAndTranslated) {
    std::map<int, std::set<std::string>> wordings;
    for (int language = 0; language < 5; ++language) {
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            ++counts[id];
        }
        for (const SampleTutorials::Tutorial& tutorial : SampleTutorials::All()) {
            for (const auto& [id, text] : SampleTutorials::Texts(tutorial, language)) {
                EXPECT_EQ(counts[id], 1) << "language " << language << " id " << id;
                EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
                wordings[id].insert(text);
            }
        }
    }
    ASSERT_FALSE(wordings.empty());
    for (const auto& [id, texts] : wordings) {
        EXPECT_EQ(texts.size(), 5u) << id;
    }
}

// A tutorial's title and its screens' pages, numbered on from each screen's first id.
TEST(SampleTutorials, EachScreenNumbersItsPagesOnFromItsFirstId) {
    for (const SampleTutorials::Tutorial& tutorial : SampleTutorials::All()) {
        const auto texts = SampleTutorials::Texts(tutorial, 0);
        std::set<int> expected{tutorial.title};
        for (const SampleTutorials::Screen& screen : tutorial.screens) {
            ASSERT_FALSE(screen.pages.empty()) << screen.menu;
            for (int page = 0; page < static_cast<int>(screen.pages.size()); ++page) {
                expected.insert(screen.firstPage + page);
            }
        }
        std::set<int> ids;
        for (const auto& [id, text] : texts) {
            ids.insert(id);
        }
        EXPECT_EQ(ids, expected) << tutorial.screens.front().menu;
    }
}

// The board's screens teach the board: on the biathlon's, stepping and leaning come where the
// remote's screen has the swing and the tilt; the sprint and the range are the same.
TEST(SampleTutorials, TheBiathlonBoardScreenTeachesTheBoardWhereItDiffers) {
    const auto texts = SampleTutorials::Texts(SampleBiathlonTutorial::Tutorial(), 0);
    std::map<int, std::string> byId(texts.begin(), texts.end());
    const int remote = SampleBiathlonTutorial::REMOTE_PAGE_FIRST;
    const int board = SampleBiathlonTutorial::BOARD_PAGE_FIRST;
    for (const int page : {0, 1}) {
        EXPECT_NE(byId[remote + page], byId[board + page]) << page;
        EXPECT_NE(byId[board + page].find("Balance Board"), std::string::npos) << page;
    }
    for (const int page : {2, 3}) {
        EXPECT_EQ(byId[remote + page], byId[board + page]) << page;
    }
}

}  // namespace
