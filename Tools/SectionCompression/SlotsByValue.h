#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// Where an encoder last saw each value among a model's slots. Entries go stale as the model
// rescales; the encoder checks a candidate against the model before it trusts it, and records
// the slots anew after each rescale.
class SlotsByValue {
public:
    void Clear() { slots.clear(); }
    void Set(u32 value, u32 slot) {
        if (value >= slots.size()) {
            slots.resize(value + 1, 0);
        }
        slots[value] = slot;
    }
    // The slot last recorded for the value; 0 (the escape's) when none was.
    u32 Candidate(u32 value) const { return value < slots.size() ? slots[value] : 0; }

private:
    std::vector<u32> slots;
};
