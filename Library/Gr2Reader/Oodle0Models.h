#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/MatchLengths.h"

#include <algorithm>

// The models of one area of the older compressor and the bounds of the values they learn, set
// up from the area's header; the decoder holds them as models, the tools' encoder as model
// encoders (anything with Open(alphabet size)). A distance less one is split into its low two
// bits and its high part.
template <class Model>
struct Oodle0Models {
    static constexpr u32 LOW_DISTANCE_VALUES = 4;

    Model literals;
    Model lengths[MatchLengths::SYMBOLS];
    Model lowDistances;
    Model highDistances;
    u32 literalBound = 0;
    u32 window = 0;

    static u32 HighDistanceAlphabet(const CompressedAreaHeader& header) { return header.Word(1) >> 9; }

    void Open(const CompressedAreaHeader& header) {
        literalBound = header.LiteralBound();
        window = header.Window();
        literals.Open(header.LiteralAlphabet());
        for (u32 context = 0; context < MatchLengths::SYMBOLS; ++context) {
            lengths[context].Open(header.LengthAlphabet(context));
        }
        lowDistances.Open(LowBound());
        highDistances.Open(HighDistanceAlphabet(header));
    }

    // New values of each part are read as uniform values below these; the high part's bound
    // grows with the bytes written in the area, up to the window.
    u32 LowBound() const { return std::min(window, LOW_DISTANCE_VALUES); }
    u32 HighBound(u32 areaPosition) const { return std::min(window, areaPosition) / LOW_DISTANCE_VALUES + 1; }
};
