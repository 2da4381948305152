/*
 * Paints the sample disc's start-up and credit pictures, writes its audio options, highscore and
 * credits menus, and supplies the texts they show. Write first stores the pictures as TGA files: a
 * legal screen per language, one strap reminder under five language names, four credit skies and
 * two scroll pictures. It then builds three menu documents with XmlDocumentWriter and hands each
 * to SampleMenuXml::WriteScreen. The && chain stops at the first failure with its message in
 * error. Menus name texts by "%id%" placeholders built from the header's ids, and Texts returns
 * those ids with one language's words, plus the credit lines numbered from FIRST_CREDIT_LINE.
 */
#include "Tools/SampleDisc/SampleFrontEndScreens.h"

#include "Library/Main/PassThroughMenuLogic.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SamplePainter.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

using FrontEndScreensPicture = SamplePainter::Picture;
using FrontEndScreensKeys = std::vector<SampleMenuXml::Attribute>;

using FrontEndScreensRgb = SamplePainter::Rgb;

// Indexed by the language number, this fills the %s of LEGAL_SCREEN: language 1 gives
// LegalScreen_german.tga.
constexpr const char* LANGUAGE_NAMES[] = {"english", "german", "french", "spanish", "italian"};
// Not in language order: the strap reminder's five file names, which leave out English and add
// Dutch, a language none of the other tables has.
constexpr const char* STRAP_LANGUAGES[] = {"German", "French", "Spanish", "Italian", "Dutch"};
// The row count of every per-language table. Texts maps any language outside 0 to 4 onto row 0,
// but LegalScreen and CreditLinesOf index their tables unchecked.
constexpr int FRONT_END_SCREENS_LANGUAGES = 5;
constexpr int LEGAL_LINES = 4;
constexpr int CREDIT_BACKGROUNDS = 4;
// Sixteen image elements share the two scroll textures, even ones the first and odd ones the
// second.
constexpr int SCROLL_PICTURES = 16;
constexpr int CREDIT_FIELDS = 14;

// The legal screen's lines, drawn into its picture: the title, the notice, and two lines of
// small print.
const char* const LEGAL_TEXTS[FRONT_END_SCREENS_LANGUAGES][LEGAL_LINES] = {
    {"WINTER GAMES", "A sample disc made for the rebuild", "All pictures, sounds and texts are our own.",
     "Nothing on this disc is taken from anyone else's game."},
    {"WINTER GAMES", "Eine Beispiel-Disc f\xFCr den Nachbau", "Alle Bilder, Kl\xE4nge und Texte sind unsere eigenen.",
     "Nichts auf dieser Disc stammt aus einem fremden Spiel."},
    {"WINTER GAMES", "Un disque d'exemple pour la reconstruction",
     "Images, sons et textes sont tous les n\xF4tres.", "Rien sur ce disque ne vient du jeu d'autrui."},
    {"WINTER GAMES", "Un disco de ejemplo para la reconstrucci\xF3n",
     "Todas las im\xE1genes, sonidos y textos son nuestros.", "Nada en este disco procede de otro juego."},
    {"WINTER GAMES", "Un disco di esempio per la ricostruzione",
     "Immagini, suoni e testi sono tutti nostri.", "Niente su questo disco viene dal gioco di altri."},
};

// One language's captions for the audio and highscore screens. Texts pairs events with
// TEXT_EVENT_FIRST and the id after it, and board and remote with TEXT_INPUT_DEVICE and the id
// after it.
struct Captions {
    const char* audio;
    const char* effects;
    const char* music;
    const char* voice;
    const char* save;
    const char* back;
    const char* highscores;
    const char* events[2];
    const char* credits;
    const char* board;
    const char* remote;
};

