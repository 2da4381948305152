/*
 * Draws the carving effect as one or two textured quads sent in immediate mode. Each frame the
 * owner supplies positions through UpdateFxData (normal mode) or UpdateBoostFxData (boost mode),
 * and these calls also choose the mode. Update advances the column timer and the width flicker.
 * Render sets and flushes render states, programs the texture stage directly, draws the quads,
 * then resyncs the device's texture-state cache. The texture is loaded from textureFilename on
 * construction and again whenever settings are read. One reference is held and is released in the
 * destructor.
 */
#include "Game/VisualFx/CarvingFx.h"

#include "Console/gx/GXDraw.h"
#include "Game/VisualFx/DepthBiasPass.h"
#include "Game/VisualFx/DirectStages.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"

namespace {

using RS = RenderStates;

// Clamps to 0..1 and scales to a byte, truncating: 0.5 gives 127.5, stored as 127.
u8 ChannelByte(float value) {
    const float held = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<u8>(255.0f * held);
}

}  // namespace

CarvingFx::CarvingFx() {
    LoadTextures();
}

CarvingFx::~CarvingFx() {
    DestroyTextures();
}

void CarvingFx::LoadTextures() {
    // An empty name loads nothing and leaves texture as it was.
    if (!textureFilename.IsEmpty()) {
        texture = TextureManager::Instance()->Load(textureFilename.c_str(), 1, true, true);
    }
}

void CarvingFx::DestroyTextures() {
    // Nulling the pointer makes a second call, or the destructor after Serialize, do nothing.
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void CarvingFx::Reset() {
    // Only positions and directions are cleared; mode, alpha, columns and timers keep their
    // values.
    for (int i = 0; i < 2; ++i) {
        pivotPoints[i] = Vector3::ZERO;
        boostPivotPoints[i] = Vector3::ZERO;
        fxDirection[i] = Vector3::ZERO;
    }
}

void CarvingFx::UpdateFxData(const Vector3& p0, const Vector3& p1, const Vector3& direction, float alpha) {
    pivotPoints[0] = p0;
    pivotPoints[1] = p1;
    fxDirection[0] = direction;
    baseAlpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    boostMode = false;
}

void CarvingFx::UpdateBoostFxData(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                  const Vector3& d0, const Vector3& d1) {
    pivotPoints[0] = p0;
    pivotPoints[1] = p1;
    boostPivotPoints[0] = p2;
    boostPivotPoints[1] = p3;
    fxDirection[0] = d0;
    fxDirection[1] = d1;
    baseAlpha = 1.0f;
    boostMode = true;
}

void CarvingFx::Update(float deltaTime) {
    // The timer counts down. When it crosses zero, each column is picked anew and the timer is
    // parked at 0; the next frame takes the else branch and reloads it. With indexChangeTime 0.025
    // and frames of 0.016, the sequence is reload, 0.009, then -0.007 (change), then reload,
    // giving a change every third frame.
    if (indexChangeTimer > 0.0f) {
        indexChangeTimer -= deltaTime;
        if (indexChangeTimer <= 0.0f) {
            indexChangeTimer = 0.0f;
            for (unsigned int& column : currentIndex) {
                const unsigned int old = column;
                // Whatever Random::Int returns, RenderQuad takes it modulo COLUMN_COUNT.
                unsigned int next = static_cast<unsigned int>(Random::Int(0, static_cast<int>(COLUMN_COUNT)));
                // The same column again would look like no change: take the next one.
                if (next == old) {
                    // With four columns, a repeated 3 wraps to 0 and a repeated 1 becomes 2.
                    next = next + 1 > COLUMN_COUNT - 1 ? 0 : next + 1;
                }
                column = next;
            }
        }
    } else {
        indexChangeTimer = indexChangeTime;
    }
    // Centres the random value on zero and doubles it: 0.25 gives -0.5.
    randomWidthFactor = 2.0f * (Random::Unit() - 0.5f);
}

float CarvingFx::Extent(const Vector3& p0, const Vector3& p1) const {
    // Points 2 apart, with widthScale 0.5 and factor -0.5, give 1 × (1 - 0.25) = 0.75.
    return (p0 - p1).Length() / 2.0f * (1.0f + widthScale * randomWidthFactor);
}

void CarvingFx::ProgramStage() {
    // One stage fed by texture coordinate 0, texture map 0 and the vertex colour. GX's stage
    // formula d + (1 - c)·a + c·b, with these inputs, gives the blend stated in the header; the
    // constant comes from register K0.
    DirectStages::Begin(1, 1);
    DirectStages::Order(0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    DirectStages::ColorStage(0, GX_CC_RASC, GX_CC_KONST, GX_CC_TEXA, GX_CC_ZERO, GX_TB_ZERO, GX_CS_SCALE_1,
                             GX_TEVPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_RASA, GX_CA_TEXA, GX_CA_ZERO);
    DirectStages::AddAlpha(0);
}

void CarvingFx::SetRenderStates(RenderStatesBuffer& states) const {
    // Depth is tested but not written and culling is off, so the quad shows from either side.
    // Clamped addressing keeps a column's edge from sampling the opposite edge of the texture.
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, 0);
    states.Set(RS::ZTEST, 1);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_TEST, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    states.Set(RS::FOG, 0);
    states.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 0);
    states.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_CLAMP), 0);
    states.Set(RS::COMBINER_CONSTANT, boostMode ? boostBaseColor : normalBaseColor, 0);
}

