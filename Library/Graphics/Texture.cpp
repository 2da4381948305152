#include "Library/Graphics/Texture.h"

#include "Console/gx/TexelTile.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/MemoryImage.h"
#include "Library/Graphics/TexelWidening.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/TextureUtil.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/TextureHandle.h"

#include <algorithm>
#include <cstring>

namespace {

// A palette block of two tables: 256 16-bit entries and four identification words each.
// What the palette manager reads of a palette block: a whole table and its identification
// words; the second handle reads the second table at the table's length and its words after it.
constexpr size_t FIRST_TABLE_READ = Image::DEVICE_TABLE_BYTES + Image::PALETTE_ID_BYTES;
constexpr size_t SECOND_TABLE_READ = 2 * Image::DEVICE_TABLE_BYTES + Image::PALETTE_ID_BYTES;

RenderDevice* Device() {
    return GraphicsManager::Instance()->GetRenderDevice();
}

bool SupportedByDevice(ImageFormat format) {
    return TextureManager::Instance()->SupportsFormat(format);
}

// The formats that go to the device by a plain copy when it takes them as they are.
bool IsCopyFormat(ImageFormat format) {
    switch (format) {
    case FORMAT_R5G5B5:
    case FORMAT_R5G6B5:
    case FORMAT_RGB5A3:
    case FORMAT_A8R8G8B8:
    case FORMAT_L8:
    case FORMAT_LA8:
    case FORMAT_L4:
    case FORMAT_DXT1:
    case FORMAT_DXT3:
    case FORMAT_DXT5:
        return true;
    default:
        return false;
    }
}

using Packer = bool (*)(const Image*, Image*);

// The tiling of a linear image of the format, or null when it has none.
Packer PackerFor(ImageFormat format) {
    switch (format) {
    case FORMAT_R5G6B5:
    case FORMAT_RGB5A3:
    case FORMAT_LA8:  // the device's intensity-alpha tiles: 4 x 4 texels of two bytes
        return &TextureUtil::PackR5G6B5;
    case FORMAT_A8R8G8B8:
        return &TextureUtil::PackRGB8;
    case FORMAT_I8:
    case FORMAT_L8:  // the device's intensity tiles: 8 x 4 texels of one byte
        return &TextureUtil::PackI8;
    default:
        return nullptr;
    }
}

// The device's tile of the texture's texels.
bool TileOf(void* handle, TexelTile& tile) {
    return handle != nullptr && TexelTile::Find(static_cast<TextureHandle*>(handle)->GetGXFormat(), tile);
}

// Whether a tiled image lays its texels out as a level of the given size: the same tiles
// across and down.
bool SameTiles(const TexelTile& tile, const Image* image, int levelWidth, int levelHeight) {
    return tile.ColumnsFor(u32(image->GetWidth())) == tile.ColumnsFor(u32(levelWidth)) &&
           tile.RowsFor(u32(image->GetHeight())) == tile.RowsFor(u32(levelHeight));
}

// A level that arrives already tiled goes over whole, tiles included: a row-by-row copy would
// miss the texels of levels smaller than one tile.
bool CopyPackedLevel(void* handle, const Image* source, Image* target, IRect sourceRect, IVector2 destination) {
    TexelTile tile;
    if (!source->IsPacked() || source->GetFormat() != target->GetFormat() || destination.x != 0 ||
        destination.y != 0 || sourceRect.x != 0 || sourceRect.y != 0 || sourceRect.width != target->GetWidth() ||
        sourceRect.height != target->GetHeight() || !TileOf(handle, tile) ||
        !SameTiles(tile, source, target->GetWidth(), target->GetHeight())) {
        return false;
    }
    const int levelBytes = TextureHandle::CalcMipSize(target->GetWidth(), target->GetHeight(), target->GetFormat());
    if (levelBytes <= 0 || source->GetPixelBytes() < u32(levelBytes)) {
        return false;
    }
    std::memcpy(target->GetPixels(), source->GetPixels(), size_t(levelBytes));
    return true;
}

// Moves the source's texels into the locked level: as they are when the device takes the
// format, else widened to four bytes a texel where a widening exists. The palette comes from
// the image passed in, not from its tiled copy.
void CopyLevel(void* handle, Image* image, Image* source, Image* target, IRect sourceRect, IVector2 destination) {
    const ImageFormat format = source->GetFormat();
    const bool supported = SupportedByDevice(format);
    if (supported && CopyPackedLevel(handle, source, target, sourceRect, destination)) {
        return;
    }
    if (supported && (IsCopyFormat(format) || format == FORMAT_I8)) {
        TextureUtil::CopyImage(source, target, sourceRect, destination);
    } else if (format == FORMAT_R5G5B5) {
        TextureUtil::ConvertRGB5ToDirect(source, target, sourceRect, destination);
    } else if (format == FORMAT_RGB5A3) {
        TextureUtil::ConvertRGB5A3ToDirect(source, target, sourceRect, destination);
    } else if (format == FORMAT_I8) {
        u8* ownPalette = source->palette;
        source->palette = image->GetPalette();
        TextureUtil::ConvertI8ToDirect(source, target, sourceRect, destination);
        source->palette = ownPalette;
    }
}

}  // namespace

