#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The sample disc's menu theme, drawn by code: the button textures of every size class in each
// colour theme, and plain panels to lay menus out on. Every picture is a rounded tile with a
// soft vertical gradient and a clear border, smooth enough to stay clean when the menus scale
// their reference layout down to 640 x 480 or up to 1920 x 1080. The button textures hold two
// frames each, the normal and the highlighted look, at the texel rectangles the buttons cut
// them from; their captions are black, so the tiles stay light.
class SampleMenuTheme {
public:
    using Picture = SampleTextures::Picture;

    // The folder names the theme shortcut stands for.
    static constexpr const char* THEMES[] = {"blue", "green", "orange", "red"};
    static constexpr int THEME_COUNT = 4;

    struct Frame {
        std::uint32_t x, y, width, height;
    };

    enum class Look { STANDARD, DIALOG, BACK, PANEL };

    // One texture of the theme: its path with "%s" for the theme, its size, and the two frames
    // (a panel has one frame, both entries the same).
    struct Sheet {
        const char* path;
        std::uint32_t width;
        std::uint32_t height;
        Frame normal;
        Frame highlighted;
        Look look;
    };

    static constexpr Sheet SHEETS[] = {
        {"common/Menu/Textures/Buttons/button_standard_smaller_%s.TGA", 512, 64, {3, 2, 172, 60}, {259, 1, 172, 60},
         Look::STANDARD},
        {"common/Menu/Textures/Buttons/button_standard_small_%s.TGA", 1024, 64, {3, 4, 264, 60}, {515, 3, 264, 60},
         Look::STANDARD},
        {"common/Menu/Textures/Buttons/button_standard_%s.TGA", 1024, 64, {3, 4, 363, 60}, {515, 3, 363, 60},
         Look::STANDARD},
        {"common/Menu/Textures/Buttons/button_ingame_small_%s.TGA", 1024, 64, {3, 4, 264, 60}, {515, 3, 264, 60},
         Look::DIALOG},
        {"common/Menu/Textures/Buttons/button_ingame_%s.TGA", 1024, 64, {3, 4, 363, 60}, {515, 3, 363, 60},
         Look::DIALOG},
        {"common/Menu/Textures/Buttons/button_back_%s.TGA", 256, 64, {0, 0, 128, 64}, {128, 0, 128, 64}, Look::BACK},
        {"common/Menu/Textures/Panels/panel_%s.TGA", 256, 256, {0, 0, 256, 256}, {0, 0, 256, 256}, Look::PANEL},
        {"common/Menu/Textures/Panels/panel_wide_%s.TGA", 512, 256, {0, 0, 512, 256}, {0, 0, 512, 256}, Look::PANEL},
    };

    // The path of a sheet in a theme.
    static std::string PathOf(const Sheet& sheet, const char* theme);
    // The texture of a sheet in a theme (an unknown theme draws blue).
    static Picture Draw(const Sheet& sheet, const char* theme);
    // Every texture of every theme side by side on a dark backdrop, with the blue standard
    // buttons and panel also shown as the menus draw them at 640 x 480 and at 1920 x 1080, to
    // look at.
    static Picture ContactSheet();

    // Writes every texture of every theme under root. False, with error set, when one cannot
    // be encoded or written.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
