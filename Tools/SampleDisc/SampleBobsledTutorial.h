#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The bobsled's tutorials on the sample disc, for the remote and for the balance board: the
// power start, steering (tilting or leaning) and the ideal line, in the five languages.
class SampleBobsledTutorial {
public:
    static constexpr const char* REMOTE_MENU = "TutorialBobsledding";
    static constexpr const char* BOARD_MENU = "TutorialBobsleddingBoard";
    static constexpr int PAGES = 3;
    enum Id : int {
        TITLE = 96050,
        REMOTE_PAGE_FIRST = 96051,
        BOARD_PAGE_FIRST = 96054,
    };

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
