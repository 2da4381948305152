#pragma once
#include "Console/gx/GXEnum.h"
#include "Console/os/OSTypes.h"

// The console's texture palette files (TPL): a table of textures, each with an optional
// palette, all big-endian, every offset counted from the start of the file.
//
//   file header (12 bytes): magic 0x0020AF30, image count (u32), image table offset (u32)
//   image table: per image, the offsets of its image header and palette header (0: none)
//   image header (36 bytes): height, width (u16), format (u32, GXTexFmt), texel data offset
//     (u32), wrap S, wrap T, minification, magnification filter (u32 each), LOD bias (f32),
//     edge LOD, minimum LOD, maximum LOD, unpacked (u8 each)
//   palette header (12 bytes): entry count (u16), unpacked (u8), padding (u8), palette format
//     (u32, GXTlutFmt), palette data offset (u32)
//
// The console binds a file by turning its offsets into pointers in place; on this host the
// block stays as it is and TPLBind keeps what TPLGet needs to find a texture in it. The
// files are outside input: TPLGet checks every header and block against the file's length.

constexpr u32 TPL_MAGIC = 0x0020AF30;
constexpr u32 TPL_FILE_HEADER_SIZE = 12;
constexpr u32 TPL_IMAGE_HEADER_SIZE = 36;
constexpr u32 TPL_CLUT_HEADER_SIZE = 12;
constexpr u32 TPL_TABLE_ENTRY_SIZE = 8;

// A texture's header, its offsets turned into addresses in the block.
struct TPLHeader {
    u16 height = 0;
    u16 width = 0;
    GXTexFmt format = GX_TF_I4;
    const u8* data = nullptr;
    u32 dataSize = 0;  // the bytes level 0 takes (more may follow for further levels)
    u32 wrapS = 0;
    u32 wrapT = 0;
    u32 minFilter = 0;
    u32 magFilter = 0;
    f32 LODBias = 0.0f;
    u8 edgeLODEnable = 0;
    u8 minLOD = 0;
    u8 maxLOD = 0;
    u8 unpacked = 0;
};

// A texture's palette: numEntries big-endian 16-bit entries at data.
struct TPLClutHeader {
    u16 numEntries = 0;
    u8 unpacked = 0;
    GXTlutFmt format = GX_TL_IA8;
    const u8* data = nullptr;
};

struct TPLDescriptor {
    TPLHeader textureHeader;
    TPLClutHeader CLUTHeader;
    bool hasCLUT = false;
};

// A bound file: the block and the number of textures in it.
struct TPLPalette {
    const u8* block = nullptr;
    u32 length = 0;
    u32 numDescriptors = 0;
    u32 descriptorOffset = 0;  // of the image table
};

// Binds the file of `length` bytes at block. False (palette cleared) for a wrong magic, or
// an image table that does not lie within the file.
bool TPLBind(TPLPalette* palette, const void* block, u32 length);

// The descriptor of texture `id`. False (descriptor untouched) for an id past the count, a
// header or a block outside the file, an unknown texel or palette format, a side of 0, or a
// colour-index texture without a palette.
bool TPLGet(const TPLPalette* palette, u32 id, TPLDescriptor* descriptor);
