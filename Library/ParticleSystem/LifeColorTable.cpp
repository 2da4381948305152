#include "Library/ParticleSystem/LifeColorTable.h"

namespace {

constexpr float ENTRIES_PER_SECOND = 256.0f * 0.0625f;

// A colour from a settings file may lie outside 0..1 (or be no number): each channel is held to
// 0..255 before it is converted, as an out-of-range float has no unsigned value.
unsigned int PackColor(const Color& color) {
    const auto byte = [](float channel) {
        const float scaled = 255.0f * channel;
        if (!(scaled > 0.0f)) {
            return 0u;
        }
        return scaled >= 255.0f ? 255u : static_cast<unsigned int>(scaled);
    };
    return (byte(color.red) << 24) | (byte(color.green) << 16) | (byte(color.blue) << 8) | byte(color.alpha);
}

Color MixColors(const Color& from, const Color& to, float fraction) {
    return Color(from.red + fraction * (to.red - from.red), from.green + fraction * (to.green - from.green),
                 from.blue + fraction * (to.blue - from.blue), from.alpha + fraction * (to.alpha - from.alpha));
}

// A segment of no length is at its start.
float SafeFraction(float value, float divisor) {
    return divisor != 0.0f ? value / divisor : 0.0f;
}

}  // namespace

unsigned int LifeColorTable::EntryCount(float maxLife) {
    // Negative or huge lives must not wrap the count: clamp before converting.
    const float wanted = maxLife * ENTRIES_PER_SECOND;
    if (wanted >= static_cast<float>(MAX_ENTRIES)) {
        return MAX_ENTRIES;
    }
    if (wanted > static_cast<float>(MIN_ENTRIES)) {
        return static_cast<unsigned int>(wanted);
    }
    return MIN_ENTRIES;
}

unsigned int LifeColorTable::Build(float maxLife, const Color* colors, float fadeIn, float fadeOut,
                                   std::unique_ptr<unsigned int[]>& table) {
    const unsigned int count = EntryCount(maxLife);
    table = std::make_unique<unsigned int[]>(count);
    for (unsigned int i = 0; i < count; ++i) {
        // The particle's age as a fraction of its life: the last entry is birth.
        const float t = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
        Color color;
        if (t < fadeIn) {
            color = MixColors(colors[0], colors[1], SafeFraction(t, fadeIn));
        } else if (t < 1.0f - fadeOut) {
            color = MixColors(colors[1], colors[2], SafeFraction(t - fadeIn, (1.0f - fadeOut) - fadeIn));
        } else {
            color = MixColors(colors[2], colors[3], SafeFraction(t - (1.0f - fadeOut), fadeOut));
        }
        table[i] = PackColor(color);
    }
    return count;
}