// Rows by language number, in the same order as LANGUAGE_NAMES.
const Captions FRONT_END_SCREENS_CAPTIONS[FRONT_END_SCREENS_LANGUAGES] = {
    {"Audio", "Effects", "Music", "Voice", "Save", "Back", "Highscores", {"Course 1", "Course 2"}, "Credits",
     "Balance Board", "Wii Remote"},
    {"Audio", "Effekte", "Musik", "Sprache", "Speichern", "Zur\xFC" "ck", "Bestenlisten", {"Strecke 1", "Strecke 2"},
     "Mitwirkende", "Balance Board", "Wii-Fernbedienung"},
    {"Audio", "Effets", "Musique", "Voix", "Sauvegarder", "Retour", "Meilleurs scores", {"Piste 1", "Piste 2"},
     "Cr\xE9" "dits", "Balance Board", "Wiimote"},
    {"Audio", "Efectos", "M\xFAsica", "Voz", "Guardar", "Volver", "R\xE9" "cords", {"Pista 1", "Pista 2"}, "Cr\xE9" "ditos",
     "Balance Board", "Mando de Wii"},
    {"Audio", "Effetti", "Musica", "Voce", "Salva", "Indietro", "Record", {"Pista 1", "Pista 2"}, "Riconoscimenti",
     "Balance Board", "Telecomando Wii"},
};

// The credit lines: headings and lines in the language, the game's name the same everywhere;
// an empty line is a single space, so that the text database keeps it.
struct CreditWords {
    const char* programming;
    const char* engineers;
    const char* lead;
    const char* pictures;
    const char* drawn;
    const char* menus;
    const char* sound;
    const char* tones;
    const char* videos;
    const char* thanks;
    const char* patience;
};

// Rows by language number; the fields are used in the order CreditLinesOf lists them, not the
// order declared.
const CreditWords CREDIT_WORDS[FRONT_END_SCREENS_LANGUAGES] = {
    {"Programming", "The rebuild's engineers", "The lead and the helpers", "Pictures and menus",
     "Drawn by the sample disc's own code", "Menus written from its menu pieces", "Sound and music",
     "Tones and chords made by the sound tools", "Videos made by the clip writer", "Thanks for playing",
     "Snow, ice and a lot of patience"},
    {"Programmierung", "Die Ingenieure des Nachbaus", "Die Leitung und die Helfer", "Bilder und Men\xFCs",
     "Gezeichnet vom eigenen Code der Beispieldisc", "Men\xFCs aus ihren Men\xFC" "bausteinen geschrieben",
     "Klang und Musik", "T\xF6ne und Akkorde aus den Klangwerkzeugen", "Videos aus dem Clip-Schreiber",
     "Danke f\xFCr das Spielen", "Schnee, Eis und viel Geduld"},
    {"Programmation", "Les ing\xE9nieurs de la reconstruction", "Le chef et ses aides", "Images et menus",
     "Dessin\xE9 par le code du disque d'exemple", "Menus \xE9" "crits avec ses pi\xE8" "ces de menu",
     "Son et musique", "Sons et accords faits par les outils du son", "Vid\xE9os faites par le g\xE9n\xE9rateur de clips",
     "Merci d'avoir jou\xE9", "De la neige, de la glace et beaucoup de patience"},
    {"Programaci\xF3n", "Los ingenieros de la reconstrucci\xF3n", "El jefe y sus ayudantes", "Im\xE1genes y men\xFAs",
     "Dibujado por el c\xF3" "digo del disco de ejemplo", "Men\xFAs escritos con sus piezas de men\xFA",
     "Sonido y m\xFAsica", "Tonos y acordes de las herramientas de sonido", "V\xED" "deos del generador de clips",
     "Gracias por jugar", "Nieve, hielo y mucha paciencia"},
    {"Programmazione", "Gli ingegneri della ricostruzione", "Il capo e i suoi aiutanti", "Immagini e men\xF9",
     "Disegnato dal codice del disco di esempio", "Men\xF9 scritti con i suoi pezzi di men\xF9", "Suoni e musica",
     "Toni e accordi fatti dagli strumenti audio", "Video fatti dal generatore di clip", "Grazie per aver giocato",
     "Neve, ghiaccio e tanta pazienza"},
};

std::vector<std::string> CreditLinesOf(int language) {
    const CreditWords& w = CREDIT_WORDS[language];
    return {"WINTER GAMES", " ", w.programming, w.engineers, w.lead, " ", w.pictures, w.drawn, w.menus, " ",
            w.sound, w.tones, w.videos, " ", w.thanks, " ", w.patience};
}

