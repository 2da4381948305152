/*
 * Writes TIMG files and prepares the images they hold. Linear and Packed turn an RGBA8 image into
 * an Image with texels, stride and flags, and for indexed formats a 256-entry palette with its
 * PaletteId words. Write lays out the magic word with the version in its low byte, a group count
 * for version 3, and then each group. PutGroup writes every image header first, then each palette
 * with its identification words, then a count byte and zeros up to 32-byte alignment, then each
 * image's texels padded to 32. The output is replaced only after every group succeeds.
 */
#include "Tools/Texture/TimgWriter.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Texture/FileBytes.h"
#include "Tools/Texture/PaletteBuilder.h"
#include "Tools/Texture/TexelEncoder.h"
#include "Tools/Texture/TexelPacking.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t MAGIC = 0xAEFE0000u;
constexpr std::uint32_t ALIGNMENT = 32;
constexpr std::size_t MAX_COUNT = 255;
constexpr std::uint32_t PALETTE_TABLE_ENTRIES = 256;

// Version 1 numbered formats from I4 = 0 and had no R5G5B5; its palette formats were
// A8R8G8B8 0, R5G6B5 1, R5G5B5 2, none 3, IA8 4.
bool ToVersion1(std::uint8_t format, std::uint8_t paletteFormat, std::uint8_t& oldFormat,
                std::uint8_t& oldPalette) {
    // Formats below FORMAT_I4, and FORMAT_R5G5B5 itself, have no version-1 number.
    if (format < TimgWriter::FORMAT_I4 || format == TimgWriter::FORMAT_R5G5B5) {
        return false;
    }
    // Version-1 numbering closes the gap: formats after FORMAT_R5G5B5 move down by 3 and those
    // before it by 2.
    oldFormat =
        static_cast<std::uint8_t>(format > TimgWriter::FORMAT_R5G5B5 ? format - 3 : format - 2);
    switch (paletteFormat) {
        case TimgWriter::PALETTE_A8R8G8B8:
            oldPalette = 0;
            return true;
        case TimgWriter::PALETTE_R5G6B5:
            oldPalette = 1;
            return true;
        case TimgWriter::PALETTE_R5G5B5:
            oldPalette = 2;
            return true;
        case TimgWriter::PALETTE_NONE:
            oldPalette = 3;
            return true;
        case TimgWriter::PALETTE_IA8:
            oldPalette = 4;
            return true;
        default:
            return false;
    }
}

bool PutHeader(const TimgWriter::Image& image, std::uint8_t version, FileBytes& out,
               std::string& error) {
    std::uint8_t format = image.format;
    std::uint8_t paletteFormat = image.paletteFormat;
    // Versions 2 and 3 write the numbers as given; version 1 converts them and refuses any it
    // cannot name.
    if (version == 1 && !ToVersion1(image.format, image.paletteFormat, format, paletteFormat)) {
        error = "TIMG version 1 cannot name format " + std::to_string(image.format);
        return false;
    }
    // Each header is 23 bytes: width, height and stride as 32-bit words, three format and flag
    // bytes, then the palette and texel sizes in bytes, which the later sections match.
    out.Put32(image.width);
    out.Put32(image.height);
    out.Put32(image.stride);
    out.Put8(format);
    out.Put8(paletteFormat);
    out.Put8(image.flags);
    out.Put32(static_cast<std::uint32_t>(image.palette.size()));
    out.Put32(static_cast<std::uint32_t>(image.texels.size()));
    return true;
}

bool PutGroup(const TimgWriter::Group& group, std::uint8_t version, FileBytes& out,
              std::string& error) {
    // The image count is a single byte, so a group holds 1 to 255 images.
    if (group.empty() || group.size() > MAX_COUNT) {
        error = "TIMG group of " + std::to_string(group.size()) + " images";
        return false;
    }
    out.Put8(static_cast<std::uint32_t>(group.size()));
    for (const TimgWriter::Image& image : group) {
        if (!PutHeader(image, version, out, error)) {
            return false;
        }
    }
    for (const TimgWriter::Image& image : group) {
        // Only images with a palette contribute a table and its four PaletteId words, in the same
        // order as their headers.
        if (!image.palette.empty()) {
            out.Put(image.palette);
            for (std::uint32_t word : image.paletteId) {
                out.Put32(word);
            }
        }
    }
    // The count byte records how many zeros follow it to reach alignment. At size 45 the byte ends
    // at 46, and (32 - 46 % 32) % 32 = 18 zeros bring the size to 64. The outer % 32 makes an
    // already aligned position give 0.
    const std::size_t afterCount = out.Size() + 1;
    out.Put8(static_cast<std::uint32_t>((ALIGNMENT - afterCount % ALIGNMENT) % ALIGNMENT));
    out.PadTo(ALIGNMENT);
    // Each image's texels start on a 32-byte boundary and are padded to the next one.
    for (const TimgWriter::Image& image : group) {
        out.Put(image.texels);
        out.PadTo(ALIGNMENT);
    }
    return true;
}

