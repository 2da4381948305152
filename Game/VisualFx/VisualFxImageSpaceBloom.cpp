/*
 * RenderHDR is the entry point and runs the other passes in a fixed order: clamp the samplers,
 * copy a half-resolution luminance picture of the frame, save the work area, run the bright pass
 * and three blur levels there, draw the saved work area back, then add the tinted levels over the
 * whole screen. Each pass fills a RenderStatesBuffer, flushes it, programs texture-coordinate
 * generation and TEV stages directly through GX, draws an immediate-mode quad and resets the
 * buffer. Because those stages bypass the render-state cache, RenderHDR ends by telling the device
 * to resynchronise them.
 */
#include "Game/VisualFx/VisualFxImageSpace.h"

#include "Console/gx/GX.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderImmediate.h"

// Bloom: the bright parts of the frame, blurred at three resolutions in 8-bit luminance, added
// back tinted. The passes work in the top-left quarter of the frame buffer, which is saved
// before and put back after, and program the texture environment directly.

namespace {

using RS = RenderStates;

// The four-tap blur uses the most stages of any pass, five, and the resynchronisation after bloom
// covers this many.
constexpr int HDR_STAGES = 5;

void Flush() {
    // Each pass calls this after filling its state buffer and before its own GX set-up, so the
    // buffered states reach the device first.
    GraphicsManager::Instance()->FlushRenderStates();
}

// Coordinate i from the vertex's coordinate set `source(i)`, unchanged.
void GenerateCoordinates(u8 count, bool allFromFirstSet) {
    // With allFromFirstSet every generated coordinate copies set 0, so one uv per vertex can
    // address several textures; otherwise coordinate i follows the vertex's set i, as the four
    // blur taps need.
    GXSetNumTexGens(count);
    for (u32 i = 0; i < count; ++i) {
        const u32 source = allFromFirstSet ? 0u : i;
        GXSetTexCoordGen2(GXTexCoordID(GX_TEXCOORD0 + i), GX_TG_MTX2x4, GXTexGenSrc(GX_TG_TEX0 + source), GX_IDENTITY,
                          GX_FALSE, GX_PTIDENTITY);
    }
}

// d + (1 - c) a + c b, unbiased, into the previous-result register.
void ColourStage(u32 stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d,
                 GXTevScale scale, bool clamp) {
    GXSetTevColorIn(GXTevStageID(stage), a, b, c, d);
    GXSetTevColorOp(GXTevStageID(stage), GX_TEV_ADD, GX_TB_ZERO, scale, clamp ? GX_TRUE : GX_FALSE, GX_TEVPREV);
}

// The passes write colour only: every stage's alpha is zero.
void ZeroAlpha(u32 stage) {
    GXSetTevAlphaIn(GXTevStageID(stage), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO);
    GXSetTevAlphaOp(GXTevStageID(stage), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

void OrderWithoutTexture(u32 stage) {
    // A stage ordered this way reads no texture, coordinate or vertex colour and works only on the
    // previous result.
    GXSetTevOrder(GXTevStageID(stage), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
}

}  // namespace

void VisualFxImageSpace::RenderHDR() {
    RenderStatesBuffer clampStates;
    // Clamping on stages 0 to 3 keeps blur taps that fall past an edge on the edge texel instead
    // of wrapping to the opposite side.
    for (unsigned char stage = 0; stage < 4; ++stage) {
        clampStates.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), stage);
        clampStates.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_CLAMP), stage);
        clampStates.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_NONE), stage);
    }
    Flush();
    // The frame's full rectangle is larger than the half-size luminance target, so the device
    // halves it on the way in.
    CopyFrameRegion(luminanceTarget, fullScreenTarget, false);
    // The work area's picture, to be put back once bloom is done with it.
    CopyFrameRegion(halfScreenTarget, halfScreenTarget, false);
    // The saved copy must be taken before the bright pass overwrites the work area.
    HdrBrightPass();
    HdrBloom();
    {
        RenderStatesBuffer restore;
        // Point sampling copies the saved texels back one to one, and with stage 1 disabled only
        // the texture reaches the frame.
        restore.Set(RS::TEXTURE, halfScreenTarget->GetTexture(), 0);
        restore.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 0);
        restore.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
        restore.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
        restore.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
        restore.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
        restore.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
        restore.Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_POINT), 0);
        restore.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_POINT), 0);
        Flush();
        CreateVerticesForRenderTarget(halfScreenTarget);
        RenderFastTexturedQuad();
        restore.Reset();
    }
    // The work area holds the frame's picture again before the levels are added, so the additive
    // pass never lands on intermediate results.
    RenderBloom();
    // The cache must learn that the stages were programmed behind its back.
    GraphicsManager::Instance()->GetRenderDevice()->SyncTextureStates(HDR_STAGES, true, false);
    // clampStates is reset last, once every pass that samples with clamping has drawn.
    clampStates.Reset();
}

