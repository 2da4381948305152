#pragma once
#include "Library/Gr2Reader/Oodle0Model.h"
#include "Tools/SectionCompression/Oodle0ArithmeticEncoder.h"
#include "Tools/SectionCompression/SlotsByValue.h"

// Codes values through one of the older compressor's models, making the model's changes in
// the decoder's order: a known value through its slot, a new one as the escape and the value
// spread evenly below the bound the decoder will use.
class Oodle0ModelEncoder {
public:
    void Open(u32 alphabetSize);

    // False when the model cannot code the value: a new value with the whole alphabet learned,
    // or one not below the bound.
    bool Encode(Oodle0ArithmeticEncoder& coder, u32 value, u32 newValueBound);

private:
    Oodle0Model model;
    SlotsByValue slots;
};
