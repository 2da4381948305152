/*
 * Builds a square checker-board texture in memory. The texels are filled row by row, four bytes
 * each in A8R8G8B8 order, wrapped in a MemoryImage and passed to the texture manager, which
 * creates the texture.
 */
#include "Tools/SceneDemo/DemoTextures.h"

#include "Library/Graphics/MemoryImage.h"
#include "Library/Graphics/TextureManager.h"

#include <vector>

namespace {

// A texel of FORMAT_A8R8G8B8: alpha, red, green, blue.
constexpr int TEXEL_BYTES = 4;

// Maps a colour channel from 0..1 to a byte by truncation, so 0.5 becomes 127 and 1.0 becomes 255.
u8 Channel(float value) {
    return static_cast<u8>(value * 255.0f);
}

}  // namespace

Texture* DemoTextures::Checker(int side, int cell, const Color& a, const Color& b) {
    // The product is taken in size_t so that a large side cannot overflow int.
    std::vector<u8> texels(static_cast<size_t>(side) * side * TEXEL_BYTES);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Squares alternate by the parity of the cell indices. With cell 8, pixel (9, 3) lies
            // in cells 1 and 0, which is odd, so it takes colour b.
            const Color& c = ((x / cell) + (y / cell)) % 2 == 0 ? a : b;
            u8* texel = &texels[(static_cast<size_t>(y) * side + x) * TEXEL_BYTES];
            texel[0] = Channel(c.alpha);
            texel[1] = Channel(c.red);
            texel[2] = Channel(c.green);
            texel[3] = Channel(c.blue);
        }
    }
    MemoryImage image;
    // The row pitch is side * 4 bytes, and the width and height are both side.
    image.Set(side, side, side * TEXEL_BYTES, FORMAT_A8R8G8B8, texels.data(), true, PALETTEFORMAT_NONE, nullptr);
    return TextureManager::Instance()->Create({&image});
}
