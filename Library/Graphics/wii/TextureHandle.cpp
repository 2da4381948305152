/*
 * Sizes, allocates and describes the device textures. The constructor fixes the level count.
 * AllocMemory sizes one buffer for all levels from the graphics library's tiled sizes, and
 * OnBufferSet builds the texture object over it, applying the remembered sampler settings again.
 * isBoundTo caches the texture map the object was last loaded into; every change to the object
 * resets it to -1, so the next Bind loads it again. Lock returns addresses into a level, and
 * Unlock flushes the whole buffer from the data cache so the graphics processor reads what was
 * written.
 */
#include "Library/Graphics/wii/TextureHandle.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GXTexture.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"
#include "Library/Platform/MemoryLayer.h"

namespace {

// The largest side the graphics processor samples.
constexpr int MAX_SIDE = 1024;

// A side of 0, a negative side or a side above 1024 gives a size of 0 everywhere below.
bool IsValidSide(int side) {
    return side >= 1 && side <= MAX_SIDE;
}

GXTexFmt GXFormatOf(ImageFormat format) {
    return Image::IsPalettized(format) ? Convert::ConvertCIFormat(format) : Convert::ConvertFormat(format);
}

}  // namespace

TextureHandle::TextureHandle(int width_, int height_, ImageFormat format_, int mipLevels_, bool allocate)
    : format(format_), width(width_), height(height_) {
    // A count of 0 or below asks for the full chain. For example, 256 x 64 gives 9 levels.
    mipLevels = CalcMipLevels(mipLevels_ > 0 ? mipLevels_ : 0);
    widthIsPow2 = Math::IsPowerOf2(width);
    heightIsPow2 = Math::IsPowerOf2(height);
    if (allocate) {
        AllocMemory();
    }
}

TextureHandle::~TextureHandle() {
    FreeOwnBuffer();
}

// buffer may hold borrowed pixels, so it is cleared only when it points at the owned block.
void TextureHandle::FreeOwnBuffer() {
    if (bufferToFree != nullptr) {
        if (buffer == bufferToFree) {
            buffer = nullptr;
        }
        delete[] bufferToFree;
        bufferToFree = nullptr;
    }
}

void TextureHandle::AllocMemory() {
    mipLevels = CalcMipLevels(mipLevels);
    const u32 total = CalcTotalBytes();
    if (total == 0) {
        Error("TextureHandle: no texture of %d x %d in format %d\n", width, height, int(format));
        return;
    }
    // The old pixels are freed only after the size check, so a size that cannot be described keeps
    // them.
    FreeOwnBuffer();
    // The graphics processor reads texels from MEM2 in 32-byte tiles.
    PushHint(HEAPHINT_MEM2, false);
    // The pushes are undone in reverse order, right after the allocation, so only this block is
    // affected.
    PushHeapAlignment(HEAPALIGNMENT_32);
    bufferToFree = new u8[total];
    PopHeapAlignment();
    PopHint();
    buffer = bufferToFree;
    OnBufferSet();
}

GXTexFmt TextureHandle::GetGXFormat() const {
    return GXFormatOf(format);
}

bool TextureHandle::IsPalettized() const {
    return Image::IsPalettized(format);
}

void TextureHandle::OnBufferSet() {
    // Without pixels or valid sides the object is left as it was.
    if (buffer == nullptr || !IsValidSide(width) || !IsValidSide(height)) {
        return;
    }
    CriticalSection* lock = renderLock;
    if (lock != nullptr) {
        lock->Lock();
    }
    SetUpObject();
    if (lock != nullptr) {
        lock->Unlock();
    }
}

