#pragma once
#include "Game/Disciplines/Events/EventGroup.h"
#include "Game/Disciplines/Events/TournamentEventResult.h"

// One tournament: up to four events (-1 for an empty slot) and the players' ranks in each.
struct TournamentEventGroup : EventGroup<4> {
    TournamentEventGroup() {
        for (int& index : eventIndex) {
            index = -1;
        }
    }
    TournamentEventResult playerRanks[4];
};
