#include "Library/Graphics/TGALoader.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageFileReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr u8 TYPE_COLOR_MAPPED = 1;
constexpr u8 TYPE_TRUE_COLOR = 2;
constexpr u8 TYPE_COLOR_MAPPED_RLE = 9;
constexpr u8 TYPE_TRUE_COLOR_RLE = 10;
constexpr u8 DESCRIPTOR_ALPHA_BITS = 0x0F;
constexpr u8 DESCRIPTOR_TOP_DOWN = 0x20;
constexpr u32 REDUCED_COLORS = 16;
// Larger pictures than any texture the device takes are refused before anything is
// allocated for them.
constexpr u64 MAX_TEXELS = 4096u * 4096u;
// The fewest file bytes a run-length packet takes, and the most texels it gives.
constexpr u64 PACKET_MIN_BYTES = 2;
constexpr u64 PACKET_MAX_TEXELS = 128;

// The bytes after the header, read with every read checked against the file's end.
class Cursor {
public:
    Cursor(const u8* data, u32 length) : data(data), length(length) {}

    bool Skip(u64 count) {
        if (count > Remaining()) {
            return false;
        }
        position += static_cast<u32>(count);
        return true;
    }
    const u8* Take(u64 count) {
        const u8* at = data + position;
        return Skip(count) ? at : nullptr;
    }
    u64 Remaining() const { return length - position; }

private:
    const u8* data;
    u32 length;
    u32 position = 0;
};

u16 ReadLittle16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }

TGALoader::TGAHeader ParseHeader(const u8* p) {
    TGALoader::TGAHeader header;
    header.idLength = p[0];
    header.colorMapType = p[1];
    header.imageType = p[2];
    header.firstEntryIndex = ReadLittle16(p + 3);
    header.colorMapLength = ReadLittle16(p + 5);
    header.colorMapEntrySize = p[7];
    header.xOriginImage = ReadLittle16(p + 8);
    header.yOriginImage = ReadLittle16(p + 10);
    header.imageWidth = ReadLittle16(p + 12);
    header.imageHeight = ReadLittle16(p + 14);
    header.pixelDepth = p[16];
    header.imageDescriptor = p[17];
    return header;
}

bool IsColorMapped(u8 type) { return type == TYPE_COLOR_MAPPED || type == TYPE_COLOR_MAPPED_RLE; }

bool IsRunLength(u8 type) { return type == TYPE_COLOR_MAPPED_RLE || type == TYPE_TRUE_COLOR_RLE; }

// Why the file cannot be read, or null when its kind is one we read.
const char* CheckKind(const TGALoader::TGAHeader& header) {
    if (header.imageWidth == 0 || header.imageHeight == 0) {
        return "an empty picture";
    }
    if (u64{header.imageWidth} * header.imageHeight > MAX_TEXELS) {
        return "a picture larger than any texture";
    }
    if (IsColorMapped(header.imageType)) {
        if (header.pixelDepth != 8) {
            return "colour indices other than 8 bits";
        }
        if (header.colorMapType != 1) {
            return "colour indices without a colour map";
        }
        if (header.colorMapLength > TGALoader::MAX_COLOR_MAP_ENTRIES) {
            return "a colour map over 256 entries";
        }
        const u8 bits = header.colorMapEntrySize;
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32) {
            return "colour-map entries other than 15, 16, 24 or 32 bits";
        }
        return nullptr;
    }
    if (header.imageType == TYPE_TRUE_COLOR || header.imageType == TYPE_TRUE_COLOR_RLE) {
        return header.pixelDepth == 24 || header.pixelDepth == 32
                   ? nullptr
                   : "a colour depth other than 24 or 32 bits";
    }
    return "an image type other than 1, 2, 9 or 10";
}

u8 Widen5(u32 value) { return static_cast<u8>((value << 3) | (value >> 2)); }

// A 15- or 16-bit entry (little-endian, bits A RRRRR GGGGG BBBBB) widened to A, R, G, B; the
// top bit is alpha only when the descriptor announces an alpha bit.
void WidenEntry(const u8* entry, bool alphaBit, u8* out) {
    const u32 value = ReadLittle16(entry);
    out[0] = alphaBit && (value & 0x8000) == 0 ? 0 : 0xFF;
    out[1] = Widen5((value >> 10) & 31);
    out[2] = Widen5((value >> 5) & 31);
    out[3] = Widen5(value & 31);
}

