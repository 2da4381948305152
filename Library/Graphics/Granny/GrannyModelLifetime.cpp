/*
 * Holds one optional function pointer and calls it with each model being destroyed; with none set,
 * notification does nothing.
 */
#include "Library/Graphics/Granny/GrannyModelLifetime.h"

namespace {
GrannyModelLifetime::DestroyedCallback destroyedCallback = nullptr;
}

void GrannyModelLifetime::SetDestroyedCallback(DestroyedCallback callback) { destroyedCallback = callback; }

void GrannyModelLifetime::NotifyDestroyed(GrannyModel* model) {
    if (destroyedCallback != nullptr) {
        destroyedCallback(model);
    }
}
