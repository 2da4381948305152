#include "Library/Gr2Reader/Oodle1LzDecoder.h"

#include "Library/Debug/Debug.h"

#include <algorithm>

namespace {

constexpr u32 LOW_DISTANCE_VALUES = 4;
constexpr u32 HIGH_DISTANCE_UNIT = 1024;
constexpr u32 MIDDLE_DISTANCE_VALUES = HIGH_DISTANCE_UNIT / LOW_DISTANCE_VALUES;
constexpr u32 LARGEST_LENGTH_SYMBOL = MatchLengths::SYMBOLS - 1;

}  // namespace

bool Oodle1LzDecoder::Open(const CompressedAreaHeader& header, int areaIndex) {
    area = areaIndex;
    const u32 highAlphabet = (header.Word(1) >> 19) + 1;
    u32 lengthAlphabet = 0;
    for (u32 group = 0; group < 4; ++group) {
        lengthAlphabet = std::max(lengthAlphabet, header.LengthAlphabet(group * 16));
    }
    if (header.LiteralAlphabet() > MAX_LITERAL_ALPHABET || highAlphabet > MAX_HIGH_DISTANCE_ALPHABET ||
        lengthAlphabet > MatchLengths::SYMBOLS || header.Window() > MAX_WINDOW) {
        Error("Oodle1 area %d: the header (literals %u, high distances %u, lengths up to %u, window %u) asks for "
              "more than the models hold",
              area, header.LiteralAlphabet(), highAlphabet, lengthAlphabet, header.Window());
        return false;
    }
    literalBound = header.LiteralBound();
    window = header.Window();
    for (Oodle1Model& model : literals) {
        model.Open(std::max(literalBound, 1u) - 1, header.LiteralAlphabet());
    }
    for (u32 symbolContext = 0; symbolContext < MatchLengths::SYMBOLS; ++symbolContext) {
        lengths[symbolContext].Open(LARGEST_LENGTH_SYMBOL, header.LengthAlphabet(symbolContext));
    }
    const u32 middleAlphabet = std::min(window / LOW_DISTANCE_VALUES + 1, MIDDLE_DISTANCE_VALUES);
    for (u32 high = 0; high <= window / HIGH_DISTANCE_UNIT; ++high) {
        middleDistances[high].Open(middleAlphabet - 1, middleAlphabet);
    }
    const u32 lowAlphabet = std::min(window + 1, LOW_DISTANCE_VALUES);
    lowDistances.Open(lowAlphabet - 1, lowAlphabet);
    highDistances.Open(window / HIGH_DISTANCE_UNIT, highAlphabet);
    context = 0;
    return true;
}

bool Oodle1LzDecoder::DecodeArea(Coder& coder, u8* output, u32 start, u32 end) {
    u32 position = 0;
    const u32 size = end - start;
    u8* const area = output + start;
    while (position < size) {
        if (coder.Overran()) {
            return Fail("the stream ends before the area does");
        }
        u32 symbol = 0;
        if (!DecodeValue(coder, lengths[context], MatchLengths::SYMBOLS, symbol)) {
            return false;
        }
        context = symbol;
        if (symbol == MatchLengths::LITERAL) {
            // The context is the position in the whole output, whatever the area.
            Oodle1Model& model = literals[(start + position) % LITERAL_CONTEXTS];
            u32 literal = 0;
            if (!DecodeValue(coder, model, literalBound, literal)) {
                return false;
            }
            area[position++] = static_cast<u8>(literal);
            continue;
        }
        const u32 length = MatchLengths::LengthOf(symbol);
        const u32 reach = std::min(window, position);
        const u32 middleBound = reach < HIGH_DISTANCE_UNIT ? reach / LOW_DISTANCE_VALUES + 1 : MIDDLE_DISTANCE_VALUES;
        u32 low = 0;
        u32 high = 0;
        u32 middle = 0;
        // The high part was learned below reach / 1024 + 1 in this area: its middle model is open.
        if (!DecodeValue(coder, lowDistances, std::min(window + 1, LOW_DISTANCE_VALUES), low) ||
            !DecodeValue(coder, highDistances, reach / HIGH_DISTANCE_UNIT + 1, high) ||
            !DecodeValue(coder, middleDistances[high], middleBound, middle)) {
            return false;
        }
        const u32 distance = high * HIGH_DISTANCE_UNIT + middle * LOW_DISTANCE_VALUES + low + 1;
        if (length > size - position) {
            return Fail("a match runs past the end of its area");
        }
        if (distance > start + position) {
            return Fail("a match reaches before the start of the output");
        }
        const u8* from = area + position - distance;
        for (u32 i = 0; i < length; ++i) {
            area[position + i] = from[i];
        }
        position += length;
    }
    return !coder.Overran() || Fail("the stream ends before the area does");
}

bool Oodle1LzDecoder::DecodeValue(Coder& coder, Oodle1Model& model, u32 newValueBound, u32& value) {
    if (model.RebuildDue()) {
        model.Rebuild();
    }
    const u32 slot = model.SlotAt(coder.LookupBits(Oodle1Model::TABLE_BITS));
    coder.Remove(model.TableStart(slot), model.TableSize(slot), Oodle1Model::TABLE_TOTAL);
    model.Coded(slot);
    if (slot != Oodle1Model::ESCAPE) {
        value = model.ValueOf(slot);
        return true;
    }
    const u32 recent = model.Seen() - model.TableSeen();
    if (recent != 0 && coder.UniformBitsValue(1, 2) == 1) {
        const u32 taken = model.TableSeen() + coder.UniformValue(recent) + 1;
        model.RecentTaken(taken);
        value = model.ValueOf(taken);
        return true;
    }
    u32 newSlot = 0;
    if (!model.AddSlot(newSlot)) {
        return Fail("an escape in a model that has learned its whole alphabet");
    }
    if (newValueBound == 0) {
        return Fail("a new value in a model that has none to give");
    }
    value = coder.UniformValue(newValueBound);
    model.SetValue(newSlot, value);
    return true;
}

bool Oodle1LzDecoder::Fail(const char* what) const {
    Error("Oodle1 area %d: %s; the section is damaged", area, what);
    return false;
}