// The colour map as four-byte entries in the device's order (A, R, G, B), 256 of them;
// entries the file does not give stay transparent black.
bool ReadColorMap(Cursor& cursor, const TGALoader::TGAHeader& header, Image& image) {
    const u32 entryBytes = (header.colorMapEntrySize + 7u) / 8u;
    const u8* entries = cursor.Take(u64{header.colorMapLength} * entryBytes);
    if (entries == nullptr) {
        return false;
    }
    const bool alphaBit =
        header.colorMapEntrySize == 16 && (header.imageDescriptor & DESCRIPTOR_ALPHA_BITS) != 0;
    u8* out = image.GetPalette();
    for (u32 i = 0; i < header.colorMapLength; ++i, entries += entryBytes, out += 4) {
        if (entryBytes == 2) {
            WidenEntry(entries, alphaBit, out);
            continue;
        }
        out[0] = entryBytes == 4 ? entries[3] : 0xFF;
        out[1] = entries[2];
        out[2] = entries[1];
        out[3] = entries[0];
    }
    return true;
}

// The texels in file order (bottom-up rows as stored), `bytes` each, raw or run-length
// packed. Packets that run past the picture are cut.
bool ReadTexels(Cursor& cursor, bool runLength, u32 texelCount, u32 bytes,
                std::vector<u8>& texels) {
    const u64 total = u64{texelCount} * bytes;
    if (!runLength) {
        const u8* raw = cursor.Take(total);
        if (raw == nullptr) {
            return false;
        }
        texels.assign(raw, raw + total);
        return true;
    }
    if (u64{texelCount} > cursor.Remaining() / PACKET_MIN_BYTES * PACKET_MAX_TEXELS) {
        return false;
    }
    texels.resize(total);
    u32 done = 0;
    while (done < texelCount) {
        const u8* countByte = cursor.Take(1);
        if (countByte == nullptr) {
            return false;
        }
        const bool repeated = (*countByte & 0x80) != 0;
        const u32 count = (*countByte & 0x7Fu) + 1;
        const u32 kept = std::min(count, texelCount - done);
        const u8* values = cursor.Take(u64{repeated ? 1 : count} * bytes);
        if (values == nullptr) {
            return false;
        }
        for (u32 i = 0; i < kept; ++i) {
            std::memcpy(&texels[u64{done + i} * bytes], repeated ? values : values + i * bytes,
                        bytes);
        }
        done += kept;
    }
    return true;
}

