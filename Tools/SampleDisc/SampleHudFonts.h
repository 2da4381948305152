#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The race HUD's three colour fonts, drawn from a bold TrueType face: white for neutral texts,
// green for gains and red for losses, each glyph ringed by a dark outline so that the HUD
// reads over bright snow as well as over a dark sky. Written as font data files with their
// pages under the file names the game loads them by, where its font texture path finds them.
class SampleHudFonts {
public:
    struct Fill {
        std::uint8_t colour[3];
    };

    static constexpr const char* BOLD_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* FONT_FOLDER = "common/Misc/fonts";
    static constexpr int PIXEL_HEIGHT = 34;
    // The outline's reach around each glyph, in pixels.
    static constexpr int OUTLINE = 3;
    static constexpr std::uint8_t OUTLINE_COLOUR[3] = {12, 20, 42};
    // The fill of each of the game's HUD fonts, in its order (neutral, negative, positive).
    static constexpr Fill FILLS[] = {{{255, 255, 255}}, {{255, 96, 72}}, {{120, 255, 96}}};

    // Writes the three fonts under root. False, with error set, when the face cannot be read or
    // a file cannot be written.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
