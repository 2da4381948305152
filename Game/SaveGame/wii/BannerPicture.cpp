#include "Game/SaveGame/wii/BannerPicture.h"

#include "Console/tpl/TPL.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>
#include <memory>

namespace {

// Disc reads come in whole 32-byte blocks.
constexpr u32 READ_ALIGNMENT = 32;

}  // namespace

bool BannerPicture::Load(const char* path, u32 size) {
    texels.assign(size, 0);
    FileSystem* const files = FileSystem::Instance();
    const u32 length = files->FileLength(path, true);
    if (length == 0) {
        Warning("BannerPicture: %s is missing; the banner shows a blank picture\n", path);
        return false;
    }
    // Whole blocks into memory the drive can write to, so that the file is read straight from
    // the disc rather than round the file's cache.
    const u32 rounded = (length + READ_ALIGNMENT - 1) / READ_ALIGNMENT * READ_ALIGNMENT;
    std::unique_ptr<u8[]> file;
    {
        const AllocScope scope({.alignment = HEAPALIGNMENT_32});
        file = std::make_unique<u8[]>(rounded);
    }
    const u32 read = files->OpenToMemory(path, file.get(), rounded);
    TPLPalette palette;
    TPLDescriptor texture;
    if (!TPLBind(&palette, file.get(), std::min(read, length)) || !TPLGet(&palette, 0, &texture) ||
        texture.textureHeader.dataSize < size) {
        Warning("BannerPicture: %s holds no texture of %u bytes; the banner shows a blank picture\n",
                path, size);
        return false;
    }
    std::copy_n(texture.textureHeader.data, size, texels.begin());
    return true;
}
