/*
 * Gives the two comparisons a sort of rank items uses, and turns a sorted list into shared ranks;
 * both comparisons look only at the score.
 */
#include "Game/Disciplines/Ranking/RankSortItem.h"

#include <cstddef>

bool RankSortItem::HighestWins(const RankSortItem& a, const RankSortItem& b) {
    return a.score > b.score;
}

bool RankSortItem::SmallestWins(const RankSortItem& a, const RankSortItem& b) {
    return a.score < b.score;
}

bool RankSortItem::HandleExAequo(std::vector<RankSortItem>& items) {
    RankSortItem previous{0.0f, 0, 1};
    bool tie = false;
    for (std::size_t position = 0; position < items.size(); ++position) {
        RankSortItem& item = items[position];
        item.rank = static_cast<int>(position) + 1;
        // previous already holds its shared rank, so a run of equal scores all take the first
        // one's rank: 9, 9, 9, 5 gives 1, 1, 1, 4.
        if (item.score == previous.score) {
            item.rank = previous.rank;
            tie = true;
        }
        previous = item;
    }
    return tie;
}
