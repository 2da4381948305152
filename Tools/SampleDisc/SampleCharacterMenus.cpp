#include "Tools/SampleDisc/SampleCharacterMenus.h"

#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuMasterTemplate.h"
#include "Tools/SampleDisc/SampleCharacterMenuTexts.h"
#include "Tools/SampleDisc/SampleEventPictures.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using CharacterMenusKeys = std::vector<SampleMenuXml::Attribute>;
using CharacterMenusPicture = SampleTextures::Picture;
using T = SampleCharacterMenuTexts;

constexpr const char* MEDALS[3] = {"Gold", "Silver", "Bronze"};
constexpr int PLAYERS = 4;
constexpr int SLOTS = 12;

// The pictures of these menus, below PICTURE_FOLDER.
constexpr const char* CHARACTER_MENUS_WHITE = "white.tga";
constexpr const char* NO_MEDAL = "medal_none.tga";
constexpr const char* MARKER = "stage_marker.tga";
constexpr const char* STAMP = "stamp.tga";
// Three cells of 64 texels: plain, highlighted, the current choice.
constexpr const char* CHOICE_FRAME = "choice_frame.tga";
// Three cells of 64 texels per remote number: unused, the player's remote, another's.
constexpr const char* REMOTE_NUMBERS = "remote_%d.tga";
// Four cells of 64 texels: the left arrow, highlighted, the right arrow, highlighted.
constexpr const char* ARROWS = "arrows.tga";
constexpr int LEFT = 0;
constexpr int RIGHT = 2;

std::string Rect(int x, int y, int width, int height) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height);
}

std::string Art(const char* file) {
    return std::string("<CP>\\Menu\\Textures\\CharacterMenus\\") + file;
}

// The medal icons of the result screens, gold, silver, bronze.
std::string MedalIcon(int medal) {
    return std::string("<CP>/") + (SampleResultMenus::MEDAL_ICONS[medal] + std::strlen("common/"));
}

std::string Cell(int cell) {
    return Rect(64 * cell, 0, 64, 64);
}

void CharacterMenusText(XmlDocumentWriter& xml, const char* name, const std::string& rect, int textId, float scale,
          const char* colour = SampleMenuXml::CAPTION_COLOUR, bool visible = true, const char* literal = nullptr) {
    // A text inside a button turns to the highlight colour as the button is selected: dark
    // captions on the pale panels stay dark, or they would turn white on white.
    const char* const highlight =
        std::string(colour) == SampleMenuXml::CAPTION_COLOUR ? SampleMenuXml::SELECTED_CAPTION_COLOUR : colour;
    CharacterMenusKeys keys = {{"Size", rect}, {"Left", "2"}, {"Top", "2"}, {"Font", "normal"},
                 {"FontScale", std::to_string(scale) + "," + std::to_string(scale)}, {"TextColor", colour},
                 {"HightlightColor", highlight}};
    keys.push_back(literal != nullptr ? SampleMenuXml::Attribute{"Text", literal}
                                      : SampleMenuXml::Attribute{"TextID", std::to_string(textId)});
    if (!visible) {
        keys.push_back({"Visible", "false"});
    }
    SampleMenuXml::Element(xml, "MenuText", name, keys);
}

// A text the screens fill in.
void Slot(XmlDocumentWriter& xml, const char* name, const std::string& rect, float scale,
          const char* colour = SampleMenuXml::CAPTION_COLOUR) {
    CharacterMenusText(xml, name, rect, -1, scale, colour, true, "");
}

CharacterMenusKeys ButtonKeys(const std::string& rect, int captionId, const std::string& message) {
    CharacterMenusKeys keys = SampleMenuXml::Button(rect, "", message.c_str());
    for (SampleMenuXml::Attribute& key : keys) {
        if (std::string(key.name) == "Text") {
            key = {"TextID", std::to_string(captionId)};
        }
    }
    return keys;
}

void Button(XmlDocumentWriter& xml, const char* name, const std::string& rect, int captionId, const std::string& message,
            bool close = true) {
    SampleMenuXml::Element(xml, "MenuButton", name, ButtonKeys(rect, captionId, message), close);
}


void Image(XmlDocumentWriter& xml, const char* className, const char* name, const std::string& rect,
           const std::vector<std::pair<std::string, std::string>>& frames, CharacterMenusKeys extra = {}, bool close = true) {
    CharacterMenusKeys keys = {{"Size", rect}, {"Left", "2"}, {"Top", "2"}, {"FrameCount", std::to_string(frames.size())}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        keys.push_back({i == 0 ? "Texture1" : i == 1 ? "Texture2" : i == 2 ? "Texture3" : "Texture4", frames[i].first});
        if (!frames[i].second.empty()) {
            keys.push_back({i == 0 ? "TextureRect1" : i == 1 ? "TextureRect2" : i == 2 ? "TextureRect3" : "TextureRect4",
                            frames[i].second});
        }
    }
    keys.insert(keys.end(), extra.begin(), extra.end());
    SampleMenuXml::Element(xml, className, name, keys, close);
}

