#include "Tools/SampleDisc/SampleKeyboard.h"

#include "Library/Menu/MenuKeyboard.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using KeyboardPicture = SampleTextures::Picture;

// The keys' captions: clear, space, backspace, shift, caps, OK and cancel, in the order of
// their text ids. The keys draw them in the menus' large font, whatever the language: a caption
// of a key two letters wide has room for four or five letters, so the long words are the
// languages' own short ones (as on the keys of a PC's keyboard: "Entf", "Maj", "Canc").
struct KeyCaptions {
    const char* clear;
    const char* space;
    const char* backspace;
    const char* shift;
    const char* caps;
    const char* ok;
    const char* cancel;
};

constexpr KeyCaptions KEYBOARD_CAPTIONS[5] = {
    {"Clear", "Space", "Back", "Shift", "Caps", "OK", "Cancel"},
    {"Entf", "Leertaste", "R\xFC" "ck", "Gro\xDF", "Fest", "OK", "Abbrechen"},
    {"Vider", "Espace", "Effac.", "Maj", "Verr.", "OK", "Annuler"},
    {"Borra", "Espacio", "Retro", "May.", "Bloq", "Aceptar", "Cancelar"},
    {"Canc", "Spazio", "Elim.", "Maiu.", "Bloc", "OK", "Annulla"},
};

// Each language's layout, five lines of the same widths in every language, so that one menu
// file places them all: ten digits; eleven letters; eleven letters and backspace; shift, nine
// letters and caps; clear, space, OK and cancel. A letter with a capital in the character set
// is written small then capital; one without (ß, à, ñ, ...) stands alone and types itself in
// both states.
constexpr const char* DIGITS = "|1|2|3|4|5|6|7|8|9|0";
constexpr const char* BOTTOM_LINE = "|Clear|Space|Ok|Cancel";

struct Layout {
    const char* top;
    const char* middle;
    const char* bottom;
};

constexpr Layout LAYOUTS[5] = {
    {"|qQ|wW|eE|rR|tT|yY|uU|iI|oO|pP|-", "|aA|sS|dD|fF|gG|hH|jJ|kK|lL|'|.|BackSpace",
     "|Shift|zZ|xX|cC|vV|bB|nN|mM|!|&|Caps"},
    {"|qQ|wW|eE|rR|tT|zZ|uU|iI|oO|pP|\xFC\xDC", "|aA|sS|dD|fF|gG|hH|jJ|kK|lL|\xF6\xD6|\xE4\xC4|BackSpace",
     "|Shift|yY|xX|cC|vV|bB|nN|mM|\xDF|-|Caps"},
    {"|aA|zZ|eE|rR|tT|yY|uU|iI|oO|pP|\xE9\xC9", "|qQ|sS|dD|fF|gG|hH|jJ|kK|lL|mM|\xE8|BackSpace",
     "|Shift|wW|xX|cC|vV|bB|nN|\xE7|\xE0|-|Caps"},
    {"|qQ|wW|eE|rR|tT|yY|uU|iI|oO|pP|\xFA", "|aA|sS|dD|fF|gG|hH|jJ|kK|lL|\xF1|\xE9\xC9|BackSpace",
     "|Shift|zZ|xX|cC|vV|bB|nN|mM|\xED|\xF3|Caps"},
    {"|qQ|wW|eE|rR|tT|yY|uU|iI|oO|pP|\xE8", "|aA|sS|dD|fF|gG|hH|jJ|kK|lL|\xE0|\xE9\xC9|BackSpace",
     "|Shift|zZ|xX|cC|vV|bB|nN|mM|\xF9|-|Caps"},
};

struct ScreenTexts {
    const char* nameEntryTitle;
    const char* showcaseTitle;
    const char* showcaseCaption;
};

constexpr ScreenTexts SCREEN_TEXTS[5] = {
    {"Enter your name", "Your skier", "Ready for the slopes"},
    {"Gib deinen Namen ein", "Dein Skifahrer", "Bereit f\xFCr die Piste"},
    {"Entre ton nom", "Ton skieur", "Pr\xEAt pour les pistes"},
    {"Escribe tu nombre", "Tu esquiador", "Listo para las pistas"},
    {"Scrivi il tuo nome", "Il tuo sciatore", "Pronto per le piste"},
};

