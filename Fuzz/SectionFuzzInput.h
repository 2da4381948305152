#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The section decompressors' fuzz input: a flags byte (bit 0: the file's byte order is not the
// host's; bit 1: the chunk form), the output size and the two stops as big-endian 16-bit
// numbers, then the stored bytes.
struct SectionFuzzInput {
    static constexpr std::size_t PREFIX = 7;

    bool reversed = false;
    bool chunk = false;
    int outputSize = 0;
    int stop0 = 0;
    int stop1 = 0;
    std::vector<std::uint8_t> stored;

    static bool Read(const std::uint8_t* data, std::size_t size, SectionFuzzInput& input) {
        if (size < PREFIX) {
            return false;
        }
        input.reversed = (data[0] & 1) != 0;
        input.chunk = (data[0] & 2) != 0;
        input.outputSize = (data[1] << 8) | data[2];
        input.stop0 = (data[3] << 8) | data[4];
        input.stop1 = (data[5] << 8) | data[6];
        input.stored.assign(data + PREFIX, data + size);
        return true;
    }

    std::vector<std::uint8_t> Write() const {
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>((reversed ? 1 : 0) | (chunk ? 2 : 0))};
        for (const int value : {outputSize, stop0, stop1}) {
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        return bytes;
    }
};