// An arrow button: its picture and the highlighted one.
void Arrow(XmlDocumentWriter& xml, const char* name, const std::string& rect, int cell, const char* message) {
    Image(xml, "MenuButton", name, rect, {{Art(ARROWS), Cell(cell)}, {Art(ARROWS), Cell(cell + 1)}},
          {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", message}});
}

void Group(XmlDocumentWriter& xml, const char* name, const std::string& rect, bool visible = true) {
    CharacterMenusKeys keys = {{"Size", rect}, {"Left", "2"}, {"Top", "2"}};
    if (!visible) {
        keys.push_back({"Visible", "false"});
    }
    SampleMenuXml::Element(xml, "MenuGroup", name, keys, false);
}

// What the back button sends; the remote's B sends it too on every screen that has one.
constexpr const char* BACK_MESSAGE = "Back";

// The menu's messages go on to the game's state; a logic of the menu's own, when given, sees
// them first, and the show message, when given, goes to it as the menu opens. A screen with a
// back button gives its message as the one B sends.
void OpenMenu(XmlDocumentWriter& xml, const char* name, const char* logic = PassThroughMenuLogic::CLASS_NAME,
              const char* onShow = nullptr, const char* onBack = nullptr) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", logic);
    if (onShow != nullptr) {
        xml.Attribute("OnShow", onShow);
    }
    if (onBack != nullptr) {
        xml.Attribute("OnBack", onBack);
    }
}

// The screen's title above the panel, across the centred screen; it scales with the screen as
// the panel does, so that the two keep apart on a 4:3 television too.
void Title(XmlDocumentWriter& xml, int textId, const char* name = "ScreenTitle") {
    SampleMenuXml::Element(xml, "MenuText", name,
            {{"Size", "0,16,1024,56"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"TextID", std::to_string(textId)}, {"Font", "normal"}, {"FontScale", "0.9,0.9"},
             {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"}, {"ShadowDist", "1.5"},
             {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
}

// A screen over the main menu's backdrop: in the centred screen group, its title and, left open
// for the items, a panel that scales with the screen. Finish closes both. Screens have a back
// button unless they say otherwise (onBack null).
void OpenScreen(XmlDocumentWriter& xml, const char* name, int titleId, const std::string& panel = Rect(62, 84, 900, 440),
                const char* logic = PassThroughMenuLogic::CLASS_NAME, const char* onShow = nullptr,
                const char* onBack = BACK_MESSAGE) {
    OpenMenu(xml, name, logic, onShow, onBack);
    SampleMenuXml::OpenCentredScreen(xml);
    if (titleId >= 0) {
        Title(xml, titleId);
    }
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", panel}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
}

// The back button in the panel's lower left corner, and the button that goes on in the lower
// right corner on the same line; both keep clear of the panel's rim, which a wide window
// draws thicker.
void CharacterMenusBack(XmlDocumentWriter& xml) {
    Button(xml, "BackButton", Rect(20, 378, 160, 42), T::BACK, BACK_MESSAGE);
}

std::string ContinueRect() {
    return Rect(690, 378, 190, 42);
}

constexpr int POPUP_MARGIN = 28;

// A popup: the screen dimmed, and in the centred screen group a box with the title "Title" left
// open for the items; Finish closes both. The panel's picture lets a tenth of what lies beneath
// through, which under a box would show the screen's items between the popup's own: the box
// lies on a second one, and hides them.
void OpenPopup(XmlDocumentWriter& xml, const char* name, const std::string& box, int width, int titleId,
               int titleHeight = 44) {
    OpenMenu(xml, name);
    SampleMenuXml::Element(xml, "MenuOverlay", "Dim",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,160"}, {"ColorTopRight", "0,0,20,160"}, {"ColorBottomLeft", "0,0,20,200"},
             {"ColorBottomRight", "0,0,20,200"}});
    SampleMenuXml::OpenCentredScreen(xml);
    SampleMenuXml::Element(xml, "MenuImage", "BoxBacking",
            {{"Size", box}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}});
    SampleMenuXml::Element(xml, "MenuImage", "Box",
            {{"Size", box}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    // A question longer than a line wraps inside the box's rim, not across it.
    CharacterMenusText(xml, "Title", Rect(POPUP_MARGIN, 12, width - 2 * POPUP_MARGIN, titleHeight), titleId, 0.8f);
}

// Closes the panel or box a screen or popup left open, then its centred group and the menu.
std::string Finish(XmlDocumentWriter& xml) {
    xml.CloseElement();
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string Question(const char* name, int question, const char* onYes, const char* onNo) {
    XmlDocumentWriter xml;
    // The question may take two lines: it has the room above the buttons.
    OpenPopup(xml, name, Rect(192, 170, 640, 236), 640, question, 120);
    Button(xml, "YesButton", Rect(90, 150, 210, 54), T::YES, onYes);
    Button(xml, "NoButton", Rect(340, 150, 210, 54), T::NO, onNo);
    return Finish(xml);
}

// ---- character select ----

void AddCharacterButtons(XmlDocumentWriter& xml) {
    const std::string texture = "<CP>\\Menu\\<TP>\\Buttons\\button_player_<MC>.tga";
    for (int slot = 0; slot < SLOTS; ++slot) {
        const std::string name = "Character" + std::to_string(slot + 1);
        const int x = 24 + 112 * (slot % 4);
        const int y = 24 + 112 * (slot / 4);
        Image(xml, "MenuButton", name.c_str(), Rect(x, y, 104, 104), {{texture, Cell(0)}, {texture, Cell(1)}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "SelectCharacter " + std::to_string(slot + 1)}},
              false);
        SampleMenuXml::Element(xml, "MenuPortrait", "Portrait", {{"Size", Rect(12, 12, 80, 80)}, {"Left", "2"}, {"Top", "2"}});
        Image(xml, "MenuImage", "Stamp", Rect(60, 60, 40, 40), {{Art(STAMP), ""}}, {{"Visible", "false"}}, false);
        Slot(xml, "PlayerNr", Rect(0, 0, 40, 40), 0.6f, SampleMenuXml::TITLE_COLOUR);
        xml.CloseElement();
        xml.CloseElement();
    }
}

std::string CharacterSelectXml() {
    XmlDocumentWriter xml;
    OpenScreen(xml, "CharacterSelectMenu", T::SELECT_TITLE);
    AddCharacterButtons(xml);
    // The screen shows one of the two.
    CharacterMenusText(xml, "Help", Rect(24, 352, 450, 26), T::HELP, 0.45f, SampleMenuXml::CAPTION_COLOUR, false);
    CharacterMenusText(xml, "CareerInfo", Rect(24, 352, 450, 26), T::CAREER_INFO, 0.45f, SampleMenuXml::CAPTION_COLOUR, false);
    CharacterMenusBack(xml);
    SampleMenuXml::Element(xml, "MenuCharacter", "CharacterModel", {{"Size", Rect(500, 10, 380, 204)}, {"Left", "2"}, {"Top", "2"}});
    CharacterMenusText(xml, "RotateInfo", Rect(500, 212, 380, 24), T::ROTATE_INFO, 0.45f);
    Slot(xml, "CharacterName", Rect(500, 236, 380, 40), 0.8f);
    Arrow(xml, "OutfitLeft", Rect(520, 278, 70, 42), LEFT, "Outfit left");
    CharacterMenusText(xml, "OutfitLabel", Rect(590, 278, 200, 42), T::OUTFIT, 0.6f);
    Arrow(xml, "OutfitRight", Rect(790, 278, 70, 42), RIGHT, "Outfit right");
    Button(xml, "Continue", Rect(500, 328, 190, 42), T::CONTINUE, "ChooseCharacter");
    Button(xml, "Edit", Rect(700, 328, 180, 42), T::EDIT, "EditCharacter");
    Button(xml, "Trophies", Rect(500, 378, 190, 42), T::TROPHIES, "ShowTrophy");
    Button(xml, "Delete", Rect(700, 378, 180, 42), T::DELETE, "AskDelete");
    xml.CloseElement();
    Group(xml, "PlayerInfo", Rect(0, 58, 1024, 28));
    Slot(xml, "PlayerNumber", Rect(0, 0, 1024, 28), 0.6f, SampleMenuXml::TITLE_COLOUR);
    xml.CloseElement();
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string TrophyXml() {
    XmlDocumentWriter xml;
    OpenPopup(xml, "TrophyPopupMenu", Rect(212, 96, 600, 390), 600, T::TROPHIES);
    for (int medal = 0; medal < 3; ++medal) {
        const int x = 90 + 150 * medal;
        Image(xml, "MenuImage", (std::string(MEDALS[medal]) + "Icon").c_str(), Rect(x, 62, 44, 44),
              {{MedalIcon(medal), ""}});
        Slot(xml, (std::string(MEDALS[medal]) + "Info").c_str(), Rect(x + 48, 62, 70, 44), 0.7f);
    }
    Group(xml, "Trophy", Rect(0, 120, 600, 200));
    for (int stage = 1; stage <= 6; ++stage) {
        const std::string container = "Stage" + std::to_string(stage);
        Group(xml, container.c_str(), Rect(30 + 90 * (stage - 1), 0, 80, 80));
        for (int medal = 0; medal < 3; ++medal) {
            Image(xml, "MenuImage", (container + "_" + MEDALS[medal]).c_str(), Rect(8, 8, 64, 64),
                  {{MedalIcon(medal), ""}});
        }
        xml.CloseElement();
    }
    Group(xml, "Stage0", Rect(150, 90, 300, 110));
    for (int medal = 0; medal < 3; ++medal) {
        Image(xml, "MenuImage", (std::string("Stage0_") + MEDALS[medal]).c_str(), Rect(0, 20, 80, 80),
              {{MedalIcon(medal), ""}});
        Image(xml, "MenuImage", (std::string(MEDALS[medal]) + "Trophy").c_str(), Rect(110, 0, 110, 110),
              {{MedalIcon(medal), ""}});
    }
    xml.CloseElement();
    xml.CloseElement();
    Button(xml, "OkButton", Rect(195, 326, 210, 50), T::OK, "Accept");
    return Finish(xml);
}

// ---- customisation ----

std::string CustomizationXml() {
    XmlDocumentWriter xml;
    // Its way out is Save or Cancel: B leaves nothing unsaved behind.
    OpenScreen(xml, "CharacterCustomizationMenu", T::CUSTOMIZE_TITLE, Rect(62, 84, 900, 440),
               PassThroughMenuLogic::CLASS_NAME, nullptr, nullptr);
    const char* const buttons[] = {"GenderButton",   "HairStyleButton",  "EyeShapeButton", "MouthShapeButton",
                                   "HairColorButton", "SkinColorButton", "OutfitColorButton"};
    const char* const messages[] = {"Gender", "HairStyle", "EyeShape", "MouthShape", "HairColor", "SkinColor", "OutfitColor"};
    // The first choice's name until the screen names the current one.
    const int firstChoice[] = {T::GENDER_FIRST, 70201, 70301, 70401, 70501, 70601, 70701};
    CharacterMenusText(xml, "NameLabel", Rect(20, 18, 190, 44), T::NAME, 0.6f);
    Button(xml, "NameButton", Rect(210, 16, 270, 46), T::NEW_NAME, "EditText");
    for (int row = 0; row < T::OPTION_LABELS; ++row) {
        const int y = 70 + 50 * row;
        CharacterMenusText(xml, (std::string("Label") + messages[row]).c_str(), Rect(20, y + 2, 190, 44), T::OPTION_LABEL_FIRST + row, 0.6f);
        Button(xml, buttons[row], Rect(210, y, 270, 46), firstChoice[row], messages[row]);
    }
    SampleMenuXml::Element(xml, "MenuCharacter", "CharacterModel", {{"Size", Rect(500, 10, 380, 260)}, {"Left", "2"}, {"Top", "2"}});
    Slot(xml, "CharacterName", Rect(500, 270, 380, 40), 0.8f);
    Button(xml, "FaceButton", Rect(500, 322, 185, 44), T::FACE, "FaceCamera");
    Button(xml, "BodyButton", Rect(695, 322, 185, 44), T::BODY, "CharacterCamera");
    Button(xml, "SaveButton", Rect(500, 378, 185, 42), T::SAVE, "Save");
    Button(xml, "CancelButton", Rect(695, 378, 185, 42), T::CANCEL, "Cancel");
    CharacterMenusText(xml, "Dialog", Rect(500, 240, 380, 30), T::ROTATE_INFO, 0.45f);
    return Finish(xml);
}

// The swatches of a colour option.
// The first group is visible until the screen picks the group of its option.
void ColourChoices(XmlDocumentWriter& xml, const char* group, const char* choice, const char* frame, const char* message,
                   bool visible, const std::vector<std::string>& colours, bool genderFrames) {
    Group(xml, group, Rect(0, 60, 600, 260), visible);
    const int columns = 6;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = 40 + 88 * int(i % columns);
        const int y = 10 + 88 * int(i / columns);
        char name[32];
        std::snprintf(name, sizeof(name), frame, int(i));
        const std::string frameName = name;
        std::snprintf(name, sizeof(name), choice, int(i));
        // The ring around the swatch takes the pointer first: a click on it chooses the colour too.
        const std::string choose = std::string(message) + " " + std::to_string(i);
        Image(xml, "MenuButton", frameName.c_str(), Rect(x, y, 72, 72),
              {{Art(CHOICE_FRAME), Cell(0)}, {Art(CHOICE_FRAME), Cell(1)}, {Art(CHOICE_FRAME), Cell(2)}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", choose}});
        std::vector<std::pair<std::string, std::string>> frames = {{Art(CHARACTER_MENUS_WHITE), ""}};
        if (genderFrames) {
            frames.push_back({Art(CHARACTER_MENUS_WHITE), ""});
        }
        Image(xml, "MenuButton", name, Rect(x + 12, y + 12, 48, 48), frames,
              {{"Color", colours[i]}, {"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", choose}});
    }
    xml.CloseElement();
}

// The hair styles' tint in the customisation popup: a dark brown.
constexpr const char* HAIR_STYLE_TINT = "70,45,30,255";

// The pictures of a shape option, cut from the portraits' atlases of both genders, in the tint
// given (white: as drawn).
void ShapeChoices(XmlDocumentWriter& xml, const char* group, const char* item, const char* message, const char* atlas,
                  const std::string& tint = "255,255,255,255") {
    Group(xml, group, Rect(0, 60, 600, 260), false);
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), item, i);
        const int x = 40 + 88 * i;
        Image(xml, "MenuButton", name, Rect(x, 60, 72, 72),
              {{Art(CHOICE_FRAME), Cell(0)}, {Art(CHOICE_FRAME), Cell(1)}, {Art(CHOICE_FRAME), Cell(2)}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", std::string(message) + " " + std::to_string(i)}},
              false);
        const std::string male = std::string("<CP>\\Menu\\Textures\\Portraits\\M_") + atlas + ".tga";
        const std::string female = std::string("<CP>\\Menu\\Textures\\Portraits\\F_") + atlas + ".tga";
        Image(xml, "MenuImage", "Image", Rect(8, 8, 56, 56), {{male, Cell(i)}, {female, Cell(i)}}, {{"Color", tint}});
        xml.CloseElement();
    }
    xml.CloseElement();
}

std::string Swatch(int r, int g, int b) {
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ",255";
}

// The hair colours' swatches are the colours the game tints the hair with, so that the popup
// shows the colour the figure and the portrait get.
std::vector<std::string> HairSwatches() {
    std::vector<std::string> swatches;
    for (const Color& colour : CustomizationOptions::hairColors) {
        swatches.push_back(Swatch(int(std::lround(colour.red * 255.0f)), int(std::lround(colour.green * 255.0f)),
                                  int(std::lround(colour.blue * 255.0f))));
    }
    return swatches;
}

std::string CustomizationPopupXml() {
    XmlDocumentWriter xml;
    OpenPopup(xml, "CharacterCustomizationPopupMenu", Rect(212, 100, 600, 376), 600, T::POPUP_TITLE_FIRST);
    ColourChoices(xml, "HairColors", "HairColorImage%d", "HairColor%d", "HairColor", true,
                  HairSwatches(), false);
    ColourChoices(xml, "SkinColors", "SkinColorImage%d", "SkinColor%d", "SkinColor", false,
                  {Swatch(250, 220, 200), Swatch(240, 200, 170), Swatch(220, 180, 140), Swatch(190, 140, 100),
                   Swatch(150, 100, 70), Swatch(100, 70, 50)},
                  true);
    ColourChoices(xml, "OutfitColors", "OutfitImage%d", "OutfitColor%d", "OutfitColor", false,
                  {Swatch(200, 40, 40), Swatch(40, 80, 200), Swatch(40, 160, 70), Swatch(230, 200, 40), Swatch(140, 60, 170),
                   Swatch(240, 130, 30)},
                  true);
    // The hair atlas is light grey for the portrait to tint with the hair colour: as drawn it is
    // white on the pale choice frames, so the styles are shown dark brown.
    ShapeChoices(xml, "Hairstyles", "HairStyle%d", "HairStyle", "hairs", HAIR_STYLE_TINT);
    ShapeChoices(xml, "EyeShapes", "EyeShape%d", "EyeShape", "eyes");
    ShapeChoices(xml, "MouthShapes", "MouthShape%d", "MouthShape", "mouths");
    Button(xml, "OkButton", Rect(195, 312, 210, 50), T::OK, "Accept");
    return Finish(xml);
}

std::string MasterXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", MenuMasterTemplate::MASTER_MENU);
    // The frame's root covers the whole screen wherever its container is: its title stands
    // where the screens' own do, in a centred group.
    SampleMenuXml::OpenCentredScreen(xml);
    Title(xml, T::QUICKPLAY_TITLE, MenuMasterTemplate::TITLE_ITEM);
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string EnterNameXml() {
    XmlDocumentWriter xml;
    OpenMenu(xml, "EnterNameMenu");
    SampleMenuXml::Element(xml, "MenuOverlay", "Dim",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,200"}, {"ColorTopRight", "0,0,20,200"}, {"ColorBottomLeft", "0,0,20,230"},
             {"ColorBottomRight", "0,0,20,230"}});
    // The keyboard's title stands where the screen's own does: a band across the top of the
    // centred screen hides that one, which would otherwise show through the dimming under the
    // new words. Anchored as the centred group is, it lies under the frame's title, and it
    // runs past both sides of any window.
    SampleMenuXml::Element(xml, "MenuOverlay", "TitleBand",
            {{"Anchor", "6"}, {"Size", "-1024,-280,2048,72"},
             {"ColorTopLeft", "0,0,20,255"}, {"ColorTopRight", "0,0,20,255"}, {"ColorBottomLeft", "0,0,20,255"},
             {"ColorBottomRight", "0,0,20,255"}});
    SampleMenuXml::Element(xml, MenuMasterTemplate::CLASS_NAME, "MasterTemplate",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                            {"menuName", MenuMasterTemplate::MASTER_MENU}, {"titleId", std::to_string(T::NAME_KEYBOARD_TITLE)}});
    // The screen's items are centred in the group the keyboard is looked up through.
    SampleMenuXml::OpenCentredScreen(xml, "MenuGroup");
    SampleMenuXml::Element(xml, "MenuImage", "NameField",
            {{"Size", "262,110,500,80"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    SampleMenuXml::Element(xml, "MenuText", SampleKeyboard::NAME_ITEM,
            {{"Size", "20,0,460,80"}, {"Left", "2"}, {"Top", "2"}, {"Text", ""}, {"Font", "normal"},
             {"FontScale", "1,1"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}, {"ShowCaret", "true"},
             {"CaretColor", SampleMenuXml::CAPTION_COLOUR}});
    xml.CloseElement();
    SampleKeyboard::AddKeyboard(xml, MenuKeyboard::CLASS_NAME, SampleKeyboard::NAME_ITEM);
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

// ---- controls ----

std::string ControlSelectXml() {
    XmlDocumentWriter xml;
    OpenScreen(xml, "ControlSelectMenu", T::CONTROLS_TITLE, Rect(212, 130, 600, 330));
    Button(xml, "RemoteButton", Rect(60, 50, 480, 80), T::REMOTE, "ChooseWiimote");
    Button(xml, "BoardButton", Rect(60, 150, 480, 80), T::BOARD, "ChooseWbc");
    Button(xml, "BackButton", Rect(20, 266, 160, 48), T::BACK, BACK_MESSAGE);
    return Finish(xml);
}

// One file serves both remote screens that open "WiimoteMenu": the main menu's fills the rows
// "Player0".."Player3" and their remote images, the debug menu's the rows "Player1".."Player4"
// and their name and number texts. Every row starts hidden; each screen shows the rows it fills.
std::string WiimoteXml() {
    XmlDocumentWriter xml;
    OpenScreen(xml, "WiimoteMenu", T::REMOTES_TITLE);
    for (int row = 0; row <= PLAYERS; ++row) {
        Group(xml, ("Player" + std::to_string(row)).c_str(), Rect(120, 16 + 58 * row, 660, 52), false);
        if (row < PLAYERS) {
            CharacterMenusText(xml, "PlayerName", Rect(0, 4, 240, 44), T::PLAYER_FIRST + row, 0.7f);
        } else {
            Slot(xml, "PlayerName", Rect(0, 4, 240, 44), 0.7f);
        }
        for (int remote = 0; remote < PLAYERS; ++remote) {
            char file[32];
            std::snprintf(file, sizeof(file), REMOTE_NUMBERS, remote + 1);
            Image(xml, "MenuImage", ("Number" + std::to_string(remote)).c_str(), Rect(250 + 66 * remote, 0, 52, 52),
                  {{Art(file), Cell(0)}, {Art(file), Cell(1)}, {Art(file), Cell(2)}});
        }
        Slot(xml, "WiimoteNr", Rect(520, 4, 140, 44), 0.7f);
        xml.CloseElement();
    }
    CharacterMenusText(xml, "InfoText", Rect(40, 320, 820, 40), T::REMOTES_INFO, 0.55f);
    CharacterMenusBack(xml);
    Button(xml, "Continue", ContinueRect(), T::CONTINUE, "StartGame");
    return Finish(xml);
}

// ---- career ----

void Medals(XmlDocumentWriter& xml, const char* format, int first, int x, int y, int size, int step) {
    for (int event = 0; event < 3; ++event) {
        char name[24];
        std::snprintf(name, sizeof(name), format, event + first);
        std::vector<std::pair<std::string, std::string>> frames = {{Art(NO_MEDAL), ""}};
        for (int medal = 2; medal >= 0; --medal) {
            frames.push_back({MedalIcon(medal), ""});
        }
        Image(xml, "MenuImage", name, Rect(x + step * event, y, size, size), frames);
    }
}

std::string CareerXml() {
    XmlDocumentWriter xml;
    // The footer names the stage under the pointer: the selection logic fills it as a stage is
    // selected and empties it as the screen opens.
    OpenScreen(xml, "CareerStageSelectMenu", T::CAREER_TITLE, Rect(62, 84, 900, 440), SelectionLogic::CLASS_NAME,
               "ClearFooter");
    for (int stage = 0; stage < 6; ++stage) {
        const int x = 40 + 280 * (stage % 3);
        const int y = 20 + 170 * (stage / 3);
        char picture[64];
        std::snprintf(picture, sizeof(picture), "<CP>\\Menu\\Textures\\Events\\stage_%d.tga", stage + 1);
        Image(xml, "MenuButton", ("Stage" + std::to_string(stage)).c_str(), Rect(x, y, 260, 160),
              {{SampleMenuXml::PANEL_TEXTURE, ""}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "ConfirmStage " + std::to_string(stage)},
               {"OnSelected", "SelectStage " + std::to_string(stage)}},
              false);
        Image(xml, "MenuImage", "Screenshot", Rect(10, 10, 240, 110), {{picture, ""}});
        Image(xml, "MenuImage", "overlay_white", Rect(10, 10, 240, 110), {{Art(CHARACTER_MENUS_WHITE), ""}}, {{"Color", "255,255,255,128"}});
        Image(xml, "MenuImage", "Coco", Rect(214, -8, 40, 40), {{Art(MARKER), ""}}, {{"Visible", "false"}});
        Image(xml, "MenuImage", "Cup", Rect(10, 118, 38, 38),
              {{MedalIcon(0), ""}, {MedalIcon(1), ""}, {MedalIcon(2), ""}},
              {{"Visible", "false"}});
        Medals(xml, "Medial%d", 1, 130, 122, 34, 42);
        xml.CloseElement();
    }
    Arrow(xml, "LeftArrow", Rect(250, 378, 80, 42), LEFT, "Left");
    CharacterMenusText(xml, "Footer", Rect(330, 378, 240, 42), -1, 0.55f, SampleMenuXml::CAPTION_COLOUR, true, SelectionLogic::FOOTER);
    Arrow(xml, "RightArrow", Rect(570, 378, 80, 42), RIGHT, "Right");
    CharacterMenusBack(xml);
    return Finish(xml);
}

std::string CareerPopupXml() {
    XmlDocumentWriter xml;
    OpenPopup(xml, "CareerStagePopupMenu", Rect(192, 80, 640, 420), 640, T::CHOOSE_EVENT);
    for (int event = 0; event < 3; ++event) {
        const int y = 64 + 100 * event;
        Image(xml, "MenuButton", ("Event" + std::to_string(event)).c_str(), Rect(30, y, 320, 80), {{Art(CHARACTER_MENUS_WHITE), ""}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "Event " + std::to_string(event)}});
        Slot(xml, ("EventName" + std::to_string(event)).c_str(), Rect(360, y, 200, 80), 0.55f);
    }
    Medals(xml, "Mask%d", 0, 570, 80, 48, 0);
    Button(xml, "CancelButton", Rect(215, 360, 210, 48), T::CANCEL, "Cancel");
    return Finish(xml);
}

// ---- events ----

std::string QuickplayXml() {
    XmlDocumentWriter xml;
    // The title comes from the page frame, which the quickplay and the custom tournament
    // screens give their own titles. The footer names the career stage of the event under the
    // pointer: the selection logic fills it as an event is selected and empties it as the
    // screen opens.
    OpenMenu(xml, "QuickplayEventSelectMenu", SelectionLogic::CLASS_NAME, "ClearFooter", BACK_MESSAGE);
    SampleMenuXml::Element(xml, MenuMasterTemplate::CLASS_NAME, "MenuMasterTemplate0",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                            {"menuName", MenuMasterTemplate::MASTER_MENU}, {"titleId", std::to_string(T::QUICKPLAY_TITLE)}});
    SampleMenuXml::OpenCentredScreen(xml);
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", Rect(62, 84, 900, 440)}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
            false);
    Arrow(xml, "LeftArrow", Rect(30, 16, 80, 48), LEFT, "Left");
    CharacterMenusText(xml, "CompetitionText", Rect(120, 16, 660, 48), T::COMPETITION_NAME_FIRST + 3, 0.8f);
    Arrow(xml, "RightArrow", Rect(790, 16, 80, 48), RIGHT, "Right");
    Group(xml, "Events", Rect(130, 80, 640, 290));
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        Image(xml, "MenuButton", ("Event" + index).c_str(), Rect(320 * i, 0, 320, 290),
              {{SampleMenuXml::PANEL_TEXTURE, ""}, {SampleMenuXml::PANEL_TEXTURE, ""}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "Event " + index},
               {"OnSelected", "SelectEvent " + index}},
              false);
        // Until the screen shows the competition's pictures: a stage picture and the downhill's map.
        const std::string stage = "<CP>\\Menu\\Textures\\Events\\stage_" + std::to_string(i + 1) + ".tga";
        const std::string map = "<CP>\\Menu\\Textures\\Events\\map_<MC>_SkiDownhill_" + std::to_string(i + 1) + ".tga";
        Image(xml, "MenuImage", ("Screenshot" + index).c_str(), Rect(16, 16, 288, 144), {{stage, ""}});
        Image(xml, "MenuImage", ("Map" + index).c_str(), Rect(16, 170, 100, 100), {{map, ""}, {map, ""}});
        CharacterMenusText(xml, "Event", Rect(120, 190, 190, 60), -1, 0.7f, SampleMenuXml::CAPTION_COLOUR, true,
             i == 0 ? "1" : "2");
        xml.CloseElement();
    }
    xml.CloseElement();
    CharacterMenusText(xml, "Footer", Rect(200, 378, 500, 42), -1, 0.55f, SampleMenuXml::CAPTION_COLOUR, true, SelectionLogic::FOOTER);
    CharacterMenusBack(xml);
    return Finish(xml);
}

std::string CustomPopupXml() {
    XmlDocumentWriter xml;
    OpenPopup(xml, "CustomTournamentPopupMenu", Rect(162, 60, 700, 460), 700, T::CUSTOM_POPUP_TITLE);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string index = std::to_string(slot);
        const int y = 60 + 80 * slot;
        Image(xml, "MenuButton", ("Event" + index).c_str(), Rect(30, y, 280, 70), {{Art(CHARACTER_MENUS_WHITE), ""}},
              {{"Selectable", "true"}, {"Interactive", "true"}});
        Slot(xml, ("EventName" + index).c_str(), Rect(320, y, 230, 70), 0.5f);
        Image(xml, "MenuButton", ("Remove" + index).c_str(), Rect(570, y + 5, 60, 60),
              {{Art(CHOICE_FRAME), Cell(0)}, {Art(CHOICE_FRAME), Cell(1)}, {Art(CHOICE_FRAME), Cell(2)}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "RemoveEvent " + index}}, false);
        CharacterMenusText(xml, "RemoveMark", Rect(0, 0, 60, 60), -1, 0.8f, SampleMenuXml::CAPTION_COLOUR, true, "x");
        xml.CloseElement();
    }
    Button(xml, "Play", Rect(120, 390, 210, 50), T::PLAY, "Play");
    Button(xml, "CancelButton", Rect(370, 390, 210, 50), T::CANCEL, "Cancel");
    return Finish(xml);
}