// 512 x 512, the picture in the top 512 x 384 (the slide shows that part): a night slope with
// the notice in the language.
bool LegalScreen(int language, FrontEndScreensPicture& picture, std::string& error) {
    // Rows 384 to 511 are left blank, below the part the slide shows.
    picture = SamplePainter::Blank(512, 512);
    // Night sky over the whole shown part; the next gradient repaints rows 300 to 384 in pale
    // tones as the slope, so the order of the two calls matters.
    SamplePainter::Gradient(picture, 0, 384, {0.05f, 0.08f, 0.22f}, {0.20f, 0.32f, 0.55f});
    SamplePainter::Gradient(picture, 300, 384, {0.85f, 0.90f, 0.97f}, {0.96f, 0.98f, 1.0f});
    // Stars scattered by a small hash, clear of the text's middle band.
    for (std::uint32_t i = 0; i < 40; ++i) {
        // The multiplication wraps modulo 2^32, spreading consecutive i over the picture. For i =
        // 0 the hash is 2654435761, giving x 433, y (648055 mod 290) 195 and radius 1.0 + 2 × 0.4
        // = 1.8. The y range below 290 keeps every star above the slope's top at 300.
        const std::uint32_t hash = (i + 1) * 2654435761u;
        const float x = static_cast<float>(hash % 512);
        const float y = static_cast<float>((hash >> 12) % 290);
        SamplePainter::Disc(picture, x, y, 1.0f + static_cast<float>((hash >> 24) % 3) * 0.4f, {1.0f, 1.0f, 1.0f});
    }
    // The row is taken unchecked, so the language must be 0 to 4. Each Text call places a line at
    // x 256, the middle of the 512-wide picture, in falling sizes 44, 22, 16 and 16. The && stops
    // at the first line that fails, leaving its message in error.
    const char* const* lines = LEGAL_TEXTS[language];
    return SamplePainter::Text(picture, lines[0], 44, 256.0f, 70, {1.0f, 1.0f, 1.0f}, error) &&
           SamplePainter::Text(picture, lines[1], 22, 256.0f, 150, {0.85f, 0.92f, 1.0f}, error) &&
           SamplePainter::Text(picture, lines[2], 16, 256.0f, 210, {0.85f, 0.92f, 1.0f}, error) &&
           SamplePainter::Text(picture, lines[3], 16, 256.0f, 236, {0.85f, 0.92f, 1.0f}, error);
}

// A sky of the hour: dawn, day, dusk and night behind the credits, with a ridge of snow.
FrontEndScreensPicture CreditBackground(int index) {
    // Top and bottom colour of each sky in the order dawn, day, dusk, night; the index must be 0
    // to 3.
    static const FrontEndScreensRgb SKIES[CREDIT_BACKGROUNDS][2] = {{{0.30f, 0.25f, 0.50f}, {0.95f, 0.65f, 0.55f}},
                                                     {{0.20f, 0.45f, 0.80f}, {0.70f, 0.85f, 0.98f}},
                                                     {{0.25f, 0.15f, 0.40f}, {0.90f, 0.45f, 0.35f}},
                                                     {{0.02f, 0.04f, 0.12f}, {0.10f, 0.16f, 0.35f}}};
    // The credits menu stretches this 256 x 128 picture over a 1024 x 576 element.
    FrontEndScreensPicture picture = SamplePainter::Blank(256, 128);
    SamplePainter::Gradient(picture, 0, 128, SKIES[index][0], SKIES[index][1]);
    for (int x = 0; x < 256; ++x) {
        // The ridge's top row is 92 + 10 sin(0.05x + index), truncated, so it lies between 82 and
        // 102; the index shifts the wave so the four skies' ridges differ. At index 0, x = 0 gives
        // 92 and x = 31 gives 101. Every row from there to 127 is painted opaque snow.
        const int ridge = 92 + static_cast<int>(10.0f * std::sin(static_cast<float>(x) * 0.05f + index));
        for (int y = ridge; y < 128; ++y) {
            SamplePainter::Blend(picture, x, y, {0.92f, 0.95f, 1.0f}, 1.0f);
        }
    }
    return picture;
}

