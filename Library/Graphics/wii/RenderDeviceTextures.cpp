// The render device's textures: handles created, destroyed and locked after their fence, their
// palettes, and the handle bound on each stage.
#include "Console/gx/GX.h"
#include "Console/gx/GXTexObj.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/TextureHandle.h"

void* RenderDevice::CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool,
                                  bool preAllocMemory) {
    TextureHandle* handle = new TextureHandle(width, height, format, mipLevels, preAllocMemory);
    handle->renderToken = 0;
    return handle;
}

void RenderDevice::DestroyTexture(void* handle, bool freeObj) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    WaitForToken(texture->renderToken, "DestroyTexture");
    for (TextureHandle*& bound : textures) {
        if (bound == texture) {
            bound = nullptr;
        }
    }
    if (freeObj) {
        delete texture;
    }
}

void RenderDevice::SetTextureDataPointer(void* handle, unsigned char* dataPtr, unsigned char* palettePtr,
                                         int paletteMode) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    WaitForToken(texture->renderToken, "SetTextureDataPointer");
    // SetBuffer clears the stages that hold a handle owning its texels; they are given back
    // below and load the changed object again.
    const unsigned stages = StagesHolding(texture);
    if (texture->lut == -1) {
        texture->SetBuffer(dataPtr);
        if (palettePtr != nullptr) {
            SetPalette(texture, reinterpret_cast<unsigned long*>(palettePtr), paletteMode);
        }
    } else {
        GXInitTexObjData(&texture->texObj, dataPtr);
        // Locks write where the object reads, and a map holding the old object loads it anew.
        texture->buffer = dataPtr;
        texture->isBoundTo = -1;
        // The new pixels reach the graphics processor as after a write through a lock.
        texture->Unlock(0);
    }
    ReloadOnStages(texture, stages);
}

unsigned RenderDevice::StagesHolding(const TextureHandle* texture) const {
    unsigned stages = 0;
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        if (textures[stage] == texture) {
            stages |= 1u << stage;
        }
    }
    return stages;
}

void RenderDevice::ReloadOnStages(TextureHandle* texture, unsigned stages) {
    // A texture map keeps a copy of the object as it was loaded. The stage's sampler set-up
    // loads the changed object at the next flush, on the thread that draws.
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        if ((stages & (1u << stage)) != 0) {
            textures[stage] = texture;
            StatesCache::FlagGroup(RenderStates::StageGroup(stage, RenderStates::GROUP_OFFSET_SAMPLER));
        }
    }
}

void RenderDevice::SetPalette(void* handle, unsigned long* pal, int paletteMode) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    PaletteManager* palettes = PaletteManager::Instance();
    const u32 slot = palettes->Add(pal, paletteMode);
    if (slot == PaletteManager::NO_SLOT) {
        // Reported by the palette manager; the texture keeps the palette it had.
        return;
    }
    if (int(slot) == texture->lut) {
        // The texture already held a use of this slot; Add took another.
        palettes->Remove(slot);
        return;
    }
    if (texture->lut != -1) {
        palettes->Remove(unsigned(texture->lut));
    }
    texture->SetLut(int(slot));
    ReloadOnStages(texture, StagesHolding(texture));
}

void* RenderDevice::LockTexture(void* handle, int mipLevel, IRect& rect, LockFlag lockFlag, int& outPitch) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return nullptr;
    }
    if (lockFlag != LOCKFLAG_READONLY && lockFlag != LOCKFLAG_NOOVERWRITE) {
        WaitForToken(texture->renderToken, "LockTexture");
    }
    return texture->Lock(rect, mipLevel, lockFlag, outPitch);
}

void RenderDevice::UnlockTexture(void* handle, int level) {
    if (handle != nullptr) {
        static_cast<TextureHandle*>(handle)->Unlock(level);
    }
}

void RenderDevice::SetActiveTexture(int textureStage, void* handle) {
    if (textureStage < 0 || textureStage >= TEXTURE_STAGE_COUNT) {
        Error("SetActiveTexture: no texture stage %d", textureStage);
        return;
    }
    TextureHandle* texture = handle != nullptr ? static_cast<TextureHandle*>(handle) : nullTexture;
    TextureHandle*& bound = textures[textureStage];
    if (bound == texture) {
        return;
    }
    if (bound != nullptr) {
        bound->Unbind();
    }
    if (texture != nullptr) {
        texture->Bind(textureStage);
    }
    bound = texture;
}

TextureHandle* RenderDevice::GetActiveTexture(int textureStage) const {
    return textureStage >= 0 && textureStage < TEXTURE_STAGE_COUNT ? textures[textureStage] : nullptr;
}

bool RenderDevice::SupportsFormat(ImageFormat format) const {
    switch (format) {
        case FORMAT_I8:
        case FORMAT_R5G6B5:
        case FORMAT_RGB5A3:
        case FORMAT_A8R8G8B8:
        case FORMAT_DXT1:
        case FORMAT_L8:
        case FORMAT_LA8:
        case FORMAT_L4: return true;
        default: return false;
    }
}
