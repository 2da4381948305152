#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// Appends a 32-bit word in a file's byte order.
class FileWords {
public:
    static void Append(std::vector<u8>& out, u32 word, bool bigEndian) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<u8>(word >> shift));
        }
    }
};