// A snowflake or a fir, alternately, on a clear ground.
FrontEndScreensPicture ScrollPicture(int index) {
    // Only indices 0 and 1 are written, but any even index gives the snowflake and any odd one the
    // fir.
    FrontEndScreensPicture picture = SamplePainter::Blank(64, 64);
    if (index % 2 == 0) {
        SamplePainter::Snowflake(picture, 32.0f, 32.0f, 28.0f, 0.0f, {1.0f, 1.0f, 1.0f});
    } else {
        for (int y = 6; y < 54; ++y) {
            // The fir widens by one pixel on each side every two rows: half-width 2 at row 6 and
            // 25 at row 53, so the bottom row spans x 7 to 57.
            const int half = (y - 6) / 2 + 2;
            for (int x = 32 - half; x <= 32 + half; ++x) {
                SamplePainter::Blend(picture, x, y, {0.10f, 0.45f, 0.25f}, 1.0f);
            }
        }
        // Trunk, 7 pixels wide (x 29 to 35) and 8 rows high under the crown.
        for (int y = 54; y < 62; ++y) {
            for (int x = 29; x < 36; ++x) {
                SamplePainter::Blend(picture, x, y, {0.40f, 0.25f, 0.12f}, 1.0f);
            }
        }
    }
    return picture;
}

// Wraps an id in percent signs: TextRef(93505) gives "%93505%", the form in which the menus here
// name a text of the database.
std::string TextRef(int id) {
    return "%" + std::to_string(id) + "%";
}

