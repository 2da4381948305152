#pragma once
#include <vector>

// One player's result when several are ranked (tournament tables, the ranking overlay, the
// award ceremony). Fill one per player with rank -1, sort with one of the two comparisons and
// let HandleExAequo give the ranks, so that equal scores share one.
struct RankSortItem {
    float score = 0.0f;
    // The player or entry the item stands for; carried along, never compared.
    int index = 0;
    // From 1.
    int rank = -1;

    // Strict orders (false when either score is not a number): highest or lowest first.
    static bool HighestWins(const RankSortItem& a, const RankSortItem& b);
    static bool SmallestWins(const RankSortItem& a, const RankSortItem& b);
    // Ranks a sorted list in place: each item its position from 1, unless its score equals
    // the one before, whose rank it then shares (ranks 1, 1, 3). True when any item shared.
    // The first item is compared with a score of 0.0, so a first score of exactly 0.0 keeps
    // rank 1 but answers true.
    static bool HandleExAequo(std::vector<RankSortItem>& items);
};
