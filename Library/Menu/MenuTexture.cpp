/*
 * Loads and drops the counted texture references of menu widgets through the texture manager; Drop
 * also clears the caller's pointer, so a second drop does nothing.
 */
#include "Library/Menu/MenuTexture.h"

#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Util/String.h"

Texture* MenuTexture::Load(const String& fileName) {
    return fileName.IsEmpty() ? nullptr : TextureManager::Instance()->Load(fileName.c_str(), 1, true, true);
}

void MenuTexture::Drop(Texture*& texture) {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}
