#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/MatchLengths.h"
#include "Tools/SectionCompression/LzToken.h"
#include "Tools/SectionCompression/Oodle1ModelEncoder.h"

// Codes an area's tokens the way the newer compressor's decoder reads them: the length symbol
// in the model of the previous symbol, then the literal in the model of its output position
// modulo 4, or the distance's low bits, high part and middle part. The models open from the
// area's header as the decoder's do.
class Oodle1LzEncoder {
public:
    static constexpr u32 MIDDLE_MODELS = 256;

    void Open(const CompressedAreaHeader& header);
    // False when a token does not fit the header.
    bool EncodeArea(Oodle1RangeEncoder& coder, const LzArea& area);

private:
    Oodle1ModelEncoder literals[4];
    Oodle1ModelEncoder lengths[MatchLengths::SYMBOLS];
    Oodle1ModelEncoder lowDistances;
    Oodle1ModelEncoder highDistances;
    Oodle1ModelEncoder middleDistances[MIDDLE_MODELS];
    u32 literalBound = 0;
    u32 window = 0;
    u32 context = 0;
};
