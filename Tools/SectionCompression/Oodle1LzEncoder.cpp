#include "Tools/SectionCompression/Oodle1LzEncoder.h"

#include "Tools/SectionCompression/LzAreaSummary.h"

#include <algorithm>

namespace {

constexpr u32 LOW_DISTANCE_VALUES = 4;
constexpr u32 HIGH_DISTANCE_UNIT = 1024;
constexpr u32 MIDDLE_DISTANCE_VALUES = HIGH_DISTANCE_UNIT / LOW_DISTANCE_VALUES;
constexpr u32 LARGEST_LENGTH_SYMBOL = MatchLengths::SYMBOLS - 1;

}  // namespace

void Oodle1LzEncoder::Open(const CompressedAreaHeader& header) {
    literalBound = header.LiteralBound();
    window = header.Window();
    for (Oodle1ModelEncoder& model : literals) {
        model.Open(std::max(literalBound, 1u) - 1, header.LiteralAlphabet());
    }
    for (u32 symbolContext = 0; symbolContext < MatchLengths::SYMBOLS; ++symbolContext) {
        lengths[symbolContext].Open(LARGEST_LENGTH_SYMBOL, header.LengthAlphabet(symbolContext));
    }
    const u32 middleAlphabet = std::min(window / LOW_DISTANCE_VALUES + 1, MIDDLE_DISTANCE_VALUES);
    for (u32 high = 0; high <= window / HIGH_DISTANCE_UNIT && high < MIDDLE_MODELS; ++high) {
        middleDistances[high].Open(middleAlphabet - 1, middleAlphabet);
    }
    const u32 lowAlphabet = std::min(window + 1, LOW_DISTANCE_VALUES);
    lowDistances.Open(lowAlphabet - 1, lowAlphabet);
    highDistances.Open(window / HIGH_DISTANCE_UNIT, (header.Word(1) >> 19) + 1);
    context = 0;
}

bool Oodle1LzEncoder::EncodeArea(Oodle1RangeEncoder& coder, const LzArea& area) {
    u32 position = 0;
    for (const LzToken& token : area.tokens) {
        const u32 symbol = token.IsLiteral() ? MatchLengths::LITERAL : LzAreaSummary::LengthSymbol(token.length);
        if (!lengths[context].Encode(coder, symbol, MatchLengths::SYMBOLS)) {
            return false;
        }
        context = symbol;
        if (token.IsLiteral()) {
            if (!literals[(area.start + position) % 4].Encode(coder, token.literal, literalBound)) {
                return false;
            }
        } else {
            const u32 offset = token.distance - 1;
            const u32 reach = std::min(window, position);
            const u32 middleBound =
                reach < HIGH_DISTANCE_UNIT ? reach / LOW_DISTANCE_VALUES + 1 : MIDDLE_DISTANCE_VALUES;
            const u32 high = offset / HIGH_DISTANCE_UNIT;
            if (!lowDistances.Encode(coder, offset % LOW_DISTANCE_VALUES, std::min(window + 1, LOW_DISTANCE_VALUES)) ||
                !highDistances.Encode(coder, high, reach / HIGH_DISTANCE_UNIT + 1) || high >= MIDDLE_MODELS ||
                !middleDistances[high].Encode(coder, offset / LOW_DISTANCE_VALUES % MIDDLE_DISTANCE_VALUES,
                                              middleBound)) {
                return false;
            }
        }
        position += token.length;
    }
    return true;
}
