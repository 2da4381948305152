#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The menus a discipline puts over its race, on the sample disc: the pause menu with its one-
// and multiplayer button sets, the sound settings with their steps and values, the exit and
// restart questions, the player confirm with its remote pictures and lights, and the best
// times; their texts in the five languages, and the remote pictures' textures. Every button
// sends its message through the pass-through logic to the running discipline.
class SampleDisciplineMenus {
public:
    // The texts the menus show that are the sample disc's own.
    enum Id : int {
        TEXT_PAUSE_TITLE = 62000,
        TEXT_RESUME = 62001,
        TEXT_RESTART = 62002,
        TEXT_SOUND = 62003,
        TEXT_QUIT = 62004,
        TEXT_SOUND_TITLE = 62005,
        TEXT_EFFECTS = 62006,
        TEXT_MUSIC = 62007,
        TEXT_COMMENTATOR = 62008,
        TEXT_SAVE = 62009,
        TEXT_BACK = 62010,
        TEXT_EXIT_QUESTION = 62011,
        TEXT_RESTART_QUESTION = 62012,
        TEXT_YES = 62013,
        TEXT_NO = 62014,
        TEXT_GET_READY = 62015,
        TEXT_PRESS_A = 62016,
        TEXT_GOLD = 62017,
        TEXT_SILVER = 62018,
        TEXT_BRONZE = 62019,
        TEXT_PRESS_A_TO_START = 62020,
    };
    // The remote's picture and its player light, off (frame 0) and on (frame 1).
    static constexpr const char* REMOTE_TEXTURE = "common/Menu/Textures/confirm_remote.tga";
    static constexpr const char* LIGHT_OFF_TEXTURE = "common/Menu/Textures/confirm_light_off.tga";
    static constexpr const char* LIGHT_ON_TEXTURE = "common/Menu/Textures/confirm_light_on.tga";

    static std::string PauseMenuXml();
    static std::string PauseAudioMenuXml();
    static std::string ExitYesNoMenuXml();
    static std::string RestartYesNoMenuXml();
    static std::string PlayerConfirmXml();
    static std::string BestTimesMenuXml();

    // Texts in the fonts' code page (Windows-1252), id and text.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
