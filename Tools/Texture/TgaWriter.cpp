/*
 * Builds a TGA file in memory. CheckOptions rejects unsupported types, depths, sizes and IDs.
 * Write turns each texel into either a colour-map index, adding a new map entry when needed, or a
 * direct colour value. It then emits the 18-byte header, the ID, the colour map and the texel
 * rows. PutTexels reorders the rows for bottom-up storage and, for types 9 and 10, run-length
 * packs each row through PackRow. The output vector is replaced only once everything has been
 * written.
 */
#include "Tools/Texture/TgaWriter.h"

#include "Tools/Texture/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr std::uint32_t TGA_MAX_SIDE = 65535;
constexpr std::uint32_t MAX_COLORS = 256;
// A packet header holds its count minus one in 7 bits, so a packet carries at most 128 values.
constexpr std::uint32_t MAX_PACKET = 128;

bool IsColorMapped(std::uint8_t type) { return type == 1 || type == 9; }

bool CheckOptions(std::size_t size, std::uint32_t width, std::uint32_t height,
                  const TgaWriter::Options& options, std::string& error) {
    if (options.imageType != 1 && options.imageType != 2 && options.imageType != 9 &&
        options.imageType != 10) {
        error = "TGA image type " + std::to_string(options.imageType) + " is not written";
        return false;
    }
    const bool mapped = IsColorMapped(options.imageType);
    // 16-bit values are written only as colour-map entries; true-colour texels are 24 or 32 bits.
    if (options.depth != 24 && options.depth != 32 && !(mapped && options.depth == 16)) {
        error = "TGA depth " + std::to_string(options.depth) + " is not written";
        return false;
    }
    if (width == 0 || height == 0 || width > TGA_MAX_SIDE || height > TGA_MAX_SIDE ||
        size != std::size_t{width} * height * 4) {
        error = "TGA image size does not match its sides";
        return false;
    }
    // The ID length is written in a single header byte.
    if (options.imageId.size() > 255) {
        error = "TGA image ID longer than 255 bytes";
        return false;
    }
    return true;
}

// One value of `bytes` bytes per texel, in the file's row order.
std::vector<std::uint8_t> FileOrderRows(const std::vector<std::uint8_t>& values,
                                        std::uint32_t rowBytes, std::uint32_t height,
                                        bool topDown) {
    if (topDown) {
        return values;
    }
    std::vector<std::uint8_t> rows(values.size());
    for (std::uint32_t y = 0; y < height; ++y) {
        // Input row y lands at file row height - 1 - y: with a height of 3, row 0 goes last and
        // row 2 first.
        std::memcpy(&rows[std::size_t{height - 1 - y} * rowBytes],
                    &values[std::size_t{y} * rowBytes], rowBytes);
    }
    return rows;
}

// Run-length packets within each row: runs of two or more equal values repeat, the rest go
// raw, at most 128 values a packet.
void PackRow(const std::uint8_t* row, std::uint32_t count, std::uint32_t bytes, FileBytes& out) {
    auto same = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(row + a * bytes, row + b * bytes, bytes) == 0;
    };
    std::uint32_t i = 0;
    while (i < count) {
        std::uint32_t run = 1;
        while (i + run < count && run < MAX_PACKET && same(i, i + run)) {
            ++run;
        }
        if (run >= 2) {
            // The high bit marks a run packet; the low seven bits give the count minus one, and
            // one value follows.
            out.Put8(0x80 | (run - 1));
            out.Put(row + i * bytes, bytes);
            i += run;
            continue;
        }
        std::uint32_t raw = 1;
        // A raw packet grows until the next two values are equal, leaving those two to start a
        // run. For example, A A A B C D D becomes a run of three A, a raw packet of B C, then a
        // run of two D.
        while (i + raw < count && raw < MAX_PACKET &&
               !(i + raw + 1 < count && same(i + raw, i + raw + 1))) {
            ++raw;
        }
        out.Put8(raw - 1);
        out.Put(row + i * bytes, std::size_t{raw} * bytes);
        i += raw;
    }
}

void PutTexels(const std::vector<std::uint8_t>& values, std::uint32_t width, std::uint32_t height,
               std::uint32_t bytes, const TgaWriter::Options& options, FileBytes& out) {
    const std::vector<std::uint8_t> rows =
        FileOrderRows(values, width * bytes, height, options.topDown);
    // Types 1 and 2 store the rows unpacked.
    if (options.imageType != 9 && options.imageType != 10) {
        out.Put(rows);
        return;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        PackRow(&rows[std::size_t{y} * width * bytes], width, bytes, out);
    }
}

