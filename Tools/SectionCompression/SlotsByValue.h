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
    // The model's slot of the value; 0 (the escape's) when it has none.
    template <class Model>
    u32 Find(u32 value, const Model& model) const {
        const u32 slot = value < slots.size() ? slots[value] : 0;
        return slot != 0 && slot <= model.Seen() && model.ValueOf(slot) == value ? slot : 0;
    }

    // Records every slot of the model, after a rescale has moved them.
    template <class Model>
    void Record(const Model& model) {
        for (u32 slot = 1; slot <= model.Seen(); ++slot) {
            Set(model.ValueOf(slot), slot);
        }
    }

private:
    std::vector<u32> slots;
};