void TextureHandle::SetUpObject() {
    // Mipmapping is on only when there is more than one level.
    const GXBool mip = HasMipMaps() ? GX_TRUE : GX_FALSE;
    const u16 w = static_cast<u16>(width);
    const u16 h = static_cast<u16>(height);
    if (IsPalettized()) {
        // With no palette (lut -1) the object is given slot 0.
        GXInitTexObjCI(&texObj, buffer, w, h, GetGXFormat(), GX_CLAMP, GX_CLAMP, mip, lut >= 0 ? u32(lut) : 0);
    } else {
        GXInitTexObj(&texObj, buffer, w, h, GetGXFormat(), GX_CLAMP, GX_CLAMP, mip);
    }
    if (mip) {
        GXInitTexObjMinLOD(&texObj, 0.0f);
        // The highest LOD is the last level; 9 levels give 8.0.
        GXInitTexObjMaxLOD(&texObj, static_cast<f32>(mipLevels) - 1.0f);
        GXInitTexObjLODBias(&texObj, -1.0f);
        GXInitTexObjEdgeLOD(&texObj, GX_TRUE);
        GXInitTexObjBiasClamp(&texObj, GX_TRUE);
    }
    // A new object starts from the library's sampler defaults; the remembered settings must
    // stay true of it, or unchanged states would never reach it again.
    if (minFilter >= 0) {
        ApplyFilter();
    }
    if (anisotropy >= 0) {
        ApplyAnIso();
    }
    if (wrapModeU >= 0) {
        ApplyWrapMode();
    }
    // Loading it into map 0 now would displace the texture the device keeps there while
    // that handle still counts itself loaded; the next Bind loads this one instead.
    isBoundTo = -1;
}

void TextureHandle::SetBuffer(u8* newBuffer) {
    // Only owned pixels need the wait. A borrowed buffer is replaced without waiting.
    // DestroyTexture with freeObj false waits for the fence and empties the stages that hold this
    // handle, without deleting it.
    if (bufferToFree != nullptr) {
        // No draw may still read the pixels about to be freed.
        RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
        if (device != nullptr) {
            device->DestroyTexture(this, false);
        }
        FreeOwnBuffer();
    }
    buffer = newBuffer;
    OnBufferSet();
    // The new pixels reach the graphics processor as after a write through Lock.
    Unlock(0);
}

void TextureHandle::SetLut(int newLut) {
    lut = newLut;
    // -1 (no palette) is passed as slot 0, just as in SetUpObject.
    GXInitTexObjTlut(&texObj, newLut >= 0 ? u32(newLut) : 0);
    // The loaded map holds a copy of the object with the old palette number.
    isBoundTo = -1;
}

int TextureHandle::LevelSide(int side, int level) {
    // Each step halves the side and stops at 1. LevelSide(100, 3) goes 50, 25, 12 and returns 12;
    // LevelSide(4, 5) stops at 1.
    for (int i = 0; i < level && side > 1; ++i) {
        side >>= 1;
    }
    // A side given as 0 or less comes back as 1.
    return side < 1 ? 1 : side;
}

int TextureHandle::CalcMipSize(int w, int h, ImageFormat fmt) {
    if (!IsValidSide(w) || !IsValidSide(h)) {
        return 0;
    }
    const u32 bytes = GXGetTexBufferSize(static_cast<u16>(w), static_cast<u16>(h), GXFormatOf(fmt), GX_FALSE, 0);
    // A byte count that does not fit in an int is reported as 0, the same as an invalid size.
    return bytes > 0x7FFFFFFFu ? 0 : static_cast<int>(bytes);
}

int TextureHandle::CalcMipLevels(int levels) const {
    if (levels != 0) {
        return levels;
    }
    int count = 1;
    // The loop runs while either side is at least 2. The other side goes down to 0 without ending
    // the loop.
    for (int w = width, h = height; w >= 2 || h >= 2; w >>= 1, h >>= 1) {
        ++count;
    }
    return count;
}

u32 TextureHandle::CalcLevelOffset(int level) const {
    u32 offset = 0;
    for (int i = 0; i < level; ++i) {
        // The sum covers levels 0 to level-1, so level 0 starts at 0 and
        // CalcLevelOffset(mipLevels) is the total size.
        offset += static_cast<u32>(CalcMipSize(LevelSide(width, i), LevelSide(height, i), format));
    }
    return offset;
}

