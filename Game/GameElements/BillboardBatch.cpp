#include "Game/GameElements/BillboardBatch.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Matrix4.h"

using RS = RenderStates;

namespace {

// The six corners of a quad's two triangles, as the triangle strip of its four corners
// (foot right, foot left, head right, head left) made them, so that every pixel is covered
// and coloured exactly as when each billboard was a strip of its own.
struct Corner {
    const Vector3 BillboardQuad::*place;
    float u;
    float v;
};
constexpr Corner kCorners[6] = {
    {&BillboardQuad::footRight, 1.0f, 1.0f}, {&BillboardQuad::footLeft, 0.0f, 1.0f},
    {&BillboardQuad::headRight, 1.0f, 0.0f}, {&BillboardQuad::headRight, 1.0f, 0.0f},
    {&BillboardQuad::footLeft, 0.0f, 1.0f},  {&BillboardQuad::headLeft, 0.0f, 0.0f},
};

void SendQuad(const BillboardQuad& quad) {
    // Rounded to bytes as the constant colour was.
    const GXColor tint = Convert::ConvertColor(quad.tint);
    for (const Corner& corner : kCorners) {
        const Vector3& p = quad.*corner.place;
        GXPosition3f32(p.x, p.y, p.z);
        GXColor4u8(tint.r, tint.g, tint.b, tint.a);
        GXTexCoord2f32(corner.u, corner.v);
    }
}

}  // namespace

void BillboardBatch::Add(const Look& look, const BillboardQuad& quad) {
    const bool lookChanges = order == Order::ADDED && count > 0 && !(looks[count - 1] == look);
    if (count == kCapacity || lookChanges) {
        Flush();
    }
    looks[count] = look;
    quads[count] = quad;
    drawn[count] = false;
    ++count;
}

void BillboardBatch::Flush() {
    // Held in the order added: a look's billboards start at its first one not drawn yet.
    for (size_t first = 0; first < count; ++first) {
        if (drawn[first]) {
            continue;
        }
        size_t same = 0;
        for (size_t i = first; i < count; ++i) {
            same += !drawn[i] && looks[i] == looks[first] ? 1 : 0;
        }
        Draw(looks[first], first, same);
    }
    count = 0;
}

void BillboardBatch::Draw(const Look& look, size_t first, size_t quadCount) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, look.texture, 0);
    if (look.depthWrite != kDepthAsSet) {
        states.Set(RS::ZWRITE, look.depthWrite, 0);
    }
    // The tint arrives with the vertices: unlit, so that the colour channel passes it on as is.
    states.Set(RS::LIGHTING, 0, 0);
    states.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_COLOR), 0);
    Render2d::Instance()->PrepareImmediateRendering(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    const unsigned vertices = static_cast<unsigned>(quadCount * std::size(kCorners));
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, vertices, static_cast<unsigned>(quadCount * 2));
    const Look drawnLook = look;
    for (size_t i = first; i < count; ++i) {
        if (!drawn[i] && looks[i] == drawnLook) {
            SendQuad(quads[i]);
            drawn[i] = true;
        }
    }
    RenderImmediate::End();
    states.Reset();
}
