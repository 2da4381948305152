#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The home-button menu's layout archives, one under each name the menu loads by language: the
// look of the game's own menus over the console's menu, its texts in the game's body face
// (DejaVu Sans) and its buttons in the menus' light blue tiles with dark captions, the chosen
// one in their warm orange, under a deep blue title bar with white writing.
class SampleHomeButton {
public:
    static constexpr int PIXEL_HEIGHT = 26;

    // The archive's bytes. False, with error set, when the face cannot be read or its page
    // cannot be encoded.
    static bool Layout(std::vector<std::uint8_t>& archive, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
