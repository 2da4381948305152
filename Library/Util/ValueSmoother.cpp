/*
 * Keeps a ring of floats: AddValue writes at bufferIdx, wraps it and counts written values up to
 * itemCount, and GetAverage averages the counted slots.
 */
#include "Library/Util/ValueSmoother.h"

#include <algorithm>

ValueSmoother::ValueSmoother(u32 count, float startValue)
    : buffer(new float[std::max<u32>(count, 1)]), itemCount(std::max<u32>(count, 1)) {
    std::fill_n(buffer.get(), itemCount, startValue);
}

void ValueSmoother::AddValue(float value) {
    buffer[bufferIdx] = value;
    bufferIdx = (bufferIdx + 1) % itemCount;
    currentItemCount = std::min(currentItemCount + 1, itemCount);
}

float ValueSmoother::GetAverage() const {
    if (itemCount == 1 || currentItemCount == 0) {
        return buffer[0];
    }
    // Summed in slot order in single precision, so results repeat exactly from run to run.
    float sum = 0.0f;
    // Slots 0 to currentItemCount - 1 are the written ones, since writing starts at slot 0.
    for (u32 i = 0; i < currentItemCount; ++i) {
        sum += buffer[i];
    }
    return sum / static_cast<float>(currentItemCount);
}

void ValueSmoother::Fill(float value) {
    std::fill_n(buffer.get(), itemCount, value);
    currentItemCount = itemCount;
}
