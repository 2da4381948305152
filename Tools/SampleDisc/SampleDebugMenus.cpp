/*
 * Builds the XML of four developer menus, their text table and a gradient texture, and writes them
 * all. Each menu function opens a pass-through menu, adds its elements through SampleMenuXml using
 * local helpers that share one text style and one rectangle format, and ends with
 * SampleMenuXml::Finish. Buttons take their captions from the text database by id, and Texts
 * supplies the captions for the ids listed in DEBUG_MENUS_TEXTS. Write emits the four screens and
 * then the background in a fixed order, and stops at the first failure.
 */
#include "Tools/SampleDisc/SampleDebugMenus.h"

#include "Library/Main/PassThroughMenuLogic.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <array>
#include <cstdint>

namespace {

using DebugMenusKeys = std::vector<SampleMenuXml::Attribute>;

// Columns of each translation row; Texts maps a language number to one of them.
constexpr int DEBUG_MENUS_LANGUAGES = 5;
// The event buttons loop uses this count with the consecutive ids from EVENT_FIRST, and each of
// those ids has a row in the table below.
constexpr int EVENTS = 4;
// Indexes the preview colours and the caption ids from PREVIEW_FIRST, so raising it needs more
// colours and more caption rows.
constexpr int PREVIEW_IMAGES = 5;

// Formats a rectangle as the menus' Size value. For example, (72, 16, 880, 480) gives
// "72,16,880,480".
std::string DebugMenusRect(int x, int y, int width, int height) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height);
}

// A theme button whose caption is a text of the database.
void DebugMenusButton(XmlDocumentWriter& xml, const char* name, const std::string& rect, int captionId, const char* message) {
    // Button builds the theme's keys with an empty caption. Any key named Text is swapped for
    // TextID, so the caption is looked up by id rather than shown literally.
    DebugMenusKeys keys = SampleMenuXml::Button(rect, "", message);
    for (SampleMenuXml::Attribute& key : keys) {
        if (std::string(key.name) == "Text") {
            key = {"TextID", std::to_string(captionId)};
        }
    }
    SampleMenuXml::Element(xml, "MenuButton", name, keys);
}

void DebugMenusText(XmlDocumentWriter& xml, const char* name, const std::string& rect, const DebugMenusKeys& text, float scale) {
    DebugMenusKeys keys = {{"Size", rect},
                 {"Left", "2"},
                 {"Top", "2"},
                 {"Font", "normal"},
                 {"FontScale", std::to_string(scale) + "," + std::to_string(scale)},
                 {"TextColor", SampleMenuXml::TITLE_COLOUR},
                 {"TextHAlign", "2"},
                 {"ShadowType", "1"},
                 {"ShadowDist", "1.5"},
                 {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}};
    // The caller's keys go after the style, so they carry the caption, either a TextID or a
    // literal Text.
    keys.insert(keys.end(), text.begin(), text.end());
    SampleMenuXml::Element(xml, "MenuText", name, keys);
}

// A menu whose messages go to the game state, without a backdrop of its own: the states
// draw theirs.
void DebugMenusOpenMenu(XmlDocumentWriter& xml, const char* name) {
    // Leaves root and Menu open; the callers add the children and end with SampleMenuXml::Finish.
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
}

void DebugMenusTitle(XmlDocumentWriter& xml, int textId) {
    // Every screen title uses the same 800-wide strip at y 24, running from x 112 to 912.
    DebugMenusText(xml, "ScreenTitle", DebugMenusRect(112, 24, 800, 56), {{"TextID", std::to_string(textId)}}, 0.9f);
}

void Panel(XmlDocumentWriter& xml, const std::string& rect) {
    // A single image element stretching the wide panel texture over that rectangle, tinted by
    // Color.
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
                           {{"Size", rect}, {"Left", "2"}, {"Top", "2"}, {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE},
                            {"Color", "60,70,110,235"}});
}

