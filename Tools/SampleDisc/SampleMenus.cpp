#include "Tools/SampleDisc/SampleMenus.h"

#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cstdint>
#include <vector>

namespace {

struct Attribute {
    const char* name;
    std::string value;
};

void Element(XmlDocumentWriter& xml, const char* className, const char* name, const std::vector<Attribute>& keys,
             bool close = true) {
    xml.OpenElement(className);
    xml.Attribute("name", name);
    xml.Attribute("dynamic", "true");
    for (const Attribute& key : keys) {
        xml.Attribute(key.name, key.value);
    }
    if (close) {
        xml.CloseElement();
    }
}

// Closes the menu and the document and gives its text.
std::string Finish(XmlDocumentWriter& xml) {
    xml.CloseElement();
    xml.CloseElement();
    std::string document;
    std::string error;
    xml.Finish(document, error);
    return document;
}

// The theme's textures, through the theme shortcut.
constexpr const char* PANEL_TEXTURE = "<CP>\\Menu\\<TP>\\Panels\\panel_<MC>.TGA";
constexpr const char* WIDE_PANEL_TEXTURE = "<CP>\\Menu\\<TP>\\Panels\\panel_wide_<MC>.TGA";
constexpr const char* BUTTON_TEXTURE = "<CP>\\Menu\\<TP>\\Buttons\\button_standard_small_<MC>.TGA";
constexpr const char* TITLE_COLOUR = "255,255,255,255";
constexpr const char* CAPTION_COLOUR = "20,30,50,255";
constexpr const char* SELECTED_CAPTION_COLOUR = "0,0,0,255";
constexpr const char* SHADOW_COLOUR = "10,20,60,255";

std::vector<Attribute> Button(const std::string& size, const char* caption, const char* confirmed) {
    // Placed and sized with the panel, which scales with the screen; the theme's small standard
    // button, its highlighted frame while selected.
    return {{"Size", size},
            {"Left", "2"},
            {"Top", "2"},
            {"Selectable", "true"},
            {"Interactive", "true"},
            {"OnConfirmed", confirmed},
            {"FrameCount", "2"},
            {"Texture1", BUTTON_TEXTURE},
            {"TextureRect1", "3,4,264,60"},
            {"Texture2", BUTTON_TEXTURE},
            {"TextureRect2", "515,3,264,60"},
            {"Text", caption},
            {"Font", "normal"},
            {"FontScale", "0.7,0.7"},
            {"TextColor", CAPTION_COLOUR},
            {"HightlightColor", SELECTED_CAPTION_COLOUR}};
}

// Opens a box menu: the screen below dimmed and, left open for the box's items, a panel in the
// middle. The logic and the show event are left out when null.
void OpenBoxMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    if (logic != nullptr) {
        xml.Attribute("MenuLogics", logic);
    }
    if (onShow != nullptr) {
        xml.Attribute("OnShow", onShow);
    }
    Element(xml, "MenuOverlay", "Dim",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,170"}, {"ColorTopRight", "0,0,20,170"}, {"ColorBottomLeft", "0,0,20,200"},
             {"ColorBottomRight", "0,0,20,200"}});
    Element(xml, "MenuImage", "Box",
            {{"Size", "232,150,560,276"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", WIDE_PANEL_TEXTURE}},
            false);
}

// The OK and cancel buttons side by side under the message.
void AddAnswerButtons(XmlDocumentWriter& xml, const char* onOk, const char* onCancel) {
    Element(xml, "MenuButton", "okButton", Button("40,170,220,60", "%ok%", onOk));
    Element(xml, "MenuButton", "cancelButton", Button("300,170,220,60", "%cancel%", onCancel));
}

// A full-screen menu over a dark backdrop.
void OpenScreenMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("Fullscreen", "true");
    xml.Attribute("MenuLogics", logic);
    xml.Attribute("OnShow", onShow);
    Element(xml, "MenuOverlay", "Backdrop",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "10,20,50,255"}, {"ColorTopRight", "10,20,50,255"}, {"ColorBottomLeft", "0,0,10,255"},
             {"ColorBottomRight", "0,0,10,255"}});
}

