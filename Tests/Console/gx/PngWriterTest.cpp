/*
 * Encodes RGBA pixels with PngWriter, then reads the result back through a small decoder that uses
 * zlib's crc32 and uncompress to check every chunk and recover the raw rows. The tests compare
 * those rows with the input and check that empty images, null pixels and an unwritable path are
 * refused.
 */
#include "Console/gx/PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

// Reads a big-endian 32-bit value, the byte order of PNG lengths, sizes and CRCs.
u32 ReadU32(const u8* p) {
    return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3];
}

// Walks the chunks, checks each CRC, and inflates the IDAT data into raw rows.
bool Decode(const std::vector<u8>& png, u32& width, u32& height, std::vector<u8>& rows) {
    static const u8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        return false;
    }
    std::vector<u8> packed;
    bool ended = false;
    size_t at = 8;
    // Each chunk is 12 bytes around its data (length, type, then CRC after the data), so a
    // trailing fragment shorter than that stops the walk.
    while (at + 12 <= png.size() && !ended) {
        const u32 length = ReadU32(&png[at]);
        if (length > png.size() - at - 12) {
            return false;
        }
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const u8* data = &png[at + 8];
        // The CRC covers the type and the data but not the length field.
        if (u32(crc32(0, &png[at + 4], length + 4)) != ReadU32(data + length)) {
            return false;
        }
        if (type == "IHDR") {
            width = ReadU32(data);
            height = ReadU32(data + 4);
            // Only 8-bit RGBA (colour type 6) is accepted.
            if (data[8] != 8 || data[9] != 6) {
                return false;
            }
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // Each row is one filter byte plus 4 bytes per pixel: 5 x 3 gives 21 x 3 = 63 bytes.
    rows.resize(size_t(width * 4 + 1) * height);
    uLongf size = uLongf(rows.size());
    // Success needs IEND, no bytes after it, and an inflated size exactly that of the rows.
    return ended && at == png.size() && uncompress(rows.data(), &size, packed.data(), uLong(packed.size())) == Z_OK &&
           size == rows.size();
}

TEST(PngWriterTest, RoundTripsThroughZlib) {
    const u32 width = 5;
    const u32 height = 3;
    std::vector<u8> pixels(width * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = u8(i * 37 + 11);
    }
    std::vector<u8> png;
    ASSERT_TRUE(PngWriter::Encode(pixels.data(), width, height, png));

    u32 decodedWidth = 0;
    u32 decodedHeight = 0;
    std::vector<u8> rows;
    ASSERT_TRUE(Decode(png, decodedWidth, decodedHeight, rows));
    ASSERT_EQ(decodedWidth, width);
    ASSERT_EQ(decodedHeight, height);
    for (u32 y = 0; y < height; ++y) {
        const u8* row = &rows[y * (width * 4 + 1)];
        // Filter 0 leaves the row bytes unchanged, so they must equal the pixels.
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        EXPECT_TRUE(std::equal(row + 1, row + 1 + width * 4, &pixels[y * width * 4])) << "row " << y;
    }
}

TEST(PngWriterTest, RefusesEmptyImages) {
    const u8 pixel[4] = {};
    std::vector<u8> png;
    EXPECT_FALSE(PngWriter::Encode(pixel, 0, 1, png));
    EXPECT_FALSE(PngWriter::Encode(pixel, 1, 0, png));
    EXPECT_FALSE(PngWriter::Encode(nullptr, 1, 1, png));
    EXPECT_FALSE(PngWriter::WriteFile("/nonexistent-folder/x.png", pixel, 1, 1));
}

}  // namespace
