// gx-demo-check FILE: answers 0 when FILE is a PNG as our screenshot writer makes it (8-bit
// RGBA, filter "none") whose pixels are not all one colour; 1 otherwise, with the reason.

#include "Console/os/ByteOrder.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int Fail(const char* reason) {
    std::fprintf(stderr, "gx-demo-check: %s\n", reason);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return Fail("usage: gx-demo-check FILE");
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        return Fail("no such file");
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(file);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        return Fail("not a PNG");
    }
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> packed;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = ReadBig32(&bytes[at]);
        if (length > bytes.size() - at - 12) {
            return Fail("chunk overruns the file");
        }
        const uint8_t* data = &bytes[at + 8];
        if (std::memcmp(&bytes[at + 4], "IHDR", 4) == 0 && length >= 13) {
            width = ReadBig32(data);
            height = ReadBig32(data + 4);
            if (data[8] != 8 || data[9] != 6) {
                return Fail("not 8-bit RGBA");
            }
        } else if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + size_t(length);
    }
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        return Fail("bad size");
    }
    const size_t row = size_t(width) * 4 + 1;
    std::vector<uint8_t> raw(row * height);
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size()) {
        return Fail("bad image data");
    }
    for (uint32_t y = 0; y < height; ++y) {
        if (raw[y * row] != 0) {
            return Fail("unexpected row filter");
        }
        for (uint32_t x = 0; x < width; ++x) {
            if (std::memcmp(&raw[y * row + 1 + x * 4], &raw[1], 4) != 0) {
                return 0;
            }
        }
    }
    return Fail("the image is a single colour");
}
