#pragma once
#include <cstdint>
#include <vector>

// Made-up sounds for the sample disc: tones, chords and noises of a given length, as 16-bit
// PCM (channels interleaved). Noise comes from a fixed seed, so a build is reproducible.
class ToneGenerator {
public:
    // A sine at frequency with a short fade in and out, so it neither clicks at its ends nor,
    // when it loops over whole periods, at its seam.
    static std::vector<int16_t> Tone(float frequency, float seconds, uint32_t rate, float level,
                                     uint32_t channels = 1);
    // Several sines added, each at level / count.
    static std::vector<int16_t> Chord(const std::vector<float>& frequencies, float seconds,
                                      uint32_t rate, float level, uint32_t channels = 1);
    // White noise shaped by an exponential decay with the given time constant and faded at its
    // ends; with a decay of 0 it is steady and unfaded, to loop.
    static std::vector<int16_t> Noise(float seconds, uint32_t rate, float level, float decay,
                                      uint32_t seed, uint32_t channels = 1);
};
