/*
 * Serialises a collision mesh into one big-endian byte vector. AddVertex and AddTriangle append
 * flat coordinates and indices, StoreTree captures a tree blob from what was added so far, so it
 * must follow the triangles, and Build writes the counted sections in a fixed order. Every field
 * is public, so tests can set any of them, the magic included, before Build.
 */
#include "Tools/Colbin/ColbinWriter.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Colbin/CollisionTreeWriter.h"

#include <cstring>

namespace {

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    WriteBig32(&bytes[at], value);
}

// The float's bit pattern is written as a big-endian 32-bit integer.
void PutF32(std::vector<std::uint8_t>& bytes, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes, bits);
}

// Writes a length-prefixed block; an empty block is a zero length with no bytes after it.
void PutBlock(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& block) {
    PutU32(bytes, static_cast<std::uint32_t>(block.size()));
    bytes.insert(bytes.end(), block.begin(), block.end());
}

}  // namespace

void ColbinWriter::AddVertex(float x, float y, float z) {
    vertices.insert(vertices.end(), {x, y, z});
}

void ColbinWriter::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void ColbinWriter::StoreTree() {
    bvhBlob = CollisionTreeWriter::Write(vertices, indices);
}

std::vector<std::uint8_t> ColbinWriter::Build() const {
    std::vector<std::uint8_t> bytes;
    // A level's file is megabytes: grown by doubling it would need twice that at its peak.
    std::size_t size = 4 * 6 + vertices.size() / 3 * 12 + indices.size() * 4 + bvhBlob.size() + attributes.size();
    for (const Model& model : models) {
        size += model.name.size() + 1 + 8;
    }
    bytes.reserve(size);
    PutU32(bytes, static_cast<std::uint32_t>(models.size()));
    for (const Model& model : models) {
        bytes.insert(bytes.end(), model.name.begin(), model.name.end());
        bytes.push_back(0);
        PutU32(bytes, model.startTriIdx);
        PutU32(bytes, model.endTriIdx);
    }
    PutU32(bytes, static_cast<std::uint32_t>(vertices.size() / 3));
    // Only whole vertices are written, to match the count above: 7 floats give a count of 2 and
    // write 6 floats.
    for (std::size_t i = 0; i < vertices.size() / 3 * 3; ++i) {
        PutF32(bytes, vertices[i]);
    }
    // This count is the number of indices, three per triangle, not the number of triangles.
    PutU32(bytes, static_cast<std::uint32_t>(indices.size()));
    for (const std::uint32_t index : indices) {
        PutU32(bytes, index);
    }
    PutBlock(bytes, bvhBlob);
    PutU32(bytes, magic);
    PutBlock(bytes, attributes);
    return bytes;
}