constexpr int PREDEFINED = 7;

std::string PredefinedXml() {
    XmlDocumentWriter xml;
    OpenScreen(xml, "PredefinedTournamentMenu", T::TOURNAMENTS_TITLE);
    for (int t = 0; t < PREDEFINED; ++t) {
        const std::string index = std::to_string(t);
        const int x = 24 + 216 * (t % 4);
        const int y = 20 + 170 * (t / 4);
        char picture[64];
        std::snprintf(picture, sizeof(picture), "<CP>\\Menu\\Textures\\Events\\stage_%d.tga", t % 6 + 1);
        Image(xml, "MenuButton", ("Tournament" + index).c_str(), Rect(x, y, 204, 160), {{SampleMenuXml::PANEL_TEXTURE, ""}},
              {{"Selectable", "true"}, {"Interactive", "true"}, {"OnConfirmed", "Tournament " + index}}, false);
        Image(xml, "MenuImage", ("Screenshot" + index).c_str(), Rect(10, 10, 184, 92), {{picture, ""}});
        CharacterMenusText(xml, "Name", Rect(4, 104, 196, 52), T::TOURNAMENT_NAME_FIRST + t, 0.45f);
        xml.CloseElement();
    }
    CharacterMenusBack(xml);
    return Finish(xml);
}

