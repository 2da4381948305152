/*
 * Holds at most one texture reference, given back before each new load and on destruction.
 */
#include "Game/GameElements/HeldTexture.h"

#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"

void HeldTexture::Load(const char* fileName) {
    Release();
    if (fileName != nullptr && fileName[0] != '\0') {
        texture = TextureManager::Instance()->Load(fileName, 1, true, true);
    }
}

void HeldTexture::Release() {
    if (texture != nullptr) {
        // Cleared first, so the holder never points at a reference it has given away.
        Texture* const released = texture;
        texture = nullptr;
        released->RemoveReference();
    }
}
