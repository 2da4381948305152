#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Curling's tutorial on the sample disc (the remote's; the board plays curling with the
// remote too): aiming, the throw's swing and sweeping, in the five languages. It is the first
// thing a curling run shows.
class SampleCurlingTutorial {
public:
    static constexpr const char* MENU = "TutorialCurling";
    static constexpr int PAGES = 3;
    enum Id : int {
        TITLE = 96300,
        PAGE_FIRST = 96301,
    };

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
