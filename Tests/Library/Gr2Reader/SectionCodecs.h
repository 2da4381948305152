#pragma once
#include "Library/Gr2Reader/Oodle0Decompress.h"
#include "Library/Gr2Reader/Oodle1Decompress.h"
#include "Tests/Library/Gr2Reader/StoredBytes.h"
#include "Tools/SectionCompression/Oodle0Compressor.h"
#include "Tools/SectionCompression/Oodle1Compressor.h"

#include <vector>

// Each compressor with its decoder, for the tests that hold for both. The stored bytes are
// given to the decoder in a block of exactly their size, as the reader's copy would be without
// its reserve.
template <class CompressorType, auto SECTION, auto CHUNK>
struct SectionCodec {
    using Compressor = CompressorType;

    static bool DecodeSection(const std::vector<u8>& stored, bool bigEndian, u32 stop0, u32 stop1,
                              std::vector<u8>& output) {
        std::vector<u8> copy(stored);
        return SECTION(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(copy.size()), copy.data(),
                       static_cast<int>(stop0), static_cast<int>(stop1), static_cast<int>(output.size()),
                       output.data());
    }

    static bool DecodeChunk(const std::vector<u8>& stored, bool bigEndian, std::vector<u8>& output) {
        std::vector<u8> copy(stored);
        return CHUNK(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(copy.size()), copy.data(),
                     static_cast<int>(output.size()), output.data());
    }
};

using Oodle0Codec = SectionCodec<Oodle0Compressor, static_cast<bool (*)(bool, int, void*, int, int, int, void*)>(
                                                       &Oodle0Decompress),
                                 static_cast<bool (*)(bool, int, void*, int, void*)>(&Oodle0Decompress)>;
using Oodle1Codec = SectionCodec<Oodle1Compressor, static_cast<bool (*)(bool, int, void*, int, int, int, void*)>(
                                                       &Oodle1Decompress),
                                 static_cast<bool (*)(bool, int, void*, int, void*)>(&Oodle1Decompress)>;
