#pragma once
#include "Tools/SectionCompression/LzToken.h"

// What the header of an area must announce for its tokens: the window (the largest distance),
// and how many distinct values each model will learn: literals (in all and in each of the four
// output-position contexts), high distance parts, and the length symbols after each context,
// gathered into the header's four groups.
class LzAreaSummary {
public:
    static constexpr u32 LITERAL_CONTEXTS = 4;

    // highShift: the distance bits below the high part (2 or 10). False when a token cannot be
    // coded: a length no symbol gives, or a distance beyond the bytes before it in its area.
    bool Summarize(const LzArea& area, u32 highShift);

    u32 Window() const { return window; }
    u32 Literals() const { return literals; }
    u32 LiteralsInBusiestContext() const { return busiestContext; }
    u32 HighParts() const { return highParts; }
    // The third header word: the largest length alphabet of each group of sixteen contexts.
    u32 LengthGroupsWord() const { return lengthGroups; }
    // The same with every group at the full 65 symbols.
    static u32 FullLengthGroupsWord();

    // The length symbol of a match length; 0 when none codes it.
    static u32 LengthSymbol(u32 length);

private:
    u32 window = 0;
    u32 literals = 0;
    u32 busiestContext = 0;
    u32 highParts = 0;
    u32 lengthGroups = 0;
};
