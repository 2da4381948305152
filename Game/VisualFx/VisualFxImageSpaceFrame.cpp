/*
 * Render2d runs the frame pipeline once the targets and parameters exist: it copies the video-wall
 * region, draws the previous frame's copy over the frame for motion blur, draws a shaken copy,
 * keeps the result as the next frame's blur source and hands over to the bloom passes. The passes
 * share the vertices, uvs and colors arrays: CreateVerticesForRenderTarget sets the quad, the
 * colour setters set its tint, and RenderShake moves the quad in place. CopyFrameRegion moves
 * frame-buffer rectangles into targets, and the fast quad functions send the shared quad through
 * immediate mode in the vertex format each pass needs.
 */
#include "Game/VisualFx/VisualFxImageSpace.h"

#include "Console/gx/GXDraw.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Util/IRect.h"

// The per-frame pipeline and its motion-blur and shake passes; bloom is in its own file.

namespace {

using RS = RenderStates;

// Effects this weak are skipped: they would change no pixel.
constexpr float EPSILON = Math::FLOAT_EPSILON;

// -1 .. 1 from one draw of the program's generator.
float RandomSigned() {
    return 2.0f * (Random::Unit() - 0.5f);
}

// Ordinary alpha blending of what is drawn next over the frame.
void SetOverBlending(RenderStatesBuffer& states) {
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
}

}  // namespace

// The region's position is truncated to whole pixels, and the copy always lands at offset zero in
// the target with white colour.
void VisualFxImageSpace::CopyFrameRegion(RenderTarget* target, const RenderTarget* region, bool halve) {
    const IRect source(static_cast<int>(region->GetX()), static_cast<int>(region->GetY()), region->GetWidth(),
                       region->GetHeight());
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (halve) {
        graphics->CopyHalfToRenderTarget(target, source, Vector2::ZERO, false, false, Color::WHITE);
    } else {
        graphics->CopyToRenderTarget(target, source, Vector2::ZERO, false, false, Color::WHITE);
    }
}

void VisualFxImageSpace::Render2d() {
    // Before CreateRenderTargets, or after Exit, there is nothing to draw with, so the frame is
    // left as it is.
    if (!areRenderTargetsCreated || params == nullptr) {
        return;
    }
    const ImageSpaceParameters::LocalParameters* const local = params->local;
    // The video wall gets its copy before any effect touches the frame.
    CopyFrameRegion(videoWallTarget, videoWallTarget, false);

    const float blur = local->motionBlurIntensity.GetFadeValue();
    // This full-screen quad serves both blur paths and the shake.
    CreateVerticesForRenderTarget(fullScreenTarget);
    if (blur > 0.0f + EPSILON) {
        if (local->useMotionBlurMask) {
            RenderMotionBlurWithMask(blur);
        } else {
            RenderStatesBuffer states;
            SetOverBlending(states);
            SetColor(Color::WHITE);
            // With blur 0.3 the frame becomes 0.3 of the previous frame plus 0.7 of the current
            // one.
            SetColorAlpha(blur);
            ::Render2d::Instance()->RenderQuad(vertices, motionBlurTarget->GetTexture(), colors, uvs, true, nullptr);
            states.Reset();
        }
    }

    const float strength = local->shakeStrength.GetFadeValue();
    const float opacity = local->shakeOpacity.GetFadeValue();
    // Both must be above EPSILON: at zero strength the copy would not move, and at zero opacity it
    // would not show.
    if (strength > EPSILON && opacity > EPSILON) {
        RenderShake(strength, opacity);
    }
    // RenderShake leaves the alpha at its opacity, and later users of colors expect full alpha.
    SetColorAlpha(1.0f);

    // Kept for the next frame's motion blur: this frame as it now stands.
    CopyFrameRegion(motionBlurTarget, fullScreenTarget, false);

    // Bloom of no strength adds nothing, and its copies and passes cost a software-copied
    // frame dearly: it is left out.
    const bool bloomShows = bloomAlpha1.GetFadeValue() > EPSILON || bloomAlpha2.GetFadeValue() > EPSILON ||
                            bloomAlpha3.GetFadeValue() > EPSILON;
    if (local->enableHDR && bloomShows) {
        // The bloom passes start with blending off, flushed to the device before RenderHDR sets
        // its own states.
        const RenderState noBlending(RS::ALPHA_BLENDING, 0);
        GraphicsManager::Instance()->FlushRenderStates();
        RenderHDR();
    }
    // The immediate drawing changed the vertex description behind the device's back.
    GraphicsManager::Instance()->GetRenderDevice()->SetForceVertexUnitUpdate(true);
}

