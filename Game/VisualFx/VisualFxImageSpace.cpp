/*
 * Owns the image-space effect state: the parameters that Init creates and Exit destroys, the ten
 * render targets and the motion-blur mask that CreateRenderTargets builds and DestroyRenderTargets
 * tears down, and three bloom-strength faders that Update advances. CalcSharedOffsets lays out
 * where the smaller targets sit inside the full-screen target's memory, so the full-screen target
 * must exist before them. CreateVerticesForRenderTarget and the two colour setters fill the shared
 * vertices, uvs and colors arrays that the drawing passes read.
 */
#include "Game/VisualFx/VisualFxImageSpace.h"

#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/CastManager.h"
#include "Library/Platform/MemoryLayer.h"

namespace {

constexpr const char* MOTION_BLUR_MASK = "<CP>/Misc/Textures/motionBlurMask.tga";

// Rounds up to the next multiple of 32 by adding 31 and clearing the low five bits: 100 gives 128,
// and 128 stays 128.
unsigned int Align32(unsigned int offset) {
    return (offset + 31u) & ~31u;
}

// The pointer is nulled after the delete, so a second DestroyRenderTargets call deletes null,
// which does nothing.
void DestroyTarget(RenderTarget*& target) {
    delete target;
    target = nullptr;
}

// A cast that does not exist (no level is loaded) holds nothing to take out: no report.
void RemoveFromCast(const char* castName, Object* object) {
    if (Cast* cast = CastManager::Instance()->FindCast(castName)) {
        cast->RemoveMember(object);
    }
}

}  // namespace

VisualFxImageSpace::VisualFxImageSpace() {
    // The three strengths start at -1 until Init's ResetFaders sets them from the bloom colours'
    // alphas.
    bloomAlpha1.SetFade(-1.0f);
    bloomAlpha2.SetFade(-1.0f);
    bloomAlpha3.SetFade(-1.0f);
}

VisualFxImageSpace::~VisualFxImageSpace() {
    delete params;
}

void VisualFxImageSpace::Init() {
    // Repeated Init calls keep the existing parameters and only reset the faders.
    if (params == nullptr) {
        params = new ImageSpaceParameters();
    }
    ResetFaders();
}

void VisualFxImageSpace::Exit() {
    if (params == nullptr) {
        return;
    }
    // The casts outlive the parameters: they must not keep members that are gone.
    RemoveFromCast("Global", params->global);
    RemoveFromCast("Level", params->local);
    delete params;
    params = nullptr;
}

// Each offset is the previous one plus a size, rounded up to 32. For 640x480 the sizes are half
// 76800, quarter 19200 and eighth 4800, giving luminance 0, bloom 76800, bloom2 153600, bloom3
// 172800, particles 177600 and waterRefraction 254400; halfScreen is 561600, after two steps of 2
// x half.
VisualFxImageSpace::SharedOffsets VisualFxImageSpace::CalcSharedOffsets(int width, int height) {
    const unsigned int half = static_cast<unsigned int>((width / 2) * (height / 2));
    const unsigned int quarter = static_cast<unsigned int>((width / 4) * (height / 4));
    const unsigned int eighth = static_cast<unsigned int>((width / 8) * (height / 8));
    SharedOffsets offsets{};
    offsets.luminance = 0;
    offsets.bloom = Align32(offsets.luminance + half);
    offsets.bloom2 = Align32(offsets.bloom + half);
    offsets.bloom3 = Align32(offsets.bloom2 + quarter);
    offsets.particles = Align32(offsets.bloom3 + eighth);
    offsets.waterRefraction = Align32(offsets.particles + half);
    offsets.halfScreen = Align32(Align32(offsets.waterRefraction + 2 * half) + 2 * half);
    return offsets;
}

void VisualFxImageSpace::CreateRenderTargets() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The current render target is preferred, and the frame buffer's target is the fallback.
    const RenderTarget* frame = graphics->GetRenderTarget();
    if (frame == nullptr) {
        frame = graphics->GetFramebufferRenderTarget();
    }
    // Without a device no texture could hold a target.
    if (!graphics->IsInitialized() || frame == nullptr) {
        return;
    }
    // Reached only once the device is up, so an earlier set of targets stays in place when
    // creation is skipped; otherwise the old targets and mask are released before new ones replace
    // them.
    DestroyRenderTargets();
    areRenderTargetsCreated = true;
    const int w = frame->GetWidth();
    const int h = frame->GetHeight();
    videoWallTarget = new RenderTarget();
    fullScreenTarget = new RenderTarget();
    luminanceTarget = new RenderTarget();
    bloomTarget = new RenderTarget();
    bloomTarget2 = new RenderTarget();
    bloomTarget3 = new RenderTarget();
    particlesTarget = new RenderTarget();
    waterRefractionTarget = new RenderTarget();
    halfScreenTarget = new RenderTarget();
    motionBlurTarget = new RenderTarget();

    // The mask is loaded again on each creation; DestroyRenderTargets above has already released
    // the previous reference.
    motionBlurMask = TextureManager::Instance()->Load(MOTION_BLUR_MASK, 1, true, true);

    const SharedOffsets offsets = CalcSharedOffsets(w, h);
    // The memory for all ten targets is requested inside this allocation group, which
    // EndAllocGroup closes.
    BeginAllocGroup(ALLOCGROUP_FULLSCREEN_RENDERTARGET);
    videoWallTarget->Create(w, h, FORMAT_A8R8G8B8);
    fullScreenTarget->Create(w, h, FORMAT_A8R8G8B8);
    // These targets take fullScreenTarget plus a byte offset as their storage, so it must already
    // be created; the video-wall and motion-blur targets get their own storage.
    luminanceTarget->Create(w / 2, h / 2, fullScreenTarget, offsets.luminance, FORMAT_L8);
    bloomTarget->Create(w / 2, h / 2, fullScreenTarget, offsets.bloom, FORMAT_L8);
    bloomTarget2->Create(w / 4, h / 4, fullScreenTarget, offsets.bloom2, FORMAT_L8);
    bloomTarget3->Create(w / 8, h / 8, fullScreenTarget, offsets.bloom3, FORMAT_L8);
    particlesTarget->Create(w / 2, h / 2, fullScreenTarget, offsets.particles, FORMAT_L8);
    waterRefractionTarget->Create(w / 2, h / 2, fullScreenTarget, offsets.waterRefraction,
                                  FORMAT_R5G6B5);
    halfScreenTarget->Create(w / 2, h / 2, fullScreenTarget, offsets.halfScreen, FORMAT_A8R8G8B8);
    motionBlurTarget->Create(w / 2, h / 2, FORMAT_A8R8G8B8);
    EndAllocGroup();
}