struct Translation {
    int id;
    std::array<const char*, DEBUG_MENUS_LANGUAGES> text;
};

// Rows are read by column, not by id, so each row's languages must follow SampleTexts' numbering.
// Adjacent literals are split where a hex escape would otherwise swallow the letters after it.
constexpr Translation DEBUG_MENUS_TEXTS[] = {
    {SampleDebugMenus::TITLE, {"Event starter", "Eventstarter", "Lanceur d'\xE9preuves", "Iniciar prueba", "Avvio gara"}},
    {SampleDebugMenus::EVENT_FIRST, {"Event 1", "Event 1", "\xC9preuve 1", "Prueba 1", "Gara 1"}},
    {SampleDebugMenus::EVENT_FIRST + 1, {"Event 2", "Event 2", "\xC9preuve 2", "Prueba 2", "Gara 2"}},
    {SampleDebugMenus::EVENT_FIRST + 2, {"Event 3", "Event 3", "\xC9preuve 3", "Prueba 3", "Gara 3"}},
    {SampleDebugMenus::EVENT_FIRST + 3, {"Event 4", "Event 4", "\xC9preuve 4", "Prueba 4", "Gara 4"}},
    {SampleDebugMenus::ALIGN_TEST,
     {"The menu on top of the safe area", "Das Men\xFC \xFC" "ber dem sicheren Bereich",
      "Le menu sur la zone s\xFBre", "El men\xFA sobre la zona segura", "Il menu sopra l'area sicura"}},
    {SampleDebugMenus::FACE_CAMERA, {"Face", "Gesicht", "Visage", "Cara", "Viso"}},
    {SampleDebugMenus::BODY_CAMERA, {"Body", "K\xF6rper", "Corps", "Cuerpo", "Corpo"}},
    {SampleDebugMenus::PREVIEW_FIRST, {"Picture 1", "Bild 1", "Image 1", "Imagen 1", "Immagine 1"}},
    {SampleDebugMenus::PREVIEW_FIRST + 1, {"Picture 2", "Bild 2", "Image 2", "Imagen 2", "Immagine 2"}},
    {SampleDebugMenus::PREVIEW_FIRST + 2, {"Picture 3", "Bild 3", "Image 3", "Imagen 3", "Immagine 3"}},
    {SampleDebugMenus::PREVIEW_FIRST + 3, {"Picture 4", "Bild 4", "Image 4", "Imagen 4", "Immagine 4"}},
    {SampleDebugMenus::PREVIEW_FIRST + 4, {"Picture 5", "Bild 5", "Image 5", "Imagen 5", "Immagine 5"}},
    {SampleDebugMenus::CHARACTER_TEST,
     {"Character test", "Charaktertest", "Test du personnage", "Prueba de personaje", "Prova personaggio"}},
    // The event starter's switches and the remote screen's warning.
    {15010, {"Board: on", "Board: an", "Planche : oui", "Tabla: s\xED", "Pedana: s\xEC"}},
    {15011, {"Board: off", "Board: aus", "Planche : non", "Tabla: no", "Pedana: no"}},
    {16600, {"Avatar: male", "Avatar: m\xE4nnlich", "Avatar : homme", "Avatar: hombre", "Avatar: uomo"}},
    {16601, {"Avatar: female", "Avatar: weiblich", "Avatar : femme", "Avatar: mujer", "Avatar: donna"}},
    {16610, {"One player", "Ein Spieler", "Un joueur", "Un jugador", "Un giocatore"}},
    {16611, {"Several players", "Mehrere Spieler", "Plusieurs joueurs", "Varios jugadores", "Pi\xF9 giocatori"}},
    {17102,
     {"Not enough remotes are connected.", "Es sind nicht genug Fernbedienungen verbunden.",
      "Il n'y a pas assez de t\xE9l\xE9" "commandes connect\xE9" "es.", "No hay suficientes mandos conectados.",
      "Non ci sono abbastanza telecomandi collegati."}},
};

}  // namespace

