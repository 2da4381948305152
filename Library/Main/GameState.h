#pragma once
#include "Library/Util/String.h"

// A screen or discipline of the game: the program object creates it by class name, starts it
// with a list of named parameters, updates and draws it, and destroys it when the game moves
// on. So far only the parameter type is here: the configuration file fills the start state's
// list before any state exists.
class GameState {
public:
    // One start parameter of a state, such as the level name under "level".
    struct ParamEntry {
        String name;
        String value;
    };
};
