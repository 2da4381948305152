#pragma once
#include <filesystem>
#include <string>

// The settings of the persistent cast "Global" on the sample disc: the event logic's events,
// the menu helper's curves, the crowd's resources and the rumble patterns, each under the member name the program
// gives it.
class SampleGlobalSettings {
public:
    static constexpr const char* SETTINGS_FILE = "common/Settings/global.txt";
    static constexpr const char* MENU_HELPER_MEMBER = "MenuHelper";

    static bool Write(const std::filesystem::path& root, std::string& error);
};
