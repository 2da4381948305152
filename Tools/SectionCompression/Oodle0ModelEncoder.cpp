#include "Tools/SectionCompression/Oodle0ModelEncoder.h"

void Oodle0ModelEncoder::Open(u32 alphabetSize) {
    model.Open(alphabetSize);
    slots.Clear();
}

bool Oodle0ModelEncoder::Encode(Oodle0ArithmeticEncoder& coder, u32 value, u32 newValueBound) {
    if (model.RescaleDue()) {
        model.Rescale();
        for (u32 slot = 1; slot <= model.Seen(); ++slot) {
            slots.Set(model.ValueOf(slot), slot);
        }
    }
    const u32 known = SlotOf(value);
    const u32 slot = known != 0 ? known : Oodle0Model::ESCAPE;
    if (model.CountOf(slot) == 0) {
        return false;
    }
    coder.Encode(model.CumulativeOf(slot), model.CountOf(slot), model.Total());
    model.Coded(slot);
    if (known != 0) {
        return true;
    }
    u32 newSlot = 0;
    if (value >= newValueBound || !model.AddSlot(newSlot)) {
        return false;
    }
    coder.EncodeUniform(value, newValueBound);
    model.SetValue(newSlot, value);
    slots.Set(value, newSlot);
    return true;
}

u32 Oodle0ModelEncoder::SlotOf(u32 value) const {
    const u32 slot = slots.Candidate(value);
    return slot != 0 && slot <= model.Seen() && model.ValueOf(slot) == value ? slot : 0;
}
