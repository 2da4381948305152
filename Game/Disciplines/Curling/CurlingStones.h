#pragma once
#include "Game/Disciplines/Events/Team.h"

class CurlingSettings;
class CurlingStone;

// The sixteen stones of an end, eight per side, interleaved: stone i of team t is at index
// t + 2i, so even indices are team A's and odd ones team B's. startTeam throws first; the
// sides then alternate.
class CurlingStones {
public:
    static constexpr int STONES_PER_TEAM = 8;
    static constexpr int STONE_COUNT = STONES_PER_TEAM * TEAM_COUNT;

    CurlingStones() = default;
    ~CurlingStones();
    CurlingStones(const CurlingStones&) = delete;
    CurlingStones& operator=(const CurlingStones&) = delete;

    // Sixteen hidden stones with their sides and models; stones made before are freed first.
    void CreateStones(CurlingSettings* settings);
    void DestroyStones();
    void Show(bool show);

    // Null before CreateStones and for an index outside the sixteen.
    CurlingStone* GetStone(Team team, int i) const { return GetStone(GetIndex(team, i)); }
    CurlingStone* GetStone(int index) const;
    static int GetIndex(Team team, int i) { return team + 2 * i; }
    // The side that throws the k-th stone of an end (k = 0..15).
    Team GetTeamFromStone(int k) const { return static_cast<Team>((k + startTeam) & 1); }
    static Team GetTeamFromStoneIndex(int index) { return static_cast<Team>(index & 1); }
    // The stone the k-th throw of an end uses.
    CurlingStone* GetThrownStone(int k) const { return GetStone(GetTeamFromStone(k), k / 2); }

    CurlingStone* stones = nullptr;
    Team startTeam = TEAM_A;
};
