#pragma once
#include "Console/os/ByteOrder.h"
#include "Library/Graphics/ModelStreaming/GimgLayout.h"
#include "Library/Graphics/ModelStreaming/GimgParser.h"
#include "Tools/Gimg/GimgWriter.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Small model files made by the writer, and where their fields lie, for the importer's tests.
namespace GimgSamples {

using Bytes = std::vector<u8>;

// A quad of two triangles in the x-z plane at height y, with all four attributes.
inline GimgWriter::Mesh Quad(const char* name, bool interleaved, float y, u32 material) {
    GimgWriter::Mesh mesh;
    mesh.name = name;
    mesh.interleaved = interleaved;
    mesh.positions = {Vector3(0, y, 0), Vector3(1, y, 0), Vector3(0, y, 1), Vector3(1, y, 1)};
    mesh.normals.assign(4, Vector3(0, 1, 0));
    mesh.colors = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};
    mesh.texCoords = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    mesh.batches = {{material, {{0, 2, 1}, {1, 2, 3}}}};
    return mesh;
}

inline std::vector<GimgWriter::Material> Materials() {
    return {{"Snow", {"snow.tga"}}, {"Rock", {"rock.tga", "detail.tga"}}};
}

// Model "Ground" with an interleaved quad at height 0 and a separate one at height 5 drawn
// with the second material; model "Props" with one more quad.
inline std::vector<GimgWriter::Model> Models() {
    return {{"Ground", {Quad("Near", true, 0.0f, 0), Quad("Far", false, 5.0f, 1)}},
            {"Props", {Quad("Post", true, 2.0f, 0)}}};
}

inline Bytes Write(int version) {
    Bytes bytes;
    GimgWriter::Write(version, Materials(), Models(), bytes);
    return bytes;
}

inline GimgLayout Parse(Bytes& bytes) {
    GimgLayout layout;
    GimgParser(bytes.data(), u32(bytes.size())).Parse(layout);
    return layout;
}

// Byte offsets of fields in a file the parser read, found from the layout's pointers.
struct Fields {
    Bytes& bytes;
    GimgLayout layout;

    explicit Fields(Bytes& b) : bytes(b), layout(Parse(b)) {}

    u32 At(const void* p) const { return u32(static_cast<const u8*>(p) - bytes.data()); }
    const GimgLayout::Mesh& Mesh(int model, int mesh) const { return layout.models[model].meshes[mesh]; }
    // The mesh's vertexCount; the bounds lie just before it, the attribute count after it.
    u32 VertexCount(int model, int mesh) const {
        const char* name = Mesh(model, mesh).name;
        return At(name) + u32(std::strlen(name)) + 1 + 24;
    }
    u32 FirstAttribute(int model, int mesh) const { return VertexCount(model, mesh) + 8; }
    // The first batch's record (materialIndex) of an interleaved mesh: after its vertex
    // buffer and the batch count.
    u32 FirstBatch(int model, int mesh) const {
        const GimgLayout::Buffer& buffer = Mesh(model, mesh).buffers.back();
        return At(buffer.data) + buffer.size + 4;
    }
    u32 DisplayList(int model, int mesh) const { return At(Mesh(model, mesh).batches[0].data); }
    // treeSize, after the last batch's display list.
    u32 TreeSize(int model, int mesh) const {
        const GimgLayout::Batch& batch = Mesh(model, mesh).batches.back();
        return At(batch.data) + batch.size;
    }
    u32 ModelCount() const { return At(layout.models[0].name) - 4; }
    // The descriptor of attribute i of a separate mesh (i > 0): just after buffer i - 1.
    u32 SeparateAttribute(int model, int mesh, int i) const {
        const GimgLayout::Buffer& previous = Mesh(model, mesh).buffers[size_t(i - 1)];
        return At(previous.data) + previous.size;
    }

    void Put32(u32 at, u32 value) { WriteBig32(bytes.data() + at, value); }
    void Put16(u32 at, u32 value) { WriteBig16(bytes.data() + at, value); }
};

// One way of damaging a good version 2 file.
struct Damage {
    const char* what;
    std::function<void(Fields&)> apply;
};

