#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/MatchLengths.h"
#include "Library/Gr2Reader/Oodle1Model.h"
#include "Library/Gr2Reader/Oodle1RangeDecoder.h"

// The LZ77 layer of the newer compressor for one area at a time: each token starts with a
// length symbol from the model of the previous token's symbol; a literal's byte comes from one
// of four models chosen by its output position modulo 4, and a match's distance in three parts
// (low two bits, high part in units of 1024, and the middle from a model of its high part).
// Every area opens fresh models from its header.
class Oodle1LzDecoder {
public:
    using Coder = Oodle1RangeDecoder;

    // The largest header the models are built for: a header asking for more is refused.
    static constexpr u32 MAX_LITERAL_ALPHABET = 256;
    static constexpr u32 MAX_WINDOW = 0x3ffff;
    static constexpr u32 MAX_HIGH_DISTANCE_ALPHABET = MAX_WINDOW / 1024 + 1;
    static constexpr u32 LITERAL_CONTEXTS = 4;

    // Opens the models from the area's header. False, with a report, for a header beyond the
    // limits above.
    bool Open(const CompressedAreaHeader& header, int area);

    // Decodes the tokens of output [start, end). False, with a report, on a damaged stream.
    bool DecodeArea(Coder& coder, u8* output, u32 start, u32 end);

private:
    bool DecodeValue(Coder& coder, Oodle1Model& model, u32 newValueBound, u32& value);
    bool Fail(const char* what) const;

    Oodle1Model literals[LITERAL_CONTEXTS];
    Oodle1Model lengths[MatchLengths::SYMBOLS];
    Oodle1Model lowDistances;
    Oodle1Model highDistances;
    Oodle1Model middleDistances[MAX_HIGH_DISTANCE_ALPHABET];
    u32 literalBound = 0;
    u32 window = 0;
    u32 context = 0;
    int area = 0;
};
