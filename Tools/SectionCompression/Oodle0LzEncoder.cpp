#include "Tools/SectionCompression/Oodle0LzEncoder.h"

#include "Tools/SectionCompression/LzAreaSummary.h"

#include <algorithm>

namespace {

constexpr u32 LOW_DISTANCE_VALUES = 4;

}  // namespace

void Oodle0LzEncoder::Open(const CompressedAreaHeader& header) {
    literalBound = header.LiteralBound();
    window = header.Window();
    literals.Open(header.LiteralAlphabet());
    for (u32 symbolContext = 0; symbolContext < MatchLengths::SYMBOLS; ++symbolContext) {
        lengths[symbolContext].Open(header.LengthAlphabet(symbolContext));
    }
    lowDistances.Open(std::min(window, LOW_DISTANCE_VALUES));
    highDistances.Open(header.Word(1) >> 9);
    context = 0;
}

bool Oodle0LzEncoder::EncodeArea(Oodle0ArithmeticEncoder& coder, const LzArea& area) {
    u32 position = 0;
    for (const LzToken& token : area.tokens) {
        const u32 symbol = token.IsLiteral() ? MatchLengths::LITERAL : LzAreaSummary::LengthSymbol(token.length);
        if (!lengths[context].Encode(coder, symbol, MatchLengths::SYMBOLS)) {
            return false;
        }
        context = symbol;
        if (token.IsLiteral()) {
            if (!literals.Encode(coder, token.literal, literalBound)) {
                return false;
            }
        } else {
            const u32 offset = token.distance - 1;
            if (!lowDistances.Encode(coder, offset % LOW_DISTANCE_VALUES, std::min(window, LOW_DISTANCE_VALUES)) ||
                !highDistances.Encode(coder, offset / LOW_DISTANCE_VALUES,
                                      std::min(window, position) / LOW_DISTANCE_VALUES + 1)) {
                return false;
            }
        }
        position += token.length;
    }
    return true;
}
