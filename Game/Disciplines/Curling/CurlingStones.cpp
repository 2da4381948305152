/*
 * Owns the sixteen stones as one array. CreateStones allocates them, gives each its side through
 * the interleaved index and hides them. DestroyStones frees the array and nulls it, so calling it
 * twice, or from the destructor after an earlier call, frees nothing twice.
 */
#include "Game/Disciplines/Curling/CurlingStones.h"

#include "Game/Disciplines/Curling/CurlingStone.h"

CurlingStones::~CurlingStones() {
    DestroyStones();
}

void CurlingStones::CreateStones(CurlingSettings* settings) {
    DestroyStones();
    stones = new CurlingStone[STONE_COUNT];
    for (int t = TEAM_A; t < TEAM_COUNT; ++t) {
        for (int i = 0; i < STONES_PER_TEAM; ++i) {
            CurlingStone* const stone = GetStone(static_cast<Team>(t), i);
            stone->Init(static_cast<Team>(t), settings);
            // Stones stay hidden until Show(true).
            stone->isVisible = false;
        }
    }
}

void CurlingStones::DestroyStones() {
    delete[] stones;
    // A null array is what makes GetStone return null and Show do nothing.
    stones = nullptr;
}

void CurlingStones::Show(bool show) {
    for (int i = 0; stones != nullptr && i < STONE_COUNT; ++i) {
        stones[i].isVisible = show;
    }
}

CurlingStone* CurlingStones::GetStone(int index) const {
    return stones != nullptr && index >= 0 && index < STONE_COUNT ? &stones[index] : nullptr;
}
