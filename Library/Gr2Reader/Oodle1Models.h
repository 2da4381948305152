#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/MatchLengths.h"

#include <algorithm>

// The models of one area of the newer compressor and the bounds of the values they learn, set
// up from the area's header; the decoder holds them as models, the tools' encoder as model
// encoders (anything with Open(largest value, alphabet size)). Literals have four models, by
// output position modulo 4. A distance less one is split into its low two bits, its high part
// in units of 1024 and the middle between, which has a model for each high part.
template <class Model>
struct Oodle1Models {
    static constexpr u32 LITERAL_CONTEXTS = 4;
    static constexpr u32 LOW_DISTANCE_VALUES = 4;
    static constexpr u32 HIGH_DISTANCE_UNIT = 1024;
    static constexpr u32 MIDDLE_DISTANCE_VALUES = HIGH_DISTANCE_UNIT / LOW_DISTANCE_VALUES;
    // The largest window the middle models are kept for.
    static constexpr u32 MAX_WINDOW = 0x3ffff;
    static constexpr u32 MIDDLE_MODELS = MAX_WINDOW / HIGH_DISTANCE_UNIT + 1;

    Model literals[LITERAL_CONTEXTS];
    Model lengths[MatchLengths::SYMBOLS];
    Model lowDistances;
    Model highDistances;
    Model middleDistances[MIDDLE_MODELS];
    u32 literalBound = 0;
    u32 window = 0;

    // The header holds the high distance alphabet less one.
    static u32 HighDistanceAlphabet(const CompressedAreaHeader& header) { return (header.Word(1) >> 19) + 1; }

    // The window must be at most MAX_WINDOW.
    void Open(const CompressedAreaHeader& header) {
        literalBound = header.LiteralBound();
        window = header.Window();
        for (Model& model : literals) {
            model.Open(std::max(literalBound, 1u) - 1, header.LiteralAlphabet());
        }
        for (u32 context = 0; context < MatchLengths::SYMBOLS; ++context) {
            lengths[context].Open(MatchLengths::SYMBOLS - 1, header.LengthAlphabet(context));
        }
        const u32 middleAlphabet = std::min(window / LOW_DISTANCE_VALUES + 1, MIDDLE_DISTANCE_VALUES);
        for (u32 high = 0; high <= window / HIGH_DISTANCE_UNIT; ++high) {
            middleDistances[high].Open(middleAlphabet - 1, middleAlphabet);
        }
        lowDistances.Open(LowBound() - 1, LowBound());
        highDistances.Open(window / HIGH_DISTANCE_UNIT, HighDistanceAlphabet(header));
    }

    // New values of each part are read as uniform values below these; the high and middle
    // parts' bounds grow with the reach, the bytes written in the area up to the window.
    u32 LowBound() const { return std::min(window + 1, LOW_DISTANCE_VALUES); }
    u32 Reach(u32 areaPosition) const { return std::min(window, areaPosition); }
    static u32 HighBound(u32 reach) { return reach / HIGH_DISTANCE_UNIT + 1; }
    static u32 MiddleBound(u32 reach) {
        return reach < HIGH_DISTANCE_UNIT ? reach / LOW_DISTANCE_VALUES + 1 : MIDDLE_DISTANCE_VALUES;
    }
};
