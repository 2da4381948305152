#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 16-bit PCM WAV files (RIFF, little-endian), the input of the sound-archive packer.
struct WavFile {
    uint32_t channels = 1;
    uint32_t sampleRate = 32000;
    std::vector<int16_t> pcm;  // channels interleaved

    // False, with the reason, for anything but one or two channels of 16-bit PCM, or a file
    // whose chunks run past its end.
    static bool Parse(const std::vector<uint8_t>& bytes, WavFile& wav, std::string& error);
    std::vector<uint8_t> Serialize() const;
};
