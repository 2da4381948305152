#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The game's symbol font, which texts name with "<font symbol>" to show a remote's button in a
// line: its "a" is the A button, a white disc with a dark A on it, as tall as the HUD's
// letters. Written as a font data file with its page under the name the game loads it by.
class SampleSymbolFont {
public:
    static constexpr int BUTTON_SIZE = 34;
    static constexpr int LETTER_HEIGHT = 24;
    static constexpr std::uint8_t LETTER_COLOUR[3] = {12, 20, 42};

    // Writes the font under root. False, with error set, when the face cannot be read or a
    // file cannot be written.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