// A button whose caption comes from the text database and which sends a message when the
// pointer selects it.
std::vector<Attribute> NamedButton(const std::string& size, int captionId, const std::string& onSelected) {
    std::vector<Attribute> keys = Button(size, "", "");
    for (Attribute& key : keys) {
        if (std::string(key.name) == "Text") {
            key = {"TextID", std::to_string(captionId)};
        }
    }
    keys.push_back({"OnSelected", onSelected});
    return keys;
}

// A panel of the selection screen: buttons "<prefix>0", "<prefix>1", ... captioned from the
// text database, each sending "<message> n" when selected.
struct SelectionPanel {
    const char* name;
    const char* left;
    const char* buttonPrefix;
    int count;
    int firstCaption;
    const char* message;
};

void AddSelectionPanel(XmlDocumentWriter& xml, const SelectionPanel& panel) {
    Element(xml, "MenuImage", panel.name,
            {{"Size", std::string(panel.left) + ",120,320,260"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"},
             {"Height", "1"}, {"Texture1", PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    for (int i = 0; i < panel.count; ++i) {
        const std::string index = std::to_string(i);
        Element(xml, "MenuButton", (panel.buttonPrefix + index).c_str(),
                NamedButton("28," + std::to_string(30 + 75 * i) + ",264,60", panel.firstCaption + i,
                            std::string(panel.message) + " " + index));
    }
    xml.CloseElement();
}

}  // namespace

std::string SampleMenus::DemoMenuXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", DEMO_MENU);
    xml.Attribute("Fullscreen", "true");
    xml.Attribute("OnShow", "Select Start");
    xml.Attribute("OnBack", "CloseThisMenu");

    // A title bar centred at the top, keeping its size, its text from the text database with
    // an outline.
    Element(xml, "MenuImage", "Title",
            {{"Size", "312,40,400,56"}, {"Left", "4"}, {"Top", "0"}, {"Width", "0"}, {"Height", "0"},
             {"Texture1", WIDE_PANEL_TEXTURE}},
            false);
    Element(xml, "MenuText", "Caption",
            {{"Size", "0,0,400,56"}, {"Left", "2"}, {"Top", "2"}, {"TextID", std::to_string(SampleTexts::SHOWCASE_TITLE)},
             {"Font", "normal"}, {"FontScale", "0.7,0.7"}, {"TextColor", TITLE_COLOUR}, {"ShadowType", "2"},
             {"ShadowDist", "1.5"}, {"ShadowColor", SHADOW_COLOUR}});
    xml.CloseElement();
    // The column of buttons on a panel that scales with the screen.
    Element(xml, "MenuImage", "Panel",
            {{"Size", "352,130,320,330"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    const char* const buttons[] = {"Start", "Options", "Records", "Quit"};
    for (int i = 0; i < 4; ++i) {
        const std::string size = "28," + std::to_string(30 + 75 * i) + ",264,60";
        Element(xml, "MenuButton", buttons[i], Button(size, buttons[i], i == 3 ? "CloseThisMenu" : "Select Start"));
    }
    xml.CloseElement();
    // A player's card beside the buttons: the portrait the demo dresses, and a name under it.
    Element(xml, "MenuImage", "PlayerCard",
            {{"Size", "96,150,200,230"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    Element(xml, "MenuPortrait", "Portrait", {{"Size", "36,24,128,128"}, {"Left", "2"}, {"Top", "2"}});
    Element(xml, "MenuText", "PlayerName",
            {{"Size", "0,166,200,40"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%player%"}, {"Font", "normal"},
             {"FontScale", "0.6,0.6"}, {"TextColor", CAPTION_COLOUR}});
    xml.CloseElement();
    // A footer held to the bottom edge across the whole width, with a drop shadow.
    Element(xml, "MenuText", "Footer",
            {{"Size", "0,520,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
             {"Text", "Point at a button and press A"}, {"Font", "normal"}, {"FontScale", "0.6,0.6"},
             {"TextColor", TITLE_COLOUR}, {"ShadowType", "1"}, {"ShadowDist", "1.5"}, {"ShadowColor", SHADOW_COLOUR}});
    // The standard back button, sending "Back" from its own place.
    Element(xml, "MenuBackButton", "Back",
            {{"Text", "Back"}, {"Font", "normal"}, {"ButtonScale", "0.8"}, {"TextOffset", "14,0"},
             {"OnConfirmed", "CloseThisMenu"}});
    return Finish(xml);
}

std::string SampleMenus::PopupMenuXml() {
    XmlDocumentWriter xml;
    OpenBoxMenu(xml, PopupMessage::MENU_NAME, PopupMessageMenuLogic::CLASS_NAME, "InitPopupMessage;OnSelectButton");
    Element(xml, "MenuText", "Message",
            {{"Size", "40,30,480,120"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%message%"}, {"Font", "normal"},
             {"FontScale", "0.7,0.7"}, {"TextColor", CAPTION_COLOUR}});
    AddAnswerButtons(xml, "OkPopupMessage", "CancelPopupMessage");
    Element(xml, "MenuGroup", "HelperGroup", {{"Size", "0,236,560,30"}, {"Left", "2"}, {"Top", "2"}}, false);
    Element(xml, "MenuText", "Hint",
            {{"Size", "0,0,560,30"}, {"Left", "2"}, {"Top", "2"}, {"Text", "Point at an answer and press A"},
             {"Font", "normal"}, {"FontScale", "0.5,0.5"}, {"TextColor", CAPTION_COLOUR}});
    xml.CloseElement();
    xml.CloseElement();
    return Finish(xml);
}

std::string SampleMenus::SystemMessageMenuXml() {
    XmlDocumentWriter xml;
    OpenBoxMenu(xml, SystemPopupMessage::MENU_NAME, nullptr, nullptr);
    Element(xml, "MenuText", "Message",
            {{"Size", "40,30,480,150"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%message%"}, {"Font", "normal"},
             {"FontScale", "0.7,0.7"}, {"TextColor", CAPTION_COLOUR}});
    // The program closes the box when its condition clears; the buttons answer nothing.
    AddAnswerButtons(xml, "", "");
    xml.CloseElement();
    return Finish(xml);
}

std::string SampleMenus::FileSystemErrorMenuXml() {
    XmlDocumentWriter xml;
    OpenBoxMenu(xml, SaveLoadErrorMenuLogic::MENU_NAME, SaveLoadErrorMenuLogic::CLASS_NAME,
                "InitFileSystemError;Select returnButton");
    Element(xml, "MenuText", "Title",
            {{"Size", "40,20,480,40"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%MessageBoxTitle%"}, {"Font", "normal"},
             {"FontScale", "0.8,0.8"}, {"TextColor", CAPTION_COLOUR}});
    Element(xml, "MenuText", "Body",
            {{"Size", "40,64,480,100"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%MessageBoxBody%"}, {"Font", "normal"},
             {"FontScale", "0.6,0.6"}, {"TextColor", CAPTION_COLOUR}});
    Element(xml, "MenuButton", "returnButton", Button("130,180,300,60", "%return%", "OnReturn"));
    xml.CloseElement();
    return Finish(xml);
}

std::string SampleMenus::LogoMenuXml() {
    XmlDocumentWriter xml;
    OpenScreenMenu(xml, LOGO_MENU, LogoScreenLogic::CLASS_NAME, "Init");
    for (int i = 0; i < SampleTexts::LOGO_COUNT; ++i) {
        const std::string name = "Logo" + std::to_string(i);
        Element(xml, "MenuImage", name.c_str(),
                {{"Size", "212,208,600,160"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                 {"Texture1", WIDE_PANEL_TEXTURE}, {"Visible", "false"}},
                false);
        Element(xml, "MenuText", (name + "Caption").c_str(),
                {{"Size", "0,0,600,160"}, {"Left", "2"}, {"Top", "2"},
                 {"TextID", std::to_string(SampleTexts::LOGO_FIRST + i)},
                 {"Font", "normal"}, {"FontScale", "0.8,0.8"}, {"TextColor", CAPTION_COLOUR}});
        xml.CloseElement();
    }
    return Finish(xml);
}

std::string SampleMenus::SelectionMenuXml() {
    XmlDocumentWriter xml;
    OpenScreenMenu(xml, SELECTION_MENU, SelectionLogic::CLASS_NAME, "Select Stage0");
    Element(xml, "MenuText", "Title",
            {{"Size", "0,40,1024,56"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "0"},
             {"TextID", std::to_string(SampleTexts::SELECTION_TITLE)}, {"Font", "normal"}, {"FontScale", "0.8,0.8"},
             {"TextColor", TITLE_COLOUR}, {"ShadowType", "2"}, {"ShadowDist", "1.5"}, {"ShadowColor", SHADOW_COLOUR}});
    // Stages on the left panel, tournaments on the right; each describes itself when selected.
    AddSelectionPanel(xml,
                      {"Stages", "152", "Stage", SampleTexts::STAGE_COUNT, SampleTexts::STAGE_NAME_FIRST, "SelectStage"});
    AddSelectionPanel(xml, {"Tournaments", "552", "Tournament", SampleTexts::TOURNAMENT_COUNT,
                            SampleTexts::TOURNAMENT_NAME_FIRST, "SelectTournament"});
    // The footer across the screen under the panels, clear of the back button; the logic fills it.
    Element(xml, "MenuText", "Footer",
            {{"Size", "0,424,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
             {"Text", SelectionLogic::FOOTER}, {"Font", "normal"}, {"FontScale", "0.6,0.6"},
             {"TextColor", TITLE_COLOUR}, {"ShadowType", "1"}, {"ShadowDist", "1.5"}, {"ShadowColor", SHADOW_COLOUR}});
    Element(xml, "MenuBackButton", "Back",
            {{"Text", "Back"}, {"Font", "normal"}, {"ButtonScale", "0.8"}, {"TextOffset", "14,0"},
             {"OnConfirmed", "CloseThisMenu"}});
    return Finish(xml);
}

// The pointer: a white arrow with a dark rim, its tip at the top-left texel, the hot spot.
SampleTextures::Picture SampleMenus::CursorPicture() {
    constexpr std::uint32_t SIDE = 32;
    SampleTextures::Picture picture;
    picture.width = SIDE;
    picture.height = SIDE;
    picture.rgba.assign(SIDE * SIDE * 4, 0);
    const auto inside = [](int x, int y, int margin) {
        // A triangle leaning right below the tip, with a short tail.
        const bool head = y < 24 && x <= y * 2 / 3 + margin && x >= 0 && y >= 0;
        const bool tail = y >= 16 && y < 30 && x >= 6 - margin && x <= 10 + margin && x - y / 2 < 4;
        return head || tail;
    };
    for (std::uint32_t y = 0; y < SIDE; ++y) {
        for (std::uint32_t x = 0; x < SIDE; ++x) {
            std::uint8_t* const texel = &picture.rgba[(y * SIDE + x) * 4];
            const int ix = static_cast<int>(x);
            const int iy = static_cast<int>(y);
            if (inside(ix - 1, iy - 2, 0)) {
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = 255;
            } else if (inside(ix, iy, 1)) {
                texel[0] = 20;
                texel[1] = 30;
                texel[2] = 60;
                texel[3] = 255;
            }
        }
    }
    return picture;
}

bool SampleMenus::Write(const std::filesystem::path& root, std::string& error) {
    const std::string xml = DemoMenuXml();
    const std::filesystem::path file = root / SCREENS_FOLDER / (std::string(DEMO_MENU) + ".xml");
    const std::pair<const char*, std::string> boxes[] = {
        {PopupMessage::MENU_NAME, PopupMenuXml()},
        {LOGO_MENU, LogoMenuXml()},
        {SELECTION_MENU, SelectionMenuXml()},
        {SystemPopupMessage::MENU_NAME, SystemMessageMenuXml()},
        {SaveLoadErrorMenuLogic::MENU_NAME, FileSystemErrorMenuXml()},
    };
    for (const auto& [name, box] : boxes) {
        const std::filesystem::path boxFile = root / SCREENS_FOLDER / (std::string(name) + ".xml");
        if (!HostFile::MakeParent(boxFile, error) ||
            !HostFile::WriteAll(boxFile, std::vector<std::uint8_t>(box.begin(), box.end()), error)) {
            return false;
        }
    }
    std::vector<std::uint8_t> cursor;
    const std::filesystem::path cursorFile = root / CURSOR_TEXTURE;
    return HostFile::MakeParent(file, error) &&
           HostFile::WriteAll(file, std::vector<std::uint8_t>(xml.begin(), xml.end()), error) &&
           SampleTextures::EncodeTga(CursorPicture(), 2, cursor, error) && HostFile::MakeParent(cursorFile, error) &&
           HostFile::WriteAll(cursorFile, cursor, error);
}
