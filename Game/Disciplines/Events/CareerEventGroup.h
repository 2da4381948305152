#pragma once
#include "Game/Disciplines/Events/CareerRanking.h"
#include "Game/Disciplines/Events/EventGroup.h"

// One career stage: three events and the medal thresholds of each, for play with remotes and
// for the balance board.
struct CareerEventGroup : EventGroup<3> {
    CareerRanking wiiMoteRanking[3];
    CareerRanking balanceBoardRanking[3];
};
