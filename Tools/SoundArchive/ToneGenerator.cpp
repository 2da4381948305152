/*
 * Synthesises PCM for generated sounds. Chord sums sines into a mono float buffer and fades its
 * ends with Edge. Interleave then quantises each value and copies it to every channel, and Tone is
 * a one-frequency Chord. Noise fills the buffer from a xorshift generator, optionally decayed and
 * faded, then interleaves it the same way.
 */
#include "Tools/SoundArchive/ToneGenerator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float EDGE_SECONDS = 0.01f;

int16_t Quantize(float value) {
    // Clamped to ±1 and scaled by 32767, so full scale is symmetric: 1.0 gives 32767 and -1.0
    // gives -32767.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// 0 to 1 over the first and last EDGE_SECONDS.
float Edge(uint32_t frame, uint32_t frames, uint32_t rate) {
    // At 32000 Hz the fade lasts 320 frames, so frame 160 is at half level. The last frame's
    // factor is 1/320, not 0.
    const float edge = EDGE_SECONDS * static_cast<float>(rate);
    const float fromEnd = static_cast<float>(frames - frame);
    return std::min({1.0f, static_cast<float>(frame) / edge, fromEnd / edge});
}

std::vector<int16_t> Interleave(const std::vector<float>& mono, uint32_t channels) {
    std::vector<int16_t> pcm;
    pcm.reserve(mono.size() * channels);
    for (const float value : mono) {
        for (uint32_t channel = 0; channel < channels; ++channel)
            pcm.push_back(Quantize(value));
    }
    return pcm;
}

}  // namespace

std::vector<int16_t> ToneGenerator::Chord(const std::vector<float>& frequencies, float seconds,
                                          uint32_t rate, float level, uint32_t channels) {
    // Truncated: 0.5 s at 32000 Hz gives 16000 frames.
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<float> mono(frames, 0.0f);
    // An empty frequency list divides by 1 and gives silence of the requested length.
    const float each = level / static_cast<float>(std::max<size_t>(1, frequencies.size()));
    for (uint32_t frame = 0; frame < frames; ++frame) {
        const float time = static_cast<float>(frame) / static_cast<float>(rate);
        for (const float frequency : frequencies)
            mono[frame] += each * std::sin(2.0f * PI * frequency * time);
        mono[frame] *= Edge(frame, frames, rate);
    }
    return Interleave(mono, channels);
}

std::vector<int16_t> ToneGenerator::Tone(float frequency, float seconds, uint32_t rate, float level,
                                         uint32_t channels) {
    return Chord({frequency}, seconds, rate, level, channels);
}

std::vector<int16_t> ToneGenerator::Noise(float seconds, uint32_t rate, float level, float decay,
                                          uint32_t seed, uint32_t channels) {
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<float> mono(frames);
    // A zero state would stay zero forever under xorshift, so seed 0 is taken as 1.
    uint32_t state = seed != 0 ? seed : 1;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        // xorshift: cheap and the same on every host.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto [-1, 1).
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float time = static_cast<float>(frame) / static_cast<float>(rate);
        const float envelope = decay > 0.0f ? std::exp(-time / decay) : 1.0f;
        // Steady noise is made to loop: faded ends would dip at every seam, and noise has no
        // phase to click at.
        mono[frame] = level * white * envelope * (decay > 0.0f ? Edge(frame, frames, rate) : 1.0f);
    }
    return Interleave(mono, channels);
}
