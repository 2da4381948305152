/*
 * Reads and writes 16-bit PCM WAV files. Parse walks the RIFF chunks after the 12-byte header. It
 * takes channels and rate from the format chunk and the samples from the first data chunk after
 * it. Serialize always writes one layout: a 16-byte format chunk followed by the data chunk.
 */
#include "Tools/SoundArchive/WavFile.h"

#include <cstring>

namespace {

uint32_t Little32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void PutLittle32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutLittle16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavFile::Parse(const std::vector<uint8_t>& bytes, WavFile& wav, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = Little32(chunk + 4);
        // Compared this way round so no sum can overflow; the loop condition keeps bytes.size() -
        // at - 8 from going below 0.
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        // Format 1 is integer PCM; bits per sample sit at offset 22 of the chunk.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const uint16_t format = Little16(chunk + 8);
            wav.channels = Little16(chunk + 10);
            wav.sampleRate = Little32(chunk + 12);
            if (format != 1 || Little16(chunk + 22) != 16 || wav.channels < 1 || wav.channels > 2) {
                error = "only 16-bit PCM of one or two channels is packed";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            // Reached only after a format chunk; a data chunk met earlier is skipped like an
            // unknown chunk.
            wav.pcm.resize(size / 2);
            for (size_t i = 0; i < wav.pcm.size(); ++i)
                wav.pcm[i] = static_cast<int16_t>(Little16(chunk + 8 + i * 2));
            // The halving above drops an odd trailing byte, and this drops a partial frame: 7
            // stereo samples become 6.
            wav.pcm.resize(wav.pcm.size() / wav.channels * wav.channels);
            return true;
        }
        // RIFF pads odd-sized chunks to an even length.
        at += 8 + size + (size & 1);
    }
    error = "no format or data chunk";
    return false;
}

std::vector<uint8_t> WavFile::Serialize() const {
    const uint32_t dataSize = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The 36 counts "WAVE", the format chunk's 8-byte header and 16-byte body, and the data
    // chunk's 8-byte header.
    PutLittle32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle32(out, 16);
    PutLittle16(out, 1);
    PutLittle16(out, channels);
    PutLittle32(out, sampleRate);
    PutLittle32(out, sampleRate * channels * 2);
    PutLittle16(out, channels * 2);
    PutLittle16(out, 16);
    PutTag(out, "data");
    PutLittle32(out, dataSize);
    for (const int16_t sample : pcm)
        PutLittle16(out, static_cast<uint16_t>(sample));
    return out;
}
