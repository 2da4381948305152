/*
 * Builds the sample disc's shared discipline menus (pause, sound settings, exit and restart
 * questions, player confirm and best times) as XML text, draws the remote and light pictures they
 * show, and supplies their texts in five languages. Most screen functions start with OpenPanel,
 * which writes the root, the Menu with its pass-through logic, a dim overlay and an open box
 * image. The label and button helpers then add items inside the box, and the screen closes the box
 * before handing the writer to SampleMenuXml::Finish. Write builds all six screens first, then
 * writes them and the three textures, stopping at the first call that fails. Texts maps each id to
 * the chosen language's wording, falling back to the first language for an unknown number.
 */
#include "Tools/SampleDisc/SampleDisciplineMenus.h"

#include "Library/Main/PassThroughMenuLogic.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <cstdint>

namespace {

using DisciplineMenusAttribute = SampleMenuXml::Attribute;

// Ids of the game's own texts the menus and the statistic overlay's labels show (their wording is
// the sample disc's).
constexpr int TEXT_EXIT_TO_MENU_QUICKPLAY = 12004;
constexpr int TEXT_LABEL_OTHER_MODES = 12022;
constexpr int TEXT_LABEL_STAGE_FINISHED = 12023;
constexpr int TEXT_LABEL_QUICKPLAY = 12024;
constexpr int TEXT_LABEL_STAGE_GOES_ON = 12025;
constexpr int TEXT_BEST_TIMES_HEADER = 12330;
constexpr int TEXT_BEST_POINTS_HEADER = 12331;
constexpr int TEXT_EXIT_TO_MENU_TOURNAMENT = 12511;
// The team labels use the text at TEXT_TEAM; Texts gives team letters A and B at
// TEXT_FIRST_TEAM_LETTER and the id after it.
constexpr int TEXT_TEAM = 40018;
constexpr int TEXT_FIRST_TEAM_LETTER = 40019;
// Texts maps this id to the same "%d:%02d.%02d" pattern in every language.
constexpr int TEXT_TIME_FORMAT = 76002;

// Each remote gets this many lights, placed 13 apart from x 6: at 6, 19, 32 and 45.
constexpr int LIGHT_COUNT = 4;

// Joins the four numbers into the "x,y,width,height" text the Size attributes take, e.g. (232,
// 150, 560, 276) gives "232,150,560,276".
std::string DisciplineMenusRect(int x, int y, int width, int height) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height);
}