// The keyboard's geometry in the reference layout: keys 54 wide and 50 high with 4 between
// them, lines 56 apart, each line centred on the widest (sixteen keys: the bottom line). A
// caption's line is 50 high, and "Clear" needs more than two keys of 48.
constexpr int KEY = 54;
constexpr int KEY_TALL = 50;
constexpr int GAP = 4;
constexpr int LINE_STEP = 56;
constexpr int WIDEST_LINE = 16;
// The keys' widths of the five lines.
constexpr int LINE_KEYS[SampleKeyboard::LAYOUT_LINES] = {10, 11, 13, 13, WIDEST_LINE};

int LineWidth(int keys) {
    return keys * (KEY + GAP) - GAP;
}

// Key picture files and their sizes: a square for the letters, wider for the special keys.
struct KeySheet {
    const char* name;
    std::uint32_t width;
};
constexpr KeySheet SQUARE_KEY = {"key", 64};
constexpr KeySheet WIDE_KEY = {"key_wide", 128};
constexpr KeySheet LONG_KEY = {"key_long", 256};
constexpr std::uint32_t KEY_HEIGHT = 64;
constexpr const char* LOOK_SUFFIXES[] = {"", "_high", "_locked", "_locked_high", "_off"};

std::string KeyboardTexturePath(const KeySheet& sheet, int look) {
    return std::string("<CP>\\Menu\\<TP>\\Keyboard\\") + sheet.name + LOOK_SUFFIXES[look] + ".tga";
}

std::string KeyboardRect(std::uint32_t width) {
    return "0,0," + std::to_string(width) + "," + std::to_string(KEY_HEIGHT);
}

// The left or right half of a picture.
KeyboardPicture Half(const KeyboardPicture& picture, bool right) {
    KeyboardPicture half;
    half.width = picture.width / 2;
    half.height = picture.height;
    half.rgba.resize(std::size_t{half.width} * half.height * 4);
    for (std::uint32_t y = 0; y < half.height; ++y) {
        const std::uint8_t* const from = &picture.rgba[(std::size_t{y} * picture.width + (right ? half.width : 0)) * 4];
        std::copy(from, from + std::size_t{half.width} * 4, &half.rgba[std::size_t{y} * half.width * 4]);
    }
    return half;
}

// Darkens the colour by factor and takes it towards its grey by greyness; alpha stays.
void KeyboardShade(KeyboardPicture& picture, float factor, float greyness) {
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        std::uint8_t* const texel = &picture.rgba[i];
        const float grey = 0.3f * texel[0] + 0.59f * texel[1] + 0.11f * texel[2];
        for (int c = 0; c < 3; ++c) {
            const float value = (texel[c] + (grey - texel[c]) * greyness) * factor;
            texel[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        }
    }
}

}  // namespace

