/*
 * Checks RankSortItem's two comparators under std::sort, together with HandleExAequo.
 * HandleExAequo numbers a sorted list so that equal scores share the rank of the first of them and
 * the next score takes its own position, so 10, 10, 7 ranks as 1, 1, 3. Each item keeps its
 * original index, so the test can confirm that scores stay with their players.
 */
#include "Game/Disciplines/Ranking/RankSortItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct RankCase {
    const char* name;
    std::vector<float> scores;
    bool highestWins;
    std::vector<float> sortedScores;
    std::vector<int> ranks;
    // The value HandleExAequo is expected to return for the case: true for the single-zero list as
    // well as for the lists with shared ranks.
    bool tie;
};

TEST(RankSortItem, SortedListsGetRanksThatEqualScoresShare) {
    const RankCase cases[] = {
        {"empty", {}, true, {}, {}, false},
        {"highest first", {7.0f, 10.0f, 10.0f}, true, {10.0f, 10.0f, 7.0f}, {1, 1, 3}, true},
        {"lowest first", {9.0f, 5.0f, 3.0f, 5.0f}, false, {3.0f, 5.0f, 5.0f, 9.0f}, {1, 2, 2, 4}, true},
        {"all different", {1.0f, 4.0f, 2.0f}, true, {4.0f, 2.0f, 1.0f}, {1, 2, 3}, false},
        {"a single zero", {0.0f}, true, {0.0f}, {1}, true},
        {"zero after others", {2.0f, 0.0f}, true, {2.0f, 0.0f}, {1, 2}, false},
        {"three equal", {4.0f, 4.0f, 4.0f, 1.0f}, false, {1.0f, 4.0f, 4.0f, 4.0f}, {1, 2, 2, 2}, true},
    };
    for (const RankCase& c : cases) {
        std::vector<RankSortItem> items;
        for (size_t i = 0; i < c.scores.size(); ++i) {
            // Items start with rank -1, so every rank checked below must have been written by
            // HandleExAequo.
            items.push_back(RankSortItem{c.scores[i], static_cast<int>(i), -1});
        }
        std::sort(items.begin(), items.end(), c.highestWins ? RankSortItem::HighestWins : RankSortItem::SmallestWins);
        EXPECT_EQ(RankSortItem::HandleExAequo(items), c.tie) << c.name;
        ASSERT_EQ(items.size(), c.ranks.size()) << c.name;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].score, c.sortedScores[i]) << c.name << " " << i;
            EXPECT_EQ(items[i].rank, c.ranks[i]) << c.name << " " << i;
            // The player travels with the score.
            EXPECT_EQ(c.scores[items[i].index], items[i].score) << c.name << " " << i;
        }
    }
}

TEST(RankSortItem, TheComparisonsAreStrictAndFalseForNotANumber) {
    const RankSortItem low{1.0f, 0, -1};
    const RankSortItem high{2.0f, 1, -1};
    const RankSortItem nan{std::nanf(""), 2, -1};
    // Both comparators are strict: an item never beats its equal, as std::sort requires of a
    // comparator.
    EXPECT_TRUE(RankSortItem::HighestWins(high, low));
    EXPECT_FALSE(RankSortItem::HighestWins(low, high));
    EXPECT_FALSE(RankSortItem::HighestWins(high, high));
    EXPECT_TRUE(RankSortItem::SmallestWins(low, high));
    EXPECT_FALSE(RankSortItem::SmallestWins(low, low));
    // Under either comparator, a NaN score beats nothing and nothing beats it.
    for (const RankSortItem& other : {low, nan}) {
        EXPECT_FALSE(RankSortItem::HighestWins(nan, other));
        EXPECT_FALSE(RankSortItem::HighestWins(other, nan));
        EXPECT_FALSE(RankSortItem::SmallestWins(nan, other));
        EXPECT_FALSE(RankSortItem::SmallestWins(other, nan));
    }
}

}  // namespace