std::string SampleDebugMenus::DebugMenuXml() {
    XmlDocumentWriter xml;
    DebugMenusOpenMenu(xml, DEBUG_MENU);
    // The panel spans x 72 to 952 and y 16 to 496, leaving a 40 px margin round the 112..912
    // column that all rows use.
    Panel(xml, DebugMenusRect(72, 16, 880, 480));
    DebugMenusTitle(xml, TITLE);
    // The arrows' captions are signs, not texts of the database.
    SampleMenuXml::Element(xml, "MenuButton", "LeftArrow", SampleMenuXml::Button(DebugMenusRect(112, 110, 120, 60), "<", "Left"));
    // Starts as an empty literal Text rather than a database id.
    DebugMenusText(xml, "CompetitionText", DebugMenusRect(242, 110, 540, 60), {{"Text", ""}}, 0.75f);
    SampleMenuXml::Element(xml, "MenuButton", "RightArrow", SampleMenuXml::Button(DebugMenusRect(792, 110, 120, 60), ">", "Right"));
    // Event buttons are 188 wide on a 204 step. Event 3 starts at 112 + 612 = 724 and ends at 912,
    // level with the right arrow's end. Each is named Event<n>Button and sends the message
    // Event<n>.
    for (int event = 0; event < EVENTS; ++event) {
        const std::string name = "Event" + std::to_string(event + 1);
        DebugMenusButton(xml, (name + "Button").c_str(), DebugMenusRect(112 + 204 * event, 210, 188, 60), EVENT_FIRST + event, name.c_str());
    }
    // Three switches, 252 wide on a 274 step, fill the same 112..912 width. The avatar and
    // multiplayer switches start on the first id of their pair; the board switch starts on 15011.
    DebugMenusButton(xml, "Gendertoggle", DebugMenusRect(112, 330, 252, 60), 16600, "ToggleGender");
    DebugMenusButton(xml, "MultiplayerToggle", DebugMenusRect(386, 330, 252, 60), 16610, "ToggleMultiplayer");
    DebugMenusButton(xml, "BalanceCalibButton", DebugMenusRect(660, 330, 252, 60), 15011, "ToggleBalanceBoard");
    return SampleMenuXml::Finish(xml);
}

std::string SampleDebugMenus::TestMenuXml() {
    XmlDocumentWriter xml;
    DebugMenusOpenMenu(xml, TEST_MENU);
    // A 400 by 116 panel centred on x 512. The text inside is inset 20 px on each side and 28 px
    // from the top.
    Panel(xml, DebugMenusRect(312, 230, 400, 116));
    DebugMenusText(xml, "TestText", DebugMenusRect(332, 258, 360, 60), {{"TextID", std::to_string(ALIGN_TEST)}}, 0.6f);
    return SampleMenuXml::Finish(xml);
}

std::string SampleDebugMenus::CharacterTestMenuXml() {
    struct Entry {
        const char* name;
        int text;
        const char* message;
    };
    const Entry buttons[] = {
        {"GenderButton", 70101, "Gender"},         {"HairStyleButton", 70201, "HairStyle"},
        {"EyeShapeButton", 70301, "EyeShape"},     {"MouthShapeButton", 70401, "MouthShape"},
        {"HairColorButton", 70501, "HairColor"},   {"SkinColorButton", 70601, "SkinColor"},
        {"OutfitColorButton", 70701, "OutfitColor"}, {"FaceCameraButton", FACE_CAMERA, "FaceCamera"},
        {"BodyCameraButton", BODY_CAMERA, "CharacterCamera"},
    };
    XmlDocumentWriter xml;
    DebugMenusOpenMenu(xml, CHARACTER_TEST_MENU);
    DebugMenusTitle(xml, CHARACTER_TEST);
    // Buttons stack down the left edge, 46 high on a 52 step, so the ninth row starts at 90 + 52 *
    // 8 = 506.
    int row = 0;
    for (const Entry& button : buttons) {
        DebugMenusButton(xml, button.name, DebugMenusRect(40, 90 + 52 * row, 220, 46), button.text, button.message);
        ++row;
    }
    return SampleMenuXml::Finish(xml);
}

