#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's main-menu backdrop and its first screens: the background menu with a sky
// and a snow panorama per colour theme and a drifting cloud layer, the top menu, the player
// count, the multiplayer mode and the options, with the item and message names the main menu's screens rely
// on, and their texts in the five languages; and the menu character's settings and animations.
class SampleMainMenus {
public:
    enum Id : int {
        MAIN_TITLE = 93300,
        CAREER = 93301,
        QUICKPLAY = 93302,
        MULTIPLAYER = 93303,
        OPTIONS = 93304,
        CREDITS = 93305,
        PLAYER_COUNT_TITLE = 93306,
        PLAYER_COUNT_FIRST = 93307,  // "1 player" .. "4 players"
        MODE_TITLE = 93311,
        MODE_QUICKPLAY = 93312,
        MODE_CUSTOM_TOURNAMENT = 93313,
        MODE_PREDEFINED_TOURNAMENT = 93314,
        BACK = 93315,
        OPTIONS_AUDIO = 95400,
        OPTIONS_HIGHSCORES = 95401,
        OPTIONS_BALANCE_BOARD = 95402,
    };

    static constexpr const char* BACKGROUND_MENU = "MainBackgroundMenu";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* PLAYER_COUNT_MENU = "PlayerCountMenu";
    static constexpr const char* MODE_MENU = "MultiplayerModeSelect";
    static constexpr const char* OPTIONS_MENU = "OptionsMenu";
    static constexpr const char* TEXTURE_FOLDER = "common/Menu/Textures/MainMenu";
    static constexpr int THEME_COUNT = 5;
    // The theme items of the background, in the order of the menu colours.
    static constexpr const char* THEMES[THEME_COUNT] = {"Gray", "Blue", "Green", "Orange", "Red"};

    // The sky of a theme (whole screen), its snow panorama (the lower part) and the clouds.
    static SampleTextures::Picture Sky(int theme);
    static SampleTextures::Picture Panorama(int theme);
    static SampleTextures::Picture Clouds();

    // The menu character's settings ("Settings" and "Light" of the main menu's customisation
    // cast) and its animation library: idle, body and face, male and female.
    static constexpr const char* CUSTOMIZATION_SETTINGS = "common/Settings/CharacterCustomization.txt";
    static constexpr const char* CUSTOMIZATION_LIBRARY = "common/Characters/Libraries/Customization.xml";
    static std::string CustomizationSettings();
    static std::string CustomizationLibrary();

    static std::string BackgroundMenuXml();
    static std::string MainMenuXml();
    static std::string PlayerCountMenuXml();
    static std::string ModeMenuXml();
    static std::string OptionsMenuXml();
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);

private:
    // The texts of the screens before the options.
    static std::vector<std::pair<int, std::string>> ScreenTexts(int language);
};
