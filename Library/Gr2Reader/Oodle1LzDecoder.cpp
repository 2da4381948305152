/*
 * Decodes one area's LZ77 tokens through the newer range coder. Open checks the header against the
 * limits, then opens fresh models and resets the length context; DecodeArea reads tokens until the
 * area is full. A match distance comes in three parts (low, high, and a middle part from a model
 * chosen by the high one). DecodeValue reads every value through fixed-total model tables. On an
 * escape it takes either a value learned since the table was last built, or a new one through
 * LearnNewValue.
 */
#include "Library/Gr2Reader/Oodle1LzDecoder.h"

#include "Library/Debug/Debug.h"
#include "Library/Gr2Reader/AreaOutput.h"
#include "Library/Gr2Reader/LearnNewValue.h"

bool Oodle1LzDecoder::Open(const CompressedAreaHeader& header, int areaIndex) {
    area = areaIndex;
    if (!header.Fits({MAX_LITERAL_ALPHABET, MAX_HIGH_DISTANCE_ALPHABET, MAX_WINDOW}, models.HighDistanceAlphabet(header),
                     "Oodle1", area)) {
        return false;
    }
    models.Open(header);
    // Each area starts in the literal context, as the encoder does.
    context = 0;
    return true;
}

bool Oodle1LzDecoder::DecodeArea(Coder& coder, u8* output, u32 start, u32 end) {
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
            // The context is the position in the whole output, whatever the area.
            Oodle1Model& model = models.literals[out.OutputPosition() % Models::LITERAL_CONTEXTS];
            u32 literal = 0;
            if (!DecodeValue(coder, model, models.literalBound, literal)) {
                return false;
            }
            out.PutLiteral(static_cast<u8>(literal));
            continue;
        }
        // Reach depends only on the area position, so it is taken once for both the high and
        // middle bounds.
        const u32 reach = models.Reach(out.AreaPosition());
        u32 low = 0;
        u32 high = 0;
        u32 middle = 0;
        // The high part was learned below HighBound in this area: its middle model is open.
        if (!DecodeValue(coder, models.lowDistances, models.LowBound(), low) ||
            !DecodeValue(coder, models.highDistances, Models::HighBound(reach), high) ||
            !DecodeValue(coder, models.middleDistances[high], Models::MiddleBound(reach), middle)) {
            return false;
        }
        // High counts whole units of HIGH_DISTANCE_UNIT, middle counts groups of
        // LOW_DISTANCE_VALUES, and low is the rest; the plus one makes every distance at least 1.
        const u32 distance = high * Models::HIGH_DISTANCE_UNIT + middle * Models::LOW_DISTANCE_VALUES + low + 1;
        if (const char* fault = out.CopyMatch(MatchLengths::LengthOf(symbol), distance)) {
            return Fail(fault);
        }
    }
    // The last token may have drawn on the look-ahead past the stream's end, so the area is
    // refused even when full.
    return !coder.Overran() || Fail("the stream ends before the area does");
}

bool Oodle1LzDecoder::DecodeValue(Coder& coder, Oodle1Model& model, u32 newValueBound, u32& value) {
    // The rebuild comes before the lookup, so decoder and encoder switch tables at the same step.
    if (model.RebuildDue()) {
        model.Rebuild();
    }
    // The table total is fixed at a power of two, so the slot is found directly from the coder's
    // top TABLE_BITS bits rather than by dividing a counted total.
    const u32 slot = model.SlotAt(coder.LookupBits(Oodle1Model::TABLE_BITS));
    coder.Remove(model.TableStart(slot), model.TableSize(slot), Oodle1Model::TABLE_TOTAL);
    model.Coded(slot);
    if (slot != Oodle1Model::ESCAPE) {
        value = model.ValueOf(slot);
        return true;
    }
    // Slots learned since the table was last built have no share of the table yet, so an escape
    // may stand for one of them.
    const u32 recent = model.Seen() - model.TableSeen();
    if (recent != 0 && coder.UniformBitsValue(1, 2) == 1) {
        // Recent slots are TableSeen + 1 to Seen; with TableSeen 10, three recent slots and a
        // uniform value of 1, the slot is 12.
        const u32 taken = model.TableSeen() + coder.UniformValue(recent) + 1;
        model.RecentTaken(taken);
        value = model.ValueOf(taken);
        return true;
    }
    const char* fault = LearnNewValue(model, coder, newValueBound, value);
    // Either true, or the fault is reported and false returned.
    return fault == nullptr || Fail(fault);
}

bool Oodle1LzDecoder::Fail(const char* what) const {
    Error("Oodle1 area %d: %s; the section is damaged", area, what);
    return false;
}