void SampleKeyboard::AddKeyboard(XmlDocumentWriter& xml, const char* itemName, const char* target) {
    const int width = LineWidth(WIDEST_LINE);
    std::vector<SampleMenuXml::Attribute> keys = {
        {"Size", std::to_string((1024 - width) / 2) + ",236," + std::to_string(width) + "," +
                     std::to_string(SampleKeyboard::LAYOUT_LINES * LINE_STEP - (LINE_STEP - KEY_TALL))},
        {"Left", "2"},
        {"Top", "2"},
        {"Width", "1"},
        {"Height", "1"},
        {"TargetMenuItem", target},
        {"ButtonSize", std::to_string(KEY) + "," + std::to_string(KEY_TALL)},
        {"ButtonSpacing", std::to_string(GAP)},
        {"TextOffset", "0,0"},
        {"MaxTextLength", std::to_string(SampleKeyboard::MAX_NAME_LENGTH)},
        {"PreselectShift", "true"},
        {"PreselectDefaultKey", "false"},
        {"BtnTexRect", KeyboardRect(SQUARE_KEY.width)},
        {"OkCancelTexRect", KeyboardRect(LONG_KEY.width)},
        {"SpaceTexRect", KeyboardRect(LONG_KEY.width)},
        {"CapsTexRect", KeyboardRect(WIDE_KEY.width)},
        {"NumLines", std::to_string(SampleKeyboard::LAYOUT_LINES)},
    };
    // Texture keys of each key type, normal then highlighted, with the sheet it draws from.
    const struct {
        const char* key;
        const KeySheet* sheet;
        int look;
    } textures[] = {
        {"TextureButton", &SQUARE_KEY, 0},    {"TextureButtonHigh", &SQUARE_KEY, 1},
        {"TextureBack", &WIDE_KEY, 0},        {"TextureBackHigh", &WIDE_KEY, 1},
        {"TextureSpace", &LONG_KEY, 0},       {"TextureSpaceHigh", &LONG_KEY, 1},
        {"TextureClear", &WIDE_KEY, 0},       {"TextureClearHigh", &WIDE_KEY, 1},
        {"TextureShift", &WIDE_KEY, 0},       {"TextureShiftHigh", &WIDE_KEY, 1},
        {"TextureShiftLocked", &WIDE_KEY, 2}, {"TextureShiftLockedHigh", &WIDE_KEY, 3},
        {"TextureCaps", &WIDE_KEY, 0},        {"TextureCapsHigh", &WIDE_KEY, 1},
        {"TextureCapsLocked", &WIDE_KEY, 2},  {"TextureCapsLockedHigh", &WIDE_KEY, 3},
        {"TextureOk", &LONG_KEY, 0},          {"TextureOkHigh", &LONG_KEY, 1},
        {"TextureOkDisabled", &LONG_KEY, 4},  {"TextureCancel", &LONG_KEY, 0},
        {"TextureCancelHigh", &LONG_KEY, 1},
    };
    for (const auto& texture : textures) {
        keys.push_back({texture.key, KeyboardTexturePath(*texture.sheet, texture.look)});
    }
    static constexpr const char* TEXT_ID_KEYS[] = {"TextId0", "TextId1", "TextId2", "TextId3", "TextId4"};
    static constexpr const char* POSITION_KEYS[] = {"Position0", "Position1", "Position2", "Position3", "Position4"};
    for (int line = 0; line < SampleKeyboard::LAYOUT_LINES; ++line) {
        const int left = (width - LineWidth(LINE_KEYS[line])) / 2;
        keys.push_back({TEXT_ID_KEYS[line], std::to_string(SampleKeyboard::LAYOUT_FIRST + line)});
        keys.push_back({POSITION_KEYS[line], std::to_string(left) + "," + std::to_string(line * LINE_STEP)});
    }
    SampleMenuXml::Element(xml, MenuKeyboard::CLASS_NAME, itemName, keys);
}

