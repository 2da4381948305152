/*
 * Creates and releases the one texture a render target holds. Each Create form first destroys any
 * texture already held and stores the size. It then asks the texture manager for a render-target
 * texture and marks it ready when one comes back.
 */
#include "Library/Graphics/RenderTarget.h"

#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"

RenderTarget::~RenderTarget() {
    Destroy();
}

void RenderTarget::Create(int width, int height, ImageFormat format) {
    Destroy();
    SetSize(width, height);
    texture = TextureManager::Instance()->CreateRenderTarget(width, height, format);
    if (texture != nullptr) {
        texture->SetState(RESOURCE_STATE_READY);
    }
}

void RenderTarget::Create(int width, int height, RenderTarget* memoryProvider, unsigned offsetInBytes,
                          ImageFormat overrideFormat) {
    Destroy();
    SetSize(width, height);
    Texture* providerTexture = memoryProvider != nullptr ? memoryProvider->GetTexture() : nullptr;
    ImageFormat format = overrideFormat;
    // An override format wins; FORMAT_NONE takes the provider texture's format, and stays
    // FORMAT_NONE when there is no provider texture.
    if (format == FORMAT_NONE && providerTexture != nullptr) {
        format = providerTexture->GetFormat();
    }
    texture = TextureManager::Instance()->CreateRenderTarget(width, height, format, memoryProvider, offsetInBytes);
    if (texture != nullptr) {
        texture->SetState(RESOURCE_STATE_READY);
    }
}

void RenderTarget::Destroy() {
    if (texture != nullptr) {
        Texture* old = texture;
        texture = nullptr;
        old->RemoveReference();
    }
}
