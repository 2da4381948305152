#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/Oodle1Models.h"
#include "Tools/SectionCompression/LzToken.h"
#include "Tools/SectionCompression/Oodle1ModelEncoder.h"

// Codes an area's tokens the way the newer compressor's decoder reads them: the length symbol
// in the model of the previous symbol, then the literal in the model of its output position
// modulo 4, or the distance's low bits, high part and middle part. The models open from the
// area's header as the decoder's do.
class Oodle1LzEncoder {
public:
    using Models = Oodle1Models<Oodle1ModelEncoder>;

    // The header's window must be at most Models::MAX_WINDOW.
    void Open(const CompressedAreaHeader& header);
    // False when a token does not fit the header.
    bool EncodeArea(Oodle1RangeEncoder& coder, const LzArea& area);

private:
    Models models;
    u32 context = 0;
};
