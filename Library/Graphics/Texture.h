#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/3d/LockFlag.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Math/IVector2.h"
#include "Library/Memory/MovableMemory.h"
#include "Library/Streaming/Resource.h"
#include "Library/Util/IRect.h"
#include "Library/Util/String.h"

class Image;

// A texture as the program sees it: a reference-counted resource that owns its device texture
// (and, for palettised textures drawn with two palettes or TIMG files of two image groups, a
// second one over the same pixels). Only the texture manager creates textures; the last
// RemoveReference deletes one, and its destructor takes it off the manager's list.
//
// A TIMG texture may keep its file's bytes in its own movable memory, read by the device in
// place; every other texture's pixels live in device memory only.
class Texture : public Resource, public MovableMemory {
public:
    Texture(void* handle, int width, int height, ImageFormat format, int mipLevels, bool useAlpha,
            u32 memoryLength);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // With data: decodes the bytes into device memory (the block may go afterwards). Without:
    // the texture's own movable memory holds a TIMG file that the device reads in place.
    void OnDataLoaded(u8* data, u32 length) override;
    void OnMemoryAllocated(u8* p) override;
    void OnMemoryFreed() override;

    // Points the device texture(s) at a packed image's pixels; only level 0 does anything.
    void UseMemory(Image* image, int level);
    // Copies an image into a level, tiling and widening it on the way as the device needs.
    // An empty source rectangle means the whole image; callers fill whole levels at (0, 0).
    void Fill(Image* image, int level, IRect sourceRect, IVector2 destination);
    // The tiled copy of an image that is still in rows (the caller deletes it), or null when
    // the image is packed already.
    Image* ConvertNative(Image* image);

    // An image over the level in device memory, or null while another lock is open or the
    // device refuses. An empty rectangle means the whole level.
    Image* Lock(IRect rect, LockFlag flag, int level);
    void Unlock();

    bool HasName(const char* other) const;
    void SetUseAlpha(bool use) { useAlpha = use; }
    bool GetUseAlpha() const { return useAlpha; }

    void* GetHandle() const { return handle; }
    void* GetAdditionalHandle() const { return additionalHandle; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    ImageFormat GetFormat() const { return format; }
    int GetMipLevels() const { return mipLevels; }
    const String& GetName() const { return name; }
    bool DataWasSet() const { return dataWasSet; }
    u32 GetPixelOffset() const { return pixelOffset; }
    u32 GetAdditionalPixelOffset() const { return additionalPixelOffset; }

private:
    friend class TextureManager;

    // A side of the level: halved per level, at least 1.
    static int LevelSide(int side, int level);
    // A zero-padded copy of a linear image of this texture's format with the level's size
    // rounded up to whole tiles, or null when the image needs none (or cannot be tiled).
    Image* PadToTiles(const Image* image, int level) const;

    // As UseMemory, the palette block checked against the end of the memory it lies in.
    void UseMemory(Image* image, int level, const u8* blockEnd);

    void* handle;
    void* additionalHandle = nullptr;
    u32 additionalPixelOffset = 0;
    int width;
    int height;
    ImageFormat format;
    int mipLevels;
    String name;
    Image* lockedImage = nullptr;
    int lockedLevel = 0;
    bool useAlpha;
    bool dataWasSet = false;
    u32 pixelOffset = 0;
};
