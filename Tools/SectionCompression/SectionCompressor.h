#pragma once
#include "Tools/SectionCompression/LzToken.h"
#include "Tools/SectionCompression/SectionCompressionOptions.h"

// A section compressor of the model files: the section's areas are split into tokens, which
// the compressor codes behind one header per area. Headers are written in the file's byte
// order (big-endian for the console's files).
class SectionCompressor {
public:
    explicit SectionCompressor(const SectionCompressionOptions& options) : options(options) {}
    virtual ~SectionCompressor() = default;

    // A section whose areas end at stop0, stop1 and the end of the bytes. False, with stored
    // empty, when the stops are out of order or past the end.
    bool Compress(const std::vector<u8>& bytes, u32 stop0, u32 stop1, bool bigEndian, std::vector<u8>& stored) const;
    // The chunk form: one area.
    bool CompressChunk(const std::vector<u8>& bytes, bool bigEndian, std::vector<u8>& stored) const;
    // Areas of tokens the caller chose (one area is the chunk form, three a section). False,
    // with stored empty, when a token cannot be coded: a length no symbol gives, a distance
    // beyond the bytes before it in its area or beyond what the decoder accepts.
    virtual bool CompressTokens(const std::vector<LzArea>& areas, bool bigEndian, std::vector<u8>& stored) const = 0;

protected:
    const SectionCompressionOptions options;

private:
    bool CompressAreas(const std::vector<u8>& bytes, const std::vector<u32>& ends, bool bigEndian,
                       std::vector<u8>& stored) const;
};
