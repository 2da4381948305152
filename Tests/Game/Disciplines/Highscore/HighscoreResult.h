#pragma once
#include "Game/Disciplines/Highscore/HighscoreEntry.h"

// A result as a race enters it into a table.
inline HighscoreEntry Result(const char* name, float score, int character = 0) {
    HighscoreEntry entry;
    entry.playerName = name;
    entry.score = score;
    entry.characterIndex = character;
    return entry;
}
