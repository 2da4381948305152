#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's developer screens: the event starter's menu (competition arrows, four
// event buttons, the avatar, multiplayer and board switches), the alignment test's menu, the
// character test's option buttons and the menu preview's five pictures; with their texts and
// the character test's background.
class SampleDebugMenus {
public:
    enum Id : int {
        TITLE = 94100,
        EVENT_FIRST = 94101,  // "Event 1" .. "Event 4"
        ALIGN_TEST = 94105,
        FACE_CAMERA = 94106,
        BODY_CAMERA = 94107,
        PREVIEW_FIRST = 94108,  // "Picture 1" .. "Picture 5"
        CHARACTER_TEST = 94113,
    };

    static constexpr const char* DEBUG_MENU = "DebugMenu";
    static constexpr const char* TEST_MENU = "Test";
    static constexpr const char* CHARACTER_TEST_MENU = "CharacterTestMenu";
    static constexpr const char* PREVIEW_MENU = "MenuPreview";
    static constexpr const char* BACKGROUND = "common/Menu/Textures/bgGradient.tga";

    static std::string DebugMenuXml();
    static std::string TestMenuXml();
    static std::string CharacterTestMenuXml();
    static std::string PreviewMenuXml();
    static SampleTextures::Picture Background();
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
