#pragma once
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The paged tutorials on the sample disc (curling, bobsled, biathlon, the slope races and
// freestyle): each discipline gives its wordings and which of them every menu shows; this
// writes the menus and gathers the texts.
class SampleTutorials {
public:
    // One tutorial screen: its menu name and, in order, the indices into a language's wordings
    // (0 is the title) of the pages it shows. Its pages' text ids run on from `firstPage`.
    struct Screen {
        const char* menu;
        int firstPage;
        std::vector<int> pages;
    };
    // A discipline's tutorial: the title's id, the screens (remote, board) and, for each of the
    // five languages, the title followed by the page wordings the screens pick from.
    struct Tutorial {
        int title;
        std::vector<Screen> screens;
        std::vector<std::vector<const char*>> languages;
    };

    // One wording in the five languages.
    using Wordings = std::array<const char*, 5>;

    // The languages of a tutorial from its title and a table of page wordings shared by the
    // tutorials of kindred disciplines: wording n of the table is page n + 1 of each language.
    static std::vector<std::vector<const char*>> ByLanguage(const Wordings& title, std::span<const Wordings> pages);
    static std::vector<Tutorial> All();
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(const Tutorial& tutorial, int language);
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
