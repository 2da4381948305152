/*
 * Serialises TplWriter textures into one big-endian TPL byte vector and builds textures from RGBA
 * pictures through TexelEncoder. Write first validates every texture. It then lays out the file
 * header, the image table and all headers with zero data offsets. Finally it appends each
 * texture's texels and palette on 32-byte boundaries, patching those offsets in as it goes.
 */
#include "Tools/Texture/TplWriter.h"

#include "Tools/Texture/FileBytes.h"
#include "Tools/Texture/TexelEncoder.h"

#include <bit>

namespace {

constexpr std::uint32_t FILE_HEADER = 12;
// An image table entry holds two offsets: the image header's, and its palette header's (0 when the
// texture has no palette).
constexpr std::uint32_t TABLE_ENTRY = 8;
constexpr std::uint32_t IMAGE_HEADER = 36;
constexpr std::uint32_t PALETTE_HEADER = 12;
constexpr std::uint32_t TPL_ALIGNMENT = 32;

bool Check(const TplWriter::Texture& texture, std::string& error) {
    if (texture.width == 0 || texture.height == 0) {
        error = "TPL texture with a side of 0";
        return false;
    }
    // Entries are 16-bit, so the count is half the byte size; an odd trailing byte is not counted.
    const std::size_t entries = texture.palette.size() / 2;
    if (texture.hasPalette && (entries == 0 || entries > 65535)) {
        error = "TPL palette of " + std::to_string(entries) + " entries";
        return false;
    }
    return true;
}

}  // namespace

bool TplWriter::Write(const std::vector<Texture>& textures, std::vector<std::uint8_t>& file,
                      std::string& error) {
    if (textures.empty()) {
        error = "TPL without textures";
        return false;
    }
    // Every texture is checked before any byte is written, so a failure leaves file as it was.
    for (const Texture& texture : textures) {
        if (!Check(texture, error)) {
            return false;
        }
    }
    const auto count = static_cast<std::uint32_t>(textures.size());
    FileBytes out;
    out.Put32(MAGIC);
    out.Put32(count);
    out.Put32(FILE_HEADER);
    // The table, then every header; the offsets of the data are patched in once it is laid.
    std::uint32_t headerAt = FILE_HEADER + count * TABLE_ENTRY;
    std::vector<std::uint32_t> imageHeaders;
    std::vector<std::uint32_t> paletteHeaders;
    // Headers sit back to back in texture order, each palette header straight after its image
    // header. Example: two textures, the first with a palette, put the table at 12, image header 0
    // at 28, its palette header at 64 and image header 1 at 76.
    for (const Texture& texture : textures) {
        imageHeaders.push_back(headerAt);
        headerAt += IMAGE_HEADER;
        paletteHeaders.push_back(texture.hasPalette ? headerAt : 0);
        headerAt += texture.hasPalette ? PALETTE_HEADER : 0;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        out.Put32(imageHeaders[i]);
        out.Put32(paletteHeaders[i]);
    }
    for (const Texture& texture : textures) {
        out.Put16(texture.height);
        out.Put16(texture.width);
        out.Put32(static_cast<std::uint32_t>(texture.format));
        out.Put32(0);  // texel data offset, patched below
        out.Put32(texture.wrapS);
        out.Put32(texture.wrapT);
        out.Put32(texture.minFilter);
        out.Put32(texture.magFilter);
        // The float is stored as its raw IEEE bits.
        out.Put32(std::bit_cast<std::uint32_t>(texture.lodBias));
        out.Put8(0);  // edge LOD
        out.Put8(0);  // minimum LOD
        out.Put8(0);  // maximum LOD
        out.Put8(0);  // unpacked
        if (texture.hasPalette) {
            out.Put16(static_cast<std::uint32_t>(texture.palette.size() / 2));
            out.Put8(0);  // unpacked
            out.Put8(0);  // padding
            out.Put32(static_cast<std::uint32_t>(texture.paletteFormat));
            out.Put32(0);  // palette data offset, patched below
        }
    }
    // Each texture's texels come first, then its palette. In both header kinds the data offset
    // sits 8 bytes in, after the size and format fields.
    for (std::uint32_t i = 0; i < count; ++i) {
        const Texture& texture = textures[i];
        out.PadTo(TPL_ALIGNMENT);
        out.Patch32(imageHeaders[i] + 8, static_cast<std::uint32_t>(out.Size()));
        out.Put(texture.texels);
        if (texture.hasPalette) {
            out.PadTo(TPL_ALIGNMENT);
            out.Patch32(paletteHeaders[i] + 8, static_cast<std::uint32_t>(out.Size()));
            out.Put(texture.palette);
        }
    }
    // Ends the file on a 32-byte boundary as well; file is only replaced once everything is laid.
    out.PadTo(TPL_ALIGNMENT);
    file = std::move(out.Bytes());
    return true;
}

bool TplWriter::Encode(std::span<const std::uint8_t> rgba, std::uint32_t width,
                       std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                       Texture& texture, std::string& error) {
    EncodedTexture encoded;
    if (!TexelEncoder::Encode(rgba, width, height, format, paletteFormat, encoded, error)) {
        return false;
    }
    // The texture is built in a local and moved in at the end, so texture is untouched when
    // encoding fails.
    Texture made;
    made.width = static_cast<std::uint16_t>(width);
    made.height = static_cast<std::uint16_t>(height);
    made.format = format;
    made.texels = std::move(encoded.texels);
    // Whether a palette is written follows from whether the encoder produced one, not from the
    // format.
    made.hasPalette = !encoded.palette.empty();
    made.paletteFormat = paletteFormat;
    made.palette = std::move(encoded.palette);
    texture = std::move(made);
    return true;
}
