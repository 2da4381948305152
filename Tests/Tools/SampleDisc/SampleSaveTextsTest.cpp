#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(SampleSaveTexts, EveryLanguageNamesTheBannerAndEverySaveError) {
    std::set<std::string> titles;
    for (int language = 0; language < 5; ++language) {
        // Ids given twice are variants of one text; these have one each.
        std::map<int, std::string> texts;
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            texts.emplace(id, text);
            ++counts[id];
        }
        // Banner title and comment, the popup's title and return button, and the messages of
        // statuses 1 to 6.
        for (int id : {20, 21, 33, 34, 35, 36, 37, 38, 40, 44}) {
            ASSERT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(texts[id].empty());
        }
        // The error box formats the number of blocks into its one "%d"; no other '%' may reach
        // the formatting.
        for (int id : {33, 34}) {
            const std::size_t at = texts[id].find("%d");
            ASSERT_NE(at, std::string::npos) << "language " << language << " id " << id;
            EXPECT_EQ(texts[id].find('%', at + 1), std::string::npos) << texts[id];
            EXPECT_EQ(texts[id].find('%'), at) << texts[id];
        }
        // The banner keeps 32 characters of each.
        EXPECT_LE(texts[20].size(), 32u);
        EXPECT_LE(texts[21].size(), 32u) << texts[21];
        titles.insert(texts[20]);
    }
    EXPECT_EQ(titles.size(), 5u);
}

}  // namespace