std::string PredefinedPopupXml() {
    XmlDocumentWriter xml;
    OpenPopup(xml, "PredefinedTournamentPopupMenu", Rect(162, 60, 700, 460), 700, T::TOURNAMENT_NAME_FIRST);
    for (int slot = 0; slot < 4; ++slot) {
        const std::string index = std::to_string(slot);
        const int y = 60 + 80 * slot;
        Image(xml, "MenuImage", ("Event" + index).c_str(), Rect(40, y, 280, 70), {{Art(CHARACTER_MENUS_WHITE), ""}});
        Slot(xml, ("EventName" + index).c_str(), Rect(340, y, 320, 70), 0.5f);
    }
    Button(xml, "Play", Rect(120, 390, 210, 50), T::PLAY, "Play");
    Button(xml, "CancelButton", Rect(370, 390, 210, 50), T::CANCEL, "Cancel");
    return Finish(xml);
}

// ---- pictures ----

CharacterMenusPicture Blank(std::uint32_t width, std::uint32_t height, std::uint8_t alpha = 0) {
    CharacterMenusPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(std::size_t(width) * height * 4, 0);
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = alpha;
    }
    return picture;
}

void Put(CharacterMenusPicture& picture, int x, int y, int r, int g, int b, int a) {
    std::uint8_t* const texel = &picture.rgba[(std::size_t(y) * picture.width + std::size_t(x)) * 4];
    texel[0] = std::uint8_t(r);
    texel[1] = std::uint8_t(g);
    texel[2] = std::uint8_t(b);
    texel[3] = std::uint8_t(a);
}

