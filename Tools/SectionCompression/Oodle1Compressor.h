#pragma once
#include "Tools/SectionCompression/SectionCompressor.h"

// Writes sections in the newer compressor's stored form, which Oodle1Decompress reads: one
// header per area, then one range-coded byte stream, the same in either byte order.
class Oodle1Compressor : public SectionCompressor {
public:
    explicit Oodle1Compressor(const SectionCompressionOptions& options = {}) : SectionCompressor(options) {}

    bool CompressTokens(const std::vector<LzArea>& areas, bool bigEndian, std::vector<u8>& stored) const override;
};
