#pragma once
#include "Console/os/OSTypes.h"

#include <memory>

// A moving average over the last few values written into a ring.
//
// A smoother made for n values starts with all n slots holding the start value and counts no
// value as written. Its average covers only the values written since (or all slots after
// Fill); while nothing has been written, it is the start value, which every slot holds.
class ValueSmoother {
public:
    // A smoother needs one slot at least; 0 is taken as 1.
    explicit ValueSmoother(u32 count, float startValue = 0.0f);
    ValueSmoother(ValueSmoother&&) noexcept = default;
    ValueSmoother& operator=(ValueSmoother&&) noexcept = default;

    void AddValue(float value);
    float GetAverage() const;

    // Every slot holds the value and counts as written, as after itemCount AddValue calls.
    void Fill(float value);

    u32 GetItemCount() const { return itemCount; }
    u32 GetCurrentItemCount() const { return currentItemCount; }

private:
    std::unique_ptr<float[]> buffer;
    u32 bufferIdx = 0;
    u32 itemCount = 0;
    u32 currentItemCount = 0;
};
