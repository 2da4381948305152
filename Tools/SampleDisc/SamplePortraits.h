#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The sample disc's portrait atlases, drawn by code: for each gender a row of faces by skin
// colour, mouths, eyes and hair styles, each choice one 64 x 64 cell at the place the menus'
// portraits cut it from, and the empty portrait. The layers are drawn over each other in that
// order, so mouths, eyes and hair are clear outside their shapes; the hair is light grey, as the
// portrait tints it with the hair colour.
class SamplePortraits {
public:
    static constexpr const char* FOLDER = "common/Menu/Textures/Portraits";
    static constexpr int CELL = 64;
    static constexpr int CHOICES = 6;
    // Eight cells: textures keep power-of-two sides.
    static constexpr int ATLAS_WIDTH = 512;

    enum class Layer { FACES, MOUTHS, EYES, HAIRS };

    // The atlas of a layer for a gender (0 male, 1 female).
    static SampleTextures::Picture Atlas(Layer layer, int gender);
    static SampleTextures::Picture EmptyPortrait();
    // The file of an atlas under the disc's root, e.g. "common/Menu/Textures/Portraits/F_hairs.tga".
    static std::string PathOf(Layer layer, int gender);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
