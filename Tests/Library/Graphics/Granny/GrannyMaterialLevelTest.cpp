#include "Library/Graphics/Granny/GrannyMaterial.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DamagedLevel {
    const char* what;
    int width;
    int height;
    int stride;
    int storedBytes;
};

// A header claiming a large image over a few stored bytes must be refused before the pixels
// for the claimed size are allocated: a claim of 60000 x 60000 would otherwise exhaust memory.
TEST(GrannyMaterialLevels, DamagedLevelsAreRefusedBeforeAnythingIsAllocated) {
    const DamagedLevel cases[] = {
        {"huge claim, eight stored bytes", 60000, 60000, 60000 * 4, 8},
        {"rows of the claimed width, eight stored bytes", 256, 256, 256 * 4, 8},
        {"rows shorter than the width", 64, 64, 8, 64 * 64 * 4},
        {"stored bytes one row short", 16, 16, 16 * 4, 16 * 15 * 4},
    };
    for (const DamagedLevel& c : cases) {
        std::vector<u8> pixels(static_cast<std::size_t>(c.storedBytes), 0x5A);
        Gr2TextureMIPLevel level{};
        level.Stride = c.stride;
        level.PixelBytes.Count = c.storedBytes;
        level.PixelBytes.Items = pixels.data();
        Gr2TextureImage image{};
        image.MIPLevels.Count = 1;
        image.MIPLevels.Items = &level;
        Gr2Texture texture{};
        texture.Width = c.width;
        texture.Height = c.height;
        texture.Layout = Gr2PixelLayout{4, {0, 8, 16, 24}, {8, 8, 8, 8}};
        texture.Images.Count = 1;
        texture.Images.Items = &image;
        std::vector<u8> argb;
        EXPECT_FALSE(GrannyMaterial::CopyLevel(texture, 0, argb)) << c.what;
        EXPECT_EQ(argb.capacity(), 0u) << c.what;
    }
}

}  // namespace
