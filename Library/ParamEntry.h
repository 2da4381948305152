#pragma once
#include "Library/Util/String.h"

// One start parameter of a game state, such as the level name under "level". The configuration
// names the start state's parameters, so the type lives beside the settings; states know it as
// GameState::ParamEntry.
struct ParamEntry {
    String name;
    String value;
};
