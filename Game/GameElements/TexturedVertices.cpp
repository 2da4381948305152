/*
 * Draws a run of textured vertices in immediate mode, all with one shared colour.
 */
#include "Game/GameElements/TexturedVertices.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/wii/RenderImmediate.h"

void TexturedVertices::Send(PrimitiveType type, std::span<const TexturedVertex> vertices, const Color& color) {
    if (vertices.empty()) {
        return;
    }
    const u32 packed = MeshGenerator::PackColor(color);
    // The packed colour is read as RGBA from the high byte down, so 0xFF804020 gives r 255, g 128,
    // b 64, a 32.
    const u8 r = u8(packed >> 24), g = u8(packed >> 16), b = u8(packed >> 8), a = u8(packed);
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    // The count given here must equal the vertices emitted below. Each vertex must be sent as
    // position, colour, then texcoord, matching the format set above.
    RenderImmediate::Begin(type, static_cast<unsigned int>(vertices.size()), 0);
    for (const TexturedVertex& vertex : vertices) {
        GXPosition3f32(vertex.position.x, vertex.position.y, vertex.position.z);
        GXColor4u8(r, g, b, a);
        GXTexCoord2f32(vertex.uv.x, vertex.uv.y);
    }
    RenderImmediate::End();
}