void VisualFxImageSpace::HdrBrightPass() {
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, luminanceTarget->GetTexture(), 0);
    Flush();
    CreateVerticesForRenderTarget(luminanceTarget);
    // No colour channels are used: the stages read only the texture and the constant register.
    GXSetNumChans(0);
    GXSetNumTevStages(4);
    GenerateCoordinates(1, true);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    for (u32 stage = 1; stage < 4; ++stage) {
        OrderWithoutTexture(stage);
    }
    // The threshold scaled to 0..255: 0.5 gives 127.
    const u8 threshold = static_cast<u8>(static_cast<int>(params->local->bloomThreshold * 255.0f));
    GXSetTevColor(GX_TEVREG0, GXColor{threshold, threshold, threshold, 255});
    // Each channel kept where it exceeds the threshold, else 0; then squared three times.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_TEXC, GX_CC_C0, GX_CC_TEXC, GX_CC_ZERO);
    GXSetTevColorOp(GX_TEVSTAGE0, GXTevOp(GX_TEV_COMP_RGB8_GT), GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    ZeroAlpha(0);
    // Each later stage computes the previous result times itself (a zero, b and c the previous
    // result), so three of them raise the kept value to the 8th power: 0.9 becomes about 0.43 and
    // 0.6 about 0.017, leaving mostly the brightest parts.
    for (u32 stage = 1; stage < 4; ++stage) {
        ColourStage(stage, GX_CC_ZERO, GX_CC_CPREV, GX_CC_CPREV, GX_CC_ZERO, GX_CS_SCALE_1, true);
        ZeroAlpha(stage);
    }
    // The quad covers the luminance target's size from the origin, so the result lands in the work
    // area.
    RenderFastTexturedQuad();
    // Puts back the single-coordinate format for whatever draws next.
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_TexCoord2f);
    states.Reset();
}

void VisualFxImageSpace::HdrBloom() {
    // The four taps arrive as four coordinate sets per vertex.
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_Multi4TexCoord2f);
    GXSetNumChans(0);
    GXSetNumTevStages(HDR_STAGES);
    GenerateCoordinates(4, false);
    for (u32 stage = 0; stage < 4; ++stage) {
        GXSetTevOrder(GXTevStageID(stage), GXTexCoordID(GX_TEXCOORD0 + stage), GX_TEXMAP0, GX_COLOR_NULL);
    }
    OrderWithoutTexture(4);
    // The average of the four taps, summed unclamped and halved twice.
    ColourStage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC, GX_CS_SCALE_1, false);
    ColourStage(1, GX_CC_TEXC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV, GX_CS_SCALE_1, false);
    ColourStage(2, GX_CC_TEXC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV, GX_CS_SCALE_1, false);
    ColourStage(3, GX_CC_TEXC, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV, GX_CS_DIVIDE_2, false);
    ColourStage(4, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV, GX_CS_DIVIDE_2, true);
    for (u32 stage = 0; stage < HDR_STAGES; ++stage) {
        ZeroAlpha(stage);
    }
    // The work area holds the bright pass; each level reads the one before it.
    BlurLevel(bloomTarget, bloomTarget, false, 0.5f);
    BlurLevel(bloomTarget, bloomTarget2, true, 1.5f);
    BlurLevel(bloomTarget2, bloomTarget3, true, 2.0f);
}

void VisualFxImageSpace::BlurLevel(RenderTarget* source, RenderTarget* target, bool halve, float tapPixels) {
    CopyFrameRegion(target, source, halve);
    CreateVerticesForRenderTarget(target);
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, target->GetTexture(), 0);
    Flush();
    // Offsets go from pixels to the target's uv: 1.5 pixels on a 160-wide target is about 0.0094.
    RenderFastBloomedQuad(tapPixels / static_cast<float>(target->GetWidth()),
                          tapPixels / static_cast<float>(target->GetHeight()));
    states.Reset();
    // The drawn result goes back into the target, whose texture RenderBloom samples.
    CopyFrameRegion(target, target, false);
}

void VisualFxImageSpace::RenderBloom() {
    RenderStatesBuffer states;
    // ONE/ONE blending adds the levels to the frame and never darkens it.
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_ONE));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_ONE));
    const ImageSpaceParameters::LocalParameters* const local = params->local;
    // Each constant is the level's colour scaled by its fader's current value.
    states.Set(RS::COMBINER_CONSTANT, local->bloomColor1 * bloomAlpha1.GetFadeValue(), 0);
    states.Set(RS::COMBINER_CONSTANT, local->bloomColor2 * bloomAlpha2.GetFadeValue(), 1);
    states.Set(RS::COMBINER_CONSTANT, local->bloomColor3 * bloomAlpha3.GetFadeValue(), 2);
    states.Set(RS::TEXTURE, bloomTarget->GetTexture(), 0);
    states.Set(RS::TEXTURE, bloomTarget2->GetTexture(), 1);
    states.Set(RS::TEXTURE, bloomTarget3->GetTexture(), 2);
    CreateVerticesForRenderTarget(fullScreenTarget);
    Flush();
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_TexCoord2f);
    GXSetNumChans(0);
    GXSetNumTevStages(3);
    // All three stages reuse the full-screen quad's single uv set through the first coordinate
    // set.
    GenerateCoordinates(3, true);
    for (u32 stage = 0; stage < 3; ++stage) {
        GXSetTevOrder(GXTevStageID(stage), GXTexCoordID(GX_TEXCOORD0 + stage), GXTexMapID(GX_TEXMAP0 + stage),
                      GX_COLOR_NULL);
        // Each stage's own constant colour: the level's tint.
        GXSetTevKColorSel(GXTevStageID(stage), GXTevKColorSel(GX_TEV_KCSEL_K0 + stage));
        // With a zero, b the level's texel and c its tint, each stage gives tint x texel plus the
        // previous stage's result; a texel of 0.5 with tint (1, 0.8, 0.6) at strength 0.5 adds
        // (0.25, 0.2, 0.15).
        ColourStage(stage, GX_CC_ZERO, GX_CC_TEXC, GX_CC_KONST, stage == 0 ? GX_CC_ZERO : GX_CC_CPREV,
                    GX_CS_SCALE_1, true);
        ZeroAlpha(stage);
    }
    RenderFastTexturedQuad();
    states.Reset();
}
