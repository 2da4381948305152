#pragma once
#include "Console/os/OSTypes.h"

// The byte layout of a streamed level model file, shared by the importer and the writer.
// Everything is big-endian and read in order; there is no table of contents.
//
//   header:   magic u32, materialCount u32, materials, modelCount u32, models
//   material: name (NUL-ended), textureCount u32, texture names (NUL-ended)
//   model:    name, meshCount u32, meshes
//   mesh:     flags u8, name, bounds min and max (6 f32), vertexCount u32, attributeCount u32,
//             vertex data, batchCount u32, batches, and from version 2 on treeSize u32 and
//             the mesh's triangle-tree blob (no pad block before it)
//   vertex data, interleaved (flags bit 0): the attribute descriptors, a pad block, then
//             vertexCount vertices; separate: per attribute its descriptor, elementCount u32,
//             a pad block and elementCount elements
//   batch:    materialIndex u32, primitiveCount u32, index descriptor, indexDataSize u32,
//             a pad block and the batch's display list of indexDataSize bytes
//
// A pad block is a u8 count and that many bytes, chosen so that the buffer after it starts on
// a 32-byte boundary of the file: the loaded image then serves as the graphics hardware's
// vertex arrays and display lists in place.
//
// A batch's display list holds primitive commands (the command byte, a u16 vertex count,
// then per vertex one u16 index per vertex attribute, in the hardware's attribute order)
// and zero bytes of padding.
namespace GimgFormat {

constexpr u32 MAGIC_BASE = 0xAFEF0000u;
constexpr u32 MAGIC_V1 = MAGIC_BASE + 1;
// Version 2 adds a triangle tree to every mesh.
constexpr u32 MAGIC_V2 = MAGIC_BASE + 2;
// A later data format this program cannot read.
constexpr u32 MAGIC_V3 = MAGIC_BASE + 3;

constexpr u8 MESH_FLAG_INTERLEAVED = 0x01;

// usage, type, components, usageIndex, frac, stride: one byte each.
constexpr u32 ATTRIBUTE_DESC_SIZE = 6;
constexpr u32 BUFFER_ALIGNMENT = 32;

// Bytes of a display list's primitive command before its indices.
constexpr u32 PRIMITIVE_HEADER_SIZE = 3;
// Zeroed on import in front of every display list: the word where the device stamps the
// token of a buffer's last draw.
constexpr u32 TOKEN_WORD_SIZE = 4;

}  // namespace GimgFormat