Texture::Texture(void* handle, int width, int height, ImageFormat format, int mipLevels, bool useAlpha,
                 u32 memoryLength)
    : MovableMemory(memoryLength),
      handle(handle),
      width(width),
      height(height),
      format(format),
      mipLevels(mipLevels),
      useAlpha(useAlpha) {
    // A loader thread may hand a TIMG texture its bytes.
    allowsCallbackinThread = true;
}

Texture::~Texture() {
    if (lockedImage != nullptr) {
        Unlock();
    }
    TextureManager::Instance()->Destroy(this);
}

void Texture::OnDataLoaded(u8* data, u32 length) {
    TextureManager* manager = TextureManager::Instance();
    if (data != nullptr) {
        manager->OnTextureLoadedFromResource(this, data, length, name.EndsWithNoCase(".timg"));
        return;
    }
    u8* memory = MovableMemory::Lock();
    if (memory != nullptr) {
        manager->UseMemoryAsTexture(this, memory, GetLength(), pixelOffset, additionalPixelOffset);
        dataWasSet = true;
    }
    MovableMemory::Unlock();
}

void Texture::OnMemoryAllocated(u8* p) {
    MovableMemory::OnMemoryAllocated(p);
}

void Texture::OnMemoryFreed() {
    MovableMemory::OnMemoryFreed();
}

void Texture::UseMemory(Image* image, int level) {
    UseMemory(image, level, nullptr);
}

void Texture::UseMemory(Image* image, int level, const u8* blockEnd) {
    if (level != 0 || image == nullptr || handle == nullptr) {
        return;
    }
    if (!image->IsPacked()) {
        Error("Image is not packed: %s\n", name.c_str());
    }
    const bool ownPalette = image->GetPalette() != nullptr && image->GetPaletteFormat() != PALETTEFORMAT_R5G6B5;
    const int paletteMode = image->GetPaletteFormat() == PALETTEFORMAT_R5G6B5 ? -1 : 0;
    // The palette manager reads a whole table and the identification words after it: a short
    // palette at the end of the file's block would be read past its end.
    if (blockEnd != nullptr && image->GetPalette() != nullptr &&
        (blockEnd < image->GetPalette() ||
         size_t(blockEnd - image->GetPalette()) < FIRST_TABLE_READ)) {
        Error("Palette of '%s' is shorter than a whole table\n", name.c_str());
        return;
    }
    Device()->SetTextureDataPointer(handle, image->GetPixels(), image->GetPalette(), paletteMode);
    if (!ownPalette) {
        return;
    }
    // The second handle reads the same texels through the palette block's second table.
    if (blockEnd != nullptr && (blockEnd < image->GetPalette() ||
                                size_t(blockEnd - image->GetPalette()) < SECOND_TABLE_READ)) {
        Error("Palette of '%s' has no second table\n", name.c_str());
        return;
    }
    if (additionalHandle == nullptr) {
        additionalHandle = Device()->CreateTexture(width, height, format, mipLevels, false, false);
    }
    if (additionalHandle != nullptr) {
        Device()->SetTextureDataPointer(additionalHandle, image->GetPixels(), image->GetPalette(), 1);
    }
}

Image* Texture::ConvertNative(Image* image) {
    const Packer pack = image != nullptr && !image->IsPacked() ? PackerFor(image->GetFormat()) : nullptr;
    if (pack == nullptr) {
        // Packed already, or no tiling rule: the image goes to the device as it is.
        return nullptr;
    }
    Image* native = new Image();
    native->Create(image->GetWidth(), image->GetHeight(), image->GetFormat(), image->GetUseAlpha(),
                   PALETTEFORMAT_NONE);
    if (!pack(image, native)) {
        // Sides that are not whole tiles: the copy would hold texels nobody wrote.
        delete native;
        return nullptr;
    }
    return native;
}

