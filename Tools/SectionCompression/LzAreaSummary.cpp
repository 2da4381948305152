/*
 * Walks an area's tokens once and gathers into sets the distinct values each decoder model will
 * learn. It then keeps their counts, the largest distance and the packed length groups, which the
 * compressors write into the area's header. Positions count output bytes from the area's start, so
 * the distance check follows what the decoder has already produced.
 */
#include "Tools/SectionCompression/LzAreaSummary.h"

#include "Library/Gr2Reader/MatchLengths.h"

#include <algorithm>
#include <set>

namespace {

// Contexts 0 to 63 fall into groups of sixteen by division, so context 20 lands in group 1. Every
// larger context joins group 3.
u32 GroupOf(u32 context) {
    return context < 64 ? context / 16 : 3;
}

// One byte per group, with group 0 in the top byte. A group holds a count of distinct symbols, so
// it never exceeds SYMBOLS.
u32 GroupsWord(const u32 (&groups)[4]) {
    return (groups[0] << 24) | (groups[1] << 16) | (groups[2] << 8) | groups[3];
}

}  // namespace

// A linear search from symbol 1 upward; the first symbol whose length equals the given one wins.
u32 LzAreaSummary::LengthSymbol(u32 length) {
    for (u32 symbol = 1; symbol < MatchLengths::SYMBOLS; ++symbol) {
        if (MatchLengths::LengthOf(symbol) == length) {
            return symbol;
        }
    }
    return 0;
}

u32 LzAreaSummary::FullLengthGroupsWord() {
    const u32 groups[4] = {MatchLengths::SYMBOLS, MatchLengths::SYMBOLS, MatchLengths::SYMBOLS,
                           MatchLengths::SYMBOLS};
    return GroupsWord(groups);
}

bool LzAreaSummary::Summarize(const LzArea& area, u32 highShift) {
    std::set<u32> allLiterals;
    std::set<u32> contextLiterals[LITERAL_CONTEXTS];
    std::set<u32> highs;
    std::set<u32> followers[MatchLengths::SYMBOLS];
    u32 context = 0;
    u32 position = 0;
    // Only window is accumulated across tokens, so it is reset here. The other fields are
    // overwritten below.
    window = 0;
    for (const LzToken& token : area.tokens) {
        // A literal records LITERAL as its symbol, so the next token is coded in the LITERAL
        // context.
        u32 symbol = MatchLengths::LITERAL;
        if (token.IsLiteral()) {
            allLiterals.insert(token.literal);
            // The context is the output position modulo 4, counted from the section's start
            // because area.start is added.
            contextLiterals[(area.start + position) % LITERAL_CONTEXTS].insert(token.literal);
        } else {
            symbol = LengthSymbol(token.length);
            // A distance equal to position copies from the area's first byte and is allowed.
            // Anything larger would reach before the area.
            if (symbol == 0 || token.distance > position) {
                return false;
            }
            window = std::max(window, token.distance);
            // The high part is taken from distance - 1. With highShift 2, distance 9 gives 8 >> 2
            // = 2.
            highs.insert((token.distance - 1) >> highShift);
        }
        // The first token's context is 0, as the encoders' contexts start after Open.
        followers[context].insert(symbol);
        context = symbol;
        position += token.length;
    }
    literals = static_cast<u32>(allLiterals.size());
    busiestContext = 0;
    for (const std::set<u32>& set : contextLiterals) {
        busiestContext = std::max(busiestContext, static_cast<u32>(set.size()));
    }
    highParts = static_cast<u32>(highs.size());
    u32 groups[4] = {};
    for (u32 c = 0; c < MatchLengths::SYMBOLS; ++c) {
        // Each group takes the largest follower count among its contexts.
        groups[GroupOf(c)] = std::max(groups[GroupOf(c)], static_cast<u32>(followers[c].size()));
    }
    lengthGroups = GroupsWord(groups);
    return true;
}
