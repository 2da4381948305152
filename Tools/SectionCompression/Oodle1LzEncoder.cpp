/*
 * Codes one area's tokens through the newer compressor's models. Open must run before each area,
 * because it resets the models from that area's header and sets the length context back to 0. For
 * a match, the distance is split into a low part, a high part and a middle part. The middle part
 * is coded in the model chosen by the high part, and both bounds come from the reach at the
 * current output position.
 */
#include "Tools/SectionCompression/Oodle1LzEncoder.h"

#include "Tools/SectionCompression/LzAreaSummary.h"

void Oodle1LzEncoder::Open(const CompressedAreaHeader& header) {
    models.Open(header);
    context = 0;
}

bool Oodle1LzEncoder::EncodeArea(Oodle1RangeEncoder& coder, const LzArea& area) {
    u32 position = 0;
    for (const LzToken& token : area.tokens) {
        const u32 symbol = token.IsLiteral() ? MatchLengths::LITERAL : LzAreaSummary::LengthSymbol(token.length);
        if (!models.lengths[context].Encode(coder, symbol, MatchLengths::SYMBOLS)) {
            return false;
        }
        context = symbol;
        if (token.IsLiteral()) {
            // The literal model is picked by output position modulo 4, counted from the section's
            // start. This is the same grouping that LiteralsInBusiestContext measured.
            Oodle1ModelEncoder& literals = models.literals[(area.start + position) % Models::LITERAL_CONTEXTS];
            if (!literals.Encode(coder, token.literal, models.literalBound)) {
                return false;
            }
        } else {
            const u32 offset = token.distance - 1;
            // The reach at this position bounds both the high part and the middle part, since no
            // distance can exceed the bytes already produced.
            const u32 reach = models.Reach(position);
            const u32 high = offset / Models::HIGH_DISTANCE_UNIT;
            // The middle part sits between the low values and the high unit. The order of coding
            // is low, then high, then middle, and the middle model is chosen by high.
            const u32 middle = offset / Models::LOW_DISTANCE_VALUES % Models::MIDDLE_DISTANCE_VALUES;
            if (!models.lowDistances.Encode(coder, offset % Models::LOW_DISTANCE_VALUES, models.LowBound()) ||
                !models.highDistances.Encode(coder, high, Models::HighBound(reach)) ||
                !models.middleDistances[high].Encode(coder, middle, Models::MiddleBound(reach))) {
                return false;
            }
        }
        position += token.length;
    }
    return true;
}
