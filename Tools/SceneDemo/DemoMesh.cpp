/*
 * Builds box and ground meshes out of quads, four vertices each, with interleaved position,
 * normal, colour and texture coordinates. The vertices are uploaded to a vertex unit and a 16-bit
 * index stream and drawn as a single triangle-list batch. Box and Ground make the vertices, and
 * Build creates the device buffers and the batch. Render sets the world matrix and the vertex
 * unit, puts the texture on stage 0 and runs every pass of the technique. A mesh whose batch was
 * not created draws nothing.
 */
#include "Tools/SceneDemo/DemoMesh.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/wii/Batch.h"

#include <cstdint>
#include <vector>

// The field order matches the order in which Build adds the attributes to the layout, so the
// struct's bytes can be filled straight into the vertex unit.
struct DemoMesh::Vertex {
    float position[3];
    float normal[3];
    uint32_t rgba;
    float uv[2];
};

namespace {

// Every face is a quad of four vertices: two triangles over them.
constexpr int VERTICES_PER_FACE = 4;
constexpr int TRIANGLES_PER_FACE = 2;
constexpr uint32_t WHITE = 0xFFFFFFFFu;

struct Face {
    Vector3 normal;
    Vector3 u;  // half the face along the texture's u
    Vector3 v;  // half the face along the texture's v
};

template <typename Vertex>
void AddFace(std::vector<Vertex>& vertices, const Vector3& centre, const Face& face, float repeats) {
    // The corners go round the face in order, so with the index order of FaceIndices both
    // triangles wind the same way.
    const float corners[VERTICES_PER_FACE][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
        const Vector3 p = centre + face.u * corner[0] + face.v * corner[1];
        Vertex vertex{{p.x, p.y, p.z},
                      {face.normal.x, face.normal.y, face.normal.z},
                      WHITE,
                      {(corner[0] + 1.0f) * 0.5f * repeats, (1.0f - corner[1]) * 0.5f * repeats}};
        vertices.push_back(vertex);
    }
}

std::vector<uint16_t> FaceIndices(int faceCount) {
    std::vector<uint16_t> order;
    for (int face = 0; face < faceCount; ++face) {
        // Indices are 16 bits, so a mesh must stay below 65536 vertices; a box has 24 vertices and
        // 36 indices.
        const auto b = static_cast<uint16_t>(face * VERTICES_PER_FACE);
        // Two triangles share the diagonal from b to b + 2: face 1 gives 4, 5, 6, 4, 6, 7.
        for (const uint16_t i : {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)}) {
            order.push_back(i);
        }
    }
    return order;
}

}  // namespace

std::unique_ptr<DemoMesh> DemoMesh::Box(const Vector3& h) {
    // u x v is the face's normal, so that every face winds the same way seen from outside.
    const Face faces[] = {
        {Vector3(0, 0, -1), Vector3(-h.x, 0, 0), Vector3(0, h.y, 0)},
        {Vector3(0, 0, 1), Vector3(h.x, 0, 0), Vector3(0, h.y, 0)},
        {Vector3(1, 0, 0), Vector3(0, 0, -h.z), Vector3(0, h.y, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 0, h.z), Vector3(0, h.y, 0)},
        {Vector3(0, 1, 0), Vector3(h.x, 0, 0), Vector3(0, 0, -h.z)},
        {Vector3(0, -1, 0), Vector3(h.x, 0, 0), Vector3(0, 0, h.z)},
    };
    std::vector<Vertex> vertices;
    for (const Face& face : faces) {
        // The normal scaled by the half sizes puts each face at the box's surface: the +x face is
        // centred at (h.x, 0, 0).
        const Vector3 centre(face.normal.x * h.x, face.normal.y * h.y, face.normal.z * h.z);
        AddFace(vertices, centre, face, 1.0f);
    }
    std::unique_ptr<DemoMesh> mesh(new DemoMesh);
    mesh->Build(vertices.data(), static_cast<int>(vertices.size()));
    return mesh;
}

std::unique_ptr<DemoMesh> DemoMesh::Ground(float halfSide, float repeats) {
    // Here u × v points up, along (0, 1, 0), which keeps the same winding as the box faces.
    const Face top{Vector3(0, 1, 0), Vector3(halfSide, 0, 0), Vector3(0, 0, -halfSide)};
    std::vector<Vertex> vertices;
    AddFace(vertices, Vector3::ZERO, top, repeats);
    std::unique_ptr<DemoMesh> mesh(new DemoMesh);
    mesh->Build(vertices.data(), static_cast<int>(vertices.size()));
    return mesh;
}

DemoMesh::~DemoMesh() {
    // The batch belongs to the graphics manager and is handed back to it; the Mesh is freed
    // afterwards by its unique_ptr.
    if (batch != nullptr) {
        GraphicsManager::Instance()->DestroyBatch(batch);
    }
}

bool DemoMesh::Build(const Vertex* vertices, int vertexCount) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The layout is rebuilt from empty in the same order as the fields of Vertex.
    layout = VertexDescriptor();
    layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    VertexUnit* const unit = graphics->CreateVertexUnit(layout, vertexCount);
    if (unit == nullptr) {
        return false;
    }
    unit->Fill(vertices, layout, 0, vertexCount, LOCKFLAG_SAFE);
    // With four vertices per face this gives 6 faces for a box, so 12 triangles go into the batch.
    const int faceCount = vertexCount / VERTICES_PER_FACE;
    const std::vector<uint16_t> order = FaceIndices(faceCount);
    AttributeStream* const indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, static_cast<int>(order.size()));
    mesh = std::make_unique<Mesh>(unit, indices);
    if (indices == nullptr) {
        return false;
    }
    indices->Fill(order.data(), AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0,
                  static_cast<int>(order.size()), LOCKFLAG_SAFE);
    batch = graphics->CreateBatch(layout, indices, 0, 0, vertexCount, 0, faceCount * TRIANGLES_PER_FACE,
                                  PRIMITIVETYPE_TRIANGLELIST, true);
    // IsBuilt and Render depend only on the batch, so a failure at any step leaves the mesh
    // unbuilt and undrawn.
    return batch != nullptr;
}

void DemoMesh::Render(const Matrix4& world, Texture* texture, Technique* technique) const {
    if (batch == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetMatrix(world, MATRIXSTACK_WORLD);
    graphics->SetVertexUnit(mesh->GetVertexUnit(), false);
    RenderStatesBuffer material;
    // The texture goes into a material buffer that Begin receives, while each pass works on its
    // own fresh state buffer.
    material.Set(RenderStates::TEXTURE, texture, 0);
    technique->Begin(&material);
    for (int pass = 0; pass < technique->GetPassCount(); ++pass) {
        RenderStatesBuffer passStates;
        technique->Pass(static_cast<unsigned int>(pass), &passStates);
        technique->PreRender(&passStates);
        graphics->RenderBatch(batch);
        technique->PostRender();
        // Each pass's states are reset after its draw, and the material is reset after End.
        passStates.Reset();
    }
    technique->End();
    material.Reset();
}