void Texture::Fill(Image* image, int level, IRect sourceRect, IVector2 destination) {
    if (image == nullptr) {
        return;
    }
    // Four-bit indices, and indices into four-byte colours, have no device texture to go to: the
    // texture took four-byte texels, and the image goes over in colours.
    Image* widened = format == FORMAT_A8R8G8B8 ? TexelWidening::WidenIndexed(image) : nullptr;
    if (widened == nullptr && format == FORMAT_A8R8G8B8 && !SupportedByDevice(image->GetFormat())) {
        widened = TexelWidening::WidenDirect(image);
    }
    Image* input = widened != nullptr ? widened : image;
    // A whole level whose sides are not whole tiles (or that is smaller than the level, its
    // sides raised to powers of two) is tiled from a copy padded with zeros.
    Image* padded = sourceRect.width <= 0 && destination.x == 0 && destination.y == 0 ? PadToTiles(input, level)
                                                                                      : nullptr;
    if (padded != nullptr) {
        input = padded;
    }
    Image* converted = ConvertNative(input);
    Image* source = converted != nullptr ? converted : input;
    if (sourceRect.width <= 0) {
        sourceRect = IRect(0, 0, source->GetWidth(), source->GetHeight());
    }
    if (padded != nullptr) {
        // The tiles hold the level; only the level itself is locked.
        sourceRect.width = std::min(sourceRect.width, LevelSide(width, level));
        sourceRect.height = std::min(sourceRect.height, LevelSide(height, level));
    }
    Image* target = Lock(IRect(destination.x, destination.y, sourceRect.width, sourceRect.height), LOCKFLAG_SAFE,
                         level);
    if (target != nullptr) {
        CopyLevel(handle, image, source, target, sourceRect, destination);
        if (source->GetFormat() == FORMAT_I8 && SupportedByDevice(FORMAT_I8) && level == 0 &&
            image->GetPalette() != nullptr) {
            // The table is loaded in the entry format it holds, as for pixels used in place.
            const int paletteMode = image->GetPaletteFormat() == PALETTEFORMAT_IA8 ? 0 : -1;
            Device()->SetPalette(handle, reinterpret_cast<unsigned long*>(image->GetPalette()), paletteMode);
        }
        Unlock();
    }
    delete converted;
    delete padded;
    delete widened;
}

int Texture::LevelSide(int side, int level) {
    return side >> level > 0 ? side >> level : 1;
}

Image* Texture::PadToTiles(const Image* image, int level) const {
    TexelTile tile;
    if (image->IsPacked() || image->GetPixels() == nullptr || PackerFor(image->GetFormat()) == nullptr ||
        image->GetFormat() != format || !TileOf(handle, tile)) {
        return nullptr;
    }
    const int levelWidth = LevelSide(width, level);
    const int levelHeight = LevelSide(height, level);
    const int paddedWidth = int(tile.ColumnsFor(u32(levelWidth)) * tile.width);
    const int paddedHeight = int(tile.RowsFor(u32(levelHeight)) * tile.height);
    if (image->GetWidth() == paddedWidth && image->GetHeight() == paddedHeight) {
        return nullptr;
    }
    const int bits = Image::GetDepth(format);
    const int rowBytes = std::min(image->GetWidth(), paddedWidth) * bits / 8;
    if (image->GetStride() < rowBytes) {
        return nullptr;
    }
    Image* padded = new Image();
    padded->Create(paddedWidth, paddedHeight, format, image->GetUseAlpha(), PALETTEFORMAT_NONE);
    std::memset(padded->GetPixels(), 0, padded->GetPixelBytes());
    for (int y = 0; y < std::min(image->GetHeight(), paddedHeight); ++y) {
        std::memcpy(padded->GetPixels() + y * padded->GetStride(), image->GetPixels() + y * image->GetStride(),
                    size_t(rowBytes));
    }
    return padded;
}

Image* Texture::Lock(IRect rect, LockFlag flag, int level) {
    if (lockedImage != nullptr || handle == nullptr || level < 0 || level >= mipLevels) {
        return nullptr;
    }
    const int levelWidth = LevelSide(width, level);
    const int levelHeight = LevelSide(height, level);
    if (rect.width <= 0 || rect.height <= 0) {
        rect = IRect(0, 0, levelWidth, levelHeight);
    }
    int pitch = 0;
    u8* address = static_cast<u8*>(Device()->LockTexture(handle, level, rect, flag, pitch));
    if (address == nullptr) {
        return nullptr;
    }
    MemoryImage* image = new MemoryImage();
    image->SetPacked(true);
    image->Set(levelWidth, levelHeight, pitch, format, address, useAlpha, PALETTEFORMAT_NONE, nullptr);
    lockedImage = image;
    lockedLevel = level;
    return image;
}

void Texture::Unlock() {
    if (lockedImage == nullptr) {
        return;
    }
    Device()->UnlockTexture(handle, lockedLevel);
    delete lockedImage;
    lockedImage = nullptr;
}

bool Texture::HasName(const char* other) const {
    return other != nullptr && name.Compare(other) == 0;
}
