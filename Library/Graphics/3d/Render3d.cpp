/*
 * Builds and owns the stock meshes between Init and Exit, and caches the position streams of four
 * of them. It also sends single quads through the immediate path under its own matrix and render
 * states. RenderQuad wraps SendQuad: it pushes the world matrix and sets five states, flushes
 * matrices and states to the device, draws, then restores both.
 */
#include "Library/Graphics/3d/Render3d.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"

namespace {

using RS = RenderStates;

// Meshes of this file's own kind: deleted and forgotten.
void Delete(Mesh*& mesh) {
    // The member itself is nulled through the reference, so the getters answer null after Exit.
    delete mesh;
    mesh = nullptr;
}

}  // namespace

AttributeStream* Render3d::PositionsOf(Mesh* mesh) {
    // A null mesh, or a mesh without a vertex unit, gives no stream.
    return mesh != nullptr && mesh->GetVertexUnit() != nullptr
               ? mesh->GetVertexUnit()->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0)
               : nullptr;
}

bool Render3d::Init() {
    MeshGenerator* generator = MeshGenerator::Instance();
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    const Vector3 one(1.0f, 1.0f, 1.0f);
    // The boxes are one unit on each axis, the line runs from the origin to (1, 1, 1) and the
    // triangle joins the points on the three axes.
    aabbMesh = generator->CreateBoxOutlines(one, Color::WHITE);
    aabbPosStream = PositionsOf(aabbMesh);
    aabbSolidMesh = generator->CreateBox(one, Color::WHITE, false, origin);
    aabbSolidPosStream = PositionsOf(aabbSolidMesh);
    sphereMesh = generator->CreateSphere(1.0f, 6, 6, Color::WHITE);
    cylinderMesh = generator->CreateCylinder(1.0f, 1.0f, 10, Color::WHITE, false);
    cylinderBorderMesh = generator->CreateCylinder(1.0f, 1.0f, 10, Color::WHITE, true);
    coneMesh = generator->CreateCone(1.0f, 1.0f, 10, Color::WHITE);
    lineMesh = generator->CreateLine(origin, one, Color::WHITE);
    linePosStream = PositionsOf(lineMesh);
    triangleMesh = generator->CreateTriangle(Vector3::X_AXIS, Vector3::Y_AXIS, Vector3::Z_AXIS, Color::WHITE);
    trianglePosStream = PositionsOf(triangleMesh);
    isInitialized = true;
    return true;
}

bool Render3d::Exit() {
    for (Mesh** mesh : {&aabbMesh, &aabbSolidMesh, &sphereMesh, &cylinderMesh, &cylinderBorderMesh, &coneMesh,
                        &lineMesh, &triangleMesh}) {
        Delete(*mesh);
    }
    // These streams belonged to the deleted meshes' units, so the cached pointers are cleared
    // along with them.
    aabbPosStream = nullptr;
    aabbSolidPosStream = nullptr;
    linePosStream = nullptr;
    trianglePosStream = nullptr;
    isInitialized = false;
    return true;
}

void Render3d::RenderQuad(Vector3* vertices, Vector2* uvs, Texture* texture, const Color& color, bool zTest,
                          bool zWrite) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // Restored in reverse order by the reset.
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, zWrite ? 1 : 0, 0);
    states.Set(RS::ZTEST, zTest ? 1 : 0, 0);
    states.Set(RS::CULLING, 0, 0);
    states.Set(RS::ALPHA_BLENDING, 1, 0);
    // The quad is drawn outside the render queue, so the matrices and states have to reach the
    // device before any vertex is sent.
    graphics->ApplyMatrices();
    graphics->FlushRenderStates();
    SendQuad(vertices, uvs, texture != nullptr, color);
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void Render3d::SendQuad(Vector3* vertices, Vector2* uvs, bool textured, const Color& color) {
    const u32 packed = MeshGenerator::PackColor(color);
    // The packed colour holds red in its top byte and alpha in its lowest, so the shifts split it
    // into the four bytes each vertex takes.
    const u8 r = u8(packed >> 24), g = u8(packed >> 16), b = u8(packed >> 8), a = u8(packed);
    static const Vector2 NO_UV(0.0f, 0.0f);
    if (textured) {
        // A strip visits the corners 0, 1, 3, 2.
        RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
        RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLESTRIP, 4, 2);
        // The strip's triangles are (0, 1, 3) and (1, 3, 2), which together cover a quad whose
        // corners run 0 to 3 around its rim.
        for (const int corner : {0, 1, 3, 2}) {
            const Vector3& p = vertices[corner];
            const Vector2& uv = uvs != nullptr ? uvs[corner] : NO_UV;
            GXPosition3f32(p.x, p.y, p.z);
            GXColor4u8(r, g, b, a);
            GXTexCoord2f32(uv.x, uv.y);
        }
    } else {
        RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8);
        RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, 6, 2);
        // Two listed triangles, (0, 3, 2) and (1, 0, 2), cover the same quad as the strip above.
        for (const int corner : {0, 3, 2, 1, 0, 2}) {
            const Vector3& p = vertices[corner];
            GXPosition3f32(p.x, p.y, p.z);
            GXColor4u8(r, g, b, a);
        }
    }
    RenderImmediate::End();
}
