#pragma once
#include "Tools/Xml/XmlDocumentWriter.h"

#include <filesystem>
#include <string>
#include <vector>

// The pieces every sample menu file is written from: elements with their keys, the theme's
// panels and buttons, the box and full-screen menu frames, and writing a screen's file into
// the disc's screens folder. Each sample menu builder composes its screens from these, so the
// menus share one look.
class SampleMenuXml {
public:
    struct Attribute {
        const char* name;
        std::string value;
    };

    static constexpr const char* SCREENS_FOLDER = "common/Menu/Screens";

    // The theme's textures, through the theme shortcut.
    static constexpr const char* PANEL_TEXTURE = "<CP>\\Menu\\<TP>\\Panels\\panel_<MC>.TGA";
    static constexpr const char* WIDE_PANEL_TEXTURE = "<CP>\\Menu\\<TP>\\Panels\\panel_wide_<MC>.TGA";
    static constexpr const char* BUTTON_TEXTURE = "<CP>\\Menu\\<TP>\\Buttons\\button_standard_small_<MC>.TGA";
    static constexpr const char* TITLE_COLOUR = "255,255,255,255";
    static constexpr const char* CAPTION_COLOUR = "20,30,50,255";
    static constexpr const char* SELECTED_CAPTION_COLOUR = "0,0,0,255";
    static constexpr const char* SHADOW_COLOUR = "10,20,60,255";

    // Writes one item: its class as the tag, its name, dynamic, and the keys; left open for
    // children when close is false.
    static void Element(XmlDocumentWriter& xml, const char* className, const char* name,
                        const std::vector<Attribute>& keys, bool close = true);
    // Closes the menu and the document and gives its text.
    static std::string Finish(XmlDocumentWriter& xml);
    // Opens the group a screen's items are laid out in: the whole design screen, scaled as one
    // and centred on the screen, so that a 4:3 television shows the screen in its middle rather
    // than along its top. Full-screen backdrops stay outside it.
    static void OpenCentredScreen(XmlDocumentWriter& xml, const char* name = "Screen");
    // Closes the centred group, then the menu and the document.
    static std::string FinishCentredScreen(XmlDocumentWriter& xml);
    // The keys of the theme's small standard button with a literal caption and a confirm event.
    static std::vector<Attribute> Button(const std::string& size, const char* caption, const char* confirmed);
    // A button whose caption comes from the text database and which sends a message when the
    // pointer selects it.
    static std::vector<Attribute> NamedButton(const std::string& size, int captionId, const std::string& onSelected);
    // The standard back button (its place and picture are its own) with its caption, a literal
    // text or a text database reference ("%id%"), and the message it sends. The caption sits
    // right of the button's arrow and clear of it, scaled down so that the longest "Back" of the
    // five languages stays inside the small button.
    static std::vector<Attribute> BackButton(const std::string& caption, const char* confirmed);
    // Opens a box menu: the screen below dimmed and, left open for the box's items, a panel in
    // the middle. The logic and the show event are left out when null.
    static void OpenBoxMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow);
    // The OK and cancel buttons side by side under a box's message.
    static void AddAnswerButtons(XmlDocumentWriter& xml, const char* onOk, const char* onCancel);
    // A full-screen menu over a dark backdrop; a screen with a back button names its message as
    // the one the remote's B sends.
    static void OpenScreenMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow,
                               const char* onBack = nullptr);
    // Writes a menu's document as "<screens folder>/<name>.xml" under the disc's root.
    static bool WriteScreen(const std::filesystem::path& root, const std::string& name, const std::string& xml,
                            std::string& error);
};
