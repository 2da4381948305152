// gx-demo-check FILE [X Y TOLERANCE RRGGBB...]: answers 0 when FILE is a PNG as our screenshot
// writer makes it (8-bit RGBA, filter "none") whose pixels are not all one colour and, when a
// pixel is named, whose pixel at X, Y (from the top left) is within TOLERANCE in each channel of
// one of the colours given; 1 otherwise, with the reason. A picture can be many colours and
// still be wrong: the pixel pins one the scene must show.

#include "Console/os/ByteOrder.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Fail(const char* reason) {
    std::fprintf(stderr, "gx-demo-check: %s\n", reason);
    return 1;
}

bool ParseNumber(const char* text, int base, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, base);
    return end != text && *end == '\0' && value >= 0;
}

// The pixel a command line names and the colours it may be, each as 0xRRGGBB.
struct PixelCheck {
    long x = 0;
    long y = 0;
    long tolerance = 0;
    std::vector<long> colours;
};

bool ParsePixelCheck(int argc, char** argv, PixelCheck& check) {
    if (!ParseNumber(argv[2], 10, check.x) || !ParseNumber(argv[3], 10, check.y) ||
        !ParseNumber(argv[4], 10, check.tolerance)) {
        return false;
    }
    for (int i = 5; i < argc; ++i) {
        long colour = 0;
        if (std::strlen(argv[i]) != 6 || !ParseNumber(argv[i], 16, colour)) {
            return false;
        }
        check.colours.push_back(colour);
    }
    return true;
}

bool Near(const uint8_t* pixel, long colour, long tolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        const long want = (colour >> (16 - 8 * channel)) & 0xFF;
        if (std::labs(long(pixel[channel]) - want) > tolerance) {
            return false;
        }
    }
    return true;
}

int CheckPixel(const PixelCheck& check, const uint8_t* pixel) {
    for (const long colour : check.colours) {
        if (Near(pixel, colour, check.tolerance)) {
            return 0;
        }
    }
    std::fprintf(stderr, "gx-demo-check: the pixel at %ld, %ld is %02X%02X%02X\n", check.x, check.y, pixel[0],
                 pixel[1], pixel[2]);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    PixelCheck pixelCheck;
    const bool checksPixel = argc > 2;
    if ((argc != 2 && argc < 6) || (checksPixel && !ParsePixelCheck(argc, argv, pixelCheck))) {
        return Fail("usage: gx-demo-check FILE [X Y TOLERANCE RRGGBB...]");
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
    bool oneColour = true;
    for (uint32_t y = 0; y < height; ++y) {
        if (raw[y * row] != 0) {
            return Fail("unexpected row filter");
        }
        for (uint32_t x = 0; x < width && oneColour; ++x) {
            oneColour = std::memcmp(&raw[y * row + 1 + x * 4], &raw[1], 4) == 0;
        }
    }
    if (oneColour) {
        return Fail("the image is a single colour");
    }
    if (!checksPixel) {
        return 0;
    }
    if (pixelCheck.x >= long(width) || pixelCheck.y >= long(height)) {
        return Fail("the pixel lies outside the image");
    }
    return CheckPixel(pixelCheck, &raw[size_t(pixelCheck.y) * row + 1 + size_t(pixelCheck.x) * 4]);
}
