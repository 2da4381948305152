/*
 * Decodes one area's LZ77 tokens through the older arithmetic coder. Open checks the header
 * against the limits, then opens fresh models and resets the length context; DecodeArea then reads
 * tokens until the area is full. Every model value passes through DecodeValue, which hands escapes
 * to LearnNewValue.
 */
#include "Library/Gr2Reader/Oodle0LzDecoder.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/AreaOutput.h"
#include "Library/Gr2Reader/LearnNewValue.h"

bool Oodle0LzDecoder::Open(const CompressedAreaHeader& header, int areaIndex) {
    area = areaIndex;
    if (!header.Fits({MAX_LITERAL_ALPHABET, MAX_HIGH_DISTANCE_ALPHABET, MAX_WINDOW}, models.HighDistanceAlphabet(header),
                     "Oodle0", area)) {
        return false;
    }
    models.Open(header);
    // Each area starts in the literal context, as the encoder does.
    context = 0;
    return true;
}

bool Oodle0LzDecoder::DecodeArea(Coder& coder, u8* output, u32 start, u32 end) {
    AreaOutput out(output, start, end);
    while (!out.Full()) {
        // Checked before each token, so a truncated stream stops with a report rather than
        // decoding the zero padding.
        if (coder.Overran()) {
            return Fail("the stream ends before the area does");
        }
        u32 symbol = 0;
        if (!DecodeValue(coder, models.lengths[context], MatchLengths::SYMBOLS, symbol)) {
            return false;
        }
        // The next token's length model is chosen by this symbol, whether literal or match.
        context = symbol;
        if (symbol == MatchLengths::LITERAL) {
            u32 literal = 0;
            if (!DecodeValue(coder, models.literals, models.literalBound, literal)) {
                return false;
            }
            out.PutLiteral(static_cast<u8>(literal));
            continue;
        }
        u32 low = 0;
        u32 high = 0;
        if (!DecodeValue(coder, models.lowDistances, models.LowBound(), low) ||
            !DecodeValue(coder, models.highDistances, models.HighBound(out.AreaPosition()), high)) {
            return false;
        }
        // The high part counts groups of four: high 5 and low 2 give 5 * 4 + 2 + 1 = 23.
        const u32 distance = high * models.LOW_DISTANCE_VALUES + low + 1;
        if (const char* fault = out.CopyMatch(MatchLengths::LengthOf(symbol), distance)) {
            return Fail(fault);
        }
    }
    // The last token may have drawn on the look-ahead past the stream's end, so the area is
    // refused even when full.
    return !coder.Overran() || Fail("the stream ends before the area does");
}

bool Oodle0LzDecoder::DecodeValue(Coder& coder, Oodle0Model& model, u32 newValueBound, u32& value) {
    // The rescale comes before the total is read, so decoder and encoder halve at the same step.
    if (model.RescaleDue()) {
        model.Rescale();
    }
    const u32 total = model.Total();
    u32 cumulative = 0;
    const u32 slot = model.SlotAt(coder.Target(total), cumulative);
    // The range is narrowed with the counts before this symbol's own increment, the order the
    // encoder uses too.
    coder.Remove(cumulative, model.CountOf(slot), total);
    model.Coded(slot);
    if (slot != Oodle0Model::ESCAPE) {
        value = model.ValueOf(slot);
        return true;
    }
    const char* fault = LearnNewValue(model, coder, newValueBound, value);
    // Either true, or the fault is reported and false returned.
    return fault == nullptr || Fail(fault);
}

bool Oodle0LzDecoder::Fail(const char* what) const {
    Error("Oodle0 area %d: %s; the section is damaged", area, what);
    return false;
}
