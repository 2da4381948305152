#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// zlib streams (RFC 1950, with header and checksum) as the game's inflater expects them.
class ZlibCodec {
public:
    static bool Compress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                         std::string& error);

    // Inflates one stream that must deliver exactly `expectedLength` bytes. The output
    // grows only as bytes arrive, so a damaged length does not reserve memory up front.
    static bool Inflate(std::span<const std::uint8_t> input, std::uint32_t expectedLength,
                        std::vector<std::uint8_t>& output, std::string& error);
};
