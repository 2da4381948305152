/*
 * Serialises materials and models into one big-endian byte buffer. Write emits the magic, the
 * material table, then each model's meshes through WriteMesh, which checks the mesh with IsValid
 * and writes its flag, name, bounds and vertex count, then its vertex data, batches and, for
 * version 2, a triangle tree. AttributesOf picks the attribute list, and both WriteVertexData and
 * WriteBatch follow its order, so descriptors, element layout and the number of indices per vertex
 * stay in step. Any refusal leaves the output empty.
 */
#include "Tools/Gimg/GimgWriter.h"

#include "Console/gx/GXDrawEnum.h"
#include "Console/os/ByteOrder.h"
#include "Library/Graphics/3d/AttributeType.h"
#include "Library/Graphics/3d/AttributeUsage.h"
#include "Library/Graphics/ModelStreaming/GimgFormat.h"
#include "Library/Math/AABB.h"
#include "Tools/TriangleTree/TriangleTreeWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// 65536 vertices, numbered 0..65535, so every vertex fits a u16 index.
constexpr u32 MAX_VERTICES = 0x10000;
// Vertices of one primitive command: its count is 16 bits, and a triangle list's a multiple of 3.
constexpr u32 MAX_COMMAND_VERTICES = 0xFFFF;

// One vertex attribute's descriptor; size is the bytes per element, e.g. 3 floats = 12.
struct Attribute {
    AttributeUsage usage;
    AttributeType type;
    u8 components;
    u8 size;
};

// Position always comes first; the other attributes are added only when their list is non-empty,
// always in the order normal, colour, texture. A mesh with normals and texture coordinates gives
// three attributes, 32 bytes per vertex.
std::vector<Attribute> AttributesOf(const GimgWriter::Mesh& mesh) {
    std::vector<Attribute> attributes{{ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 12}};
    if (!mesh.normals.empty()) {
        attributes.push_back({ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 12});
    }
    if (!mesh.colors.empty()) {
        attributes.push_back({ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 4});
    }
    if (!mesh.texCoords.empty()) {
        attributes.push_back({ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 8});
    }
    return attributes;
}

// The float's bit pattern is copied into a word with memcpy and written big-endian.
void AppendFloat(std::vector<u8>& out, float value) {
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendBig32(out, bits);
}

void AppendVector(std::vector<u8>& out, const Vector3& v) {
    AppendFloat(out, v.x);
    AppendFloat(out, v.y);
    AppendFloat(out, v.z);
}

// The text bytes followed by one zero byte; an empty name is a lone zero.
void AppendString(std::vector<u8>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Usage, type, component count, two zero bytes, then the element size.
void AppendDescriptor(std::vector<u8>& out, const Attribute& a) {
    const u8 bytes[GimgFormat::ATTRIBUTE_DESC_SIZE] = {u8(a.usage), u8(a.type), a.components, 0, 0, a.size};
    out.insert(out.end(), bytes, bytes + sizeof bytes);
}

// The pad block that puts the next byte on a 32-byte boundary of the file.
void AppendPadding(std::vector<u8>& out) {
    // A count byte followed by that many zeros, with count chosen so that size + 1 + count is a
    // multiple of the alignment. Size 40: (32 - 41 % 32) % 32 = 23, and 40 + 1 + 23 = 64. Size 31
    // gives 0, so only the count byte.
    const u32 count = (GimgFormat::BUFFER_ALIGNMENT - (out.size() + 1) % GimgFormat::BUFFER_ALIGNMENT) %
                      GimgFormat::BUFFER_ALIGNMENT;
    out.push_back(u8(count));
    out.insert(out.end(), count, 0);
}

// Every usage that is not position, normal or colour reads the texture coordinates. AttributesOf
// yields only these four usages, and IsValid makes each non-empty list as long as positions, so
// index i is in range.
void AppendElement(std::vector<u8>& out, const GimgWriter::Mesh& mesh, AttributeUsage usage, size_t i) {
    switch (usage) {
        case ATTRIBUTEUSAGE_POSITION: AppendVector(out, mesh.positions[i]); break;
        case ATTRIBUTEUSAGE_NORMAL: AppendVector(out, mesh.normals[i]); break;
        case ATTRIBUTEUSAGE_COLOR: AppendBig32(out, mesh.colors[i]); break;
        default:
            AppendFloat(out, mesh.texCoords[i].x);
            AppendFloat(out, mesh.texCoords[i].y);
            break;
    }
}

}  // namespace

// The buffer is cleared first, so a refused version or a failing mesh leaves it empty. The magic
// is MAGIC_BASE plus the version. Materials precede models because batches name them by index.
bool GimgWriter::Write(int version, const std::vector<Material>& materials, const std::vector<Model>& models,
                       std::vector<u8>& out) {
    out.clear();
    if (version != 1 && version != 2) {
        return false;
    }
    AppendBig32(out, GimgFormat::MAGIC_BASE + u32(version));
    AppendBig32(out, u32(materials.size()));
    for (const Material& material : materials) {
        AppendString(out, material.name);
        AppendBig32(out, u32(material.textures.size()));
        for (const std::string& texture : material.textures) {
            AppendString(out, texture);
        }
    }
    AppendBig32(out, u32(models.size()));
    for (const Model& model : models) {
        AppendString(out, model.name);
        AppendBig32(out, u32(model.meshes.size()));
        for (const Mesh& mesh : model.meshes) {
            if (!WriteMesh(version, mesh, u32(materials.size()), out)) {
                out.clear();
                return false;
            }
        }
    }
    return true;
}

