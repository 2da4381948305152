#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class Image;
class RenderTarget;
class Texture;

// Creates every texture, loads textures by file name and shares them by their lower-case
// path, maps a common-data path to the platform folder's ".timg" twin, and hands out the 4 x 4
// opaque red texture that stands in for one that cannot be loaded.
//
// The list holds no references: a texture's holders own it, and its destructor takes it off
// the list. Load runs whole under the manager's lock; only TIMG files are decoded off the main
// thread.
class TextureManager : public Singleton<TextureManager> {
public:
    ~TextureManager() override;

    void Init();
    void Exit();

    // An empty texture with device memory (useAlpha true).
    Texture* Create(int width, int height, ImageFormat format, int mipLevels);
    // A texture whose levels are the images, in order; state ready.
    Texture* Create(const std::vector<Image*>& images);
    Texture* CreateRenderTarget(int width, int height, ImageFormat format);
    // A render-target texture without memory of its own, reading the provider's texture memory
    // from the byte offset on. The provider must outlive it.
    Texture* CreateRenderTarget(int width, int height, ImageFormat format, RenderTarget* memoryProvider,
                                u32 offsetInBytes);
    // The device texture: the stub takes it when given, else a new texture is listed. Null when
    // the device refuses.
    Texture* CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool renderTarget,
                           bool useAlpha, Texture* stub, bool preAllocMemory);

    // A non-zero request unchanged; otherwise levels down to the first side below 2.
    int CalcMipLevels(int width, int height, int mipLevels) const;

    // The texture of the file, loaded once and shared (one more reference per call). A file
    // that cannot be loaded answers the missing texture when loadMissing is set, else null.
    Texture* Load(const char* fileName, int mipLevels, bool tryDifferentLocations, bool loadMissing);
    bool LoadImages(const String& fileName, int mipLevels, std::vector<Image*>& images) const;
    bool LoadImages(u8* memory, u32 memoryLength, const char* fileName, int mipLevels,
                    std::vector<Image*>& images) const;
    bool InterpretMemoryAsImages(u8* memory, u32 memoryLength, int mipLevels, std::vector<Image*>& images,
                                 u8& multipleImages) const;
    // The platform folder's ".timg" twin of a common-data path when it exists, else the
    // expanded path itself.
    String GetDataPath(const char* filePath) const;
    // The 4 x 4 opaque red texture; each call after the first adds a reference for the caller.
    Texture* LoadMissingTexture();

    // Called only by the texture's destructor.
    void Destroy(Texture* texture);
    void Dump() {}
    bool SupportsFormat(ImageFormat format) const;
    // FORMAT_A8R8G8B8 for the formats the copies can widen to it; FORMAT_NONE otherwise.
    ImageFormat IsFormatConvertable(ImageFormat format) const;

    int Count() const;
    int FindIndex(Texture* texture) const;
    int FindIndex(const char* name) const;
    // Both add a reference for the caller.
    Texture* Find(const char* name);
    Texture* Get(int index);

    void OnTextureLoadedFromResource(Texture* texture, u8* memory, u32 memoryLength, bool isTimg);
    void UseMemoryAsTexture(Texture* texture, u8* memory, u32 memoryLength, u32& pixelOffset,
                            u32& additionalPixelOffset);

    const String& GetCommonPath() const { return commonPath; }
    const String& GetPlatformPath() const { return platformPath; }

    // Names a listed texture, so that Find may answer it (textures made from memory take the
    // name of the file they were made from).
    void SetName(Texture* texture, const String& path);

private:
    friend class Singleton<TextureManager>;
    friend class Texture;
    // Makes the graphics manager first, so that the runtime destroys it after this one: this
    // one's end at exit gives its last textures back through it, whichever of the two the
    // program asked for first.
    TextureManager();

    Texture* LoadTimg(const String& path, int mipLevels, bool loadMissing);
    Texture* LoadDecoded(const String& path, int mipLevels, bool loadMissing);
    Texture* Fallback(bool loadMissing);
    // The format a texture of the image takes: its own, or four-byte texels for indices into
    // four-byte colours.
    static ImageFormat TextureFormatOf(const Image* image);
    void Append(Texture* texture);
    void FillLevels(Texture* texture, const std::vector<Image*>& images);

    std::vector<Texture*> textures;
    Texture* missingTexture = nullptr;
    CriticalSection lock;
    String commonPath;
    String platformPath;
    // Guards the list and the names in it: loader threads add TIMG textures while the main
    // thread creates and destroys others. Held only over list edits and searches, never while
    // calling out, so it cannot join a wait with the load lock or the device's locks.
    mutable CriticalSection listLock;
};
