#include "Library/Gr2Reader/Oodle0LzDecoder.h"

#include "Library/Debug/Debug.h"

#include <algorithm>

namespace {

constexpr u32 LOW_DISTANCE_BITS = 2;
constexpr u32 LOW_DISTANCE_VALUES = 1u << LOW_DISTANCE_BITS;

}  // namespace

bool Oodle0LzDecoder::Open(const CompressedAreaHeader& header, int areaIndex) {
    area = areaIndex;
    const u32 highAlphabet = header.Word(1) >> 9;
    u32 lengthAlphabet = 0;
    for (u32 group = 0; group < 4; ++group) {
        lengthAlphabet = std::max(lengthAlphabet, header.LengthAlphabet(group * 16));
    }
    if (header.LiteralAlphabet() > MAX_LITERAL_ALPHABET || highAlphabet > MAX_HIGH_DISTANCE_ALPHABET ||
        lengthAlphabet > MatchLengths::SYMBOLS || header.Window() > MAX_WINDOW) {
        Error("Oodle0 area %d: the header (literals %u, high distances %u, lengths up to %u, window %u) asks for "
              "more than the models hold",
              area, header.LiteralAlphabet(), highAlphabet, lengthAlphabet, header.Window());
        return false;
    }
    literalBound = header.LiteralBound();
    window = header.Window();
    literals.Open(header.LiteralAlphabet());
    for (u32 symbolContext = 0; symbolContext < MatchLengths::SYMBOLS; ++symbolContext) {
        lengths[symbolContext].Open(header.LengthAlphabet(symbolContext));
    }
    lowDistances.Open(std::min(window, LOW_DISTANCE_VALUES));
    highDistances.Open(highAlphabet);
    context = 0;
    return true;
}

bool Oodle0LzDecoder::DecodeArea(Coder& coder, u8* output, u32 start, u32 end) {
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
            u32 literal = 0;
            if (!DecodeValue(coder, literals, literalBound, literal)) {
                return false;
            }
            area[position++] = static_cast<u8>(literal);
            continue;
        }
        const u32 length = MatchLengths::LengthOf(symbol);
        u32 low = 0;
        u32 high = 0;
        if (!DecodeValue(coder, lowDistances, std::min(window, LOW_DISTANCE_VALUES), low) ||
            !DecodeValue(coder, highDistances, std::min(window, position) / LOW_DISTANCE_VALUES + 1, high)) {
            return false;
        }
        const u32 distance = high * LOW_DISTANCE_VALUES + low + 1;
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

bool Oodle0LzDecoder::DecodeValue(Coder& coder, Oodle0Model& model, u32 newValueBound, u32& value) {
    if (model.RescaleDue()) {
        model.Rescale();
    }
    const u32 total = model.Total();
    u32 cumulative = 0;
    const u32 slot = model.SlotAt(coder.Target(total), cumulative);
    coder.Remove(cumulative, model.CountOf(slot), total);
    model.Coded(slot);
    if (slot != Oodle0Model::ESCAPE) {
        value = model.ValueOf(slot);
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

bool Oodle0LzDecoder::Fail(const char* what) const {
    Error("Oodle0 area %d: %s; the section is damaged", area, what);
    return false;
}
