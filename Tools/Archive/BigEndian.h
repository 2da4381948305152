#pragma once
#include <cstddef>
#include <cstdint>

// The archives are big-endian (the console's byte order) whatever the host's; the bytes are
// assembled one by one so the code does not depend on the host's order or on alignment.
class BigEndian {
public:
    static std::uint32_t Read32(const std::uint8_t* bytes) {
        return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
               (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    }

    static void Write32(std::uint8_t* bytes, std::uint32_t value) {
        bytes[0] = static_cast<std::uint8_t>(value >> 24);
        bytes[1] = static_cast<std::uint8_t>(value >> 16);
        bytes[2] = static_cast<std::uint8_t>(value >> 8);
        bytes[3] = static_cast<std::uint8_t>(value);
    }
};
