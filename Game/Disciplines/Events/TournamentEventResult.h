#pragma once

// The rank (from 1) of each of the four players in one tournament event; -1 when not played.
struct TournamentEventResult {
    static constexpr unsigned int PLAYER_COUNT = 4;
    int ranks[PLAYER_COUNT] = {-1, -1, -1, -1};
};
