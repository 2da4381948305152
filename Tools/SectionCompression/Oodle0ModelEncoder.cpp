/*
 * Pairs a decoder model with a value-to-slot map so that the encoder applies the decoder's updates
 * in the same order. A rescale happens before coding, and afterwards the map is refreshed from the
 * model. A known value is coded through its slot; an unknown one goes through the escape slot,
 * followed by the value itself.
 */
#include "Tools/SectionCompression/Oodle0ModelEncoder.h"

void Oodle0ModelEncoder::Open(u32 alphabetSize) {
    model.Open(alphabetSize);
    slots.Clear();
}

bool Oodle0ModelEncoder::Encode(Oodle0ArithmeticEncoder& coder, u32 value, u32 newValueBound) {
    // The rescale is done before the lookup, as the decoder does it, so slots and counts match the
    // decoder's.
    if (model.RescaleDue()) {
        model.Rescale();
        slots.Record(model);
    }
    const u32 known = slots.Find(value, model);
    const u32 slot = known != 0 ? known : Oodle0Model::ESCAPE;
    // A zero count means the slot cannot be coded, which happens when the escape has retired.
    if (model.CountOf(slot) == 0) {
        return false;
    }
    coder.Encode(model.CumulativeOf(slot), model.CountOf(slot), model.Total());
    model.Coded(slot);
    if (known != 0) {
        return true;
    }
    u32 newSlot = 0;
    // A new value needs a free slot and must lie below the bound the decoder uses for it.
    if (value >= newValueBound || !model.AddSlot(newSlot)) {
        return false;
    }
    coder.EncodeUniform(value, newValueBound);
    model.SetValue(newSlot, value);
    slots.Set(value, newSlot);
    return true;
}