void VisualFxImageSpace::DestroyRenderTargets() {
    // The flag goes down first, so Render2d skips its work once targets start to go.
    areRenderTargetsCreated = false;
    // The targets inside the full-screen target's memory go before it.
    DestroyTarget(halfScreenTarget);
    DestroyTarget(luminanceTarget);
    DestroyTarget(bloomTarget3);
    DestroyTarget(bloomTarget2);
    DestroyTarget(bloomTarget);
    DestroyTarget(fullScreenTarget);
    DestroyTarget(videoWallTarget);
    DestroyTarget(particlesTarget);
    DestroyTarget(waterRefractionTarget);
    DestroyTarget(motionBlurTarget);
    ReleaseMask();
}

void VisualFxImageSpace::ReleaseMask() {
    if (motionBlurMask != nullptr) {
        // The field is cleared before the reference goes, so the member never points at a released
        // texture and a second call does nothing.
        Texture* const mask = motionBlurMask;
        motionBlurMask = nullptr;
        mask->RemoveReference();
    }
}

void VisualFxImageSpace::Update(float deltaTime) {
    // Before Init and after Exit there are no parameters, but the bloom faders still advance.
    if (params != nullptr) {
        params->Update(deltaTime);
    }
    bloomAlpha1.Update(deltaTime);
    bloomAlpha2.Update(deltaTime);
    bloomAlpha3.Update(deltaTime);
}

void VisualFxImageSpace::SetMotionBlurMaskTexture(String filename) {
    // Releasing first keeps the object holding one mask reference at a time.
    ReleaseMask();
    motionBlurMask = TextureManager::Instance()->Load(filename.c_str(), 1, true, true);
}

void VisualFxImageSpace::ResetFaders() {
    // Without parameters the faders keep their current values.
    if (params == nullptr) {
        return;
    }
    const ImageSpaceParameters::LocalParameters* const local = params->local;
    bloomAlpha1.SetFade(local->bloomColor1.alpha);
    bloomAlpha2.SetFade(local->bloomColor2.alpha);
    bloomAlpha3.SetFade(local->bloomColor3.alpha);
}

void VisualFxImageSpace::CreateVerticesForRenderTarget(RenderTarget* target) {
    if (target == nullptr) {
        return;
    }
    const float w = static_cast<float>(target->GetWidth());
    const float h = static_cast<float>(target->GetHeight());
    const Texture* const texture = target->GetTexture();
    // A target without a texture uses its own size, which makes u and v 1; a texture size of zero
    // gives 0 instead of a division by zero.
    const float textureWidth = texture != nullptr ? static_cast<float>(texture->GetWidth()) : w;
    const float textureHeight = texture != nullptr ? static_cast<float>(texture->GetHeight()) : h;
    // Example: a 320x240 target in a 512x256 texture gives u 0.625 and v 0.9375.
    const float u = textureWidth > 0.0f ? w / textureWidth : 0.0f;
    const float v = textureHeight > 0.0f ? h / textureHeight : 0.0f;
    // The quad always starts at the origin, whatever the target's position.
    vertices[0] = Vector2(0.0f, 0.0f);
    vertices[1] = Vector2(w, 0.0f);
    vertices[2] = Vector2(w, h);
    vertices[3] = Vector2(0.0f, h);
    uvs[0] = Vector2(0.0f, 0.0f);
    uvs[1] = Vector2(u, 0.0f);
    uvs[2] = Vector2(u, v);
    uvs[3] = Vector2(0.0f, v);
}

void VisualFxImageSpace::SetColor(const Color& color) {
    for (Color& corner : colors) {
        corner = color;
    }
}

// Only the alpha changes; each corner keeps its colour.
void VisualFxImageSpace::SetColorAlpha(float alpha) {
    for (Color& corner : colors) {
        corner.alpha = alpha;
    }
}

void VisualFxImageSpace::OnBackgroundRendered() {}