namespace {

// A screen's title across the top.
void AddTitle(XmlDocumentWriter& xml, int textId) {
    SampleMenuXml::Element(xml, "MenuText", "Title",
            {{"Size", "0,30,1024,56"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "0"},
             {"TextID", std::to_string(textId)}, {"Font", "normal"}, {"FontScale", "0.9,0.9"},
             {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"}, {"ShadowDist", "1.5"},
             {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
}

bool WriteKeyPictures(const std::filesystem::path& root, std::string& error) {
    for (const KeySheet* sheet : {&SQUARE_KEY, &WIDE_KEY, &LONG_KEY}) {
        for (int look = 0; look < 5; ++look) {
            const std::string file = std::string(SampleKeyboard::TEXTURE_FOLDER) + sheet->name + LOOK_SUFFIXES[look] + ".tga";
            if (!SampleTextures::WriteTga(root, file, SampleKeyboard::KeyPicture(look, sheet->width, KEY_HEIGHT), 2,
                                          error)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::vector<std::pair<int, std::string>> SampleKeyboard::Texts(int language) {
    const int index = language >= 0 && language < 5 ? language : 0;
    const KeyCaptions& captions = KEYBOARD_CAPTIONS[index];
    const Layout& layout = LAYOUTS[index];
    const ScreenTexts& screens = SCREEN_TEXTS[index];
    return {
        {100024, captions.clear},
        {100025, captions.space},
        {100026, captions.backspace},
        {100027, captions.shift},
        {100028, captions.caps},
        {100029, captions.ok},
        {100030, captions.cancel},
        {LAYOUT_FIRST, DIGITS},
        {LAYOUT_FIRST + 1, layout.top},
        {LAYOUT_FIRST + 2, layout.middle},
        {LAYOUT_FIRST + 3, layout.bottom},
        {LAYOUT_FIRST + 4, BOTTOM_LINE},
        {NAME_ENTRY_TITLE, screens.nameEntryTitle},
        {SHOWCASE_TITLE, screens.showcaseTitle},
        {SHOWCASE_CAPTION, screens.showcaseCaption},
    };
}

KeyboardPicture SampleKeyboard::KeyPicture(int look, std::uint32_t width, std::uint32_t height) {
    // The theme's standard button drawn twice as wide holds the plain and the highlighted key
    // side by side; locked keys take the orange theme's.
    const SampleMenuTheme::Sheet sheet = {"", width * 2, height, {0, 0, width, height}, {width, 0, width, height},
                                          SampleMenuTheme::Look::STANDARD};
    const bool locked = look == 2 || look == 3;
    const bool highlighted = look == 1 || look == 3;
    KeyboardPicture picture = Half(SampleMenuTheme::Draw(sheet, locked ? "orange" : "blue"), highlighted);
    if (highlighted) {
        // The caption of a highlighted key is white: its key goes dark.
        KeyboardShade(picture, 0.5f, 0.0f);
    } else if (look == 4) {
        KeyboardShade(picture, 0.8f, 0.9f);
    }
    return picture;
}

std::string SampleKeyboard::NameEntryMenuXml() {
    XmlDocumentWriter xml;
    SampleMenuXml::OpenScreenMenu(xml, NAME_ENTRY_MENU, "", "");
    AddTitle(xml, NAME_ENTRY_TITLE);
    // The name field: a panel with the edited text and its caret.
    SampleMenuXml::Element(xml, "MenuImage", "NameField",
            {{"Size", "262,110,500,80"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    SampleMenuXml::Element(xml, "MenuText", NAME_ITEM,
            {{"Size", "20,0,460,80"}, {"Left", "2"}, {"Top", "2"}, {"Text", ""}, {"Font", "normal"},
             {"FontScale", "1,1"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}, {"ShowCaret", "true"},
             {"CaretColor", SampleMenuXml::CAPTION_COLOUR}});
    xml.CloseElement();
    AddKeyboard(xml, "Keyboard", NAME_ITEM);
    return SampleMenuXml::Finish(xml);
}

std::string SampleKeyboard::ShowcaseMenuXml() {
    XmlDocumentWriter xml;
    SampleMenuXml::OpenScreenMenu(xml, SHOWCASE_MENU, "", "", "CloseThisMenu");
    AddTitle(xml, SHOWCASE_TITLE);
    // The page area. A page is a whole menu laid out on the screen like any other, its items
    // where the page area is; the container hangs it into this screen's tree.
    SampleMenuXml::Element(xml, "MenuContainer", "Page",
            {{"Size", "0,0,1024,576"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"menuName", SHOWCASE_PAGE_MENU}, {"copyEffects", "true"}});
    SampleMenuXml::Element(xml, "MenuBackButton", "Back", SampleMenuXml::BackButton("Back", "CloseThisMenu"));
    return SampleMenuXml::Finish(xml);
}

std::string SampleKeyboard::ShowcasePageMenuXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", SHOWCASE_PAGE_MENU);
    SampleMenuXml::Element(xml, "MenuImage", "Card",
            {{"Size", "162,100,700,340"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "255,255,255,235"}});
    SampleMenuXml::Element(xml, "MenuModel", "Skier",
            {{"Size", "412,110,200,260"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"ModelFile", std::string("<CP>/") + (SampleCharacter::MODEL + std::strlen("common/"))}});
    SampleMenuXml::Element(xml, "MenuText", "Caption",
            {{"Size", "162,375,700,50"}, {"Left", "2"}, {"Top", "2"}, {"TextID", std::to_string(SHOWCASE_CAPTION)},
             {"Font", "normal"}, {"FontScale", "0.8,0.8"}, {"TextColor", SampleMenuXml::CAPTION_COLOUR}});
    return SampleMenuXml::Finish(xml);
}

bool SampleKeyboard::Write(const std::filesystem::path& root, std::string& error) {
    const std::pair<const char*, std::string> screens[] = {
        {NAME_ENTRY_MENU, NameEntryMenuXml()},
        {SHOWCASE_MENU, ShowcaseMenuXml()},
        {SHOWCASE_PAGE_MENU, ShowcasePageMenuXml()},
    };
    for (const auto& [name, xml] : screens) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    return WriteKeyPictures(root, error);
}
