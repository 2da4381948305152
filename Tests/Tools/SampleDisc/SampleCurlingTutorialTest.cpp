/*
 * Checks the tutorial's texts against the shared text database in five languages: each tutorial id
 * appears exactly once per language, is non-empty, and reads differently in every language.
 */
#include "Tools/SampleDisc/SampleCurlingTutorial.h"

#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(SampleCurlingTutorial, EveryTextIsInTheDatabaseOnceInEachLanguageAndTranslated) {
    std::map<int, std::set<std::string>> wordings;
    for (int language = 0; language < 5; ++language) {
        // Counts each id in this language's database; counts[id] inserts 0 for an absent id, so
        // both a missing text and a duplicate fail the check below.
        std::map<int, int> counts;
        for (const auto& [id, text] : SampleTexts::Texts(language)) {
            ++counts[id];
        }
        const auto texts = SampleCurlingTutorial::Texts(language);
        // One text more than the page count.
        EXPECT_EQ(texts.size(), 1u + SampleCurlingTutorial::PAGES);
        for (const auto& [id, text] : texts) {
            EXPECT_EQ(counts[id], 1) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
            wordings[id].insert(text);
        }
    }
    for (const auto& [id, texts] : wordings) {
        // Five distinct wordings means no two languages share a text, and an id missing from some
        // language also falls short of five.
        EXPECT_EQ(texts.size(), 5u) << id;
    }
}

}  // namespace