// Runs before a mesh writes any bytes, so AppendElement never indexes past a list. A mesh with no
// batches passes; with no positions, any triangle fails.
bool GimgWriter::IsValid(const Mesh& mesh, u32 materialCount) {
    const size_t n = mesh.positions.size();
    if (n > MAX_VERTICES || (!mesh.normals.empty() && mesh.normals.size() != n) ||
        (!mesh.colors.empty() && mesh.colors.size() != n) || (!mesh.texCoords.empty() && mesh.texCoords.size() != n)) {
        return false;
    }
    for (const Batch& batch : mesh.batches) {
        if (batch.materialIndex >= materialCount) {
            return false;
        }
        for (const Triangle& t : batch.triangles) {
            if (t[0] >= n || t[1] >= n || t[2] >= n) {
                return false;
            }
        }
    }
    return true;
}

bool GimgWriter::WriteMesh(int version, const Mesh& mesh, u32 materialCount, std::vector<u8>& out) {
    if (!IsValid(mesh, materialCount)) {
        return false;
    }
    out.push_back(mesh.interleaved ? GimgFormat::MESH_FLAG_INTERLEAVED : 0);
    AppendString(out, mesh.name);
    AABB bounds;
    for (const Vector3& p : mesh.positions) {
        bounds.AddVertex(p);
    }
    AppendVector(out, bounds.minVertex);
    AppendVector(out, bounds.maxVertex);
    AppendBig32(out, u32(mesh.positions.size()));
    WriteVertexData(mesh, out);
    AppendBig32(out, u32(mesh.batches.size()));
    // Each vertex of a display list carries one index per attribute, so the batch needs the count.
    const u32 attributeCount = u32(AttributesOf(mesh).size());
    for (const Batch& batch : mesh.batches) {
        WriteBatch(batch, attributeCount, out);
    }
    // Version 1 ends the mesh here. Version 2 appends the tree, and a refused tree fails the whole
    // write.
    return version < 2 || WriteTree(mesh, out);
}

void GimgWriter::WriteVertexData(const Mesh& mesh, std::vector<u8>& out) {
    const std::vector<Attribute> attributes = AttributesOf(mesh);
    AppendBig32(out, u32(attributes.size()));
    // Interleaved: the count, all descriptors, one pad, then all attributes vertex by vertex.
    // Otherwise each attribute has its own descriptor, element count, pad and run of elements.
    if (mesh.interleaved) {
        for (const Attribute& a : attributes) {
            AppendDescriptor(out, a);
        }
        AppendPadding(out);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            for (const Attribute& a : attributes) {
                AppendElement(out, mesh, a.usage, i);
            }
        }
        return;
    }
    for (const Attribute& a : attributes) {
        AppendDescriptor(out, a);
        AppendBig32(out, u32(mesh.positions.size()));
        AppendPadding(out);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            AppendElement(out, mesh, a.usage, i);
        }
    }
}

void GimgWriter::WriteBatch(const Batch& batch, u32 attributeCount, std::vector<u8>& out) {
    std::vector<u8> list;
    std::vector<u16> indices;
    for (const Triangle& t : batch.triangles) {
        indices.insert(indices.end(), t.begin(), t.end());
    }
    // 0xFFFF = 3 × 21845, so every command holds whole triangles. 30000 triangles = 90000 indices,
    // split into commands of 65535 and 24465.
    for (size_t start = 0; start < indices.size(); start += MAX_COMMAND_VERTICES) {
        const size_t count = std::min<size_t>(MAX_COMMAND_VERTICES, indices.size() - start);
        // The command byte combines the primitive and the vertex format.
        list.push_back(u8(u32(GX_TRIANGLES) | u32(GX_VTXFMT0)));
        AppendBig16(list, u32(count));
        for (size_t i = start; i < start + count; ++i) {
            // Every attribute is indexed by the vertex's own number.
            for (u32 a = 0; a < attributeCount; ++a) {
                AppendBig16(list, indices[i]);
            }
        }
    }
    // Rounded up to a multiple of the alignment; resize fills with zeros, e.g. 100 bytes become
    // 128.
    list.resize((list.size() + GimgFormat::BUFFER_ALIGNMENT - 1) / GimgFormat::BUFFER_ALIGNMENT *
                GimgFormat::BUFFER_ALIGNMENT);
    // Batch header: material index, triangle count, the u16 index descriptor, list size, pad, then
    // the list.
    AppendBig32(out, batch.materialIndex);
    AppendBig32(out, u32(batch.triangles.size()));
    AppendDescriptor(out, {ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 2});
    AppendBig32(out, u32(list.size()));
    AppendPadding(out);
    out.insert(out.end(), list.begin(), list.end());
}

bool GimgWriter::WriteTree(const Mesh& mesh, std::vector<u8>& out) {
    std::vector<TriangleTreeWriter::Triangle> triangles;
    for (const Batch& batch : mesh.batches) {
        for (const Triangle& t : batch.triangles) {
            triangles.push_back({t[0], t[1], t[2]});
        }
    }
    // A mesh without triangles carries an empty tree: there is nothing to search.
    std::vector<std::uint8_t> blob;
    // With no triangles the tree writer is skipped, so the blob stays empty and its size is
    // written as 0.
    if (!triangles.empty() && !TriangleTreeWriter().Write(mesh.positions, triangles, blob)) {
        return false;
    }
    AppendBig32(out, u32(blob.size()));
    out.insert(out.end(), blob.begin(), blob.end());
    return true;
}

u32 GimgWriter::Colour(float red, float green, float blue, float alpha) {
    // Clamped to 0..1, scaled and rounded: 0.5 gives 127.5 + 0.5 = 128. Red lands in the highest
    // byte and alpha in the lowest.
    const auto channel = [](float value) { return static_cast<u32>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(red) << 24 | channel(green) << 16 | channel(blue) << 8 | channel(alpha);
}