u32 TextureHandle::CalcTotalBytes() const {
    // If the library gives level 0 no bytes, the whole texture counts as 0 bytes. AllocMemory
    // reports that, and Unlock then flushes nothing.
    if (!IsValidSide(width) || !IsValidSide(height) || CalcMipSize(width, height, format) == 0) {
        return 0;
    }
    return CalcLevelOffset(mipLevels);
}

void TextureHandle::Bind(int stage) {
    // Bind(-1) only marks the handle unloaded; nothing is loaded.
    if (isBoundTo == stage) {
        return;
    }
    isBoundTo = stage;
    if (stage >= 0) {
        GXLoadTexObj(&texObj, static_cast<GXTexMapID>(stage));
    }
}

void TextureHandle::Unbind() {
    isBoundTo = -1;
}

void TextureHandle::ApplyFilter() {
    GXInitTexObjFilter(&texObj, static_cast<GXTexFilter>(minFilter), static_cast<GXTexFilter>(magFilter));
}

void TextureHandle::ApplyAnIso() {
    GXInitTexObjMaxAniso(&texObj, static_cast<GXAnisotropy>(anisotropy));
}

void TextureHandle::ApplyWrapMode() {
    // The hardware repeats and mirrors only power-of-two sides.
    GXInitTexObjWrapMode(&texObj, widthIsPow2 ? static_cast<GXTexWrapMode>(wrapModeU) : GX_CLAMP,
                         heightIsPow2 ? static_cast<GXTexWrapMode>(wrapModeV) : GX_CLAMP);
}

void TextureHandle::SetFilter(GXTexFilter min, GXTexFilter mag) {
    // Unchanged settings return before touching the object, so no reload is triggered.
    if (minFilter == int(min) && magFilter == int(mag)) {
        return;
    }
    minFilter = int(min);
    magFilter = int(mag);
    ApplyFilter();
    // The loaded map still holds the old copy, so the next Bind must load the object again.
    isBoundTo = -1;
}

void TextureHandle::SetAnIso(GXAnisotropy maxAniso) {
    if (anisotropy == int(maxAniso)) {
        return;
    }
    anisotropy = int(maxAniso);
    ApplyAnIso();
    isBoundTo = -1;
}

void TextureHandle::SetWrapMode(GXTexWrapMode u, GXTexWrapMode v) {
    if (wrapModeU == int(u) && wrapModeV == int(v)) {
        return;
    }
    wrapModeU = int(u);
    wrapModeV = int(v);
    ApplyWrapMode();
    isBoundTo = -1;
}

u8* TextureHandle::Lock(IRect& rect, int mipLevel, LockFlag /*flag*/, int& outPitch) {
    // The pitch is cleared first so that a failing call reports 0.
    outPitch = 0;
    if (buffer == nullptr || mipLevel < 0 || mipLevel >= mipLevels) {
        Error("TextureHandle: level %d of a texture of %d levels cannot be locked\n", mipLevel, mipLevels);
        return nullptr;
    }
    const int levelWidth = LevelSide(width, mipLevel);
    const int levelHeight = LevelSide(height, mipLevel);
    if (rect.x < 0 || rect.y < 0 || rect.x >= levelWidth || rect.y >= levelHeight) {
        Error("TextureHandle: corner (%d, %d) lies outside level %d (%d x %d)\n", rect.x, rect.y, mipLevel,
              levelWidth, levelHeight);
        return nullptr;
    }
    const int bits = Image::GetDepth(format);
    // The pitch is one row of texels. A 64-wide 32-bit level gives 256 bytes. The column step
    // rounds up to whole bytes, so a 4-bit texel steps one byte.
    outPitch = levelWidth * bits / 8;
    return buffer + CalcLevelOffset(mipLevel) + rect.x * ((bits + 7) / 8) + rect.y * outPitch;
}

void TextureHandle::Unlock(int /*level*/) {
    // The flush covers every level, whatever level is given.
    const u32 total = CalcTotalBytes();
    if (buffer != nullptr && total != 0) {
        DCFlushRange(buffer, total);
    }
}
