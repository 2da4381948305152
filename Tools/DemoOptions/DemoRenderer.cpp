/*
 * Ties GraphicsManager setup, a loop of begin, draw, end and present for each frame, and teardown
 * to one object's lifetime. It expects the device to be started already, as
 * DemoOptions::StartDevice does.
 */
#include "Tools/DemoOptions/DemoRenderer.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Library/Graphics/GraphicsManager.h"

DemoRenderer::DemoRenderer(const GXColor& clear) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // VSync is enabled only when the device has a window, so headless runs render unpaced.
    graphics->SetVSync(GXDevice::Get().HasWindow());
    graphics->Init();
    GXSetCopyClear(clear, GX_MAX_Z24);
    graphics->SetClearFlags(true, true);
    frameStates.Set(RenderStates::ALPHA_WRITE, 1);
}

DemoRenderer::~DemoRenderer() {
    frameStates.Reset();
    GraphicsManager::Instance()->Exit();
    GXDevice::Get().Shutdown();
}

bool DemoRenderer::Run(int frames, const std::function<void(int)>& draw) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Closing the window ends the loop early, and that still counts as success.
    for (int frame = 0; frame < frames && GXDevice::Get().IsWindowOpen(); ++frame) {
        if (!graphics->BeginRender()) {
            return false;
        }
        draw(frame);
        graphics->EndRender();
        graphics->Present();
    }
    return true;
}
