#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's text database in the five languages, our own texts, and its fonts made
// from DejaVu Sans: the debug font the program loads at start-up as a font data file with its
// page, and the body font as a glyph strip with its info file.
class SampleTexts {
public:
    // The ids the showcase reads, apart from the game's own (the controller messages take 1
    // and 2, Main::ControllerText) and the home-button menu's (HomeButton::TextId).
    enum Id : int {
        SHOWCASE_TITLE = 90001,
        SHOWCASE_GREETING = 90002,  // two variants
        SHOWCASE_LANGUAGE = 90003,
        LOGO_FIRST = 90010,             // the logo menu's captions, one per logo
        STAGE_NAME_FIRST = 90020,       // the selection screen's stage buttons
        TOURNAMENT_NAME_FIRST = 90030,  // and its tournament buttons
        SELECTION_TITLE = 90040,
    };
    static constexpr int LOGO_COUNT = 2;
    static constexpr int STAGE_COUNT = 3;
    static constexpr int TOURNAMENT_COUNT = 2;
    static constexpr const char* LANGUAGES[] = {"english", "german", "french", "spanish", "italian"};
    static constexpr const char* FONT_FOLDER = "common/Misc/fonts";

    // Texts in the fonts' code page (Windows-1252), id and text, variants in order.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