void CarvingFx::Render() {
    const DepthBiasPass pass(depthBias);
    const Color& border = boostMode ? boostBorderColor : normalBorderColor;
    // Boost draws at maxAlpha. Normal mode scales it: baseAlpha 0.6 with maxAlpha 0.5 gives 0.3.
    const Color color(border.red, border.green, border.blue, boostMode ? maxAlpha : baseAlpha * maxAlpha);
    RenderStatesBuffer states;
    SetRenderStates(states);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // ProgramStage comes after the flush so the flushed states do not overwrite the directly
    // programmed stage.
    graphics->FlushRenderStates();
    ProgramStage();
    RenderQuad(color, pivotPoints[0], pivotPoints[1], fxDirection[0], 0);
    if (boostMode) {
        RenderQuad(color, boostPivotPoints[0], boostPivotPoints[1], fxDirection[1], 1);
    }
    // The stage was programmed behind the device's cache.
    if (RenderDevice* const device = graphics->GetRenderDevice()) {
        device->SyncTextureStates(1, true, false);
    }
    states.Reset();
}

void CarvingFx::RenderQuad(const Color& color, const Vector3& p0, const Vector3& p1, const Vector3& direction,
                           unsigned int quad) const {
    // Each column is a quarter of the texture's width: column 2 spans u 0.5 to 0.75.
    const float column = static_cast<float>(currentIndex[quad] % COLUMN_COUNT);
    const float u0 = column / COLUMN_COUNT;
    const float u1 = (column + 1.0f) / COLUMN_COUNT;
    const Vector3 reach = direction * Extent(p0, p1);
    // The quad stands on edge p0-p1 and extends along direction scaled by Extent. Direction is not
    // normalised, so its length scales the reach as well.
    const Vector3 corners[4] = {p0, p0 + reach, p1 + reach, p1};
    const struct {
        int corner;
        float u;
        float v;
    } vertices[6] = {{0, u0, 1.0f}, {1, u0, 0.0f}, {3, u1, 1.0f}, {1, u0, 0.0f}, {2, u1, 0.0f}, {3, u1, 1.0f}};
    const u8 r = ChannelByte(color.red);
    const u8 g = ChannelByte(color.green);
    const u8 b = ChannelByte(color.blue);
    const u8 a = ChannelByte(color.alpha);
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, 6, 2);
    for (const auto& vertex : vertices) {
        const Vector3& p = corners[vertex.corner];
        GXPosition3f32(p.x, p.y, p.z);
        GXColor4u8(r, g, b, a);
        GXTexCoord2f32(vertex.u, vertex.v);
    }
    RenderImmediate::End();
}

void CarvingFx::Serialize(Serializer* serializer, const char* name) {
    // The NormalColor and BoostColor sections nest inside CarvingFx and are closed before it.
    serializer->Section("CarvingFx", name);
    serializer->Hint("filename", "");
    serializer->Update("Texture", textureFilename);
    serializer->Update("zOffset", &zOffset);
    serializer->Update("xOffset", &xOffset);
    serializer->Update("IndexChangeTime", &indexChangeTime);
    serializer->Update("MaxAlpha", &maxAlpha);
    serializer->Update("WidthScale", &widthScale);
    serializer->Update("ShearFactor", &shearFactor);
    serializer->Update("ShearFactorBoost", &shearFactorBoost);
    serializer->Update("DepthBias", &depthBias);
    serializer->Update("BoostLeaning", &boostLeaning);
    serializer->Section("NormalColor", name);
    serializer->Update("Base", &normalBaseColor);
    serializer->Update("Border", &normalBorderColor);
    serializer->SectionEnd();
    serializer->Section("BoostColor", name);
    serializer->Update("Base", &boostBaseColor);
    serializer->Update("Border", &boostBorderColor);
    serializer->SectionEnd();
    serializer->SectionEnd();
    // The name may have changed on reading, so the old reference is released before the texture is
    // loaded again.
    if (serializer->IsReading()) {
        DestroyTextures();
        LoadTextures();
    }
}
