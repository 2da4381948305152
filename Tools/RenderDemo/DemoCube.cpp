/*
 * Builds a cube's 24 vertices and 36 indices in memory, uploads them to a vertex unit and an index
 * stream, and wraps both in one batch that Render draws twice. Build calls Release first, so it
 * can be repeated, and each failure path releases whatever was already created. SetCamera is
 * static and sets only the view and projection. Render does nothing until Build has succeeded. Its
 * second pass depends on the depth the first pass wrote.
 */
#include "Tools/RenderDemo/DemoCube.h"

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"

#include <cstdint>
#include <vector>

namespace {

// Member order must match the three attributes Build adds to the layout (float3 position, float3
// normal, one U32 colour), since the layout describes this struct's array.
struct Vertex {
    float position[3];
    float normal[3];
    uint32_t rgba;
};

constexpr int FACE_COUNT = 6;
constexpr int TRIANGLE_COUNT = FACE_COUNT * 2;

// Each corner is n + cx*u + cy*v with cx, cy in ±1, so points lie on the cube of side 2; e.g. face
// +z, corner (1,1) gives (0,0,1)+(1,0,0)+(0,1,0) = (1,1,1). Four vertices per face keep its normal
// and colour flat.
std::vector<Vertex> CubeVertices() {
    struct Face {
        float normal[3];
        float u[3];
        float v[3];
        uint32_t color;
    };
    const Face faces[FACE_COUNT] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0xE03030FF},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 0x30E030FF},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0x3050F0FF}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0xF0E030FF},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0x30E0E0FF}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0xE030E0FF},
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vertex> vertices;
    for (const Face& f : faces) {
        for (int c = 0; c < 4; ++c) {
            Vertex v{};
            for (int k = 0; k < 3; ++k) {
                v.position[k] = f.normal[k] + corners[c][0] * f.u[k] + corners[c][1] * f.v[k];
                v.normal[k] = f.normal[k];
            }
            // OR only raises bits in the upper three bytes and leaves the low byte alone:
            // 0xE03030FF becomes 0xE07070FF.
            v.rgba = c == 0 ? (f.color | 0x60606000u) : f.color;
            vertices.push_back(v);
        }
    }
    return vertices;
}

// Two triangles a face, over its four vertices.
std::vector<uint16_t> CubeIndices() {
    std::vector<uint16_t> order;
    for (uint16_t face = 0; face < FACE_COUNT; ++face) {
        const uint16_t b = uint16_t(face * 4);
        // Face base b gives triangles (b,b+1,b+2) and (b,b+2,b+3); face 1 yields 4,5,6,4,6,7, and
        // the largest index, 23, fits in 16 bits.
        for (uint16_t i : {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)}) {
            order.push_back(i);
        }
    }
    return order;
}

}  // namespace

bool DemoCube::Build() {
    Release();
    GraphicsManager* graphics = GraphicsManager::Instance();
    // A fresh descriptor keeps a repeated Build from adding these attributes after the previous
    // ones.
    layout = VertexDescriptor();
    layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    layout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    const std::vector<Vertex> vertices = CubeVertices();
    unit = graphics->CreateVertexUnit(layout, int(vertices.size()));
    if (unit == nullptr) {
        return false;
    }
    unit->Fill(vertices.data(), layout, 0, int(vertices.size()), LOCKFLAG_SAFE);
    const std::vector<uint16_t> order = CubeIndices();
    indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, int(order.size()));
    if (indices == nullptr) {
        // Release deletes the vertex unit made above.
        Release();
        return false;
    }
    indices->Fill(order.data(), AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0,
                  int(order.size()), LOCKFLAG_SAFE);
    // The batch covers all 24 vertices as 12 listed triangles drawn through the index stream.
    batch = graphics->CreateBatch(layout, indices, 0, 0, int(vertices.size()), 0, TRIANGLE_COUNT,
                                  PRIMITIVETYPE_TRIANGLELIST, true);
    if (batch == nullptr) {
        Release();
        return false;
    }
    return true;
}

void DemoCube::Release() {
    if (batch != nullptr) {
        // Teardown runs opposite to creation: the batch first, since it was made from the index
        // stream.
        GraphicsManager::Instance()->DestroyBatch(batch);
        batch = nullptr;
    }
    if (indices != nullptr) {
        // The index stream is given up by dropping a reference, while the unit is deleted
        // directly; deleting a null unit does nothing.
        indices->RemoveReference();
        indices = nullptr;
    }
    delete unit;
    unit = nullptr;
}

void DemoCube::SetCamera(const Vector3& eye, const Vector3& target) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    Matrix4 view;
    view.BuildLookAt(eye, target, Vector3(0.0f, 1.0f, 0.0f));
    graphics->SetMatrix(view, MATRIXSTACK_VIEW);
    // The frame buffer's pixels are not square on the television: its shape comes from the
    // pixel ratio, not from the pixel counts alone.
    const RenderDevice* device = graphics->GetRenderDevice();
    const float height = device != nullptr ? float(device->GetScreenHeight()) : 0.0f;
    // Aspect is width times pixel ratio over height, e.g. 640, ratio 0.9 and 480 give 1.2; with no
    // device or zero height it falls back to 1, avoiding a division by zero.
    const float aspect = height > 0.0f ? float(device->GetScreenWidth()) * device->GetPixelRatio() / height : 1.0f;
    Matrix4 projection;
    projection.BuildPerspective(Math::PI * 0.3f, aspect, 1.0f, 100.0f, true);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
}

void DemoCube::Render(const Matrix4& world, const Color& ambient) const {
    if (batch == nullptr) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetMatrix(world, MATRIXSTACK_WORLD);
    graphics->SetVertexUnit(unit, false);

    RenderStatesBuffer common;
    common.Set(RenderStates::CULLING, 0);
    graphics->RenderBatch(batch);  // the vertex colours, unlit

    RenderStatesBuffer lit;
    lit.Set(RenderStates::LIGHTING, 1);
    lit.Set(RenderStates::AMBIENT, ambient);
    lit.Set(RenderStates::ALPHA_BLENDING, 1);
    lit.Set(RenderStates::SOURCE_BLEND, RenderStates::BLEND_DESTINATIONCOLOR);
    lit.Set(RenderStates::DESTINATION_BLEND, RenderStates::BLEND_ZERO);
    // Equal depth with no depth writes limits the second pass to pixels the first pass left
    // nearest; blending source by destination colour plus zero multiplies the lit surface into the
    // vertex colours.
    lit.Set(RenderStates::ZCOMPARE, RenderStates::COMPARE_EQUAL);
    lit.Set(RenderStates::ZWRITE, 0);
    graphics->RenderBatch(batch);  // the light, multiplied in
    // Resets run opposite to setup, lit before common.
    lit.Reset();
    common.Reset();
}
