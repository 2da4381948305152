/*
 * Builds simple meshes from fixed vertex and index lists. Every shape packs its colour once, fills
 * a local vertex array whose struct matches one of two static layouts, and builds a 16-bit index
 * list. It then hands both to Build, which creates the device's vertex unit and index stream,
 * fills them and wraps them in a Mesh with one batch. Build is the only place that allocates
 * device storage, and it releases what it got if either allocation fails.
 */
#include "Library/Graphics/3d/MeshGenerator.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"

namespace {

u32 Channel(float value) {
    // The value is scaled to 0..255 and truncated toward zero, and only the low byte is kept: 1.0
    // gives 255 and 0.5 gives 127.
    return static_cast<u32>(static_cast<int>(value * 255.0f)) & 0xFFu;
}

}  // namespace

u32 MeshGenerator::PackColor(const Color& color) {
    // For example, red 1, green 0.5, blue 0 and alpha 1 pack to 0xFF7F00FF.
    return Channel(color.red) << 24 | Channel(color.green) << 16 | Channel(color.blue) << 8 | Channel(color.alpha);
}

const VertexDescriptor& MeshGenerator::ColoredLayout() {
    // The layout is built once on first use. Its order (position, then a u32 colour) must match
    // ColoredVertex field by field, because the vertices are copied as raw memory.
    static const VertexDescriptor layout = [] {
        VertexDescriptor d;
        d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        return d;
    }();
    return layout;
}

const VertexDescriptor& MeshGenerator::ColoredTexturedLayout() {
    // Extends the coloured layout with two texture floats, in the same order as
    // ColoredTexturedVertex.
    static const VertexDescriptor layout = [] {
        VertexDescriptor d;
        d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
        return d;
    }();
    return layout;
}

MeshGenerator::ColoredVertex MeshGenerator::Colored(const Vector3& p, u32 color) {
    return {{p.x, p.y, p.z}, color};
}

void MeshGenerator::BoxCorners(const Vector3& h, const Vector3& c, Vector3* corners) {
    // Corners 0 to 3 form the +y face and corners 4 to 7 the -y face with the same x and z signs,
    // so corner i lies directly above corner i + 4. The index lists of both boxes depend on this
    // order.
    static const float signs[8][3] = {{-1, 1, -1}, {-1, 1, 1},  {1, 1, 1},  {1, 1, -1},
                                      {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}};
    for (int i = 0; i < 8; ++i) {
        corners[i] = Vector3(c.x + signs[i][0] * h.x, c.y + signs[i][1] * h.y, c.z + signs[i][2] * h.z);
    }
}

Mesh* MeshGenerator::Build(const VertexDescriptor& unitLayout, const VertexDescriptor& dataLayout,
                           const void* vertices, int vertexCount, const std::vector<u16>& indices, PrimitiveType type,
                           int primitiveCount) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    VertexUnit* vu = graphics->CreateVertexUnit(unitLayout, vertexCount);
    AttributeStream* is = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, static_cast<int>(indices.size()));
    // The vertex unit is deleted, but the index stream is released through its reference count.
    if (vu == nullptr || is == nullptr) {
        Error("MeshGenerator: no storage for %d vertices and %d indices\n", vertexCount,
              static_cast<int>(indices.size()));
        delete vu;
        if (is != nullptr) {
            is->RemoveReference();
        }
        return nullptr;
    }
    // The data layout describes the source array, and the unit layout describes storage; they
    // differ when the unit splits attributes into several buffers.
    vu->Fill(vertices, dataLayout, 0, vertexCount, LOCKFLAG_SAFE);
    is->Fill(indices.data(), GraphicsManager::CreateIndexStreamDescription(ATTRIBUTETYPE_U16), 0,
             static_cast<int>(indices.size()), LOCKFLAG_SAFE);
    // The mesh takes the unit and the stream; the one batch covers vertices 0 to vertexCount with
    // the caller's primitive count.
    Mesh* mesh = new Mesh(vu, is);
    mesh->AddBatch(0, 0, vertexCount, 0, primitiveCount, nullptr, true, nullptr, type, true);
    return mesh;
}

Mesh* MeshGenerator::BuildColored(const std::vector<ColoredVertex>& vertices, const std::vector<u16>& indices,
                                  PrimitiveType type, int primitiveCount) {
    return Build(ColoredLayout(), ColoredLayout(), vertices.data(), static_cast<int>(vertices.size()), indices, type,
                 primitiveCount);
}

Mesh* MeshGenerator::CreateBox(Vector3 halfExtents, const Color& color, bool, const Vector3& center) {
    // Each corner has one shared vertex, so it gets one texture coordinate: the +y corners have v
    // = 0 and the -y corners have v = 1.
    static const float uvs[8][2] = {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 1}};
    Vector3 corners[8];
    BoxCorners(halfExtents, center, corners);
    const u32 packed = PackColor(color);
    std::vector<ColoredTexturedVertex> vertices;
    for (int i = 0; i < 8; ++i) {
        vertices.push_back({{corners[i].x, corners[i].y, corners[i].z}, packed, {uvs[i][0], uvs[i][1]}});
    }
    // Six faces with two triangles each, 36 indices in all; for example, 0, 1, 2 and 0, 2, 3 make
    // the +y face.
    const std::vector<u16> indices = {0, 1, 2, 0, 2, 3, 5, 4, 7, 5, 7, 6, 4, 0, 3, 4, 3, 7,
                                      6, 2, 1, 6, 1, 5, 5, 1, 0, 5, 0, 4, 7, 3, 2, 7, 2, 6};
    return Build(ColoredTexturedLayout(), ColoredTexturedLayout(), vertices.data(), 8, indices,
                 PRIMITIVETYPE_TRIANGLELIST, 12);
}

Mesh* MeshGenerator::CreateBoxOutlines(Vector3 halfExtents, const Color& color) {
    Vector3 corners[8];
    // Unlike CreateBox, the outline always sits at the origin.
    BoxCorners(halfExtents, Vector3(0.0f, 0.0f, 0.0f), corners);
    const u32 packed = PackColor(color);
    std::vector<ColoredVertex> vertices;
    for (const Vector3& corner : corners) {
        vertices.push_back(Colored(corner, packed));
    }
    // The indices give the +y loop, the -y loop, then the four vertical edges i to i + 4: 12 lines
    // in all.
    const std::vector<u16> indices = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    return BuildColored(vertices, indices, PRIMITIVETYPE_LINELIST, 12);
}

Mesh* MeshGenerator::CreateLine(const Vector3& a, const Vector3& b, const Color& color) {
    const u32 packed = PackColor(color);
    // Two vertices and one line primitive.
    return BuildColored({Colored(a, packed), Colored(b, packed)}, {0, 1}, PRIMITIVETYPE_LINELIST, 1);
}

Mesh* MeshGenerator::CreateTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    const u32 packed = PackColor(color);
    return BuildColored({Colored(a, packed), Colored(b, packed), Colored(c, packed)}, {0, 1, 2},
                        PRIMITIVETYPE_TRIANGLELIST, 1);
}
