#pragma once
#include "Library/Util/String.h"

// One line of a highscore table.
struct HighscoreEntry {
    // The score an empty line holds: below every real score, so it never counts as one.
    static constexpr float EMPTY_SCORE = -100.0f;
    // The character index of a line that shows no character.
    static constexpr int NO_CHARACTER = -1;

    String playerName;
    // 1-based display rank; equal scores share the rank of the first of them.
    int rank = 0;
    float score = 0.0f;
    // The character slot whose look is shown, or NO_CHARACTER.
    int characterIndex = NO_CHARACTER;
};
