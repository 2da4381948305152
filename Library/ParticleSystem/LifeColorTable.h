#pragma once
#include "Library/Util/Color.h"

#include <memory>

// The colour of a particle over its life as a table of RGBA8 words (red in the top byte),
// looked up by the life left: the last entry is birth, the first death. Four colours: born,
// faded in, about to fade out, dead; the fade-in and fade-out fractions of the life lie
// between them. Sixteen entries per second of the longest life, held to 2..96.
class LifeColorTable {
public:
    static constexpr unsigned int MIN_ENTRIES = 2;
    static constexpr unsigned int MAX_ENTRIES = 96;

    LifeColorTable() = delete;

    // Fills table (replacing what it held) for lives up to maxLife and answers its entry count.
    static unsigned int Build(float maxLife, const Color* colors, float fadeIn, float fadeOut,
                              std::unique_ptr<unsigned int[]>& table);
    // The entry count for lives up to maxLife.
    static unsigned int EntryCount(float maxLife);
};
