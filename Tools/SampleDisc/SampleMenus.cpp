/*
 * Generates the sample disc's menu screens as XML, and the pointer texture, and writes them under
 * a disc root. Each ...MenuXml method builds one document in a fresh XmlDocumentWriter with
 * SampleMenuXml's helpers. It closes every element it left open before Finish closes the menu and
 * the root. Write builds all six documents, writes them in order and stops at the first failure.
 * It then draws the cursor by testing each texel's centre against a polygon outline, and encodes
 * it as a TGA.
 */
#include "Tools/SampleDisc/SampleMenus.h"

#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// A panel of the selection screen: buttons "<prefix>0", "<prefix>1", ... captioned from the
// text database, each sending "<message> n" when selected.
struct SelectionPanel {
    const char* name;
    // The panel's x on the design screen, as text, joined into its Size key.
    const char* left;
    const char* buttonPrefix;
    // The number of buttons; their caption ids run from firstCaption to firstCaption + count - 1.
    int count;
    int firstCaption;
    // Each button's OnSelected value is this text, a space and the button's index.
    const char* message;
};

// Buttons step down by 75 from y 30 in the 260-high panel, so button i spans 30 + 75i to 90 + 75i;
// the third ends at 240. Each button is 264 wide at x 28, which leaves 28 on each side of the
// 320-wide panel.
void AddSelectionPanel(XmlDocumentWriter& xml, const SelectionPanel& panel) {
    SampleMenuXml::Element(xml, "MenuImage", panel.name,
            {{"Size", std::string(panel.left) + ",120,320,260"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"},
             {"Height", "1"}, {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    for (int i = 0; i < panel.count; ++i) {
        const std::string index = std::to_string(i);
        // Example: prefix "Stage", message "SelectStage" and i 2 give the button Stage2, caption
        // id firstCaption + 2 and OnSelected "SelectStage 2".
        std::vector<SampleMenuXml::Attribute> keys = SampleMenuXml::NamedButton(
            "28," + std::to_string(30 + 75 * i) + ",264,60", panel.firstCaption + i, std::string(panel.message) + " " + index);
        // The stages' names run to two words of ten letters: a smaller caption keeps them on
        // one line of the button.
        for (SampleMenuXml::Attribute& key : keys) {
            // The value is replaced in place, so the key keeps its position among Button's keys.
            if (std::string(key.name) == "FontScale") {
                key.value = "0.6,0.6";
            }
        }
        SampleMenuXml::Element(xml, "MenuButton", (panel.buttonPrefix + index).c_str(), keys);
    }
    // Closes the panel image, which was left open for its buttons.
    xml.CloseElement();
}

}  // namespace

// Opens root and Menu directly rather than through OpenScreenMenu, so this menu has no backdrop
// overlay and no MenuLogics. The CloseElement calls after Title, Panel and PlayerCard end each
// image left open, and Finish closes Menu and root.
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
    SampleMenuXml::Element(xml, "MenuImage", "Title",
            {{"Size", "312,40,400,56"}, {"Left", "4"}, {"Top", "0"}, {"Width", "0"}, {"Height", "0"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    SampleMenuXml::Element(xml, "MenuText", "Caption",
            {{"Size", "0,0,400,56"}, {"Left", "2"}, {"Top", "2"}, {"TextID", std::to_string(SampleTexts::SHOWCASE_TITLE)},
             {"Font", "normal"}, {"FontScale", "0.7,0.7"}, {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"},
             {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    xml.CloseElement();
    // The column of buttons on a panel that scales with the screen.
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", "352,130,320,330"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    const char* const buttons[] = {"Start", "Options", "Records", "Quit"};
    // Buttons 0 to 2 send "Select Start"; the fourth, Quit, closes the menu. Their y values run
    // 30, 105, 180 and 255, so the last ends at 315, inside the 330-high panel.
    for (int i = 0; i < 4; ++i) {
        const std::string size = "28," + std::to_string(30 + 75 * i) + ",264,60";
        SampleMenuXml::Element(xml, "MenuButton", buttons[i], SampleMenuXml::Button(size, buttons[i], i == 3 ? "CloseThisMenu" : "Select Start"));
    }
    xml.CloseElement();
    // A player's card beside the buttons: the portrait the demo dresses, and a name under it.
    SampleMenuXml::Element(xml, "MenuImage", "PlayerCard",
            {{"Size", "96,150,200,230"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    // A 128-wide portrait at x 36 in the 200-wide card leaves 36 on each side, which centres it.
    SampleMenuXml::Element(xml, "MenuPortrait", "Portrait", {{"Size", "36,24,128,128"}, {"Left", "2"}, {"Top", "2"}});
    SampleMenuXml::Element(xml, "MenuText", "PlayerName",
            {{"Size", "0,166,200,40"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%player%"}, {"Font", "normal"},
             {"FontScale", "0.6,0.6"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    xml.CloseElement();
    // A footer held to the bottom edge across the whole width, with a drop shadow.
    SampleMenuXml::Element(xml, "MenuText", "Footer",
            {{"Size", "0,520,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
             {"Text", "Point at a button and press A"}, {"Font", "normal"}, {"FontScale", "0.6,0.6"},
             {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "1"}, {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    // The standard back button, sending "Back" from its own place.
    SampleMenuXml::Element(xml, "MenuBackButton", "Back", SampleMenuXml::BackButton("Back", "CloseThisMenu"));
    return SampleMenuXml::Finish(xml);
}

// The hint sits in its own group at y 236 of the 276-high box, below the answer buttons, which end
// at 230. The two closes end the group and then the Box that OpenBoxMenu left open.
std::string SampleMenus::PopupMenuXml() {
    XmlDocumentWriter xml;
    // The show event string holds two names joined by a semicolon and is passed through unchanged.
    SampleMenuXml::OpenBoxMenu(xml, PopupMessage::MENU_NAME, PopupMessageMenuLogic::CLASS_NAME, "InitPopupMessage;OnSelectButton");
    SampleMenuXml::Element(xml, "MenuText", "Message",
            {{"Size", "40,30,480,120"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%message%"}, {"Font", "normal"},
             {"FontScale", "0.7,0.7"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    SampleMenuXml::AddAnswerButtons(xml, "OkPopupMessage", "CancelPopupMessage");
    SampleMenuXml::Element(xml, "MenuGroup", "HelperGroup", {{"Size", "0,236,560,30"}, {"Left", "2"}, {"Top", "2"}}, false);
    SampleMenuXml::Element(xml, "MenuText", "Hint",
            {{"Size", "0,0,560,30"}, {"Left", "2"}, {"Top", "2"}, {"Text", "Point at an answer and press A"},
             {"Font", "normal"}, {"FontScale", "0.5,0.5"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    xml.CloseElement();
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleMenus::SystemMessageMenuXml() {
    XmlDocumentWriter xml;
    // Null logic and show event leave both attributes out of the Menu element.
    SampleMenuXml::OpenBoxMenu(xml, SystemPopupMessage::MENU_NAME, nullptr, nullptr);
    SampleMenuXml::Element(xml, "MenuText", "Message",
            {{"Size", "40,30,480,150"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%message%"}, {"Font", "normal"},
             {"FontScale", "0.7,0.7"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    // The program closes the box when its condition clears; the buttons answer nothing.
    SampleMenuXml::AddAnswerButtons(xml, "", "");
    // Closes the Box left open by OpenBoxMenu.
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

// The show event ends with "Select returnButton", the name given to the single button below. That
// button is 300 wide at x 130, so 130 + 300 + 130 = 560 centres it in the box.
std::string SampleMenus::FileSystemErrorMenuXml() {
    XmlDocumentWriter xml;
    SampleMenuXml::OpenBoxMenu(xml, SaveLoadErrorMenuLogic::MENU_NAME, SaveLoadErrorMenuLogic::CLASS_NAME,
                "InitFileSystemError;Select returnButton");
    SampleMenuXml::Element(xml, "MenuText", "Title",
            {{"Size", "40,20,480,40"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%MessageBoxTitle%"}, {"Font", "normal"},
             {"FontScale", "0.8,0.8"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    SampleMenuXml::Element(xml, "MenuText", "Body",
            {{"Size", "40,64,480,100"}, {"Left", "2"}, {"Top", "2"}, {"Text", "%MessageBoxBody%"}, {"Font", "normal"},
             {"FontScale", "0.6,0.6"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    SampleMenuXml::Element(xml, "MenuButton", "returnButton", SampleMenuXml::Button("130,180,300,60", "%return%", "OnReturn"));
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

// One image per logo, "Logo0", "Logo1" and so on, each holding a caption whose id counts up from
// LOGO_FIRST. All of them share one rectangle, 600 x 160 at 212,208, centred on 512,288, and all
// start hidden. No back event is given.
std::string SampleMenus::LogoMenuXml() {
    XmlDocumentWriter xml;
    SampleMenuXml::OpenScreenMenu(xml, LOGO_MENU, LogoScreenLogic::CLASS_NAME, "Init");
    for (int i = 0; i < SampleTexts::LOGO_COUNT; ++i) {
        const std::string name = "Logo" + std::to_string(i);
        SampleMenuXml::Element(xml, "MenuImage", name.c_str(),
                {{"Size", "212,208,600,160"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                 {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Visible", "false"}},
                false);
        SampleMenuXml::Element(xml, "MenuText", (name + "Caption").c_str(),
                {{"Size", "0,0,600,160"}, {"Left", "2"}, {"Top", "2"},
                 {"TextID", std::to_string(SampleTexts::LOGO_FIRST + i)},
                 {"Font", "normal"}, {"FontScale", "0.8,0.8"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
        // Closes each logo image before the next one opens, so the images are siblings rather than
        // nested.
        xml.CloseElement();
    }
    return SampleMenuXml::Finish(xml);
}

std::string SampleMenus::SelectionMenuXml() {
    XmlDocumentWriter xml;
    // The back event matches the message the back button below sends.
    SampleMenuXml::OpenScreenMenu(xml, SELECTION_MENU, SelectionLogic::CLASS_NAME, "Select Stage0", "CloseThisMenu");
    SampleMenuXml::Element(xml, "MenuText", "Title",
            {{"Size", "0,40,1024,56"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "0"},
             {"TextID", std::to_string(SampleTexts::SELECTION_TITLE)}, {"Font", "normal"}, {"FontScale", "0.8,0.8"},
             {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"}, {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    // Stages on the left panel, tournaments on the right; each describes itself when selected.
    AddSelectionPanel(xml,
                      {"Stages", "152", "Stage", SampleTexts::STAGE_COUNT, SampleTexts::STAGE_NAME_FIRST, "SelectStage"});
    // The panels are 320 wide at x 152 and x 552, spanning 152..472 and 552..872. This leaves 152
    // at each edge and 80 between them. Both span y 120 to 380.
    AddSelectionPanel(xml, {"Tournaments", "552", "Tournament", SampleTexts::TOURNAMENT_COUNT,
                            SampleTexts::TOURNAMENT_NAME_FIRST, "SelectTournament"});
    // The footer across the screen under the panels, clear of the back button; the logic fills it.
    SampleMenuXml::Element(xml, "MenuText", "Footer",
            {{"Size", "0,424,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
             {"Text", SelectionLogic::FOOTER}, {"Font", "normal"}, {"FontScale", "0.6,0.6"},
             {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "1"}, {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    SampleMenuXml::Element(xml, "MenuBackButton", "Back", SampleMenuXml::BackButton("Back", "CloseThisMenu"));
    return SampleMenuXml::Finish(xml);
}

namespace {

// The pointer's outline in texels, clockwise from the tip: the arrow's head and its tail.
struct CursorCorner {
    float x;
    float y;
};
// Seven corners with the tip at (1,1). The shape spans x 1 to 38 and y 1 to 56. Only texels inside
// CURSOR_SIDE are tested, so any part of the outline beyond that is not drawn.
constexpr CursorCorner CURSOR_OUTLINE[] = {{1, 1}, {38, 33}, {23, 34}, {31, 52}, {23, 56}, {15, 38}, {1, 49}};

// Projects the point onto the line through a and b, and clamps the fraction to 0..1 so that points
// past an end are measured to that corner. Example: a(0,0), b(10,0) and p(15,3) give along 1.5,
// clamped to 1, and a distance of hypot(5,3) ≈ 5.83. Neighbouring corners must differ, or dx² +
// dy² is zero.
float CursorSegmentDistance(float px, float py, const CursorCorner& a, const CursorCorner& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float along = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (a.x + along * dx), py - (a.y + along * dy));
}

// Inside the outline (crossings to the right, odd or even), and how far from its edge.
bool CursorInside(float px, float py, float& edge) {
    bool inside = false;
    edge = 1e9f;
    const std::size_t count = std::size(CURSOR_OUTLINE);
    // j trails i by one and starts at the last corner, so the pairs cover every edge, including
    // the closing one from the last corner back to the first.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const CursorCorner& a = CURSOR_OUTLINE[i];
        const CursorCorner& b = CURSOR_OUTLINE[j];
        // The test (a.y > py) != (b.y > py) counts an edge only when py lies between its ends,
        // which also keeps b.y - a.y non-zero in the division. The crossing x is where the edge
        // meets the row at py.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
        // The distance is the minimum over every edge and is worked out for outside points too,
        // though the caller then ignores it.
        edge = std::min(edge, CursorSegmentDistance(px, py, a, b));
    }
    return inside;
}

}  // namespace

// The pointer: a white arrow with a dark rim, large enough to find at a glance over pale buttons
// and snow alike, its tip at the top-left texel, the hot spot.
SampleTextures::Picture SampleMenus::CursorPicture() {
    SampleTextures::Picture picture;
    picture.width = CURSOR_SIDE;
    picture.height = CURSOR_SIDE;
    // Starts fully transparent; only texels inside the arrow are written.
    picture.rgba.assign(std::size_t{CURSOR_SIDE} * CURSOR_SIDE * 4, 0);
    for (std::uint32_t y = 0; y < CURSOR_SIDE; ++y) {
        for (std::uint32_t x = 0; x < CURSOR_SIDE; ++x) {
            float edge = 0.0f;
            // Tests the texel's centre, x + 0.5 and y + 0.5, rather than its corner.
            if (!CursorInside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, edge)) {
                continue;
            }
            std::uint8_t* const texel = &picture.rgba[(y * CURSOR_SIDE + x) * 4];
            // Texels whose centre lies closer to the outline than CURSOR_RIM take RIM_COLOUR;
            // deeper ones are white. If CURSOR_RIM were 3, a texel 2.4 from the nearest edge would
            // be rim and one 3.2 away would be white.
            const bool rim = edge < static_cast<float>(CURSOR_RIM);
            texel[0] = rim ? RIM_COLOUR[0] : 255;
            texel[1] = rim ? RIM_COLOUR[1] : 255;
            texel[2] = rim ? RIM_COLOUR[2] : 255;
            texel[3] = 255;
        }
    }
    return picture;
}

// All six documents are built before any is written. They are then written in array order,
// returning false with WriteScreen's error at the first failure. The cursor is handled only after
// every screen is written, and because of the && the file is written only if encoding succeeded.
bool SampleMenus::Write(const std::filesystem::path& root, std::string& error) {
    const std::pair<const char*, std::string> screens[] = {
        {DEMO_MENU, DemoMenuXml()},
        {PopupMessage::MENU_NAME, PopupMenuXml()},
        {LOGO_MENU, LogoMenuXml()},
        {SELECTION_MENU, SelectionMenuXml()},
        {SystemPopupMessage::MENU_NAME, SystemMessageMenuXml()},
        {SaveLoadErrorMenuLogic::MENU_NAME, FileSystemErrorMenuXml()},
    };
    for (const auto& [name, xml] : screens) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    std::vector<std::uint8_t> cursor;
    const std::filesystem::path cursorFile = root / CURSOR_TEXTURE;
    return SampleTextures::EncodeTga(CursorPicture(), 2, cursor, error) && HostFile::Write(cursorFile, cursor, error);
}
