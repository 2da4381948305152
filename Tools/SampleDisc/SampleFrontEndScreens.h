#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's start-up pictures and the options and credits screens, our own: the legal
// screen of each language (the slide shows the top three quarters of it), the strap reminder
// of the languages the first textures leave out, the audio options, the highscore choice, the
// credits menu with its four backgrounds and sixteen scrolling pictures, and the credit lines.
class SampleFrontEndScreens {
public:
    static constexpr const char* LEGAL_SCREEN = "common/Menu/Textures/StartUp/LegalScreen_%s.tga";
    static constexpr const char* STRAP_REMINDER = "common/StrapReminder/strapA_%s.tga";
    static constexpr const char* CREDITS_TEXTURES = "common/Menu/Textures/Credits";
    // The texts of these screens' captions.
    static constexpr int TEXT_AUDIO = 93500;
    static constexpr int TEXT_EFFECTS = 93501;
    static constexpr int TEXT_MUSIC = 93502;
    static constexpr int TEXT_VOICE = 93503;
    static constexpr int TEXT_SAVE = 93504;
    static constexpr int TEXT_BACK = 93505;
    static constexpr int TEXT_HIGHSCORES = 93506;
    static constexpr int TEXT_EVENT_FIRST = 93507;
    static constexpr int TEXT_CREDITS = 93509;
    // The controller type's lines of the highscore choice: the balance board, the remote.
    static constexpr int TEXT_INPUT_DEVICE = 12201;
    static constexpr int FIRST_CREDIT_LINE = 200000;

    static bool Write(const std::filesystem::path& root, std::string& error);
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
