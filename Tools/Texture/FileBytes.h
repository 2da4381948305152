#pragma once
#include "Console/os/ByteOrder.h"

#include <cstdint>
#include <vector>

// The bytes of a file being written, appended one value at a time in the byte order the
// format asks for (the console's files are big-endian, TGA files little-endian).
class FileBytes {
public:
    void Put8(std::uint32_t value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
    void Put16(std::uint32_t value) { AppendBig16(bytes, value); }
    void Put32(std::uint32_t value) { AppendBig32(bytes, value); }
    void Put16Little(std::uint32_t value) {
        Put8(value);
        Put8(value >> 8);
    }
    void Put(const std::vector<std::uint8_t>& block) {
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    void Put(const std::uint8_t* block, std::size_t count) {
        bytes.insert(bytes.end(), block, block + count);
    }
    // Zeros up to the next multiple of `alignment`.
    void PadTo(std::uint32_t alignment) {
        while (bytes.size() % alignment != 0) {
            Put8(0);
        }
    }
    // Overwrites the big-endian word at `offset`, written before.
    void Patch32(std::size_t offset, std::uint32_t value) { WriteBig32(&bytes[offset], value); }

    std::size_t Size() const { return bytes.size(); }
    std::vector<std::uint8_t>& Bytes() { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};
