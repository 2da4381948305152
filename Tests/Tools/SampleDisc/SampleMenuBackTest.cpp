#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// The value of the attribute in one start tag; empty when it has none.
std::string MenuBackAttribute(const std::string& tag, const char* name) {
    const std::regex pattern(std::string("\\b") + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

// The message the screen's back button sends when confirmed, empty when it has none: the
// standard back button sends "Back" unless its file says otherwise.
std::string BackButtonMessage(const std::string& document) {
    static const std::regex tags("<[A-Za-z][^>]*>");
    for (auto it = std::sregex_iterator(document.begin(), document.end(), tags); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        const bool standard = tag.rfind("<MenuBackButton", 0) == 0;
        if (!standard && MenuBackAttribute(tag, "name") != "BackButton") {
            continue;
        }
        const std::string confirmed = MenuBackAttribute(tag, "OnConfirmed");
        return confirmed.empty() && standard ? "Back" : confirmed;
    }
    return {};
}

// B on the remote (Backspace, the right mouse button) must do what the screen's back button
// does: every menu file with a back button gives the menu that message for B.
TEST(SampleMenuBack, EveryScreenWithABackButtonSendsItsMessageOnB) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(folder.Path() / "disc", error)) << error;
    int screensWithBack = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "disc")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::smatch menu;
        if (!std::regex_search(document, menu, std::regex("<Menu\\b[^>]*>"))) {
            continue;
        }
        const std::string back = BackButtonMessage(document);
        if (back.empty()) {
            continue;
        }
        ++screensWithBack;
        EXPECT_EQ(MenuBackAttribute(menu.str(), "OnBack"), back) << entry.path().filename();
    }
    // The main menu's screens, the character, control, remote, career, quickplay and tournament
    // screens, the options' audio and highscores and the credits at least.
    EXPECT_GE(screensWithBack, 12);
}

}  // namespace
