/*
 * Creates, loads, lists and destroys textures. Load turns a path into a lowered name and returns a
 * listed texture of that name with a new reference, or else reads the file. TIMG files are read
 * whole into an aligned block and handed to Texture::OnDataLoaded, which calls back into
 * OnTextureLoadedFromResource. Other images are decoded into level images and filled in with Fill.
 * UseMemoryAsTexture instead points device textures at a TIMG kept in the texture's own memory,
 * after checking that every level lies inside it. listLock guards the list and the names, and lock
 * serialises loads.
 */
#include "Library/Graphics/TextureManager.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageReader.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/TexelWidening.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Library/Math/Math.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The enumeration has no room for -1: FORMAT_NONE says that no device format will do.
constexpr ImageFormat NO_FORMAT = FORMAT_NONE;
// Side of the placeholder texture in texels.
constexpr int MISSING_SIZE = 4;
// Level 0 of a 4 x 4 A8R8G8B8 tile: 32 bytes of alpha and red pairs, then 32 of green and blue.
constexpr u32 MISSING_AR_BYTES = 32;
// Together the two counts make 64 bytes, which is 4 x 4 texels at four bytes each, so the two
// memsets in LoadMissingTexture cover the whole level.
constexpr u32 MISSING_GB_BYTES = 32;

// Deletes every image and empties the vector; the loaders call it on their success and failure
// paths alike.
void DeleteImages(std::vector<Image*>& images) {
    for (Image* image : images) {
        delete image;
    }
    images.clear();
}

// The group a texture load allocates in: geometry loads take their textures' group; other
// loads stay in the current one.
std::optional<AllocGroup> TextureGroupOf(AllocGroup current) {
    if (current == ALLOCGROUP_PLAYER_GEOMETRY) {
        return ALLOCGROUP_PLAYER_TEXTURES;
    }
    if (current == ALLOCGROUP_NPC_GEOMETRY) {
        return ALLOCGROUP_NPC_TEXTURES;
    }
    return std::nullopt;
}

// Returns a lowered copy and leaves the argument as it is.
String LowerCase(const String& text) {
    String lower = text;
    lower.ToLower();
    return lower;
}

// A TIMG file read whole onto a 32-byte boundary: in place when the file system already holds
// it there, else copied into a block of its own.
class TimgBlock {
public:
    // This ends in one of three states. data points into the MemFile, with nothing copied; data is
    // null because the length is too large; or a new block holds the bytes. In the last case data
    // is null if the read came up short.
    TimgBlock(File* file, u32 length) : file(file) {
        MemFile* memFile = dynamic_cast<MemFile*>(file);
        // A MemFile whose bytes already start on a 32-byte boundary is read in place. The file
        // stays open until the destructor, because data points into it.
        if (memFile != nullptr && memFile->Length() >= length &&
            reinterpret_cast<uintptr_t>(memFile->GetData()) % 32 == 0) {
            data = memFile->GetData();
            return;
        }
        if (length > MEMORY_MAX_REQUEST - 31) {
            // No heap serves it; the block's length would also wrap.
            CloseFile();
            return;
        }
        BeginAllocGroup(ALLOCGROUP_MEMORY_MAPPED_FILES);
        PushHint(HEAPHINT_MEM1_TEMP, false);
        // The 31 extra bytes let an aligned start with length bytes after it fit, whatever address
        // new returns.
        block = new u8[length + 31];
        PopHint();
        EndAllocGroup();
        // Example: a block at an address whose remainder by 32 is 20 gives (32 - 20) % 32 = 12, so
        // data starts 12 bytes in. An already aligned block gives (32 - 0) % 32 = 0.
        data = block + (32 - reinterpret_cast<uintptr_t>(block) % 32) % 32;
        // A short read leaves data null; the block is still freed by the destructor.
        if (file->Read(data, length) != length) {
            data = nullptr;
        }
        // A MemFile that reaches this point stays open until the destructor; any other file is
        // closed as soon as it has been read.
        if (memFile == nullptr) {
            CloseFile();
        }
    }
    // delete[] of a null block does nothing, so the in-place and refused cases need no test.
    ~TimgBlock() {
        delete[] block;
        CloseFile();
    }
    TimgBlock(const TimgBlock&) = delete;
    TimgBlock& operator=(const TimgBlock&) = delete;