// A soft-edged disc or ring in one 64-texel cell; inner 0 for a disc.
void Disc(CharacterMenusPicture& picture, int cell, float outer, float inner, int r, int g, int b) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
            const float edge = std::clamp(outer - d, 0.0f, 1.0f) * (inner > 0.0f ? std::clamp(d - inner, 0.0f, 1.0f) : 1.0f);
            if (edge > 0.0f) {
                Put(picture, cell * 64 + x, y, r, g, b, int(255.0f * edge));
            }
        }
    }
}

// A rounded square tile in a cell, a lighter rim when highlighted.
void CharacterMenusTile(CharacterMenusPicture& picture, int cellX, int cellY, int r, int g, int b, bool rim) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = std::max(0.0f, std::abs(float(x) - 31.5f) - 22.0f);
            const float dy = std::max(0.0f, std::abs(float(y) - 31.5f) - 22.0f);
            const float d = std::hypot(dx, dy);
            const float inside = std::clamp(9.5f - d, 0.0f, 1.0f);
            if (inside <= 0.0f) {
                continue;
            }
            const bool border = d > 6.5f || std::abs(float(x) - 31.5f) > 29.0f || std::abs(float(y) - 31.5f) > 29.0f;
            const int shade = border && rim ? 255 : 0;
            Put(picture, cellX * 64 + x, cellY * 64 + y, border ? std::max(r, shade) : r, border ? std::max(g, shade) : g,
                border ? std::max(b, shade) : b, int(235.0f * inside));
        }
    }
}

