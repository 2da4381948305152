#pragma once
#include "Console/gx/GXEnum.h"
#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/3d/LockFlag.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/IRect.h"

// The device texture: the graphics library's texture object together with the pixels it
// reads (all levels, level 0 first, each in the console's tiled layout), its palette slot,
// the fence token of the last draw that read it and the sampler settings last given to it.
// The render device creates, binds, locks and destroys handles; the texture-stage set-up
// gives them their filters and wrap modes.
//
// The handle remembers its sampler settings and the texture map it was last loaded into, so
// re-applying unchanged states costs no graphics-library call.
class TextureHandle {
public:
    // With allocate the handle allocates and owns its pixels; otherwise they come later
    // through SetBuffer.
    TextureHandle(int width, int height, ImageFormat format, int mipLevels, bool allocate);
    ~TextureHandle();
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;

    // Allocates the pixels of every level (MEM2, 32-byte aligned) and sets the object up.
    // A size whose buffer cannot be described (a side outside 1 to 1024, or no texel format)
    // is reported and leaves the handle without pixels.
    void AllocMemory();
    // Sets the texture object up over `buffer`, inside the render lock when one is set.
    void OnBufferSet();
    // The lock the loading screen's draw thread holds for each pass: textures may be set up
    // on a loader thread while it draws. The loading screen hands it over at start-up (null
    // takes it back); nothing is locked before.
    static void SetRenderLock(CriticalSection* lock) { renderLock = lock; }
    // Takes pixels that belong to someone else, freeing the handle's own (after the device
    // made sure no draw still reads them).
    void SetBuffer(u8* newBuffer);
    // The palette slot the object reads (the palette manager's slot number).
    void SetLut(int newLut);

    // Bytes of all levels.
    u32 CalcTotalBytes() const;
    // Bytes of one level of this size in the tiled layout.
    static int CalcMipSize(int width, int height, ImageFormat format);
    // mipLevels when not 0; otherwise the full chain down to 1 x 1.
    int CalcMipLevels(int mipLevels) const;
    // The side of level `level` (halving, at least 1).
    static int LevelSide(int side, int level);
    // Where level `level` starts in the buffer.
    u32 CalcLevelOffset(int level) const;

    // Loads the object into texture map `stage` unless it is loaded there already.
    void Bind(int stage);
    // The next Bind loads the object again.
    void Unbind();

    void SetFilter(GXTexFilter min, GXTexFilter mag);
    void SetAnIso(GXAnisotropy maxAniso);
    // A side that is not a power of two clamps whatever is asked; the values asked for are
    // the ones remembered.
    void SetWrapMode(GXTexWrapMode u, GXTexWrapMode v);

    // The address of `rect`'s corner in level `mipLevel`, found by linear arithmetic over the
    // tiled buffer: callers lock whole levels at (0, 0) and write data already tiled. Null,
    // reported, without pixels or for a level or corner outside the texture.
    u8* Lock(IRect& rect, int mipLevel, LockFlag flag, int& outPitch);
    // Makes the written pixels visible to the graphics processor.
    void Unlock(int level);

    // The graphics library's format of the texels (colour-index formats for I4 and I8).
    GXTexFmt GetGXFormat() const;
    bool IsPalettized() const;
    bool HasMipMaps() const { return mipLevels != 1; }

    GXTexObj texObj;
    u8* buffer = nullptr;
    u8* bufferToFree = nullptr;
    int mipLevels = 1;
    int lut = -1;
    ImageFormat format = FORMAT_NONE;
    u32 renderToken = 0;
    int isBoundTo = -1;
    int minFilter = -1;
    int magFilter = -1;
    int anisotropy = -1;
    int wrapModeU = -1;
    int wrapModeV = -1;
    bool widthIsPow2 = false;
    bool heightIsPow2 = false;
    int width = 0;
    int height = 0;

private:
    static inline CriticalSection* renderLock = nullptr;

    void SetUpObject();
    void ApplyFilter();
    void ApplyAnIso();
    void ApplyWrapMode();
    void FreeOwnBuffer();
};
