#pragma once
#include "Console/os/OSTypes.h"

// The end of an escape in either compressor's model: the model opens its next slot and the
// coder reads the new value spread evenly below the bound. Null when learned; else what is
// wrong: the model had learned its whole alphabet (a slot more would leave it), or the bound
// gives no value to read.
template <class Model, class Coder>
const char* LearnNewValue(Model& model, Coder& coder, u32 bound, u32& value) {
    u32 slot = 0;
    if (!model.AddSlot(slot)) {
        return "an escape in a model that has learned its whole alphabet";
    }
    if (bound == 0) {
        return "a new value in a model that has none to give";
    }
    value = coder.UniformValue(bound);
    model.SetValue(slot, value);
    return nullptr;
}
