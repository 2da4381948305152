#pragma once

// The two curling teams; the values index tables.
enum Team : int {
    TEAM_A = 0,
    TEAM_B = 1,
    TEAM_COUNT = 2,
    TEAM_NONE = 3,
};