// Bottom-up rows (bit 5 of the descriptor clear) are turned so that the top row comes first.
void PutTopRowFirst(std::vector<u8>& texels, u32 rowBytes, u32 rows, bool topDown) {
    if (topDown) {
        return;
    }
    std::vector<u8> row(rowBytes);
    for (u32 top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        u8* a = &texels[u64{top} * rowBytes];
        u8* b = &texels[u64{bottom} * rowBytes];
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

// B, G, R (, A) texels of the file into the device's A, R, G, B.
void StoreTrueColor(const std::vector<u8>& texels, u32 bytes, bool opaque, Image& image) {
    u8* out = image.GetPixels();
    const u64 count = texels.size() / bytes;
    for (u64 i = 0; i < count; ++i, out += 4) {
        const u8* in = &texels[i * bytes];
        out[0] = bytes == 4 && !opaque ? in[3] : 0xFF;
        out[1] = in[2];
        out[2] = in[1];
        out[3] = in[0];
    }
}

// A run-length colour-mapped picture of at most 16 distinct indices becomes a four-bit
// image: the colours renumbered in order of first appearance, two texels a byte (the left
// one in the high half), rows of (width + 1) / 2 bytes. False when it has more colours.
bool ReduceToFourBits(const std::vector<u8>& indices, u32 width, u32 height, const Image& mapped,
                      Image& reduced) {
    int numbers[256];
    std::fill(std::begin(numbers), std::end(numbers), -1);
    std::vector<u8> order;
    for (u8 index : indices) {
        if (numbers[index] < 0) {
            if (order.size() == REDUCED_COLORS) {
                return false;
            }
            numbers[index] = static_cast<int>(order.size());
            order.push_back(index);
        }
    }
    const u32 stride = (width + 1) / 2;
    u8* pixels = new u8[u64{stride} * height]();
    u8* palette = Image::NewPaletteBlock(REDUCED_COLORS * 4);
    for (size_t i = 0; i < order.size(); ++i) {
        std::memcpy(palette + i * 4, mapped.GetPalette() + order[i] * 4u, 4);
    }
    for (u32 y = 0; y < height; ++y) {
        for (u32 x = 0; x < width; ++x) {
            const u8 number = static_cast<u8>(numbers[indices[u64{y} * width + x]]);
            pixels[u64{y} * stride + x / 2] |= (x % 2 == 0) ? number << 4 : number;
        }
    }
    reduced.Set(static_cast<int>(width), static_cast<int>(height), static_cast<int>(stride),
                FORMAT_I4, pixels, false, PALETTEFORMAT_A8R8G8B8, palette);
    reduced.StampPaletteId();
    return true;
}

Image* DecodeColorMapped(Cursor& cursor, const TGALoader::TGAHeader& header) {
    Image* image = new Image();
    image->Create(header.imageWidth, header.imageHeight, FORMAT_I8, false, PALETTEFORMAT_A8R8G8B8);
    std::vector<u8> indices;
    if (!ReadColorMap(cursor, header, *image) ||
        !ReadTexels(cursor, IsRunLength(header.imageType),
                    u32{header.imageWidth} * header.imageHeight, 1, indices)) {
        delete image;
        return nullptr;
    }
    PutTopRowFirst(indices, header.imageWidth, header.imageHeight,
                   (header.imageDescriptor & DESCRIPTOR_TOP_DOWN) != 0);
    if (header.imageType == TYPE_COLOR_MAPPED_RLE) {
        Image* reduced = new Image();
        if (ReduceToFourBits(indices, header.imageWidth, header.imageHeight, *image, *reduced)) {
            delete image;
            return reduced;
        }
        delete reduced;
    }
    std::memcpy(image->GetPixels(), indices.data(), indices.size());
    image->StampPaletteId();
    return image;
}

Image* DecodeTrueColor(Cursor& cursor, const TGALoader::TGAHeader& header) {
    const u32 bytes = header.pixelDepth / 8u;
    std::vector<u8> texels;
    if (!ReadTexels(cursor, IsRunLength(header.imageType),
                    u32{header.imageWidth} * header.imageHeight, bytes, texels)) {
        return nullptr;
    }
    PutTopRowFirst(texels, u32{header.imageWidth} * bytes, header.imageHeight,
                   (header.imageDescriptor & DESCRIPTOR_TOP_DOWN) != 0);
    const bool hasAlpha = bytes == 4;
    const bool opaque = (header.imageDescriptor & DESCRIPTOR_ALPHA_BITS) == 0;
    Image* image = new Image();
    image->Create(header.imageWidth, header.imageHeight, FORMAT_A8R8G8B8, hasAlpha,
                  PALETTEFORMAT_NONE);
    StoreTrueColor(texels, bytes, opaque, *image);
    return image;
}

}  // namespace

Image* TGALoader::ReadImage(const char* fileName) {
    return ImageFileReader::ReadNamed(
        fileName, "TGA", [](File* file) { return TGALoader::Instance()->ReadImage(file); });
}

Image* TGALoader::ReadImage(File* file) {
    std::vector<u8> data;
    if (!ImageFileReader::ReadAll(file, "TGA", data)) {
        return nullptr;
    }
    return ReadImage(data.data(), static_cast<u32>(data.size()));
}

Image* TGALoader::ReadImage(const u8* data, u32 length) {
    if (data == nullptr || length < HEADER_SIZE) {
        Warning("TGA: no whole header\n");
        return nullptr;
    }
    const TGAHeader header = ParseHeader(data);
    if (const char* problem = CheckKind(header)) {
        Warning("TGA: %s (type %u, %u bits)\n", problem, header.imageType, header.pixelDepth);
        return nullptr;
    }
    Cursor cursor(data + HEADER_SIZE, length - HEADER_SIZE);
    // The image ID, and a colour map the true-colour types do not use, lie before the texels.
    bool skipped = cursor.Skip(header.idLength);
    if (skipped && !IsColorMapped(header.imageType) && header.colorMapType == 1) {
        skipped = cursor.Skip(u64{header.colorMapLength} * ((header.colorMapEntrySize + 7u) / 8));
    }
    Image* image = nullptr;
    if (skipped) {
        image = IsColorMapped(header.imageType) ? DecodeColorMapped(cursor, header)
                                                : DecodeTrueColor(cursor, header);
    }
    if (image == nullptr) {
        Warning("TGA: data past the end of the file (type %u, %u x %u)\n", header.imageType,
                header.imageWidth, header.imageHeight);
    }
    return image;
}
