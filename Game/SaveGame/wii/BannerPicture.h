#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// A picture of the save banner: the texels of the first texture of a texture-palette file on
// the game disc, in the size the banner keeps.
class BannerPicture {
public:
    // Loads the file's first texture. False, reported, when the file is missing or damaged or
    // its texture holds fewer than size bytes; the picture is then blank (size zero bytes), so
    // the banner is still made.
    bool Load(const char* path, u32 size);

    const u8* GetTexels() const { return texels.data(); }

private:
    std::vector<u8> texels;
};
