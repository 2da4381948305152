/*
 * Draws 2D primitives in pixel coordinates, with the origin at the top-left and y growing
 * downward, through immediate-mode GX calls. Begin and End nest by counting. Only the outermost
 * Begin pushes the world, view and projection matrices and fills the shared render-states buffer,
 * and only the matching outermost End pops them and resets the buffer. Every primitive goes
 * through Draw, which opens a pass only when none is open and sets that primitive's texture and
 * combiner in a local buffer. It sends exactly the vertex count it announced and closes any pass
 * it opened, so a run of primitives inside one Begin/End shares a single set-up.
 */
#include "Library/Graphics/2d/Render2d.h"

#include "Console/gx/GXDraw.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Matrix4.h"

#include <algorithm>
#include <array>

namespace {

using RS = RenderStates;

// Position, colour and, for textured layouts, the texture coordinate. Channels outside 0 … 1
// (and NaN) are held to the byte's range instead of wrapping round.
void SendVertex(const Vector2& p, float z, const Color& c, const Vector2* uv) {
    GXPosition3f32(p.x, p.y, z);
    const GXColor bytes = Convert::ConvertColor(c);
    GXColor4u8(bytes.r, bytes.g, bytes.b, bytes.a);
    if (uv != nullptr) {
        GXTexCoord2f32(uv->x, uv->y);
    }
}

// The whole texture, clockwise from the top-left like every uv array here.
const Vector2 FULL_UVS[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};

// A rectangle's corners in the same order.
std::array<Vector2, 4> CornersOf(const FRect& r) {
    return {Vector2(r.x, r.y), Vector2(r.x + r.width, r.y), Vector2(r.x + r.width, r.y + r.height),
            Vector2(r.x, r.y + r.height)};
}

// Quad corners run clockwise from the top-left; the strip visits them as 0, 1, 3, 2.
constexpr int STRIP_ORDER[4] = {0, 1, 3, 2};

}  // namespace

// Only the counters and the flag are reset; no matrices or states are touched.
bool Render2d::Init() {
    numBegin = 0;
    numPushedMatrices = 0;
    isInitialised = true;
    return true;
}

bool Render2d::Exit() {
    // A pass still open here would leave the 2D matrices and states behind; close every level.
    while (numBegin > 0) {
        End();
    }
    isInitialised = false;
    return true;
}

void Render2d::Begin(bool useBilinearFiltering, bool clamp) {
    // A nested Begin only counts: its filtering and clamp choices have no effect, and the
    // outermost pass's states stay.
    if (++numBegin != 1) {
        return;
    }
    SetMatrices();
    SetRenderStates(useBilinearFiltering, clamp);
    inBegin = true;
}

void Render2d::End() {
    if (numBegin <= 0) {
        // Going below zero would pop matrices this pass never pushed.
        Warning("Render2d::End without a matching Begin\n");
        return;
    }
    // Only the last End of a nest pops the three matrices that the first Begin pushed, in the same
    // world, view, projection order.
    if (--numBegin != 0) {
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->PopMatrix(MATRIXSTACK_VIEW);
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    renderStatesBuffer.Reset();
    inBegin = false;
    // End pops directly rather than through ResetMatrices, so it adjusts the push count itself.
    --numPushedMatrices;
}

void Render2d::SetMatrices() {
    GraphicsManager* graphics = GraphicsManager::Instance();
    const RenderTarget* target = graphics->GetRenderTarget();
    // The target's size is used only when useRenderTargetDimensions is set and a target exists;
    // otherwise the viewport's size is used.
    const bool onTarget = useRenderTargetDimensions && target != nullptr;
    const IRect& viewPort = graphics->GetViewPort();
    // An empty target would make the projection infinite.
    const float width = float(std::max(1, onTarget ? target->GetWidth() : viewPort.width));
    const float height = float(std::max(1, onTarget ? target->GetHeight() : viewPort.height));

    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);

    // Pixels to a centred, y-up space: x' = x - w/2, y' = h/2 - y.
    Matrix4 view = Matrix4::CreateScale(1.0f, -1.0f, 1.0f);
    // For 640 x 480, pixel (0, 0) maps to (-320, 240) and (640, 480) to (320, -240), so the pixel
    // rectangle is centred on the origin with y up.
    view.SetTranslation(-0.5f * width, 0.5f * height, 0.0f);
    graphics->PushMatrix(MATRIXSTACK_VIEW);
    graphics->SetMatrix(view, MATRIXSTACK_VIEW);

    Matrix4 projection;
    projection.BuildOrthogonal(width, height, 0.0f, 1.0f);
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);

    graphics->ApplyMatrices();
    // Counted so that ResetMatrices refuses to pop when nothing has been pushed.
    ++numPushedMatrices;
}

