#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/Oodle1Model.h"
#include "Library/Gr2Reader/Oodle1Models.h"
#include "Library/Gr2Reader/Oodle1RangeDecoder.h"

// The LZ77 layer of the newer compressor for one area at a time: each token starts with a
// length symbol from the model of the previous token's symbol; a literal's byte comes from one
// of four models chosen by its output position modulo 4, and a match's distance in three parts
// (low two bits, high part in units of 1024, and the middle from a model of its high part).
// Every area opens fresh models from its header.
class Oodle1LzDecoder {
public:
    using Coder = Oodle1RangeDecoder;
    using Models = Oodle1Models<Oodle1Model>;

    // The largest header the models are built for: a header asking for more is refused.
    static constexpr u32 MAX_LITERAL_ALPHABET = 256;
    static constexpr u32 MAX_WINDOW = Models::MAX_WINDOW;
    static constexpr u32 MAX_HIGH_DISTANCE_ALPHABET = Models::MIDDLE_MODELS;

    // Opens the models from the area's header. False, with a report, for a header beyond the
    // limits above.
    bool Open(const CompressedAreaHeader& header, int area);

    // Decodes the tokens of output [start, end). False, with a report, on a damaged stream.
    bool DecodeArea(Coder& coder, u8* output, u32 start, u32 end);

private:
    bool DecodeValue(Coder& coder, Oodle1Model& model, u32 newValueBound, u32& value);
    bool Fail(const char* what) const;

    Models models;
    u32 context = 0;
    int area = 0;
};
