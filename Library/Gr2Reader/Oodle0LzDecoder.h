#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/Oodle0ArithmeticDecoder.h"
#include "Library/Gr2Reader/Oodle0Model.h"
#include "Library/Gr2Reader/Oodle0Models.h"

// The LZ77 layer of the older compressor for one area at a time: each token starts with a
// length symbol from the model of the previous token's symbol (its context); a literal's byte
// and a match's distance, low two bits and high part apart, follow from models of their own.
// Every area opens fresh models from its header.
class Oodle0LzDecoder {
public:
    using Coder = Oodle0ArithmeticDecoder;

    // The largest alphabets the models are built for: a header asking for more is refused.
    static constexpr u32 MAX_LITERAL_ALPHABET = 256;
    static constexpr u32 MAX_HIGH_DISTANCE_ALPHABET = 65535;
    // High parts are 16-bit model values: windows beyond this would give larger ones.
    static constexpr u32 MAX_WINDOW = 0x3ffff;

    // Opens the models from the area's header. False, with a report, for a header beyond the
    // limits above.
    bool Open(const CompressedAreaHeader& header, int area);

    // Decodes the tokens of output [start, end). False, with a report, on a damaged stream.
    bool DecodeArea(Coder& coder, u8* output, u32 start, u32 end);

private:
    bool DecodeValue(Coder& coder, Oodle0Model& model, u32 newValueBound, u32& value);
    bool Fail(const char* what) const;

    Oodle0Models<Oodle0Model> models;
    u32 context = 0;
    int area = 0;
};
