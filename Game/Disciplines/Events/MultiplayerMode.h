#pragma once

// How several players compete; the value is stored, so every number stays.
enum MultiplayerMode : int {
    MULTIPLAYERMODE_QUICKPLAY = 0,
    MULTIPLAYERMODE_CUSTOM_TOURNAMENT = 1,
    MULTIPLAYERMODE_PREDEFINED_TOURNAMENT = 2,
};
