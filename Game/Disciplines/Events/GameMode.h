#pragma once

// What the players chose on the main menu; the value is stored, so every number stays.
enum GameMode : int {
    GAMEMODE_NONE_SET = 0,
    GAMEMODE_1P_CAREER = 1,
    GAMEMODE_1P_QUICKPLAY = 2,
    GAMEMODE_MULTIPLAYER = 3,
    GAMEMODE_CREDITS = 4,
};
