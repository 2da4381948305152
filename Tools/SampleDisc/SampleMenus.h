#pragma once
#include <filesystem>
#include <string>

// The sample disc's demonstration menu: a full-screen screen of outlined panels and buttons
// laid out by the alignment rules (a centred title bar, a column of buttons scaled with the
// screen, a footer held to the bottom edge, a button anchored to a screen corner), with
// event strings that select and back out. The menus draw item outlines where a screen's
// items have no pictures yet.
class SampleMenus {
public:
    static constexpr const char* DEMO_MENU = "Demo";
    static constexpr const char* SCREENS_FOLDER = "common/Menu/Screens";

    static std::string DemoMenuXml();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
