#pragma once
#include "Tools/SectionCompression/SectionCompressor.h"

// Writes sections in the older compressor's stored form, which Oodle0Decompress reads: one
// header per area, then one arithmetic-coded stream of 32-bit words in the file's byte order.
class Oodle0Compressor : public SectionCompressor {
public:
    explicit Oodle0Compressor(const SectionCompressionOptions& options = {}) : SectionCompressor(options) {}

    bool CompressTokens(const std::vector<LzArea>& areas, bool bigEndian, std::vector<u8>& stored) const override;
};