void Render2d::ResetMatrices() {
    if (numPushedMatrices <= 0) {
        Warning("Render2d::ResetMatrices without SetMatrices\n");
        return;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->PopMatrix(MATRIXSTACK_VIEW);
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    --numPushedMatrices;
}

void Render2d::SetRenderStates(bool useBilinearFiltering, bool clamp) {
    RenderStatesBuffer& s = renderStatesBuffer;
    // Plain alpha-blended 2D. Culling, lighting, fog, depth test and write, and alpha test are
    // off. Blending is source × alpha + destination × (1 − alpha). Stage 0 multiplies vertex
    // colour by texture for colour and alpha, and stage 1 is disabled so the result ends there.
    for (RS::State off : {RS::CULLING, RS::LIGHTING, RS::FOG, RS::ZTEST, RS::ZWRITE, RS::ALPHA_TEST}) {
        s.Set(off, 0);
    }
    s.Set(RS::ALPHA_BLENDING, 1);
    s.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    s.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    s.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    s.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_COLOR), 0);
    s.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_TEXTURE), 0);
    s.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 0);
    s.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_COLOR), 0);
    s.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_TEXTURE), 0);
    s.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
    s.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
    s.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_POINT), 0);
    // Clamp holds uvs outside 0 … 1 at the edge texels; wrap repeats the texture.
    const int address = clamp ? RS::ADDRESS_CLAMP : RS::ADDRESS_WRAP;
    s.Set(RS::SAMPLER_ADDRESSU, address, 0);
    s.Set(RS::SAMPLER_ADDRESSV, address, 0);
    const int filter = useBilinearFiltering ? RS::FILTER_LINEAR : RS::FILTER_POINT;
    s.Set(RS::SAMPLER_MINFILTER, filter, 0);
    s.Set(RS::SAMPLER_MAGFILTER, filter, 0);
}

// The matrices and vertex format must be in place, and pending states flushed, before
// RenderImmediate::Begin sends vertices.
void Render2d::PrepareImmediateRendering(ImmediateRenderFormat format) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->ApplyMatrices();
    RenderImmediate::SetVertexFormat(format);
    graphics->FlushRenderStates();
}

// Returns true only when it opened the pass, which tells the caller it must call End; such a pass
// always clamps.
bool Render2d::BeginIfNeeded(bool useBilinearFiltering) {
    if (numBegin > 0) {
        return false;
    }
    Begin(useBilinearFiltering, true);
    return true;
}

void Render2d::PrepareDraw(RenderStatesBuffer& states, Texture* texture) {
    states.Set(RS::TEXTURE, texture, 0);
    // Without a texture the vertex colour alone.
    const int operation = texture != nullptr ? RS::COMBINEROP_MODULATE : RS::COMBINEROP_SELECTARG1;
    states.Set(RS::COMBINER_COLOROP, operation, 0);
    states.Set(RS::COMBINER_ALPHAOP, operation, 0);
    // The vertex format follows the texture too, so vertices drawn without a texture must not send
    // uvs, as SendVertex ensures when given null.
    PrepareImmediateRendering(texture != nullptr ? Vertex3f_ColorRGBA8_TexCoord2f : Vertex3f_ColorRGBA8);
}

template <class SendVertices>
void Render2d::Draw(bool useBilinearFiltering, Texture* texture, Technique* technique, PrimitiveType type,
                    unsigned int vertexCount, unsigned int primitiveCount, SendVertices sendVertices) {
    const bool opened = BeginIfNeeded(useBilinearFiltering);
    RenderStatesBuffer states;
    PrepareDraw(states, texture);
    if (technique != nullptr) {
        technique->PreRender(&states);
        // The technique's states belong to this primitive: they must reach the hardware first.
        GraphicsManager::Instance()->FlushRenderStates();
    }
    RenderImmediate::Begin(type, vertexCount, primitiveCount);
    // Each caller's lambda sends exactly vertexCount vertices: 4 per quad, 3 per triangle, 6 per
    // line.
    sendVertices();
    RenderImmediate::End();
    if (technique != nullptr) {
        technique->PostRender();
    }
    states.Reset();
    if (opened) {
        End();
    }
}

void Render2d::RenderQuad(const FRect& rect, Texture* texture, Color color, Vector2* uvs, float z,
                          bool useBilinearFiltering) {
    // The strip order 0, 1, 3, 2 sends top-left, top-right, bottom-left, bottom-right, making the
    // triangles (TL, TR, BL) and (TR, BL, BR).
    const std::array<Vector2, 4> corners = CornersOf(rect);
    const Vector2* cornerUvs = uvs != nullptr ? uvs : FULL_UVS;
    Draw(useBilinearFiltering, texture, nullptr, PRIMITIVETYPE_TRIANGLESTRIP, 4, 2, [&] {
        for (int corner : STRIP_ORDER) {
            SendVertex(corners[corner], z, color, texture != nullptr ? &cornerUvs[corner] : nullptr);
        }
    });
}