// Dark on the light panels (and in their buttons while selected); white ringed by a dark outline over the credits' skies, whose
// lower part is white snow: a shadow alone leaves white letters on white there.
FrontEndScreensKeys TextKeys(const std::string& size, const std::string& text, const char* scale, bool onPanel = true) {
    // Size is left, top, width and height as one string. onPanel only chooses the colour keys
    // added after these shared ones; only the credits' fields pass false.
    FrontEndScreensKeys keys = {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Text", text}, {"Font", "normal"},
                 {"FontScale", scale}, {"TextHAlign", "2"}};
    if (onPanel) {
        // Inside a button the text takes the highlight colour while the button is selected:
        // dark there too, or it turns white on the pale button.
        keys.insert(keys.end(), {{"TextColor", SampleMenuXml::CAPTION_COLOUR},
                                 {"HightlightColor", SampleMenuXml::SELECTED_CAPTION_COLOUR}});
    } else {
        // Used on the credit skies: TITLE_COLOUR with a shadow of distance 2 in SHADOW_COLOUR.
        keys.insert(keys.end(), {{"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"},
                                 {"ShadowDist", "2"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    }
    return keys;
}

// What the back buttons send; the remote's B sends it too.
constexpr const char* BACK_MESSAGE = "Back";

// A menu over the main menu's backdrop, on a panel in the middle of the centred screen group;
// left open for the panel's items. FinishPanelMenu closes them. Each panel has a back button.
void OpenPanelMenu(XmlDocumentWriter& xml, const char* name, int titleId, const char* panelSize) {
    // Opens root and Menu, which stay open until FinishCentredScreen.
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    // OnBack sends the same message as the back buttons, so pressing B and pressing the button
    // reach one handler.
    xml.Attribute("OnBack", BACK_MESSAGE);
    SampleMenuXml::OpenCentredScreen(xml);
    // The false leaves the Panel image open, so the title and every item added before
    // FinishPanelMenu become its children. Panel sizes here put the panel at x 212 and 600 wide:
    // 212 + 600 + 212 = 1024, centred on the screen group.
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
                           {{"Size", panelSize}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                            {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
                           false);
    // The title spans the panel's full 600 width at top 16.
    SampleMenuXml::Element(xml, "MenuText", "Title", TextKeys("0,16,600,56", TextRef(titleId), "0.9,0.9"));
}

// Closes the Panel image left open by OpenPanelMenu and returns the finished document from
// FinishCentredScreen. It must be called once, after the panel's last item.
std::string FinishPanelMenu(XmlDocumentWriter& xml) {
    xml.CloseElement();
    return SampleMenuXml::FinishCentredScreen(xml);
}

// A row of the panel: a caption, the left button, the value and the right button.
void AddStepRow(XmlDocumentWriter& xml, const char* stem, int captionId, int top) {
    // For stem "Sfx", this writes SfxCaption, SfxLeft, SfxText and SfxRight; the buttons send
    // "SfxLeft" and "SfxRight". The caption spans x 30 to 250, the "-" button 260 to 340, the
    // value (shown as "100" at first) 350 to 450 and the "+" button 460 to 540.
    const std::string y = std::to_string(top);
    SampleMenuXml::Element(xml, "MenuText", (std::string(stem) + "Caption").c_str(),
                           TextKeys("30," + y + ",220,56", TextRef(captionId), "0.7,0.7"));
    SampleMenuXml::Element(xml, "MenuButton", (std::string(stem) + "Left").c_str(),
                           SampleMenuXml::Button("260," + y + ",80,56", "-", (std::string(stem) + "Left").c_str()));
    SampleMenuXml::Element(xml, "MenuText", (std::string(stem) + "Text").c_str(),
                           TextKeys("350," + y + ",100,56", "100", "0.8,0.8"));
    SampleMenuXml::Element(xml, "MenuButton", (std::string(stem) + "Right").c_str(),
                           SampleMenuXml::Button("460," + y + ",80,56", "+", (std::string(stem) + "Right").c_str()));
}

std::string OptionsAudioMenu() {
    XmlDocumentWriter xml;
    OpenPanelMenu(xml, "OptionsAudioMenu", SampleFrontEndScreens::TEXT_AUDIO, "212,100,600,400");
    // Rows 70 apart, each 56 high, leaving 14 between them.
    AddStepRow(xml, "Sfx", SampleFrontEndScreens::TEXT_EFFECTS, 90);
    AddStepRow(xml, "Music", SampleFrontEndScreens::TEXT_MUSIC, 160);
    AddStepRow(xml, "Voice", SampleFrontEndScreens::TEXT_VOICE, 230);
    // Save (x 50 to 290) and Back (310 to 550) leave 50 on each side of the 600-wide panel; Save
    // sends "Save".
    SampleMenuXml::Element(xml, "MenuButton", "SaveButton",
                           SampleMenuXml::Button("50,320,240,56", TextRef(SampleFrontEndScreens::TEXT_SAVE).c_str(), "Save"));
    SampleMenuXml::Element(xml, "MenuButton", "BackButton",
                           SampleMenuXml::Button("310,320,240,56", TextRef(SampleFrontEndScreens::TEXT_BACK).c_str(), BACK_MESSAGE));
    return FinishPanelMenu(xml);
}

std::string OptionsHighscoreMenu() {
    XmlDocumentWriter xml;
    OpenPanelMenu(xml, "OptionsHighscoreMenu", SampleFrontEndScreens::TEXT_HIGHSCORES, "212,80,600,440");
    // The competition row: arrows send "Left" and "Right", and the text between them starts empty.
    SampleMenuXml::Element(xml, "MenuButton", "LeftArrow", SampleMenuXml::Button("30,90,80,56", "-", "Left"));
    SampleMenuXml::Element(xml, "MenuText", "CompetitionText", TextKeys("120,90,360,56", "", "0.7,0.7"));
    SampleMenuXml::Element(xml, "MenuButton", "RightArrow", SampleMenuXml::Button("490,90,80,56", "+", "Right"));
    // The screen puts the first button at 0 in its group beside the second, or at 160 when it
    // is the only one: the group and the buttons' spacing make both lie centred on the panel.
    SampleMenuXml::Element(xml, "MenuGroup", "Events", {{"Size", "20,170,560,56"}, {"Left", "2"}, {"Top", "2"}}, false);
    // Buttons at 0 and 320 in the group at panel x 20: a pair spans 20 to 260 and 340 to 580, a
    // lone button at 160 spans 180 to 420, each with equal margins. Every button is left open so
    // its "Event" text becomes its child, then closed; the group is closed after the loop.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Event" + std::to_string(i);
        // The message has a space ("Event 0") while the element name has none ("Event0").
        const std::string message = "Event " + std::to_string(i);
        SampleMenuXml::Element(xml, "MenuButton", name.c_str(),
                               SampleMenuXml::Button(std::to_string(320 * i) + ",0,240,56", "", message.c_str()), false);
        SampleMenuXml::Element(xml, "MenuText", "Event",
                               TextKeys("0,0,240,56", TextRef(SampleFrontEndScreens::TEXT_EVENT_FIRST + i), "0.7,0.7"));
        xml.CloseElement();
    }
    xml.CloseElement();
    // The controller type row mirrors the competition row at top 260 with its own messages; its
    // text also starts empty.
    SampleMenuXml::Element(xml, "MenuButton", "InputDeviceLeft", SampleMenuXml::Button("30,260,80,56", "-", "InputDeviceLeft"));
    SampleMenuXml::Element(xml, "MenuText", "InputDeviceText", TextKeys("120,260,360,56", "", "0.7,0.7"));
    SampleMenuXml::Element(xml, "MenuButton", "InputDeviceRight",
                           SampleMenuXml::Button("490,260,80,56", "+", "InputDeviceRight"));
    // Back spans 180 to 420, centred on the panel.
    SampleMenuXml::Element(xml, "MenuButton", "BackButton",
                           SampleMenuXml::Button("180,360,240,56", TextRef(SampleFrontEndScreens::TEXT_BACK).c_str(), BACK_MESSAGE));
    return FinishPanelMenu(xml);
}

// The path form the menus use: stem "sky" and index 2 give "<CP>\Menu\Textures\Credits\sky2.tga".
// The files are written under CREDITS_TEXTURES with forward slashes, and both must name the same
// files. snprintf truncates past 95 characters.
std::string TexturePath(const char* stem, int index) {
    char path[96];
    std::snprintf(path, sizeof(path), "<CP>\\Menu\\Textures\\Credits\\%s%d.tga", stem, index);
    return path;
}

// Full screen: the four skies over each other; in the centred screen group the pictures down
// both sides (their heights follow their textures; the credits place them below the screen),
// the fourteen lines and the back button, so that on a 4:3 television the lines scroll through
// the middle and come in near its lower edge.
std::string CreditsMenu() {
    // Not a panel menu: no panel image is opened, so it ends with FinishCentredScreen directly.
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", "CreditsMenu");
    xml.Attribute("Fullscreen", "true");
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    xml.Attribute("OnBack", BACK_MESSAGE);
    // Each sky fills 1024 x 576 at the origin.
    for (int i = 0; i < CREDIT_BACKGROUNDS; ++i) {
        SampleMenuXml::Element(xml, "MenuImage", ("Background" + std::to_string(i)).c_str(),
                               {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                                {"Texture1", TexturePath("sky", i)}});
    }
    SampleMenuXml::OpenCentredScreen(xml);
    for (int i = 0; i < SCROLL_PICTURES; ++i) {
        // Even pictures go on the left at 40 or 60, odd ones on the right at 870 or 850: i = 0
        // gives 40, 1 gives 870, 2 gives 60 and 3 gives 850, repeating every four. All start at
        // top 0.
        const int x = i % 2 == 0 ? 40 + (i % 4) * 10 : 880 - (i % 4) * 10;
        SampleMenuXml::Element(xml, "MenuImage", ("scrollImage" + std::to_string(i)).c_str(),
                               {{"Size", std::to_string(x) + ",0,96,96"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"},
                                {"Height", "1"}, {"Texture1", TexturePath("picture", i % 2)}});
    }
    // The fourteen fields, 824 wide at x 100, all start at top 0 with no text and use the
    // off-panel colours.
    for (int i = 0; i < CREDIT_FIELDS; ++i) {
        SampleMenuXml::Element(xml, "MenuText", ("MenuText" + std::to_string(i)).c_str(),
                               TextKeys("100,0,824,50", "", "0.8,0.8", false));
    }
    SampleMenuXml::Element(xml, "MenuButton", "BackButton",
                           SampleMenuXml::Button("820,500,180,56", TextRef(SampleFrontEndScreens::TEXT_BACK).c_str(), BACK_MESSAGE));
    return SampleMenuXml::FinishCentredScreen(xml);
}

bool FrontEndScreensWritePictures(const std::filesystem::path& root, std::string& error) {
    for (int language = 0; language < FRONT_END_SCREENS_LANGUAGES; ++language) {
        FrontEndScreensPicture legal;
        char path[96];
        // LEGAL_SCREEN's %s takes the lower-case language name.
        std::snprintf(path, sizeof(path), SampleFrontEndScreens::LEGAL_SCREEN, LANGUAGE_NAMES[language]);
        // The first language that fails to paint or write stops the loop with its message in
        // error.
        if (!LegalScreen(language, legal, error) || !SampleTextures::WriteTga(root, path, legal, 2, error)) {
            return false;
        }
    }
    // English is among the first textures.
    const FrontEndScreensPicture strap = SampleTextures::StrapReminder();
    for (const char* language : STRAP_LANGUAGES) {
        char path[96];
        std::snprintf(path, sizeof(path), SampleFrontEndScreens::STRAP_REMINDER, language);
        if (!SampleTextures::WriteTga(root, path, strap, 2, error)) {
            return false;
        }
    }
    // The same sky and picture file names that TexturePath gives the credits menu, under this
    // folder with forward slashes.
    const std::string folder = SampleFrontEndScreens::CREDITS_TEXTURES;
    for (int i = 0; i < CREDIT_BACKGROUNDS; ++i) {
        if (!SampleTextures::WriteTga(root, folder + "/sky" + std::to_string(i) + ".tga", CreditBackground(i), 2,
                                      error)) {
            return false;
        }
    }
    // Only the two scroll textures the sixteen images share.
    for (int i = 0; i < 2; ++i) {
        if (!SampleTextures::WriteTga(root, folder + "/picture" + std::to_string(i) + ".tga", ScrollPicture(i), 2,
                                      error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Pictures come first, then the three menus. A failure skips everything after it and returns false
// with its message in error.
bool SampleFrontEndScreens::Write(const std::filesystem::path& root, std::string& error) {
    return FrontEndScreensWritePictures(root, error) &&
           SampleMenuXml::WriteScreen(root, "OptionsAudioMenu", OptionsAudioMenu(), error) &&
           SampleMenuXml::WriteScreen(root, "OptionsHighscoreMenu", OptionsHighscoreMenu(), error) &&
           SampleMenuXml::WriteScreen(root, "CreditsMenu", CreditsMenu(), error);
}

std::vector<std::pair<int, std::string>> SampleFrontEndScreens::Texts(int language) {
    // Any language outside 0 to 4 falls back to row 0 (English): language 7 gets English texts,
    // and so do its credit lines.
    const int l = language >= 0 && language < FRONT_END_SCREENS_LANGUAGES ? language : 0;
    const Captions& c = FRONT_END_SCREENS_CAPTIONS[l];
    // Twelve caption pairs. The two course ids follow TEXT_EVENT_FIRST, which OptionsHighscoreMenu
    // reads as TEXT_EVENT_FIRST + i, and the two controller type lines follow TEXT_INPUT_DEVICE.
    std::vector<std::pair<int, std::string>> texts = {
        {TEXT_AUDIO, c.audio},         {TEXT_EFFECTS, c.effects},
        {TEXT_MUSIC, c.music},         {TEXT_VOICE, c.voice},
        {TEXT_SAVE, c.save},           {TEXT_BACK, c.back},
        {TEXT_HIGHSCORES, c.highscores}, {TEXT_EVENT_FIRST, c.events[0]},
        {TEXT_EVENT_FIRST + 1, c.events[1]}, {TEXT_CREDITS, c.credits},
        {TEXT_INPUT_DEVICE, c.board},  {TEXT_INPUT_DEVICE + 1, c.remote},
    };
    const std::vector<std::string> lines = CreditLinesOf(l);
    // The credit lines take consecutive ids from FIRST_CREDIT_LINE, 200000 to 200016.
    for (size_t i = 0; i < lines.size(); ++i) {
        texts.emplace_back(FIRST_CREDIT_LINE + static_cast<int>(i), lines[i]);
    }
    return texts;
}
