#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's main-menu screens between the top menu and an event: character select
// with its delete and trophy popups, the customisation with its option popup and the name
// keyboard, the control select with the board question, the remote assignment, the career
// stages with their popup, the quickplay event page (shared by the custom tournament) with the
// tournament popup, and the predefined tournaments with theirs. Every item the screens look up
// is there under its name; and the small pictures these menus are made of.
class SampleCharacterMenus {
public:
    static constexpr const char* BUTTON_PLAYER = "common/Menu/Textures/Buttons/button_player_%s.tga";
    static constexpr const char* PICTURE_FOLDER = "common/Menu/Textures/CharacterMenus/";

    // The menus by name, with their documents.
    static std::vector<std::pair<std::string, std::string>> Menus();
    // The player buttons' grid: the normal, highlighted and chosen cells of 64 texels.
    static SampleTextures::Picture PlayerButtons(const char* theme);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
