#pragma once
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The sample disc's demonstration menu: a full-screen screen of the theme's panels and
// buttons laid out by the alignment rules (a centred title bar with an outlined title from the
// text database, a column of captioned buttons on a panel scaled with the screen, a player's
// card with a portrait and the name from the menu variable "%player%", a footer text with a
// drop shadow held to the bottom edge, the standard back button), with event strings that
// select and back out; the popup, system message and storage error boxes; the start-up logo
// menu and a selection screen with its footer; and the pointer cursor's texture.
class SampleMenus {
public:
    static constexpr const char* DEMO_MENU = "Demo";
    static constexpr const char* LOGO_MENU = "Logos";
    static constexpr const char* SELECTION_MENU = "Selection";
    static constexpr const char* SCREENS_FOLDER = SampleMenuXml::SCREENS_FOLDER;
    static constexpr const char* CURSOR_TEXTURE = "common/Menu/Textures/cursor.tga";
    // The pointer's picture is this many texels square; its arrow is rimmed this thick in
    // this dark blue.
    static constexpr std::uint32_t CURSOR_SIDE = 64;
    static constexpr std::uint32_t CURSOR_RIM = 3;
    static constexpr std::uint8_t RIM_COLOUR[3] = {15, 25, 55};

    static SampleTextures::Picture CursorPicture();

    static std::string DemoMenuXml();
    // The popup box's menu: message, OK and cancel buttons and a hint, for the popup's logic.
    static std::string PopupMenuXml();
    // The system message's box: the message and two buttons that the message fills or hides.
    static std::string SystemMessageMenuXml();
    // The storage error box: title, body and the return button, for its logic.
    static std::string FileSystemErrorMenuXml();
    // The logos shown one after the other by their logic from the show event, each hidden
    // until its turn: "Logo0", "Logo1", ...
    static std::string LogoMenuXml();
    // The stages and tournaments as buttons; the one selected describes itself in the footer.
    static std::string SelectionMenuXml();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