bool CheckRgba(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
               std::string& error) {
    // Rejecting a zero height also keeps the later stride division by height from dividing by
    // zero.
    if (width == 0 || height == 0 || rgba.size() != std::size_t{width} * height * 4) {
        error = "TIMG image size does not match its sides";
        return false;
    }
    return true;
}

// Only RGB565 and IA8 have a TIMG palette format here, so RGB5A3 is refused.
bool PaletteFormatOf(TlutFormat tlut, std::uint8_t& format, std::string& error) {
    if (tlut == TlutFormat::RGB565) {
        format = TimgWriter::PALETTE_R5G6B5;
        return true;
    }
    if (tlut == TlutFormat::IA8) {
        format = TimgWriter::PALETTE_IA8;
        return true;
    }
    error = "TIMG palettes are RGB565 or IA8";
    return false;
}

void SetPalette(std::vector<std::uint8_t> table, std::uint32_t entries, std::uint32_t entryBytes,
                TimgWriter::Image& image) {
    // The table is padded with zero entries to the full count, and the identification words are
    // computed over those padded bytes, exactly as they will be written.
    table.resize(std::size_t{entries} * entryBytes, 0);
    image.paletteId = TimgWriter::PaletteId(table);
    image.palette = std::move(table);
}

bool LinearIndexed(std::span<const std::uint8_t> rgba, TlutFormat paletteFormat,
                   TimgWriter::Image& image, std::string& error) {
    if (!PaletteFormatOf(paletteFormat, image.paletteFormat, error)) {
        return false;
    }
    PaletteBuilder builder(paletteFormat, 256);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (!builder.Add(&rgba[i], error)) {
            return false;
        }
        // Add has just placed this texel's entry, so IndexOf finds it.
        image.texels.push_back(static_cast<std::uint8_t>(builder.IndexOf(&rgba[i])));
    }
    // A palette with fewer colours still occupies 256 two-byte entries, 512 bytes in all.
    SetPalette(builder.Bytes(), PALETTE_TABLE_ENTRIES, 2, image);
    return true;
}

// Rows of A8R8G8B8 (bytes A, R, G, B) or of big-endian 16-bit texels.
bool LinearDirect(std::span<const std::uint8_t> rgba, TimgWriter::Format format,
                  std::vector<std::uint8_t>& texels, std::string& error) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::uint8_t* texel = &rgba[i];
        std::uint8_t bytes[2];
        if (format == TimgWriter::FORMAT_A8R8G8B8) {
            texels.insert(texels.end(), {texel[3], texel[0], texel[1], texel[2]});
        } else if (format == TimgWriter::FORMAT_R5G6B5 || format == TimgWriter::FORMAT_RGB5A3) {
            WriteBig16(bytes, format == TimgWriter::FORMAT_R5G6B5
                                             ? TexelPacking::RGB565(texel)
                                             : TexelPacking::RGB5A3(texel));
            texels.insert(texels.end(), bytes, bytes + 2);
        } else {
            error = "TIMG linear format " + std::to_string(format) + " is not written";
            return false;
        }
    }
    return true;
}

}  // namespace

std::array<std::uint32_t, 4> TimgWriter::PaletteId(const std::vector<std::uint8_t>& palette) {
    // The last word is the table length in bytes, which is 512 for the tables SetPalette builds.
    std::array<std::uint32_t, 4> words{0, 0, 0, static_cast<std::uint32_t>(palette.size())};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Word 0 sums the bytes at even offsets and word 1 those at odd offsets, while word 2 is a
        // base-31 polynomial hash with uint32 wraparound: bytes 1, 2 give 0 x 31 + 1 = 1, then 1 x
        // 31 + 2 = 33.
        words[i % 2] += palette[i];
        words[2] = words[2] * 31u + palette[i];
    }
    return words;
}

