/*
 * Reads TPL texture files in place. TPLBind checks the file header and makes sure the whole image
 * table fits, then records where it is. TPLGet reads one table entry and validates the image
 * header, its level-0 texels and any palette header and entries against the file length. It builds
 * the result in a local descriptor, so a failure leaves the caller's untouched.
 */
#include "Console/tpl/TPL.h"

#include "Console/gx/TexelTile.h"
#include "Console/os/ByteOrder.h"

namespace {

// Whether `size` bytes at `offset` lie within a file of `length` bytes.
bool Within(u32 offset, u64 size, u32 length) {
    // offset is checked first so the subtraction cannot wrap, and size is u64 so callers can pass
    // u32 products without overflow.
    return offset <= length && size <= length - offset;
}

bool IsColourIndex(GXTexFmt format) {
    return format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2;
}

bool ReadTextureHeader(const TPLPalette& palette, u32 offset, TPLHeader& header) {
    // An image offset of 0 means no texture and is rejected.
    if (offset == 0 || !Within(offset, TPL_IMAGE_HEADER_SIZE, palette.length)) {
        return false;
    }
    const u8* p = palette.block + offset;
    const u32 format = ReadBig32(p + 4);
    TexelTile tile;
    // The format must be one TexelTile::Find recognises; the tile it fills gives the size of the
    // level.
    if (!TexelTile::Find(format, tile)) {
        return false;
    }
    header.height = ReadBig16(p);
    header.width = ReadBig16(p + 2);
    header.format = static_cast<GXTexFmt>(format);
    if (header.width == 0 || header.height == 0) {
        return false;
    }
    const u32 dataOffset = ReadBig32(p + 8);
    const u64 levelBytes = tile.LevelBytes(header.width, header.height);
    // Only level 0's bytes are checked.
    if (!Within(dataOffset, levelBytes, palette.length)) {
        return false;
    }
    header.data = palette.block + dataOffset;
    header.dataSize = static_cast<u32>(levelBytes);
    header.wrapS = ReadBig32(p + 12);
    header.wrapT = ReadBig32(p + 16);
    header.minFilter = ReadBig32(p + 20);
    header.magFilter = ReadBig32(p + 24);
    header.LODBias = ReadBigF32(p + 28);
    header.edgeLODEnable = p[32];
    header.minLOD = p[33];
    header.maxLOD = p[34];
    header.unpacked = p[35];
    return true;
}

bool ReadClutHeader(const TPLPalette& palette, u32 offset, TPLClutHeader& clut) {
    if (!Within(offset, TPL_CLUT_HEADER_SIZE, palette.length)) {
        return false;
    }
    const u8* p = palette.block + offset;
    const u32 format = ReadBig32(p + 4);
    // Any palette format value above GX_TL_RGB5A3 is rejected.
    if (format > GX_TL_RGB5A3) {
        return false;
    }
    clut.numEntries = ReadBig16(p);
    clut.unpacked = p[2];
    clut.format = static_cast<GXTlutFmt>(format);
    const u32 dataOffset = ReadBig32(p + 8);
    // The entries are 2 bytes each, and the count is widened to u64 before the multiply.
    if (clut.numEntries == 0 || !Within(dataOffset, u64{clut.numEntries} * 2, palette.length)) {
        return false;
    }
    clut.data = palette.block + dataOffset;
    return true;
}

}  // namespace

bool TPLBind(TPLPalette* palette, const void* block, u32 length) {
    *palette = TPLPalette{};
    const u8* bytes = static_cast<const u8*>(block);
    // The palette is already cleared, so a failure leaves it with a null block, which TPLGet then
    // refuses.
    if (bytes == nullptr || length < TPL_FILE_HEADER_SIZE || ReadBig32(bytes) != TPL_MAGIC) {
        return false;
    }
    const u32 count = ReadBig32(bytes + 4);
    const u32 tableOffset = ReadBig32(bytes + 8);
    // With u64, a count of 0x20000000 gives 4 GiB of table rather than wrapping to 0, so the check
    // fails as it should.
    if (!Within(tableOffset, u64{count} * TPL_TABLE_ENTRY_SIZE, length)) {
        return false;
    }
    palette->block = bytes;
    palette->length = length;
    palette->numDescriptors = count;
    palette->descriptorOffset = tableOffset;
    return true;
}

bool TPLGet(const TPLPalette* palette, u32 id, TPLDescriptor* descriptor) {
    if (palette->block == nullptr || id >= palette->numDescriptors) {
        return false;
    }
    // The entry lies within the file because TPLBind checked the whole table and id is below the
    // count.
    const u8* entry = palette->block + palette->descriptorOffset + id * TPL_TABLE_ENTRY_SIZE;
    TPLDescriptor found;
    if (!ReadTextureHeader(*palette, ReadBig32(entry), found.textureHeader)) {
        return false;
    }
    const u32 clutOffset = ReadBig32(entry + 4);
    if (clutOffset != 0) {
        if (!ReadClutHeader(*palette, clutOffset, found.CLUTHeader)) {
            return false;
        }
        found.hasCLUT = true;
    } else if (IsColourIndex(found.textureHeader.format)) {
        return false;
    }
    *descriptor = found;
    return true;
}
