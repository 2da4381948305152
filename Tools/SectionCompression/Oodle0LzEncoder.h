#pragma once
#include "Library/Gr2Reader/CompressedAreaHeader.h"
#include "Library/Gr2Reader/Oodle0Models.h"
#include "Tools/SectionCompression/LzToken.h"
#include "Tools/SectionCompression/Oodle0ModelEncoder.h"

// Codes an area's tokens the way the older compressor's decoder reads them: the length symbol
// in the model of the previous symbol, then the literal, or the distance's low two bits and
// high part. The models open from the area's header as the decoder's do.
class Oodle0LzEncoder {
public:
    void Open(const CompressedAreaHeader& header);
    // False when a token does not fit the header.
    bool EncodeArea(Oodle0ArithmeticEncoder& coder, const LzArea& area);

private:
    Oodle0Models<Oodle0ModelEncoder> models;
    u32 context = 0;
};
