#include "Game/SaveGame/wii/BannerPicture.h"

#include "Console/tpl/TPL.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"

#include <algorithm>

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
    std::vector<u8> file((length + READ_ALIGNMENT - 1) / READ_ALIGNMENT * READ_ALIGNMENT, 0);
    const u32 read = files->OpenToMemory(path, file.data(), static_cast<u32>(file.size()));
    TPLPalette palette;
    TPLDescriptor texture;
    if (!TPLBind(&palette, file.data(), std::min(read, length)) || !TPLGet(&palette, 0, &texture) ||
        texture.textureHeader.dataSize < size) {
        Warning("BannerPicture: %s holds no texture of %u bytes; the banner shows a blank picture\n",
                path, size);
        return false;
    }
    std::copy_n(texture.textureHeader.data, size, texels.begin());
    return true;
}
