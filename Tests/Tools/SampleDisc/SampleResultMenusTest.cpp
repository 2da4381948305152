#include "Tools/SampleDisc/SampleResultMenus.h"

#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(SampleResultMenus, EveryTextOfTheResultScreensIsInTheDatabaseOnceInEachLanguage) {
    std::map<int, std::set<std::string>> wordings;
    for (int language = 0; language < 5; ++language) {
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            ++counts[id];
        }
        for (const auto& [id, text] : SampleResultMenus::Texts(language)) {
            EXPECT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
            wordings[id].insert(text);
        }
    }
    // The screens' own texts are translated, not copied.
    for (int id : {SampleResultMenus::HIGHSCORE_TITLE, SampleResultMenus::RANKING_TITLE,
                   SampleResultMenus::TUTORIAL_PAGE_FIRST, SampleResultMenus::CUTSCENE_SKIP}) {
        EXPECT_EQ(wordings[id].size(), 5u) << id;
    }
}

TEST(SampleResultMenus, TheMedalsAreRoundIconsOfThreeColours) {
    std::set<int> reds;
    for (int medal = 0; medal < 3; ++medal) {
        const SampleTextures::Picture picture = SampleResultMenus::Medal(medal);
        ASSERT_EQ(picture.width, 64u);
        // A corner stays clear; the centre is the metal.
        EXPECT_EQ(picture.rgba[3], 0);
        const std::size_t centre = (36 * 64 + 32) * 4;
        EXPECT_EQ(picture.rgba[centre + 3], 255);
        reds.insert(picture.rgba[centre]);
    }
    EXPECT_EQ(reds.size(), 3u);
}

}  // namespace
