#pragma once
#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/GraphicsManager.h"

// The graphics manager started on the headless GL context, for the tests that draw. False
// when no GL context can be made here (the test then skips).
inline bool StartHeadlessGraphics() {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    VIInit();
    if (!GXDevice::Get().HasGL()) {
        return false;
    }
    GraphicsManager::Instance()->Init(nullptr);
    return true;
}
