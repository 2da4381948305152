/*
 * Sets up and takes down the drawing state for rendering small images off screen. The constructor
 * saves what the caller had and pushes the capture's state, and the destructor puts it back in
 * reverse order. NewTarget makes a square target. BeginImage clears the square and sets the states
 * for one image. CopyInto copies the square into a target.
 */
#include "Game/GameElements/BillboardCapture.h"

#include "Console/gx/GX.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Math/Vector2.h"

namespace {

using RS = RenderStates;

// The constructor pushes the stacks in this order and the destructor pops them in reverse, so each
// pop matches its push.
constexpr MatrixStack STACKS[] = {MATRIXSTACK_PROJECTION, MATRIXSTACK_VIEW, MATRIXSTACK_WORLD};

// The frame buffer's format and copy filter as the video mode wants them.
void RestoreVideoMode(const RenderDevice* device) {
    // Without a device there is no video mode to read, so the capture's format and filter stay
    // set.
    if (device == nullptr) {
        return;
    }
    GXRenderModeObj mode = device->GetRenderMode();
    GXSetCopyFilter(mode.aa, mode.sample_pattern, GX_TRUE, mode.vfilter);
    // An anti-aliased mode uses 16-bit colour and depth; any other mode uses 24-bit colour and
    // depth.
    GXSetPixelFmt(mode.aa != 0 ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24, GX_ZC_LINEAR);
}

}  // namespace

BillboardCapture::BillboardCapture(const Matrix4& projection, const Matrix4& view, const Matrix4& world,
                                   unsigned resolution_)
    : square(0, 0, int(resolution_), int(resolution_)), resolution(resolution_) {
    // Taken before any state changes and released after all of them are undone, so the loading
    // screen never draws with the capture's format or matrices.
    LoadingScreen::Instance()->EnterRenderLock();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Six bits for each of the four channels, so alpha reaches the frame buffer.
    GXSetPixelFmt(GX_PF_RGBA6_Z24, GX_ZC_LINEAR);
    GXSetAlphaUpdate(GX_TRUE);
    GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
    Render2d* const render2d = Render2d::Instance();
    // Saved so that the destructor can give the caller back its own setting.
    usedRenderTargetDimensions = render2d->GetUseRenderTargetDimensions();
    render2d->SetUseRenderTargetDimensions(false);
    // True only when no render was running and BeginRender succeeded, so the destructor ends only
    // a render this capture began.
    begunHere = !graphics->IsInBeginRender() && graphics->BeginRender();
    graphics->SetClearFlags(true, true);
    const Matrix4* const matrices[] = {&projection, &view, &world};
    for (int i = 0; i < 3; ++i) {
        // The push keeps the caller's matrix so that the destructor's pop brings it back.
        graphics->PushMatrix(STACKS[i]);
        graphics->SetMatrix(*matrices[i], STACKS[i]);
    }
    // Restored as it was; the scissor, by contrast, comes back as the full screen.
    previousViewport = graphics->GetViewPort();
    graphics->SetViewPort(square);
    graphics->SetScissorRect(square);
}

BillboardCapture::~BillboardCapture() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    RenderDevice* const device = graphics->GetRenderDevice();
    graphics->SetViewPort(previousViewport);
    if (device != nullptr) {
        // The full screen, not a saved rectangle; with no device the scissor stays at the square.
        graphics->SetScissorRect(IRect(0, 0, device->GetScreenWidth(), device->GetScreenHeight()));
    }
    for (auto stack = std::rbegin(STACKS); stack != std::rend(STACKS); ++stack) {
        graphics->PopMatrix(*stack);
    }
    if (begunHere) {
        graphics->EndRender();
    }
    Render2d::Instance()->SetUseRenderTargetDimensions(usedRenderTargetDimensions);
    RestoreVideoMode(device);
    // The format and filter changed behind the render-state cache.
    graphics->ForceStates();
    // Released last, after the states are forced back.
    LoadingScreen::Instance()->LeaveRenderLock();
}

RenderTarget* BillboardCapture::NewTarget() const {
    // Each call makes a new target; the capture keeps no pointer to it, so the caller owns it.
    auto* const target = new RenderTarget();
    target->Create(int(resolution), int(resolution), FORMAT_RGB5A3);
    return target;
}

void BillboardCapture::BeginImage(RenderStatesBuffer& states) const {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Alpha writing on before the fill: the previous image's states are reset by now, and a
    // fill that kept the square's old alpha would leave every earlier image's outline opaque
    // around this one.
    states.Set(RS::ALPHA_WRITE, 1);
    // Flushed so that alpha writing is in effect when the fill runs.
    graphics->FlushRenderStates();
    // Alpha 0 everywhere, so whatever the image does not cover stays transparent.
    graphics->ColorRegion(square, Color(1.0f, 1.0f, 1.0f, 0.0f));
    states.Set(RS::CULLING, 0);
    // Stage 0 passes the texture through unchanged with SELECTARG1, and stage 1 is disabled.
    ShaderStates::Both(&states, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    ShaderStates::Both(&states, 1, RS::COMBINEROP_DISABLE, RS::COMBINERARG_TEXTURE);
    // The capture's matrices reach the hardware before the image is drawn.
    graphics->ApplyMatrices();
    graphics->FlushRenderStates();
}

void BillboardCapture::CopyInto(RenderTarget* target) const {
    GraphicsManager::Instance()->CopyToRenderTarget(target, square, Vector2(0.0f, 0.0f), false, false,
                                                    Color(0.0f, 0.0f, 0.0f, 0.0f));
}
