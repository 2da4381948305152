/*
 * Codes one area's tokens through the older compressor's models. Open must run before each area,
 * because it resets the models from that area's header and sets the length context back to 0.
 * EncodeArea then codes each token in turn, tracking the output position that bounds a match's
 * high distance part.
 */
#include "Tools/SectionCompression/Oodle0LzEncoder.h"

#include "Tools/SectionCompression/LzAreaSummary.h"

void Oodle0LzEncoder::Open(const CompressedAreaHeader& header) {
    models.Open(header);
    context = 0;
}

bool Oodle0LzEncoder::EncodeArea(Oodle0ArithmeticEncoder& coder, const LzArea& area) {
    u32 position = 0;
    for (const LzToken& token : area.tokens) {
        const u32 symbol = token.IsLiteral() ? MatchLengths::LITERAL : LzAreaSummary::LengthSymbol(token.length);
        // The length model is chosen by the previous token's symbol, and a symbol new to that
        // model is bounded by SYMBOLS.
        if (!models.lengths[context].Encode(coder, symbol, MatchLengths::SYMBOLS)) {
            return false;
        }
        context = symbol;
        if (token.IsLiteral()) {
            if (!models.literals.Encode(coder, token.literal, models.literalBound)) {
                return false;
            }
        } else {
            // The distance is split after subtracting one. With four low values, distance 10 gives
            // offset 9, which is low part 1 and high part 2.
            const u32 offset = token.distance - 1;
            const u32 parts = models.LOW_DISTANCE_VALUES;
            if (!models.lowDistances.Encode(coder, offset % parts, models.LowBound()) ||
                !models.highDistances.Encode(coder, offset / parts, models.HighBound(position))) {
                return false;
            }
        }
        position += token.length;
    }
    return true;
}
