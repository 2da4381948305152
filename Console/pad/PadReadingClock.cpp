#include "Console/pad/PadReadingClock.h"

#include <algorithm>

namespace {

// A frame's time times the rate comes out a hair below a whole count as often as above it.
constexpr f32 ROUNDING = 1e-3f;

}  // namespace

PadReadingClock::Readings PadReadingClock::Next(f32 frameSeconds) {
    if (!(frameSeconds > 0.0f)) {
        return Readings{};
    }
    due += frameSeconds * READINGS_PER_SECOND;
    const s32 whole = static_cast<s32>(due + ROUNDING);
    const s32 count = std::clamp(whole, 1, MAX_READINGS);
    if (count != whole) {
        due = 0.0f;
        return Readings{count, frameSeconds / static_cast<f32>(count)};
    }
    due = std::max(0.0f, due - static_cast<f32>(count));
    return Readings{count, 1.0f / READINGS_PER_SECOND};
}
