#include "Library/Platform/FatalErrorScreen.h"

#include "Library/Platform/MemoryLayer.h"

void FatalErrorScreen::Render(ErrorType type, bool forceRendering) {
    if (!forceRendering && (!isEnabled.load() || !IsMainThread())) {
        return;
    }
    wasError = true;
    lastErrorType = type;
    ++renderCount;
    // The graphics draw it once they are up: carrying out a pending reset for the retryable
    // disc errors, silencing sound and rumble, and the text centred on black under the loading
    // screen's render lock.
    if (const DrawHook draw = drawHook.load()) {
        draw(type);
    }
}