void Render2d::RenderQuad(const FRect& rect, Texture* texture, Color color, Vector2* uvs, bool useBilinearFiltering) {
    RenderQuad(rect, texture, color, uvs, 0.0f, useBilinearFiltering);
}

// Integer rectangles convert to floats, then take the same path as the float overload.
void Render2d::RenderQuad(const IRect& rect, Texture* texture, Color color, Vector2* uvs, bool useBilinearFiltering) {
    const FRect area(float(rect.x), float(rect.y), float(rect.width), float(rect.height));
    RenderQuad(area, texture, color, uvs, 0.0f, useBilinearFiltering);
}

void Render2d::RenderQuad(const FRect& rect, Texture* texture, Color color, const FRect& uv,
                          bool useBilinearFiltering) {
    // A uv rect (0.5, 0, 0.5, 1) becomes corners (0.5, 0), (1, 0), (1, 1), (0.5, 1), the right
    // half of the texture.
    std::array<Vector2, 4> uvs = CornersOf(uv);
    RenderQuad(rect, texture, color, uvs.data(), 0.0f, useBilinearFiltering);
}

void Render2d::RenderQuad(const FRect& rect, Color color) {
    RenderQuad(rect, nullptr, color, nullptr, 0.0f, true);
}

// vertices, and colors and uvs when given, must hold four corners clockwise from the top-left;
// when colors is absent, the quad draws white.
void Render2d::RenderQuad(const Vector2* vertices, Texture* texture, const Color* colors, Vector2* uvs,
                          bool useBilinearFiltering, Technique* technique) {
    if (vertices == nullptr) {
        return;
    }
    const Vector2* cornerUvs = uvs != nullptr ? uvs : FULL_UVS;
    Draw(useBilinearFiltering, texture, technique, PRIMITIVETYPE_TRIANGLESTRIP, 4, 2, [&] {
        for (int corner : STRIP_ORDER) {
            SendVertex(vertices[corner], 0.0f, colors != nullptr ? colors[corner] : Color::WHITE,
                       texture != nullptr ? &cornerUvs[corner] : nullptr);
        }
    });
}

void Render2d::RenderTriangle(const Vector2* vertices, Texture* texture, const Color* colors, Vector2* uvs,
                              bool useBilinearFiltering) {
    if (vertices == nullptr) {
        return;
    }
    // Without uvs, the triangle takes the first three entries of FULL_UVS: (0, 0), (1, 0), (1, 1).
    const Vector2* cornerUvs = uvs != nullptr ? uvs : FULL_UVS;
    Draw(useBilinearFiltering, texture, nullptr, PRIMITIVETYPE_TRIANGLELIST, 3, 1, [&] {
        for (int i = 0; i < 3; ++i) {
            SendVertex(vertices[i], 0.0f, colors != nullptr ? colors[i] : Color::WHITE,
                       texture != nullptr ? &cornerUvs[i] : nullptr);
        }
    });
}

void Render2d::RenderBox(const FRect& rect, const Color& color, bool filled) {
    if (filled) {
        RenderQuad(rect, color);
        return;
    }
    // Each edge is a 1-pixel line centred on it, so the outline reaches half a pixel either side
    // of the rectangle's border.
    const auto [topLeft, topRight, bottomRight, bottomLeft] = CornersOf(rect);
    // One pass for the four edges.
    const bool opened = BeginIfNeeded(true);
    RenderLine(topLeft, topRight, color, 1.0f);
    RenderLine(topRight, bottomRight, color, 1.0f);
    RenderLine(bottomLeft, bottomRight, color, 1.0f);
    RenderLine(topLeft, bottomLeft, color, 1.0f);
    if (opened) {
        End();
    }
}

// Builds a rectangle around the segment from a perpendicular offset of half the width. For p1 (0,
// 0), p2 (10, 0) and width 2, d = (1, 0) and the corners are a (0, 1), b (0, -1), c (10, -1) and e
// (10, 1), drawn as triangles a-b-c and a-c-e.
void Render2d::RenderLine(const Vector2& p1, const Vector2& p2, const Color& color, float width) {
    // A zero-length segment keeps a zero offset and draws nothing visible.
    Vector2 d = p2 - p1;
    d.Normalize();
    d *= width * 0.5f;
    const Vector2 a(p1.x - d.y, p1.y + d.x);
    const Vector2 b(p1.x + d.y, p1.y - d.x);
    const Vector2 c(p2.x + d.y, p2.y - d.x);
    const Vector2 e(p2.x - d.y, p2.y + d.x);
    const Vector2 vertices[6] = {a, b, c, a, c, e};
    Draw(true, nullptr, nullptr, PRIMITIVETYPE_TRIANGLELIST, 6, 2, [&] {
        for (const Vector2& v : vertices) {
            SendVertex(v, 0.0f, color, nullptr);
        }
    });
}
