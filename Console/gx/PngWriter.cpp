/*
 * Encodes top-first RGBA pixels as a PNG in memory and can write the result to a file. Each row is
 * prefixed with a zero filter byte, and all rows are deflated at zlib's fastest level into one
 * IDAT chunk between IHDR and IEND.
 */
#include "Console/gx/PngWriter.h"

#include "Console/os/ByteOrder.h"

#include <algorithm>
#include <cstdio>
#include <zlib.h>

namespace {

// A chunk is its length, its type, its data and a CRC over type and data.
void PutChunk(std::vector<u8>& out, const char type[4], const u8* data, u32 size) {
    AppendBig32(out, size);
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    // The CRC covers the four type bytes and the data, read back from out, but not the length.
    const uLong crc = crc32(0, out.data() + typeAt, uInt(size + 4));
    AppendBig32(out, u32(crc));
}

}  // namespace

bool PngWriter::Encode(const u8* rgba, u32 width, u32 height, std::vector<u8>& png) {
    // Rows of width x 4 bytes plus the filter byte must fit zlib's 32-bit sizes.
    const u64 rowBytes = u64(width) * 4 + 1;
    // Example: width 1000 gives rows of 4001 bytes, and rows times height must stay at or under
    // 0x7FFFFFFF.
    if (rgba == nullptr || width == 0 || height == 0 || rowBytes * height > 0x7FFFFFFFu) {
        return false;
    }
    std::vector<u8> raw(size_t(rowBytes * height));
    for (u32 y = 0; y < height; ++y) {
        u8* row = raw.data() + y * rowBytes;
        row[0] = 0;
        const u8* src = rgba + size_t(y) * width * 4;
        std::copy(src, src + width * 4, row + 1);
    }
    // compressBound gives room for any input; compress2 then lowers packedSize to the bytes
    // written, which is what IDAT takes.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<u8> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK) {
        return false;
    }

    static const u8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.assign(signature, signature + 8);
    std::vector<u8> header;
    AppendBig32(header, width);
    AppendBig32(header, height);
    // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), u32(header.size()));
    PutChunk(png, "IDAT", packed.data(), u32(packedSize));
    PutChunk(png, "IEND", nullptr, 0);
    return true;
}

bool PngWriter::WriteFile(const char* path, const u8* rgba, u32 width, u32 height) {
    std::vector<u8> png;
    if (path == nullptr || !Encode(rgba, width, height, png)) {
        return false;
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The file is always closed, and a failed close counts as a failure just as a short write
    // does.
    return (std::fclose(file) == 0) && written;
}