    // Null when the file delivered fewer bytes than its length.
    u8* Data() const { return data; }

private:
    // Nulls file so that the destructor does not close it a second time.
    void CloseFile() {
        if (file != nullptr) {
            FileSystem::Instance()->Close(file);
            file = nullptr;
        }
    }

    // Open until CloseFile runs; null after that.
    File* file;
    // The owned copy; null when reading in place or when the length was refused.
    u8* block = nullptr;
    // The aligned start of the bytes, inside block or inside the MemFile.
    u8* data = nullptr;
};

// Whether a device texture that reads its texels in place finds all of its levels before the
// end of the block they lie in.
bool FitsInBlock(const void* handle, const u8* pixels, const u8* blockEnd) {
    // The pixels <= blockEnd test runs first, so the subtraction after it is never negative.
    // CalcTotalBytes counts every level of the handle at its own size and format.
    const TextureHandle* texture = static_cast<const TextureHandle*>(handle);
    return pixels != nullptr && pixels <= blockEnd && texture->CalcTotalBytes() <= u64(blockEnd - pixels);
}

}  // namespace

TextureManager::TextureManager() {
    // Calls GraphicsManager::Instance() only for its effect; the result is not kept.
    GraphicsManager::Instance();
}

TextureManager::~TextureManager() {
    // Exit tests each thing it releases, so it can run here even after an earlier call.
    Exit();
}

void TextureManager::Init() {
    // GetDataPath swaps a path's common root for the platform root.
    commonPath = LowerCase(FileSystem::Instance()->DecodePath("<CP>/"));
    platformPath = LowerCase(FileSystem::Instance()->DecodePath("<PP>/"));
    // The first call makes the texture and its one reference is the manager's.
    if (missingTexture == nullptr) {
        LoadMissingTexture();
    }
}

void TextureManager::Exit() {
    // The field is cleared before the manager's reference is dropped, so it never points at a
    // texture that the last RemoveReference may delete.
    if (missingTexture != nullptr) {
        Texture* missing = missingTexture;
        missingTexture = nullptr;
        missing->RemoveReference();
    }
    // Textures still listed at this point are reported by Dump; they are only forgotten, not
    // deleted.
    if (Count() != 0) {
        Dump();
    }
    {
        ScopedLock scoped(listLock);
        // Swapping with an empty vector also releases the storage, which clear would keep.
        std::vector<Texture*>().swap(textures);
    }
    commonPath.Free();
    platformPath.Free();
}

// A nonzero request, negative ones included, is returned as it is. Zero asks for the full chain,
// halving until either side drops below 2. Example: 16 x 4 goes to 8 x 2, then 4 x 1, so the
// answer is 3.
int TextureManager::CalcMipLevels(int width, int height, int mipLevels) const {
    if (mipLevels != 0) {
        return mipLevels;
    }
    int levels = 1;
    while (width >= 2 && height >= 2) {
        width >>= 1;
        height >>= 1;
        ++levels;
    }
    return levels;
}

// False while the graphics manager has no render device.
bool TextureManager::SupportsFormat(ImageFormat format) const {
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    return device != nullptr && device->SupportsFormat(format);
}

// The format a texture gets in place of one the device refuses. FORMAT_NONE, for anything not
// listed, makes CreateTexture give up.
ImageFormat TextureManager::IsFormatConvertable(ImageFormat format) const {
    switch (format) {
    case FORMAT_I8:
    case FORMAT_R5G5B5:
    case FORMAT_RGB5A3:
    case FORMAT_FLOAT_A16R16G16B16:
    case FORMAT_FLOAT_A32R32G32B32:
        return FORMAT_A8R8G8B8;
    default:
        return NO_FORMAT;
    }
}

