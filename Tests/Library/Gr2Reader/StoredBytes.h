#pragma once
#include "Console/os/OSTypes.h"

#include <bit>
#include <initializer_list>
#include <vector>

// Stored sections written out by hand for the decoders' tests: words in a chosen byte order,
// and the decoders' flag for that order on this host.
namespace StoredBytes {

inline bool IsReversedOnThisHost(bool bigEndian) {
    return bigEndian != (std::endian::native == std::endian::big);
}

inline void AppendWords(std::vector<u8>& out, std::initializer_list<u32> words, bool bigEndian) {
    for (const u32 word : words) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<u8>(word >> (bigEndian ? 24 - 8 * i : 8 * i)));
        }
    }
}

}  // namespace StoredBytes