// A triangle pointing left or right in a cell, white with a dark rim; brighter highlighted.
void Arrowhead(CharacterMenusPicture& picture, int cell, bool right, bool highlighted) {
    const int shade = highlighted ? 255 : 215;
    for (int y = 8; y < 56; ++y) {
        const int half = 24 - std::abs(y - 32);
        for (int x = 0; x < 2 * half; ++x) {
            const int column = right ? 14 + x : 50 - x;
            const bool rim = x >= 2 * half - 3 || std::abs(y - 32) >= 22;
            Put(picture, cell * 64 + column, y, rim ? 20 : shade, rim ? 40 : shade, rim ? 90 : 255, 255);
        }
    }
}

bool WritePictures(const std::filesystem::path& root, std::string& error) {
    const std::string folder = SampleCharacterMenus::PICTURE_FOLDER;
    CharacterMenusPicture white = Blank(8, 8, 255);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t(255));
    CharacterMenusPicture none = Blank(64, 64);
    Disc(none, 0, 26.0f, 21.0f, 120, 130, 150);
    CharacterMenusPicture marker = Blank(64, 64);
    Disc(marker, 0, 30.0f, 0.0f, 250, 200, 40);
    Disc(marker, 0, 14.0f, 0.0f, 255, 255, 255);
    CharacterMenusPicture stamp = Blank(64, 64);
    Disc(stamp, 0, 30.0f, 0.0f, 200, 40, 40);
    CharacterMenusPicture frame = Blank(192, 64);
    Disc(frame, 0, 31.0f, 27.0f, 90, 110, 140);
    Disc(frame, 1, 31.0f, 25.0f, 255, 255, 255);
    Disc(frame, 2, 31.0f, 24.0f, 250, 200, 40);
    CharacterMenusPicture arrows = Blank(256, 64);
    for (int cell = 0; cell < 4; ++cell) {
        Arrowhead(arrows, cell, cell >= 2, cell % 2 == 1);
    }
    const std::pair<const char*, const CharacterMenusPicture*> files[] = {{CHARACTER_MENUS_WHITE, &white},   {NO_MEDAL, &none},
                                                            {MARKER, &marker}, {STAMP, &stamp},
                                                            {CHOICE_FRAME, &frame}, {ARROWS, &arrows}};
    for (const auto& [file, picture] : files) {
        if (!SampleTextures::WriteTga(root, folder + file, *picture, 2, error)) {
            return false;
        }
    }
    for (int remote = 1; remote <= PLAYERS; ++remote) {
        CharacterMenusPicture numbers = Blank(192, 64);
        // Lit: the remote's lights as the number of dots; dim for the others (and unused).
        for (int cell = 0; cell <= 2; ++cell) {
            const int level = cell == 1 ? 255 : 90;
            CharacterMenusTile(numbers, cell, 0, 30, 60, 120, cell == 1);
            for (int dot = 0; dot < remote; ++dot) {
                for (int y = 0; y < 10; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        Put(numbers, cell * 64 + 10 + 12 * dot + x, 27 + y, level, level, level, 255);
                    }
                }
            }
        }
        char file[32];
        std::snprintf(file, sizeof(file), REMOTE_NUMBERS, remote);
        if (!SampleTextures::WriteTga(root, folder + file, numbers, 2, error)) {
            return false;
        }
    }
    for (const char* theme : SampleMenuTheme::THEMES) {
        char path[96];
        std::snprintf(path, sizeof(path), SampleCharacterMenus::BUTTON_PLAYER, theme);
        if (!SampleTextures::WriteTga(root, path, SampleCharacterMenus::PlayerButtons(theme), 2, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SampleTextures::Picture SampleCharacterMenus::PlayerButtons(const char* theme) {
    struct Colour {
        const char* theme;
        int r, g, b;
    };
    static constexpr Colour COLOURS[] = {{"blue", 70, 120, 210}, {"green", 60, 160, 80}, {"orange", 230, 130, 40},
                                         {"red", 200, 60, 60}};
    Colour colour = COLOURS[0];
    for (const Colour& c : COLOURS) {
        if (std::string(c.theme) == theme) {
            colour = c;
        }
    }
    CharacterMenusPicture picture = Blank(128, 128);
    CharacterMenusTile(picture, 0, 0, 230, 236, 245, false);
    CharacterMenusTile(picture, 1, 0, 230, 236, 245, true);
    CharacterMenusTile(picture, 0, 1, 200, 205, 215, false);
    CharacterMenusTile(picture, 1, 1, colour.r, colour.g, colour.b, true);
    return picture;
}

std::vector<std::pair<std::string, std::string>> SampleCharacterMenus::Menus() {
    return {
        {"CharacterSelectMenu", CharacterSelectXml()},
        {"DeleteYesNoMenu", Question("DeleteYesNoMenu", T::DELETE_QUESTION, "Delete", "ClosePopup")},
        {"TrophyPopupMenu", TrophyXml()},
        {"CharacterCustomizationMenu", CustomizationXml()},
        {"CharacterCustomizationPopupMenu", CustomizationPopupXml()},
        {MenuMasterTemplate::MASTER_MENU, MasterXml()},
        {"EnterNameMenu", EnterNameXml()},
        {"ControlSelectMenu", ControlSelectXml()},
        {"BalanceBoardPopupMenu", Question("BalanceBoardPopupMenu", T::BOARD_QUESTION, "ConfirmBalanceBoard", "CancelBalanceBoard")},
        {"WiimoteMenu", WiimoteXml()},
        {"CareerStageSelectMenu", CareerXml()},
        {"CareerStagePopupMenu", CareerPopupXml()},
        {"QuickplayEventSelectMenu", QuickplayXml()},
        {"CustomTournamentPopupMenu", CustomPopupXml()},
        {"PredefinedTournamentMenu", PredefinedXml()},
        {"PredefinedTournamentPopupMenu", PredefinedPopupXml()},
    };
}

bool SampleCharacterMenus::Write(const std::filesystem::path& root, std::string& error) {
    for (const auto& [name, xml] : Menus()) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    return WritePictures(root, error) && SampleEventPictures::Write(root, error);
}