Texture* TextureManager::CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool renderTarget,
                                       bool useAlpha, Texture* stub, bool preAllocMemory) {
    // The level count comes from the requested sides, before they are raised below.
    const int levels = CalcMipLevels(width, height, mipLevels);
    // The stub takes the level count even if the device texture then fails.
    if (stub != nullptr) {
        stub->mipLevels = levels;
    }
    const ImageFormat deviceFormat = SupportsFormat(format) ? format : IsFormatConvertable(format);
    if (deviceFormat == NO_FORMAT) {
        // Neither taken nor widened: no device texture could show it.
        Error("Texture format %d is not supported\n", int(format));
        return nullptr;
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Example: a 100 x 60 request with several levels, on a device without non-power-of-two
    // mipmaps, becomes 128 x 64.
    if (!graphics->Supports(CAPABILITY_NON_POW2_TEXTURES) ||
        (!graphics->Supports(CAPABILITY_NON_POW2_MIPMAPS) && levels != 1)) {
        width = Math::NextPowerOf2Value(width);
        height = Math::NextPowerOf2Value(height);
    }
    void* handle = graphics->CreateTexture(width, height, deviceFormat, levels, renderTarget, preAllocMemory);
    if (handle == nullptr) {
        return nullptr;
    }
    // A stub keeps its references, its list entry and its name, and takes only the new handle,
    // size and device format. Its old handles are not freed here; the callers do that.
    if (stub != nullptr) {
        stub->handle = handle;
        stub->width = width;
        stub->height = height;
        stub->format = deviceFormat;
        stub->useAlpha = useAlpha;
        return stub;
    }
    // A texture made here owns no movable memory (length 0) and is listed at once.
    Texture* texture = new Texture(handle, width, height, deviceFormat, levels, useAlpha, 0);
    Append(texture);
    return texture;
}

Texture* TextureManager::Create(int width, int height, ImageFormat format, int mipLevels) {
    // Plain textures use alpha and have their device memory allocated up front.
    return CreateTexture(width, height, format, mipLevels, false, true, nullptr, true);
}

Texture* TextureManager::CreateRenderTarget(int width, int height, ImageFormat format) {
    return CreateTexture(width, height, format, 1, true, false, nullptr, true);
}

Texture* TextureManager::CreateRenderTarget(int width, int height, ImageFormat format, RenderTarget* memoryProvider,
                                            u32 offsetInBytes) {
    // The new texture gets no memory of its own; it is pointed at the provider's device buffer at
    // the given offset.
    Texture* providerTexture = memoryProvider != nullptr ? memoryProvider->GetTexture() : nullptr;
    TextureHandle* providerHandle =
        providerTexture != nullptr ? static_cast<TextureHandle*>(providerTexture->GetHandle()) : nullptr;
    if (providerHandle == nullptr || providerHandle->buffer == nullptr) {
        Error("Render target has no texture memory to share\n");
        return nullptr;
    }
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    void* handle = device->CreateTexture(width, height, format, 1, true, false);
    if (handle == nullptr) {
        return nullptr;
    }
    // The new texture must lie inside the provider's memory.
    const u32 needed = static_cast<TextureHandle*>(handle)->CalcTotalBytes();
    const u32 available = providerHandle->CalcTotalBytes();
    // offsetInBytes is checked first, so available - offsetInBytes cannot wrap. Example: with 4096
    // available and an offset of 3072, a need of 2048 is more than the 1024 left, so the request
    // is refused.
    if (offsetInBytes > available || needed > available - offsetInBytes) {
        Error("Render target of %d x %d does not fit its provider's memory at offset %u\n", width, height,
              offsetInBytes);
        device->DestroyTexture(handle, true);
        return nullptr;
    }
    device->SetTextureDataPointer(handle, providerHandle->buffer + offsetInBytes, nullptr, -1);
    Texture* texture = new Texture(handle, width, height, format, 1, false, 0);
    Append(texture);
    return texture;
}

// Image i fills level i whole at (0, 0); Fill skips a null entry.
void TextureManager::FillLevels(Texture* texture, const std::vector<Image*>& images) {
    for (size_t i = 0; i < images.size(); ++i) {
        texture->Fill(images[i], int(i), IRect(), IVector2(0, 0));
    }
}

// Images the device cannot take as they are get a four-byte texture. The others ask for their own
// format, which CreateTexture may still convert.
ImageFormat TextureManager::TextureFormatOf(const Image* image) {
    return TexelWidening::NeedsWidening(image) ? FORMAT_A8R8G8B8 : image->GetFormat();
}

Texture* TextureManager::Create(const std::vector<Image*>& images) {
    // The first image decides size, format and alpha; the vector's length is the level count.
    if (images.empty() || images[0] == nullptr) {
        return nullptr;
    }
    const Image* first = images[0];
    Texture* texture = Create(first->GetWidth(), first->GetHeight(), TextureFormatOf(first), int(images.size()));
    if (texture == nullptr) {
        return nullptr;
    }
    texture->SetUseAlpha(first->GetUseAlpha());
    FillLevels(texture, images);
    // The caller still owns the images and deletes them.
    texture->SetState(RESOURCE_STATE_READY);
    return texture;
}

// Example: with roots "a/common/" and "a/plat/", "a/common/x.png" is tried as "a/plat/x.timg". If
// no such file exists, the decoded original path is returned, not the rewritten one.
String TextureManager::GetDataPath(const char* filePath) const {
    FileSystem* fileSystem = FileSystem::Instance();
    const String expanded = fileSystem->DecodePath(filePath);
    String candidate = expanded;
    // Both roots are empty before Init, and then no rewrite happens; a .timg beside the original
    // path is still tried.
    if (!commonPath.IsEmpty() && expanded.StartsWithNoCase(commonPath.c_str())) {
        candidate = platformPath;
        candidate += expanded.c_str() + commonPath.GetLength();
    }
    const String timg = Filename::ChangeFilenameExt(candidate.c_str(), "timg");
    if (fileSystem->FileExists(timg.c_str(), false)) {
        return timg;
    }
    return expanded;
}

// With loadMissing false the caller gets null and sees the failure.
Texture* TextureManager::Fallback(bool loadMissing) {
    return loadMissing ? LoadMissingTexture() : nullptr;
}

Texture* TextureManager::Load(const char* fileName, int mipLevels, bool tryDifferentLocations, bool loadMissing) {
    if (fileName == nullptr) {
        return Fallback(loadMissing);
    }
    // lock is held through both lookup and loading, so a second load of the same path waits and
    // then finds the texture by its name.
    ScopedLock scoped(lock);
    const AllocScope group({.group = TextureGroupOf(GetCurrentAllocGroup())});
    String path;
    if (tryDifferentLocations) {
        PushHint(HEAPHINT_MEM1_TEMP, false);
        path = GetDataPath(fileName);
        PopHint();
    } else {
        path = fileName;
    }
    // Names are stored lowered, so lookups match however callers spell the path.
    path.ToLower();
    // Get has already added the reference returned here.
    if (Texture* found = Find(path.c_str())) {
        return found;
    }
    // The reader's judgement of the path chooses between the TIMG route and decoding.
    if (ImageReader::Instance()->GetImageFormat(path.c_str()) == IMAGE_FORMAT_TIMG) {
        return LoadTimg(path, mipLevels, loadMissing);
    }
    return LoadDecoded(path, mipLevels, loadMissing);
}

Texture* TextureManager::LoadTimg(const String& path, int mipLevels, bool loadMissing) {
    FileSystem* fileSystem = FileSystem::Instance();
    const u32 length = fileSystem->FileLength(path.c_str(), true);
    // A length of zero counts as failure, whether the file is empty or cannot be found.
    if (length == 0) {
        Warning("Failed to detect filesize of image '%s', using default texture instead!\n", path.c_str());
        return Fallback(loadMissing);
    }
    File* file = fileSystem->OpenRead(path.c_str(), FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        Error("Failed to open texture file '%s'\n", path.c_str());
        return nullptr;
    }
    // The texture is listed at once but takes its name only once its pixels are on the
    // device: a file that does not decode must not be found again under its path.
    Texture* texture = new Texture(nullptr, 1, 1, FORMAT_A8R8G8B8, mipLevels, true, length);
    Append(texture);
    {
        // The block lives only in this scope; the bytes must reach device memory before it frees
        // them.
        TimgBlock block(file, length);
        if (block.Data() != nullptr) {
            SetName(texture, path);
            texture->SetFilename(path);
            // SetName has to come first, because OnDataLoaded chooses the TIMG reader by the
            // extension of the texture's name.
            texture->OnDataLoaded(block.Data(), length);
        }
    }
    // A null handle means that no device texture came of the bytes: a short read, a file that does
    // not decode, or a refused format.
    if (texture->GetHandle() == nullptr) {
        Warning("Couldn't load texture file '%s', using default texture instead!\n", path.c_str());
        texture->SetState(RESOURCE_STATE_LOADING_ERROR);
        texture->RemoveReference();
        return Fallback(loadMissing);
    }
    texture->SetState(RESOURCE_STATE_READY);
    return texture;
}

Texture* TextureManager::LoadDecoded(const String& path, int mipLevels, bool loadMissing) {
    std::vector<Image*> images;
    // Other image files are decoded only where the device may be driven.
    if (!IsMainThread() || !LoadImages(path, mipLevels, images)) {
        DeleteImages(images);
        Warning("Couldn't load texture file '%s', using default texture instead!\n", path.c_str());
        return Fallback(loadMissing);
    }
    // The images only feed the copies into device memory and are deleted right after.
    Texture* texture = Create(images);
    DeleteImages(images);
    if (texture == nullptr) {
        Warning("Couldn't load texture file '%s', using default texture instead!\n", path.c_str());
        return Fallback(loadMissing);
    }
    texture->SetState(RESOURCE_STATE_READY);
    // The name is set only after the texture exists, so a path that failed to decode is never
    // found again.
    SetName(texture, path);
    texture->SetFilename(path);
    return texture;
}

// Extra levels come from files named by the path plus the level number, such as "x.png1" and
// "x.png2". The chain stops at the first missing or unreadable file, and the first image alone
// still counts as success.
bool TextureManager::LoadImages(const String& fileName, int mipLevels, std::vector<Image*>& images) const {
    ImageReader* reader = ImageReader::Instance();
    Image* first = reader->ReadImage(fileName.c_str());
    if (first == nullptr) {
        return false;
    }
    // Example: with a request of 0, a 64 x 64 image gets 7 levels, so up to six more files are
    // looked for.
    const int levels = CalcMipLevels(first->GetWidth(), first->GetHeight(), mipLevels);
    images.push_back(first);
    for (int i = 1; i < levels; ++i) {
        const String levelName = String::Create("%s%d", fileName.c_str(), i);
        if (!FileSystem::Instance()->FileExists(levelName.c_str(), true)) {
            break;
        }
        Image* level = reader->ReadImage(levelName.c_str());
        if (level == nullptr) {
            break;
        }
        images.push_back(level);
    }
    return true;
}

// The level count is ignored; one image is read from the memory.
bool TextureManager::LoadImages(u8* memory, u32 memoryLength, const char* fileName, int,
                                std::vector<Image*>& images) const {
    Image* image = ImageReader::Instance()->ReadImage(memory, memoryLength, fileName);
    if (image == nullptr) {
        return false;
    }
    images.push_back(image);
    return true;
}

bool TextureManager::InterpretMemoryAsImages(u8* memory, u32 memoryLength, int, std::vector<Image*>& images,
                                             u8& multipleImages) const {
    return ImageReader::Instance()->InterpretImages(memory, memoryLength, images, multipleImages);
}

void TextureManager::OnTextureLoadedFromResource(Texture* texture, u8* memory, u32 memoryLength, bool isTimg) {
    std::vector<Image*> images;
    u8 groups = 1;
    // groups stays 1 for reads that are not TIMG, because they never write it.
    const bool read = isTimg ? InterpretMemoryAsImages(memory, memoryLength, texture->mipLevels, images, groups)
                             : LoadImages(memory, memoryLength, texture->name.c_str(), texture->mipLevels, images);
    // On failure the texture keeps whatever handle it had, which is null for a fresh stub;
    // LoadTimg reads null as failure.
    if (!read || images.empty() || groups == 0) {
        DeleteImages(images);
        return;
    }
    // One texture has one set of levels: those of the first image group.
    const size_t levels = images.size() / groups;
    // Zero levels happens when there are fewer images than groups.
    if (levels == 0) {
        DeleteImages(images);
        return;
    }
    std::vector<Image*> levelImages(images.begin(), images.begin() + std::ptrdiff_t(levels));
    const Image* first = levelImages[0];
    // Bytes that arrive again replace the device textures; the old ones are let go only once
    // the new one exists.
    void* const previous[] = {texture->handle, texture->additionalHandle};
    if (CreateTexture(first->GetWidth(), first->GetHeight(), TextureFormatOf(first), int(levels), false,
                      first->GetUseAlpha(), texture, true) != nullptr) {
        // No second handle is made on this path, so the slot is emptied and the old one is
        // destroyed with the first.
        texture->additionalHandle = nullptr;
        for (void* old : previous) {
            if (old != nullptr) {
                // If CreateTexture fails, this loop is skipped and both old handles stay in place.
                GraphicsManager::Instance()->DestroyTexture(old);
            }
        }
        // Only group 0 fills levels; every image is deleted below either way.
        FillLevels(texture, levelImages);
    }
    DeleteImages(images);
}

// memory is the texture's own block, locked by OnDataLoaded around this call. The images point
// into it, so the device reads texels and palettes in place and nothing is copied.
void TextureManager::UseMemoryAsTexture(Texture* texture, u8* memory, u32 memoryLength, u32& pixelOffset,
                                        u32& additionalPixelOffset) {
    std::vector<Image*> images;
    u8 groups = 1;
    if (!InterpretMemoryAsImages(memory, memoryLength, texture->mipLevels, images, groups) || images.empty() ||
        groups == 0 || images.size() < groups) {
        DeleteImages(images);
        return;
    }
    additionalPixelOffset = 0;
    // Unlike in OnTextureLoadedFromResource, the old handles go first here, so a failure below
    // leaves the texture with none.
    if (texture->handle != nullptr) {
        GraphicsManager::Instance()->DestroyTexture(texture->handle);
        if (texture->additionalHandle != nullptr) {
            GraphicsManager::Instance()->DestroyTexture(texture->additionalHandle);
        }
        texture->handle = nullptr;
        texture->additionalHandle = nullptr;
    }
    const size_t perGroup = images.size() / groups;
    // A texture that asked for no particular count takes every level of the group.
    const int levels = texture->mipLevels > 0 ? std::min(texture->mipLevels, int(perGroup)) : int(perGroup);
    Image* first = images[0];
    // One past the last byte; every in-place pointer is checked against it.
    u8* const blockEnd = memory + memoryLength;
    // The stored format is asked for because the texels are read where they lie; memory is not
    // preallocated, since the file supplies it.
    if (CreateTexture(first->GetWidth(), first->GetHeight(), first->GetFormat(), levels, false, first->GetUseAlpha(),
                      texture, false) != nullptr) {
        if (FitsInBlock(texture->handle, first->GetPixels(), blockEnd)) {
            for (int i = 0; i < levels; ++i) {
                // UseMemory acts on level 0 alone; FitsInBlock has already checked all the levels
                // against the block.
                texture->UseMemory(images[size_t(i)], i, blockEnd);
            }
        } else {
            // Sides raised to powers of two, or levels the file does not hold: the device would
            // read past the block.
            Error("Texture '%s' needs more texels than its file holds\n", texture->name.c_str());
            GraphicsManager::Instance()->DestroyTexture(texture->handle);
            texture->handle = nullptr;
        }
    }
    // The offsets are recorded even when the handle was refused.
    pixelOffset = u32(first->GetPixels() - memory);
    if (groups > 1) {
        // images[perGroup] is the first image of group 1. Example: 6 images in 2 groups give a
        // perGroup of 3, so this is image 3.
        Image* second = images[perGroup];
        RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
        // The second handle takes the same level count as the first and is checked against the
        // block the same way.
        void* extra = device->CreateTexture(second->GetWidth(), second->GetHeight(), second->GetFormat(), levels,
                                            false, false);
        if (extra != nullptr && !FitsInBlock(extra, second->GetPixels(), blockEnd)) {
            Error("Texture '%s' needs more texels than its file holds\n", texture->name.c_str());
            device->DestroyTexture(extra, true);
            extra = nullptr;
        }
        if (extra != nullptr) {
            device->SetTextureDataPointer(extra, second->GetPixels(), second->GetPalette(), -1);
            texture->additionalHandle = extra;
        }
        additionalPixelOffset = u32(second->GetPixels() - memory);
    } else {
        // With a single group both offsets are the same.
        additionalPixelOffset = pixelOffset;
    }
    DeleteImages(images);
}

// Later calls add a reference to the one placeholder; the texture is made only while
// missingTexture is null.
Texture* TextureManager::LoadMissingTexture() {
    if (missingTexture != nullptr) {
        missingTexture->AddReference();
        return missingTexture;
    }
    Texture* texture = CreateTexture(MISSING_SIZE, MISSING_SIZE, FORMAT_A8R8G8B8, 1, false, true, nullptr, true);
    if (texture == nullptr) {
        return nullptr;
    }
    IRect rect(0, 0, MISSING_SIZE, MISSING_SIZE);
    int pitch = 0;
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    // The level is locked on the device directly, not through Texture::Lock, and written in the
    // tiled layout described at MISSING_AR_BYTES.
    u8* pixels = static_cast<u8*>(device->LockTexture(texture->handle, 0, rect, LOCKFLAG_SAFE, pitch));
    if (pixels != nullptr) {
        // With every alpha and red byte 0xFF and every green and blue byte 0, each texel is opaque
        // red.
        std::memset(pixels, 0xFF, MISSING_AR_BYTES);
        std::memset(pixels + MISSING_AR_BYTES, 0, MISSING_GB_BYTES);
        device->UnlockTexture(texture->handle, 0);
    }
    // The state is set to READY even if the lock failed.
    texture->SetState(RESOURCE_STATE_READY);
    missingTexture = texture;
    return texture;
}

// Called from Texture's destructor. It takes the texture off the list and frees its device
// handles; the Texture object itself is not deleted here.
void TextureManager::Destroy(Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    {
        ScopedLock scoped(listLock);
        const int index = FindIndex(texture);
        if (index >= 0) {
            // This is a swap-remove: the last entry fills the hole, so order is lost and any index
            // taken earlier may now name another texture.
            textures[size_t(index)] = textures.back();
            textures.pop_back();
        }
        // This makes a later LoadMissingTexture build a new placeholder instead of returning a
        // deleted one.
        if (texture == missingTexture) {
            missingTexture = nullptr;
        }
    }
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Both slots are nulled, so a second call finds nothing left to free.
    for (void** slot : {&texture->handle, &texture->additionalHandle}) {
        if (*slot == nullptr) {
            continue;
        }
        if (graphics->IsInitialized()) {
            graphics->DestroyTexture(*slot);
        } else {
            // The device went first (shutdown order): nothing can still read the pixels.
            delete static_cast<TextureHandle*>(*slot);
        }
        *slot = nullptr;
    }
}

int TextureManager::Count() const {
    ScopedLock scoped(listLock);
    return int(textures.size());
}

void TextureManager::Append(Texture* texture) {
    ScopedLock scoped(listLock);
    textures.push_back(texture);
}

// The write happens under listLock because FindIndex reads names while holding that lock.
void TextureManager::SetName(Texture* texture, const String& path) {
    ScopedLock scoped(listLock);
    texture->name = path;
}

// Linear search by pointer; returns -1 when the texture is not listed.
int TextureManager::FindIndex(Texture* texture) const {
    ScopedLock scoped(listLock);
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] == texture) {
            return int(i);
        }
    }
    return -1;
}

int TextureManager::FindIndex(const char* name) const {
    // A null or empty name never matches, so an unnamed texture is never returned for one.
    if (name == nullptr || *name == '\0') {
        return -1;
    }
    ScopedLock scoped(listLock);
    for (size_t i = 0; i < textures.size(); ++i) {
        // The first match wins; nothing here stops two textures from sharing a name.
        if (textures[i]->HasName(name)) {
            return int(i);
        }
    }
    return -1;
}

Texture* TextureManager::Find(const char* name) {
    // The index must still name the texture when the reference is taken.
    ScopedLock scoped(listLock);
    // FindIndex and Get take listLock again while it is held here, so the lock must let the same
    // thread lock it twice.
    const int index = FindIndex(name);
    return index < 0 ? nullptr : Get(index);
}

Texture* TextureManager::Get(int index) {
    ScopedLock scoped(listLock);
    // Count takes listLock once more.
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    Texture* texture = textures[size_t(index)];
    // The reference is added under the lock; the caller owns it and must remove it.
    texture->AddReference();
    return texture;
}
