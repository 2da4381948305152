#pragma once
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's on-screen keyboard and its model showcase: the keyboard's key captions and
// five layout lines in every language (each language its own layout, QWERTY, QWERTZ, AZERTY,
// with its own letters, all of the game's character set), the key pictures drawn by code, a
// name entry screen with the keyboard under the name field, and a screen whose page area
// embeds another menu that spins the sample skier.
class SampleKeyboard {
public:
    static constexpr const char* NAME_ENTRY_MENU = "NameEntry";
    static constexpr const char* SHOWCASE_MENU = "ModelShowcase";
    static constexpr const char* SHOWCASE_PAGE_MENU = "ModelPage";
    // The edited text item of the name entry screen.
    static constexpr const char* NAME_ITEM = "Name";
    static constexpr int MAX_NAME_LENGTH = 12;

    // The texts of the screens: the titles and the page caption.
    static constexpr int NAME_ENTRY_TITLE = 65000;
    static constexpr int SHOWCASE_TITLE = 65001;
    static constexpr int SHOWCASE_CAPTION = 65002;
    // The keyboard's layout lines, top to bottom.
    static constexpr int LAYOUT_FIRST = 65010;
    static constexpr int LAYOUT_LINES = 5;

    // Key pictures: plain, highlighted, locked (shift or caps held), locked and highlighted,
    // and the OK key while there is no name; a square one for letters and wider ones for the
    // special keys.
    static constexpr const char* TEXTURE_FOLDER = "common/Menu/Textures/Keyboard/";

    static std::vector<std::pair<int, std::string>> Texts(int language);
    static std::string NameEntryMenuXml();
    // The keyboard item under the name, editing the text item target of the same menu.
    static void AddKeyboard(XmlDocumentWriter& xml, const char* itemName, const char* target);
    static std::string ShowcaseMenuXml();
    static std::string ShowcasePageMenuXml();
    // One key picture: the look (0 plain, 1 highlighted, 2 locked, 3 locked highlighted,
    // 4 disabled) at the size.
    static SampleTextures::Picture KeyPicture(int look, std::uint32_t width, std::uint32_t height);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