// A texel as the file stores it: B, G, R and, for 32 bits, A; for 16 bits the little-endian
// A1R5G5B5 word.
void PutColor(const std::uint8_t* rgba, std::uint32_t bytes, std::vector<std::uint8_t>& out) {
    if (bytes == 2) {
        // Each channel keeps its top five bits, and an alpha of 128 or more sets the attribute
        // bit; the word is stored low byte first.
        const std::uint32_t word = (rgba[3] >= 128 ? 0x8000u : 0u) | ((rgba[0] >> 3u) << 10) |
                                   ((rgba[1] >> 3u) << 5) | (rgba[2] >> 3u);
        out.push_back(static_cast<std::uint8_t>(word));
        out.push_back(static_cast<std::uint8_t>(word >> 8));
        return;
    }
    out.push_back(rgba[2]);
    out.push_back(rgba[1]);
    out.push_back(rgba[0]);
    if (bytes == 4) {
        out.push_back(rgba[3]);
    }
}

}  // namespace

bool TgaWriter::Write(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
                      const Options& options, std::vector<std::uint8_t>& file, std::string& error) {
    if (!CheckOptions(rgba.size(), width, height, options, error)) {
        return false;
    }
    const std::uint32_t colorBytes = options.depth / 8u;
    const std::size_t texels = std::size_t{width} * height;
    std::vector<std::uint8_t> values;
    std::vector<std::uint8_t> colorMap;
    const bool mapped = IsColorMapped(options.imageType);
    if (mapped) {
        std::map<std::uint32_t, std::uint8_t> indices;
        for (std::size_t i = 0; i < texels; ++i) {
            std::uint32_t key = 0;
            // The four RGBA bytes form one key, so equal texels give equal keys whatever the host
            // byte order.
            std::memcpy(&key, &rgba[i * 4], 4);
            auto found = indices.find(key);
            if (found == indices.end()) {
                // The limit is checked before insertion, so indices stay within the 0 to 255 range
                // of uint8_t.
                if (indices.size() == MAX_COLORS) {
                    error = "TGA colour map over 256 colours";
                    return false;
                }
                found = indices.emplace(key, static_cast<std::uint8_t>(indices.size())).first;
                // Map entries are appended in the same first-seen order that indices are assigned,
                // so index n names entry n.
                PutColor(&rgba[i * 4], colorBytes, colorMap);
            }
            values.push_back(found->second);
        }
    } else {
        for (std::size_t i = 0; i < texels; ++i) {
            PutColor(&rgba[i * 4], colorBytes, values);
        }
    }
    FileBytes out;
    out.Put8(static_cast<std::uint32_t>(options.imageId.size()));
    out.Put8(mapped ? 1 : 0);
    out.Put8(options.imageType);
    // The colour-map origin is 0; its length in entries is the number of bytes written divided by
    // the entry size.
    out.Put16Little(0);
    out.Put16Little(mapped ? static_cast<std::uint32_t>(colorMap.size() / colorBytes) : 0);
    out.Put8(mapped ? options.depth : 0);
    // The X and Y origins are 0; width and height fit the 16-bit fields because CheckOptions caps
    // them at 65535.
    out.Put16Little(0);
    out.Put16Little(0);
    out.Put16Little(width);
    out.Put16Little(height);
    out.Put8(mapped ? 8 : options.depth);
    // The descriptor's low four bits hold the alpha count, so 32-bit values clamp to 15; 16-bit
    // entries have one attribute bit and 24-bit values none.
    std::uint32_t alphaBits = colorBytes == 4 ? std::min<std::uint32_t>(options.alphaBits, 15) : 0;
    if (colorBytes == 2 && options.alphaBits != 0) {
        alphaBits = 1;
    }
    out.Put8((options.topDown ? 0x20 : 0) | alphaBits);
    out.Put(reinterpret_cast<const std::uint8_t*>(options.imageId.data()), options.imageId.size());
    out.Put(colorMap);
    PutTexels(values, width, height, mapped ? 1 : colorBytes, options, out);
    file = std::move(out.Bytes());
    return true;
}