bool TimgWriter::Write(const std::vector<Group>& groups, std::uint8_t version,
                       std::vector<std::uint8_t>& file, std::string& error) {
    if (version < 1 || version > 3) {
        error = "TIMG version " + std::to_string(version) + " is not written";
        return false;
    }
    // Only version 3 writes a group count byte, so versions 1 and 2 carry exactly one group.
    if (groups.empty() || groups.size() > MAX_COUNT || (version < 3 && groups.size() != 1)) {
        error = "TIMG of " + std::to_string(groups.size()) + " groups in version " +
                std::to_string(version);
        return false;
    }
    FileBytes out;
    out.Put32(MAGIC | version);
    if (version == 3) {
        out.Put8(static_cast<std::uint32_t>(groups.size()));
    }
    for (const Group& group : groups) {
        if (!PutGroup(group, version, out, error)) {
            return false;
        }
    }
    file = std::move(out.Bytes());
    return true;
}

bool TimgWriter::Linear(std::span<const std::uint8_t> rgba, std::uint32_t width,
                        std::uint32_t height, Format format, TlutFormat paletteFormat, Image& image,
                        std::string& error) {
    if (!CheckRgba(rgba, width, height, error)) {
        return false;
    }
    Image made;
    made.width = width;
    made.height = height;
    made.format = format;
    made.flags = FLAG_USE_ALPHA;
    // FORMAT_I8 is the only linear indexed format; every other Format is handled as direct.
    if (format == FORMAT_I8) {
        if (!LinearIndexed(rgba, paletteFormat, made, error)) {
            return false;
        }
    } else if (!LinearDirect(rgba, format, made.texels, error)) {
        return false;
    }
    // Stride is bytes per row: a 10-wide A8R8G8B8 image gives 40, and an I8 one gives 10.
    made.stride = static_cast<std::uint32_t>(made.texels.size() / height);
    image = std::move(made);
    return true;
}

bool TimgWriter::Packed(std::span<const std::uint8_t> rgba, std::uint32_t width,
                        std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                        Image& image, std::string& error) {
    static constexpr struct {
        TexelFormat texel;
        Format format;
    } FORMATS[] = {
        {TexelFormat::I4, FORMAT_L4},         {TexelFormat::I8, FORMAT_L8},
        {TexelFormat::IA8, FORMAT_LA8},       {TexelFormat::RGB565, FORMAT_R5G6B5},
        {TexelFormat::RGB5A3, FORMAT_RGB5A3}, {TexelFormat::RGBA8, FORMAT_A8R8G8B8},
        {TexelFormat::CMPR, FORMAT_DXT1},     {TexelFormat::C4, FORMAT_I4},
        {TexelFormat::C8, FORMAT_I8},
    };
    // IA4 and C14X2 have no entry in the table, so they end in the error below.
    const auto* match = std::find_if(std::begin(FORMATS), std::end(FORMATS),
                                     [&](const auto& entry) { return entry.texel == format; });
    if (match == std::end(FORMATS)) {
        error = "TIMG has no image format for texel format " +
                std::to_string(static_cast<std::uint32_t>(format));
        return false;
    }
    Image made;
    const bool indexed = format == TexelFormat::C4 || format == TexelFormat::C8;
    // The palette format is checked before the encoder runs, so an unsupported one fails without
    // any encoding.
    if (indexed && !PaletteFormatOf(paletteFormat, made.paletteFormat, error)) {
        return false;
    }
    EncodedTexture encoded;
    // CheckRgba gives the TIMG message; TexelEncoder::Encode then applies its own checks, such as
    // the 65535 side limit.
    if (!CheckRgba(rgba, width, height, error) ||
        !TexelEncoder::Encode(rgba, width, height, format, paletteFormat, encoded, error)) {
        return false;
    }
    made.width = width;
    made.height = height;
    made.format = match->format;
    made.flags = FLAG_USE_ALPHA | FLAG_PACKED;
    made.texels = std::move(encoded.texels);
    // Stride here is the whole tiled texel data divided by the image height, rounded down.
    made.stride = static_cast<std::uint32_t>(made.texels.size() / height);
    if (indexed) {
        // The game's palette manager loads whole tables of 256 entries and finds their
        // identification words after them, four-bit images included.
        SetPalette(std::move(encoded.palette), PALETTE_TABLE_ENTRIES, 2, made);
    }
    image = std::move(made);
    return true;
}
