#pragma once
#include "Library/Gr2Reader/Oodle1Model.h"
#include "Tools/SectionCompression/Oodle1RangeEncoder.h"
#include "Tools/SectionCompression/SlotsByValue.h"

// Codes values through one of the newer compressor's models, making the model's changes in the
// decoder's order: a value in the table through its slot; one learned since the last rebuild as
// the escape, a flag of 1 and its index among the recent; a new one as the escape, a flag of 0
// when there are recent values, and the value spread evenly below the decoder's bound.
class Oodle1ModelEncoder {
public:
    void Open(u32 largestValue, u32 alphabetSize);

    // False when the model cannot code the value: a new value with the whole alphabet learned,
    // one not below the bound, or an escape that the table gives no room.
    bool Encode(Oodle1RangeEncoder& coder, u32 value, u32 newValueBound);

private:
    Oodle1Model model;
    SlotsByValue slots;
};
