/*
 * Checks the portrait atlases. For each gender and layer, the first test draws the atlas, cuts it
 * into square cells of SamplePortraits::CELL texels laid side by side from the left, and compares
 * the cells by their raw RGBA bytes. The second test writes the atlases and checks the file names
 * the portraits load.
 */
#include "Tools/SampleDisc/SamplePortraits.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Layer = SamplePortraits::Layer;
using Picture = SampleTextures::Picture;

// Texels are four bytes each in row-major order, so the alpha is byte 3 of texel y × width + x.
int Alpha(const Picture& picture, int x, int y) {
    return picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3];
}

// The texels of one cell, to tell the choices apart.
std::vector<std::uint8_t> Cell(const Picture& picture, int cell) {
    // Copies the cell row by row into one vector, taking CELL texels of four bytes from column
    // cell × CELL on each row. Two cells compare equal only if every byte matches.
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < SamplePortraits::CELL; ++y) {
        const std::size_t row = (static_cast<std::size_t>(y) * picture.width + cell * SamplePortraits::CELL) * 4;
        texels.insert(texels.end(), picture.rgba.begin() + row, picture.rgba.begin() + row + SamplePortraits::CELL * 4);
    }
    return texels;
}

// Each choice differs from the others, draws something and leaves the cell's top corners clear,
// so the layers stack over the face; the cells past the choices stay empty.
TEST(SamplePortraits, EveryChoiceHasACellOfItsOwnAndTheLayersStackOverTheFace) {
    for (const int gender : {0, 1}) {
        for (const Layer layer : {Layer::FACES, Layer::MOUTHS, Layer::EYES, Layer::HAIRS}) {
            const Picture atlas = SamplePortraits::Atlas(layer, gender);
            const std::string name = SamplePortraits::PathOf(layer, gender);
            // Every atlas is 512 by 64, whatever its layer or gender.
            ASSERT_EQ(atlas.width, 512u) << name;
            ASSERT_EQ(atlas.height, 64u) << name;
            std::set<std::vector<std::uint8_t>> distinct;
            for (int cell = 0; cell < SamplePortraits::CHOICES; ++cell) {
                const int x = cell * SamplePortraits::CELL;
                int opaque = 0;
                for (int y = 0; y < SamplePortraits::CELL; ++y) {
                    for (int i = 0; i < SamplePortraits::CELL; ++i) {
                        opaque += Alpha(atlas, x + i, y) == 255 ? 1 : 0;
                    }
                }
                EXPECT_GT(opaque, 0) << name << " cell " << cell;
                // Alpha 0 at both top corners of each cell lets the layer below show through
                // there.
                EXPECT_EQ(Alpha(atlas, x, 0), 0) << name << " cell " << cell;
                EXPECT_EQ(Alpha(atlas, x + SamplePortraits::CELL - 1, 0), 0) << name << " cell " << cell;
                distinct.insert(Cell(atlas, cell));
            }
            // Every cell goes into a set, so finding CHOICES entries proves that no two choices
            // share their texels.
            EXPECT_EQ(distinct.size(), static_cast<std::size_t>(SamplePortraits::CHOICES)) << name;
            // The cells from CHOICES up to index 7 must be all zero bytes, that is, fully clear.
            for (int cell = SamplePortraits::CHOICES; cell < 8; ++cell) {
                EXPECT_EQ(Cell(atlas, cell), std::vector<std::uint8_t>(SamplePortraits::CELL * SamplePortraits::CELL * 4))
                    << name << " cell " << cell;
            }
        }
    }
    // The face fills the head's middle; the female styles fall beside it.
    EXPECT_EQ(Alpha(SamplePortraits::Atlas(Layer::FACES, 0), 32, 36), 255);
    // The first hair cell differs between gender 0 and gender 1.
    EXPECT_NE(Cell(SamplePortraits::Atlas(Layer::HAIRS, 0), 0), Cell(SamplePortraits::Atlas(Layer::HAIRS, 1), 0));
}

TEST(SamplePortraits, TheAtlasesAreWrittenWhereThePortraitsLoadThem) {
    TempFolder root;
    std::string error;
    // The root starts empty. Every atlas and the empty portrait must end up as a .tga file under
    // common/Menu/Textures/Portraits.
    ASSERT_TRUE(SamplePortraits::Write(root.Path(), error)) << error;
    for (const char* name : {"M_faces", "M_mouths", "M_eyes", "M_hairs", "F_faces", "F_mouths", "F_eyes", "F_hairs",
                             "empty_portrait"}) {
        EXPECT_TRUE(std::filesystem::exists(root.Path() / "common/Menu/Textures/Portraits" / (std::string(name) + ".tga")))
            << name;
    }
}

}  // namespace