std::string SampleDebugMenus::PreviewMenuXml() {
    // One tint per picture, indexed by image, so the array needs PREVIEW_IMAGES entries.
    const char* const colours[PREVIEW_IMAGES] = {"200,60,60,255", "60,160,70,255", "60,90,200,255", "220,170,40,255",
                                                 "140,70,170,255"};
    XmlDocumentWriter xml;
    DebugMenusOpenMenu(xml, PREVIEW_MENU);
    for (int image = 0; image < PREVIEW_IMAGES; ++image) {
        const std::string name = "MainImage" + std::to_string(image + 1);
        // The false leaves the image open so the caption written next becomes its child, and
        // CloseElement ends it. All five images share one rectangle, and every caption is named
        // Caption, told apart only by its parent.
        SampleMenuXml::Element(xml, "MenuImage", name.c_str(),
                               {{"Size", DebugMenusRect(212, 88, 600, 400)}, {"Left", "2"}, {"Top", "2"},
                                {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", colours[image]}},
                               false);
        DebugMenusText(xml, "Caption", DebugMenusRect(100, 170, 400, 60), {{"TextID", std::to_string(PREVIEW_FIRST + image)}}, 0.9f);
        xml.CloseElement();
    }
    return SampleMenuXml::Finish(xml);
}

// A sky-blue gradient, light at the top.
SampleTextures::Picture SampleDebugMenus::Background() {
    // A vertical gradient needs only a few texels across.
    constexpr std::uint32_t WIDTH = 4;
    constexpr std::uint32_t HEIGHT = 128;
    SampleTextures::Picture picture;
    picture.width = WIDTH;
    picture.height = HEIGHT;
    picture.rgba.reserve(WIDTH * HEIGHT * 4);
    for (std::uint32_t y = 0; y < HEIGHT; ++y) {
        // t runs from 0 on the top row to 1 on the bottom one, and each channel falls linearly and
        // is truncated. For example, row 64 gives t of about 0.504 and red of 200 - 160 * 0.504,
        // stored as 119.
        const float t = static_cast<float>(y) / static_cast<float>(HEIGHT - 1);
        const auto mix = [t](float top, float bottom) { return static_cast<std::uint8_t>(top + (bottom - top) * t); };
        for (std::uint32_t x = 0; x < WIDTH; ++x) {
            picture.rgba.insert(picture.rgba.end(), {mix(200, 40), mix(230, 90), mix(250, 160), 255});
        }
    }
    return picture;
}

std::vector<std::pair<int, std::string>> SampleDebugMenus::Texts(int language) {
    // Any language outside 0..4 falls back to the first column instead of indexing past the row.
    const int column = language >= 0 && language < DEBUG_MENUS_LANGUAGES ? language : 0;
    std::vector<std::pair<int, std::string>> texts;
    for (const Translation& text : DEBUG_MENUS_TEXTS) {
        texts.emplace_back(text.id, text.text[static_cast<size_t>(column)]);
    }
    return texts;
}

bool SampleDebugMenus::Write(const std::filesystem::path& root, std::string& error) {
    // The && chain short-circuits: the first writer that fails leaves its message in error, and
    // the ones after it are not run.
    return SampleMenuXml::WriteScreen(root, DEBUG_MENU, DebugMenuXml(), error) &&
           SampleMenuXml::WriteScreen(root, TEST_MENU, TestMenuXml(), error) &&
           SampleMenuXml::WriteScreen(root, CHARACTER_TEST_MENU, CharacterTestMenuXml(), error) &&
           SampleMenuXml::WriteScreen(root, PREVIEW_MENU, PreviewMenuXml(), error) &&
           SampleTextures::WriteTga(root, BACKGROUND, Background(), 2, error);
}