inline std::vector<Damage> Damages() {
    return {
        {"cut in half", [](Fields& f) { f.bytes.resize(f.bytes.size() / 2); }},
        {"last byte missing", [](Fields& f) { f.bytes.pop_back(); }},
        {"empty", [](Fields& f) { f.bytes.clear(); }},
        {"version 0", [](Fields& f) { f.Put32(0, 0xAFEF0000u); }},
        {"version 4", [](Fields& f) { f.Put32(0, 0xAFEF0004u); }},
        {"other magic", [](Fields& f) { f.Put32(0, 0x12345678u); }},
        {"material count beyond the file", [](Fields& f) { f.Put32(4, 0xFFFFFFFFu); }},
        {"material name without end", [](Fields& f) { f.bytes.resize(10); }},
        {"texture count beyond the file", [](Fields& f) { f.Put32(8 + 5, 0x7FFFFFFFu); }},
        {"model count beyond the file", [](Fields& f) { f.Put32(f.ModelCount(), 1000); }},
        {"more vertices than 16-bit indices", [](Fields& f) { f.Put32(f.VertexCount(0, 0), 0x10001); }},
        {"vertex count beyond the buffer", [](Fields& f) { f.Put32(f.VertexCount(0, 0), 0xFFFF); }},
        {"17 attributes", [](Fields& f) { f.Put32(f.VertexCount(0, 0) + 4, 17); }},
        {"attribute usage unknown", [](Fields& f) { f.bytes[f.FirstAttribute(0, 0)] = 8; }},
        {"attribute type unknown", [](Fields& f) { f.bytes[f.FirstAttribute(0, 0) + 1] = 7; }},
        {"attribute of no components", [](Fields& f) { f.bytes[f.FirstAttribute(0, 0) + 2] = 0; }},
        {"two positions", [](Fields& f) { f.bytes[f.FirstAttribute(0, 0) + 6] = 2; }},
        {"position of two components", [](Fields& f) { f.bytes[f.FirstAttribute(0, 0) + 2] = 2; }},
        {"separate buffer shorter than the vertices",
         [](Fields& f) { f.Put32(f.FirstAttribute(0, 1) + 6, 3); }},
        // The buffers hold as many elements as they say, the lists name only those: nothing
        // but the element count tells that the fifth vertex is not there.
        {"vertex count above every separate buffer's elements", [](Fields& f) { f.Put32(f.VertexCount(0, 1), 5); }},
        {"separate buffer beyond the file", [](Fields& f) { f.Put32(f.FirstAttribute(0, 1) + 6, 0x40000000); }},
        {"material index beyond the list", [](Fields& f) { f.Put32(f.FirstBatch(0, 0), 2); }},
        // The quad's list holds six indices: two triangles.
        {"primitive count above the list's triangles", [](Fields& f) { f.Put32(f.FirstBatch(0, 0) + 4, 3); }},
        {"primitive count of all bits", [](Fields& f) { f.Put32(f.FirstBatch(0, 0) + 4, 0xFFFFFFFFu); }},
        {"display list size beyond the file", [](Fields& f) { f.Put32(f.FirstBatch(0, 0) + 14, 0xFFFFFF00u); }},
        {"pad count beyond the file", [](Fields& f) { f.bytes[f.FirstBatch(0, 0) + 18] = 0xFF; f.bytes.resize(f.FirstBatch(0, 0) + 40); }},
        {"display list names a missing vertex", [](Fields& f) { f.Put16(f.DisplayList(0, 0) + 3, 4); }},
        {"display list names a far vertex", [](Fields& f) { f.Put16(f.DisplayList(0, 0) + 5, 0xFFFF); }},
        {"display list command unknown", [](Fields& f) { f.bytes[f.DisplayList(0, 0)] = 0x47; }},
        {"display list of another vertex format", [](Fields& f) { f.bytes[f.DisplayList(0, 0)] = 0x91; }},
        {"display list primitive beyond the list", [](Fields& f) { f.Put16(f.DisplayList(0, 0) + 1, 60); }},
        {"tree size beyond the file", [](Fields& f) { f.Put32(f.TreeSize(0, 0), 0x7FFFFFFF); }},
    };
}

}  // namespace GimgSamples