// A box menu over the dimmed race, its panel left open for the items; every message goes on to
// the running discipline. A box with a back button names its message as the one B sends.
void OpenPanel(XmlDocumentWriter& xml, const char* name, int top, int height, const char* onBack = nullptr) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    // Only a box given a back message gets OnBack; the question panels and the pause menu pass
    // none.
    if (onBack != nullptr) {
        xml.Attribute("OnBack", onBack);
    }
    // The overlay spans the whole 1024 by 576 screen in dark blue, with alpha 150 along the top
    // and 190 along the bottom.
    SampleMenuXml::Element(xml, "MenuOverlay", "Dim",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,150"}, {"ColorTopRight", "0,0,20,150"}, {"ColorBottomLeft", "0,0,20,190"},
             {"ColorBottomRight", "0,0,20,190"}});
    // Left open (the false argument) so the following items nest inside the box. The box is 560
    // wide at x 232, which centres it on the 1024-wide screen: 232 + 560 + 232 = 1024.
    SampleMenuXml::Element(xml, "MenuImage", "Box",
            {{"Size", DisciplineMenusRect(232, top, 560, height)}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
}

// A text of the panel; a database text by id, or a literal text (with the menu's variables)
// when the id is negative.
void Label(XmlDocumentWriter& xml, const char* name, const std::string& size, int textId, const char* text,
           float scale, bool visible = true) {
    // The scale goes into both axes through std::to_string, so 0.85 becomes "0.850000,0.850000".
    std::vector<DisciplineMenusAttribute> keys = {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Font", "normal"},
                                   {"FontScale", std::to_string(scale) + "," + std::to_string(scale)},
                                   {"TextColor", SampleMenuXml::CAPTION_COLOUR}};
    // Callers pass -1 with a literal such as "%BestTimesHeader%" to get a Text attribute, or an id
    // with nullptr to get a TextID.
    keys.push_back(textId >= 0 ? DisciplineMenusAttribute{"TextID", std::to_string(textId)} : DisciplineMenusAttribute{"Text", text});
    // Only hidden labels carry a Visible attribute.
    if (!visible) {
        keys.push_back({"Visible", "false"});
    }
    SampleMenuXml::Element(xml, "MenuText", name, keys);
}

// The panel's title, from the text database or a variable.
void DisciplineMenusTitle(XmlDocumentWriter& xml, int textId, const char* text) {
    // The title spans the panel's full 560 width, 14 below its top edge.
    Label(xml, "Title", DisciplineMenusRect(0, 14, 560, 50), textId, text, 0.85f);
}

// The theme's button with its caption from the text database, sending a message when pressed.
void TextButton(XmlDocumentWriter& xml, const char* name, const std::string& size, int captionId, const char* message) {
    // The theme's button is built with an empty caption, and any Text attribute in it is swapped
    // for a TextID carrying captionId. If Button returned no Text attribute, no caption id would
    // be added.
    std::vector<DisciplineMenusAttribute> keys = SampleMenuXml::Button(size, "", message);
    for (DisciplineMenusAttribute& key : keys) {
        if (std::string(key.name) == "Text") {
            key = {"TextID", std::to_string(captionId)};
        }
    }
    SampleMenuXml::Element(xml, "MenuButton", name, keys);
}

// A question with its yes and no answers.
std::string QuestionXml(const char* name, int question, const char* onYes, const char* onNo) {
    XmlDocumentWriter xml;
    // Top 150 and height 276 put the question box in the middle of the 576-high screen: 150 + 276
    // + 150 = 576.
    OpenPanel(xml, name, 150, 276);
    Label(xml, "Question", DisciplineMenusRect(40, 30, 480, 120), question, nullptr, 0.7f);
    // Yes spans x 40 to 260 and No spans 300 to 520, which leaves 40 free on each side of the
    // 560-wide box.
    TextButton(xml, "YesButton", DisciplineMenusRect(40, 170, 220, 60), SampleDisciplineMenus::TEXT_YES, onYes);
    TextButton(xml, "NoButton", DisciplineMenusRect(300, 170, 220, 60), SampleDisciplineMenus::TEXT_NO, onNo);
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

// A named group of the panel's size, left open for its items.
void OpenGroup(XmlDocumentWriter& xml, const char* name, int width, int height, bool visible = true) {
    // Every group is placed at 0,0 with the given size and always carries a Visible attribute,
    // true or false.
    SampleMenuXml::Element(xml, "MenuGroup", name,
                           {{"Size", DisciplineMenusRect(0, 0, width, height)}, {"Left", "2"}, {"Top", "2"},
                            {"Visible", visible ? "true" : "false"}},
                           false);
}

// One player's part of the confirm: name, remote with its four lights, and the hint.
void AddConfirmPlayer(XmlDocumentWriter& xml, const char* suffix, int left, int width) {
    // The suffix is "" or "2", so the items come out as PlayerName and PlayerName2, WiimoteImage
    // and WiimoteImage2, and so on.
    const std::string name = std::string("PlayerName") + suffix;
    Label(xml, name.c_str(), DisciplineMenusRect(left, 112, width, 44), -1, "", 0.75f);
    const std::string image = std::string("WiimoteImage") + suffix;
    // The 60-wide remote is centred in the player's column. For left 300 and width 300 it starts
    // at 300 + 150 - 30 = 420. The image is left open so that the lights nest inside it.
    SampleMenuXml::Element(xml, "MenuImage", image.c_str(),
            {{"Size", DisciplineMenusRect(left + width / 2 - 30, 160, 60, 112)}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"},
             {"Height", "1"}, {"Texture1", SampleDisciplineMenus::REMOTE_TEXTURE}},
            false);
    for (int light = 1; light <= LIGHT_COUNT; ++light) {
        const std::string lightName = "Light" + std::to_string(light);
        // Each light has two frames, off first and on second.
        SampleMenuXml::Element(xml, "MenuImage", lightName.c_str(),
                {{"Size", DisciplineMenusRect(6 + 13 * (light - 1), 92, 10, 10)}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"},
                 {"Height", "1"}, {"FrameCount", "2"}, {"Texture1", SampleDisciplineMenus::LIGHT_OFF_TEXTURE},
                 {"Texture2", SampleDisciplineMenus::LIGHT_ON_TEXTURE}});
    }
    // Closes the remote image, so the hint that follows is a sibling of the remote rather than a
    // child.
    xml.CloseElement();
    const std::string button = std::string("ContinueButton") + suffix;
    // Despite its name, ContinueButton is a label that shows the press-A text, not a button.
    Label(xml, button.c_str(), DisciplineMenusRect(left, 280, width, 36), SampleDisciplineMenus::TEXT_PRESS_A, nullptr, 0.6f);
}

void AddConfirmGroup(XmlDocumentWriter& xml, const char* name, bool twoPlayers) {
    // The one-player group is visible and the two-player group starts hidden. The team line starts
    // hidden with an empty literal text.
    OpenGroup(xml, name, 600, 330, !twoPlayers);
    Label(xml, "TeamText", DisciplineMenusRect(0, 66, 600, 40), -1, "", 0.7f, false);
    if (twoPlayers) {
        AddConfirmPlayer(xml, "", 0, 300);
        AddConfirmPlayer(xml, "2", 300, 300);
    } else {
        // One player at a time: the second set lies under the first, for the turn of a later
        // player.
        AddConfirmPlayer(xml, "2", 0, 600);
        AddConfirmPlayer(xml, "", 0, 600);
    }
    xml.CloseElement();
}

using DisciplineMenusPicture = SampleTextures::Picture;

// Sizes the picture and clears every texel to transparent black, four bytes per texel. The product
// is taken in size_t.
void Fill(DisciplineMenusPicture& picture, std::uint32_t width, std::uint32_t height) {
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
}

void DisciplineMenusPut(DisciplineMenusPicture& picture, std::uint32_t x, std::uint32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
         std::uint8_t a) {
    // Texels are stored row by row in RGBA order. Texel (3, 2) of a 32-wide picture starts at byte
    // (2 * 32 + 3) * 4 = 268, so callers must keep x below width and y below height.
    std::uint8_t* const pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

// A white remote with rounded ends, a grey button pad and a dark strip for the lights.
DisciplineMenusPicture RemotePicture() {
    DisciplineMenusPicture picture;
    constexpr std::uint32_t W = 32;
    constexpr std::uint32_t H = 64;
    Fill(picture, W, H);
    for (std::uint32_t y = 0; y < H; ++y) {
        for (std::uint32_t x = 0; x < W; ++x) {
            // cx is the distance from the vertical centre line. Column 0 gives |0.5 - 16| = 15.5,
            // which lies outside the 13 half width.
            const float cx = std::fabs(static_cast<float>(x) + 0.5f - W / 2.0f);
            // cy counts how far a row reaches into a rounded end. Rows 0 to 5 give 6 down to 1,
            // rows 58 to 63 give 1 up to 6, and every middle row gives 0.
            const float cy = y < 6 ? 6.0f - y : (y >= H - 6 ? static_cast<float>(y) - (H - 7) : 0.0f);
            // In the end rows a texel must also fall inside an ellipse. On row 0, cy = 6 gives 4 *
            // 36 = 144, so cx * cx must stay under 25 and only cx below 5 is filled.
            const bool inside = cx < 13.0f && (cy == 0.0f || cx * cx + cy * cy * 4.0f < 169.0f);
            if (!inside) {
                continue;
            }
            const bool pad = cx < 4.0f && y >= 10 && y < 18;
            const bool strip = y >= 50 && y < 58 && cx < 11.0f;
            // The light strip is tested before the pad; rows 50 to 57 and 10 to 17 never overlap.
            if (strip) {
                DisciplineMenusPut(picture, x, y, 40, 50, 70, 255);
            } else if (pad) {
                DisciplineMenusPut(picture, x, y, 150, 160, 175, 255);
            } else {
                DisciplineMenusPut(picture, x, y, 245, 247, 250, 255);
            }
        }
    }
    return picture;
}

// A round light, soft at its edge.
DisciplineMenusPicture LightPicture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    DisciplineMenusPicture picture;
    constexpr std::uint32_t S = 16;
    Fill(picture, S, S);
    for (std::uint32_t y = 0; y < S; ++y) {
        for (std::uint32_t x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - S / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - S / 2.0f;
            // edge is how far a texel's centre lies inside a circle of radius 7.5. Texels at least
            // 1 inside are opaque, and the last texel fades out. Texel (1, 7) lies 6.52 from the
            // centre, so edge is 0.98 and alpha is 250. Texel (0, 7) lies 7.52 from the centre and
            // is left transparent.
            const float edge = 7.5f - std::sqrt(dx * dx + dy * dy);
            if (edge > 0.0f) {
                DisciplineMenusPut(picture, x, y, r, g, b, static_cast<std::uint8_t>(edge >= 1.0f ? 255 : 255 * edge));
            }
        }
    }
    return picture;
}

// One language's wording, one field per text; Texts pairs each field with its id.
struct LanguageTexts {
    const char* pauseTitle;
    const char* resume;
    const char* restart;
    const char* sound;
    const char* quit;
    const char* soundTitle;
    const char* effects;
    const char* music;
    const char* commentator;
    const char* save;
    const char* back;
    const char* exitQuestion;
    const char* restartQuestion;
    const char* yes;
    const char* no;
    const char* getReady;
    const char* pressA;
    const char* gold;
    const char* silver;
    const char* bronze;
    const char* pressAToStart;
    const char* exitToMenu;
    const char* quitTournament;
    const char* labelOtherModes;
    const char* labelStageFinished;
    const char* labelQuickplay;
    const char* labelStageGoesOn;
    const char* bestTimes;
    const char* bestPoints;
    const char* team;
};

// Five rows, in the language order that Texts indexes. Some literals are split after a \x escape
// so that the next letter, such as c or b, is not read as another hex digit of that escape. The
// team text keeps the %teamLetter% variable in every language.
const LanguageTexts LANGUAGE_TEXTS[] = {
    {"Pause", "Resume", "Restart", "Sound", "Quit", "Sound settings", "Effects", "Music", "Commentator", "Save",
     "Back", "Leave this event and go back to the main menu?", "Start this race again from the beginning?", "Yes",
     "No", "Get ready!", "Press A", "Gold", "Silver", "Bronze", "Press A to start", "Main menu",
     "Quit tournament", "Main menu", "Continue", "Main menu", "Next event", "Medal times", "Medal scores",
     "Team %teamLetter%"},
    {"Pause", "Weiter", "Neustart", "Ton", "Beenden", "Toneinstellungen", "Effekte", "Musik", "Kommentator",
     "Speichern", "Zur\xFC" "ck", "Diesen Wettbewerb verlassen und zum Hauptmen\xFC zur\xFC" "ckkehren?",
     "Dieses Rennen von vorn beginnen?", "Ja", "Nein", "Mach dich bereit!", "Dr\xFC" "cke A", "Gold", "Silber",
     "Bronze", "Dr\xFC" "cke A zum Start", "Hauptmen\xFC", "Turnier beenden", "Hauptmen\xFC", "Weiter",
     "Hauptmen\xFC", "N\xE4" "chster Wettbewerb", "Medaillenzeiten", "Medaillenpunkte", "Team %teamLetter%"},
    {"Pause", "Reprendre", "Recommencer", "Son", "Quitter", "R\xE9glages du son", "Effets", "Musique",
     "Commentateur", "Enregistrer", "Retour", "Quitter cette \xE9preuve et revenir au menu principal ?",
     "Recommencer cette course depuis le d\xE9" "but ?", "Oui", "Non", "Pr\xEA" "t ?", "Appuie sur A", "Or",
     "Argent", "Bronze", "Appuie sur A pour partir", "Menu principal", "Quitter le tournoi", "Menu principal",
     "Continuer", "Menu principal", "\xC9preuve suivante", "Temps des m\xE9" "dailles", "Points des m\xE9" "dailles",
     "\xC9quipe %teamLetter%"},
    {"Pausa", "Continuar", "Reiniciar", "Sonido", "Salir", "Ajustes de sonido", "Efectos", "M\xFAsica",
     "Comentarista", "Guardar", "Volver", "\xBF" "Abandonar esta prueba y volver al men\xFA principal?",
     "\xBF" "Empezar esta carrera de nuevo?", "S\xED", "No", "\xA1Prep\xE1rate!", "Pulsa A", "Oro", "Plata", "Bronce",
     "Pulsa A para salir", "Men\xFA principal", "Salir del torneo", "Men\xFA principal", "Continuar",
     "Men\xFA principal", "Siguiente prueba", "Tiempos de medalla", "Puntos de medalla", "Equipo %teamLetter%"},
    {"Pausa", "Riprendi", "Ricomincia", "Audio", "Esci", "Impostazioni audio", "Effetti", "Musica", "Telecronista",
     "Salva", "Indietro", "Lasciare questa gara e tornare al menu principale?",
     "Ricominciare questa gara dall'inizio?", "S\xEC", "No", "Preparati!", "Premi A", "Oro", "Argento", "Bronzo",
     "Premi A per partire", "Menu principale", "Esci dal torneo", "Menu principale", "Continua",
     "Menu principale", "Gara successiva", "Tempi delle medaglie", "Punti delle medaglie", "Squadra %teamLetter%"},
};

}  // namespace

std::string SampleDisciplineMenus::PauseMenuXml() {
    XmlDocumentWriter xml;
    // The panel runs from y 110 to 466, centred on the 576-high screen.
    OpenPanel(xml, "PauseMenu", 110, 356);
    DisciplineMenusTitle(xml, TEXT_PAUSE_TITLE, nullptr);
    OpenGroup(xml, "Buttons", 560, 356);
    // The four single-player buttons are 64 apart, starting at 76. Their messages go unchanged to
    // the running discipline.
    TextButton(xml, "ResumeButton", DisciplineMenusRect(150, 76, 260, 56), TEXT_RESUME, "Resume");
    TextButton(xml, "RestartButton", DisciplineMenusRect(150, 140, 260, 56), TEXT_RESTART, "RestartYesNo");
    TextButton(xml, "SoundButton", DisciplineMenusRect(150, 204, 260, 56), TEXT_SOUND, "AudioOptions");
    TextButton(xml, "ExitToMenuButton", DisciplineMenusRect(150, 268, 260, 56), TEXT_QUIT, "ExitYesNo");
    xml.CloseElement();
    // The multiplayer set is hidden until the game shows it in place of the other.
    OpenGroup(xml, "ButtonsMp", 560, 356, false);
    TextButton(xml, "ResumeButtonMp", DisciplineMenusRect(150, 96, 260, 56), TEXT_RESUME, "Resume");
    TextButton(xml, "SoundButtonMp", DisciplineMenusRect(150, 170, 260, 56), TEXT_SOUND, "AudioOptions");
    TextButton(xml, "ExitToMenuButtonMp", DisciplineMenusRect(150, 244, 260, 56), TEXT_EXIT_TO_MENU_QUICKPLAY, "ExitYesNo");
    xml.CloseElement();
    // Closes the box that OpenPanel left open.
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleDisciplineMenus::PauseAudioMenuXml() {
    XmlDocumentWriter xml;
    // B sends BackToPauseMenu, the same message as the Back button, so both leave this menu the
    // same way.
    OpenPanel(xml, "PauseAudioMenu", 100, 376, "BackToPauseMenu");
    DisciplineMenusTitle(xml, TEXT_SOUND_TITLE, nullptr);
    const struct {
        const char* prefix;
        int label;
    } rows[] = {{"Sfx", TEXT_EFFECTS}, {"Music", TEXT_MUSIC}, {"Voice", TEXT_COMMENTATOR}};
    // The three rows sit at tops 78, 144 and 210. The last row ends at 266, above the Save and
    // Back buttons at 296.
    int top = 78;
    for (const auto& row : rows) {
        const std::string prefix = row.prefix;
        Label(xml, (prefix + "Label").c_str(), DisciplineMenusRect(24, top, 220, 56), row.label, nullptr, 0.65f);
        SampleMenuXml::Element(xml, "MenuButton", (prefix + "LeftButton").c_str(),
                               SampleMenuXml::Button(DisciplineMenusRect(250, top, 64, 56), "-", (prefix + "Left").c_str()));
        // The value starts as the literal 100.
        Label(xml, (prefix + "Text").c_str(), DisciplineMenusRect(318, top, 110, 56), -1, "100", 0.75f);
        SampleMenuXml::Element(xml, "MenuButton", (prefix + "RightButton").c_str(),
                               SampleMenuXml::Button(DisciplineMenusRect(432, top, 64, 56), "+", (prefix + "Right").c_str()));
        top += 66;
    }
    TextButton(xml, "SaveButton", DisciplineMenusRect(50, 296, 220, 56), TEXT_SAVE, "SaveAudio");
    TextButton(xml, "BackButton", DisciplineMenusRect(290, 296, 220, 56), TEXT_BACK, "BackToPauseMenu");
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleDisciplineMenus::ExitYesNoMenuXml() {
    // Yes sends ExitToMenu and No sends BackFromExit.
    return QuestionXml("ExitYesNoMenu", TEXT_EXIT_QUESTION, "ExitToMenu", "BackFromExit");
}

std::string SampleDisciplineMenus::RestartYesNoMenuXml() {
    // Yes sends Restart and No sends BackFromRestart.
    return QuestionXml("RestartYesNoMenu", TEXT_RESTART_QUESTION, "Restart", "BackFromRestart");
}

std::string SampleDisciplineMenus::PlayerConfirmXml() {
    // The header is written here rather than through OpenPanel, so this screen has no dim overlay
    // and no back message.
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", "PlayerConfirm");
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    // The 600 by 330 box at x 212 is centred: 212 + 600 + 212 = 1024. It is left open for the
    // title and both groups.
    SampleMenuXml::Element(xml, "MenuImage", "Box",
            {{"Size", DisciplineMenusRect(212, 120, 600, 330)}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}},
            false);
    Label(xml, "Title", DisciplineMenusRect(0, 14, 600, 50), TEXT_GET_READY, nullptr, 0.85f);
    AddConfirmGroup(xml, "OnePlayerConfirm", false);
    AddConfirmGroup(xml, "TwoPlayerConfirm", true);
    // Closes the box.
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleDisciplineMenus::BestTimesMenuXml() {
    XmlDocumentWriter xml;
    OpenPanel(xml, "BestTimesMenu", 130, 316);
    // The title is the literal variable %BestTimesHeader% rather than a database id.
    DisciplineMenusTitle(xml, -1, "%BestTimesHeader%");
    const int medals[] = {TEXT_GOLD, TEXT_SILVER, TEXT_BRONZE};
    for (int medal = 0; medal < 3; ++medal) {
        // The medal rows sit at tops 76, 134 and 192. Each pairs a medal name with the variable
        // %bestTime0%, %bestTime1% or %bestTime2%.
        const int top = 76 + 58 * medal;
        const std::string index = std::to_string(medal);
        Label(xml, ("Medal" + index).c_str(), DisciplineMenusRect(40, top, 220, 50), medals[medal], nullptr, 0.7f);
        Label(xml, ("BestTime" + index).c_str(), DisciplineMenusRect(290, top, 230, 50), -1,
              ("%bestTime" + index + "%").c_str(), 0.75f);
    }
    Label(xml, "Hint", DisciplineMenusRect(0, 256, 560, 44), TEXT_PRESS_A_TO_START, nullptr, 0.6f);
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::vector<std::pair<int, std::string>> SampleDisciplineMenus::Texts(int language) {
    // A language outside 0 to 4 falls back to row 0.
    const LanguageTexts& t = LANGUAGE_TEXTS[language >= 0 && language < 5 ? language : 0];
    return {{TEXT_PAUSE_TITLE, t.pauseTitle},
            {TEXT_RESUME, t.resume},
            {TEXT_RESTART, t.restart},
            {TEXT_SOUND, t.sound},
            {TEXT_QUIT, t.quit},
            {TEXT_SOUND_TITLE, t.soundTitle},
            {TEXT_EFFECTS, t.effects},
            {TEXT_MUSIC, t.music},
            {TEXT_COMMENTATOR, t.commentator},
            {TEXT_SAVE, t.save},
            {TEXT_BACK, t.back},
            {TEXT_EXIT_QUESTION, t.exitQuestion},
            {TEXT_RESTART_QUESTION, t.restartQuestion},
            {TEXT_YES, t.yes},
            {TEXT_NO, t.no},
            {TEXT_GET_READY, t.getReady},
            {TEXT_PRESS_A, t.pressA},
            {TEXT_GOLD, t.gold},
            {TEXT_SILVER, t.silver},
            {TEXT_BRONZE, t.bronze},
            {TEXT_PRESS_A_TO_START, t.pressAToStart},
            {TEXT_EXIT_TO_MENU_QUICKPLAY, t.exitToMenu},
            {TEXT_EXIT_TO_MENU_TOURNAMENT, t.quitTournament},
            {TEXT_LABEL_OTHER_MODES, t.labelOtherModes},
            {TEXT_LABEL_STAGE_FINISHED, t.labelStageFinished},
            {TEXT_LABEL_QUICKPLAY, t.labelQuickplay},
            {TEXT_LABEL_STAGE_GOES_ON, t.labelStageGoesOn},
            {TEXT_BEST_TIMES_HEADER, t.bestTimes},
            {TEXT_BEST_POINTS_HEADER, t.bestPoints},
            {TEXT_TEAM, t.team},
            {TEXT_FIRST_TEAM_LETTER, "A"},
            {TEXT_FIRST_TEAM_LETTER + 1, "B"},
            {TEXT_TIME_FORMAT, "%d:%02d.%02d"}};
}

bool SampleDisciplineMenus::Write(const std::filesystem::path& root, std::string& error) {
    // All six XML texts are built before anything is written. Each file name matches the name of
    // the menu inside it.
    const std::pair<const char*, std::string> screens[] = {
        {"PauseMenu", PauseMenuXml()},
        {"PauseAudioMenu", PauseAudioMenuXml()},
        {"ExitYesNoMenu", ExitYesNoMenuXml()},
        {"RestartYesNoMenu", RestartYesNoMenuXml()},
        {"PlayerConfirm", PlayerConfirmXml()},
        {"BestTimesMenu", BestTimesMenuXml()},
    };
    // The first screen that fails to write ends the whole call, and no textures are written after
    // it.
    for (const auto& [name, xml] : screens) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    // The && chain stops at the first texture that fails. The off light is a dull blue-grey, (95,
    // 115, 150), and the on light a bright blue, (90, 200, 255).
    return SampleTextures::WriteTga(root, REMOTE_TEXTURE, RemotePicture(), 2, error) &&
           SampleTextures::WriteTga(root, LIGHT_OFF_TEXTURE, LightPicture(95, 115, 150), 2, error) &&
           SampleTextures::WriteTga(root, LIGHT_ON_TEXTURE, LightPicture(90, 200, 255), 2, error);
}