void VisualFxImageSpace::RenderShake(float strength, float opacity) {
    // The device halves the full frame into the half-size target.
    CopyFrameRegion(halfScreenTarget, fullScreenTarget, false);
    // Each axis moves by up to strength pixels either way: strength 4 gives an offset in -4..4.
    const float dx = strength * RandomSigned();
    const float dy = strength * RandomSigned();
    // The shift stays on the shared vertices; RenderHDR rebuilds the quad before it draws.
    for (Vector2& corner : vertices) {
        corner += Vector2(dx, dy);
    }
    SetColor(Color::WHITE);
    SetColorAlpha(opacity);
    RenderStatesBuffer states;
    // A fully opaque copy replaces the frame without the cost of blending.
    states.Set(RS::ALPHA_BLENDING, opacity < 1.0f - EPSILON ? 1 : 0);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA));
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA));
    states.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_NONE), 0);
    GraphicsManager::Instance()->FlushRenderStates();
    ::Render2d::Instance()->RenderQuad(vertices, halfScreenTarget->GetTexture(), colors, uvs, true, nullptr);
    states.Reset();
}

void VisualFxImageSpace::RenderMotionBlurWithMask(float blur) {
    // The corners' alpha carries the blur strength into stage 0's constant colour.
    SetColor(Color::WHITE);
    SetColorAlpha(blur);
    RenderStatesBuffer states;
    SetOverBlending(states);
    states.Set(RS::TEXTURE, motionBlurTarget->GetTexture(), 0);
    states.Set(RS::COMBINER_CONSTANT, colors[0], 0);
    // Stage 0 takes its colour from the previous frame and its alpha from the constant, which is
    // the blur strength.
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 0);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_CONSTANT), 0);
    states.Set(RS::TEXTURE, motionBlurMask, 1);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 1);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_CURRENT), 1);
    // Stage 1 passes that colour on and multiplies its alpha by the mask's: blur 0.5 over a mask
    // alpha of 0.5 blends the previous frame at 0.25.
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 1);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_CURRENT), 1);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_TEXTURE), 1);
    states.Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), 1);
    states.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), 1);
    states.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_NONE), 1);
    // Clamping holds the mask's edge texels where its uvs run past 0..1.
    states.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 1);
    states.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_CLAMP), 1);
    // Disabling stage 2 ends the combiner chain after the mask.
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 2);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 2);
    GraphicsManager::Instance()->FlushRenderStates();
    RenderFastMotionBlurQuad();
    states.Reset();
}

void VisualFxImageSpace::RenderFastMotionBlurQuad() {
    const ImageSpaceParameters::LocalParameters* const local = params->local;
    const Vector2& centre = local->motionBlurMaskPosition;
    // The mask's top-left uv is 0.5 - centre/size, and each side spans 1/size: a centre of (0.5,
    // 0.5) with size 1 gives uvs 0..1, the whole mask over the quad.
    const float k = 1.0f / local->motionBlurMaskSize;
    const Vector2 base(0.5f - k * centre.x, 0.5f - k * centre.y);
    const Vector2 maskUvs[4] = {base, base + Vector2(k, 0.0f), base + Vector2(k, k), base + Vector2(0.0f, k)};
    // Two coordinate sets per vertex: the frame's uvs first, then the mask's.
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_Multi2TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLESTRIP, 4, 2);
    // The strip visits the corners clockwise from the top-left as 0, 1, 3, 2.
    for (int corner : {0, 1, 3, 2}) {
        GXPosition3f32(vertices[corner].x, vertices[corner].y, 0.0f);
        GXTexCoord2f32(uvs[corner].x, uvs[corner].y);
        GXTexCoord2f32(maskUvs[corner].x, maskUvs[corner].y);
    }
    RenderImmediate::End();
}

void VisualFxImageSpace::RenderFastTexturedQuad() {
    // The format matches the position and single coordinate sent below.
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4, 1);
    // Corners go in the order CreateVerticesForRenderTarget laid them out.
    for (int corner = 0; corner < 4; ++corner) {
        GXPosition3f32(vertices[corner].x, vertices[corner].y, 0.0f);
        GXTexCoord2f32(uvs[corner].x, uvs[corner].y);
    }
    RenderImmediate::End();
}

void VisualFxImageSpace::RenderFastBloomedQuad(float offsetX, float offsetY) {
    RenderImmediate::SetVertexFormat(::Render2d::Vertex3f_Multi4TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4, 1);
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2& uv = uvs[corner];
        GXPosition3f32(vertices[corner].x, vertices[corner].y, 0.0f);
        // The four taps sit diagonally around each uv; with offsets of 0.01 the top-left corner
        // samples (-0.01, -0.01), (0.01, -0.01), (0.01, 0.01) and (-0.01, 0.01), and HdrBloom's
        // stages average them.
        GXTexCoord2f32(uv.x - offsetX, uv.y - offsetY);
        GXTexCoord2f32(uv.x + offsetX, uv.y - offsetY);
        GXTexCoord2f32(uv.x + offsetX, uv.y + offsetY);
        GXTexCoord2f32(uv.x - offsetX, uv.y + offsetY);
    }
    RenderImmediate::End();
}
