#include "Tools/SampleDisc/SampleResultMenus.h"

#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Disciplines/StatisticScreen/StatisticOverlay.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <cstdint>

namespace {

using ResultMenusKeys = std::vector<SampleMenuXml::Attribute>;

constexpr const char* HIGHSCORE_BACK_MESSAGE = "HighscoreContinue";

std::string ResultMenusTextRef(int id) {
    return "%" + std::to_string(id) + "%";
}

// Menus over a race: the race shows through, the messages reach the race's state. A menu with
// a back button names its message as the one B sends.
void OpenOverlayMenu(XmlDocumentWriter& xml, const char* name, const char* onBack = nullptr) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    if (onBack != nullptr) {
        xml.Attribute("OnBack", onBack);
    }
}

// The result screens' panels: the light theme panel tinted a deep blue, under white titles.
constexpr const char* RESULT_PANEL_TINT = "40,50,90,235";

// The race dimmed behind a result screen.
void AddDim(XmlDocumentWriter& xml, const char* name) {
    SampleMenuXml::Element(xml, "MenuOverlay", name,
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,150"}, {"ColorTopRight", "0,0,20,150"}, {"ColorBottomLeft", "0,0,20,190"},
             {"ColorBottomRight", "0,0,20,190"}});
}

// A text in its parent's space; alignment 0 left, 1 right, 2 centred.
ResultMenusKeys ResultMenusTextKeys(const std::string& size, const std::string& text, const char* colour, const char* scale, int align) {
    return {{"Size", size},          {"Left", "2"},         {"Top", "2"},       {"Text", text},
            {"Font", "normal"},      {"FontScale", scale},  {"TextColor", colour}, {"TextHAlign", std::to_string(align)},
            {"ShadowType", "1"},     {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}};
}

// A title across the top of the centred screen. It scales with the screen as the table under
// it does, so that the two keep apart on a 4:3 television too.
constexpr const char* HIGHSCORE_TITLE_BOX = "52,34,920,60";

void ResultMenusAddTitle(XmlDocumentWriter& xml, const char* name, int textId, const char* size = "0,34,1024,60",
                         const char* scale = "0.9,0.9") {
    SampleMenuXml::Element(xml, "MenuText", name,
            {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}, {"Text", ResultMenusTextRef(textId)},
             {"Font", "normal"}, {"FontScale", scale}, {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "2"},
             {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
}

// The dark panel the rows of a table stand on, scaled with the screen; left open for them.
void OpenTablePanel(XmlDocumentWriter& xml, const char* size) {
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", RESULT_PANEL_TINT}},
            false);
}

std::string RowTop(int row) {
    return std::to_string(18 + 64 * row);
}

std::string ResultMenusRow(const char* left, int row, const char* size) {
    return std::string(left) + "," + RowTop(row) + "," + size;
}

// The table's rows "Entry1" to "Entry5": rank, portrait, name and score; the ranking's rows
// lead with a medal.
void AddRows(XmlDocumentWriter& xml, bool medals) {
    for (int row = 0; row < 5; ++row) {
        const std::string name = "Entry" + std::to_string(row + 1);
        SampleMenuXml::Element(xml, "MenuGroup", name.c_str(), {{"Size", ResultMenusRow("20", row, "600,60")}, {"Left", "2"}, {"Top", "2"}},
                               false);
        if (medals) {
            SampleMenuXml::Element(xml, "MenuImage", "MedalImage",
                    {{"Size", "0,6,48,48"}, {"Left", "2"}, {"Top", "2"}, {"Texture1", Ranking::MEDAL_PATHS[0]}});
        }
        const char* const portrait = medals ? "AvatarPortrait" : "Portrait";
        SampleMenuXml::Element(xml, "MenuPortrait", portrait, {{"Size", "116,2,56,56"}, {"Left", "2"}, {"Top", "2"}});
        SampleMenuXml::Element(xml, "MenuText", "Rank", ResultMenusTextKeys("52,0,60,60", std::to_string(row + 1) + ".",
                                                                 SampleMenuXml::TITLE_COLOUR, "0.7,0.7", 1));
        SampleMenuXml::Element(xml, "MenuText", "PlayerName",
                               ResultMenusTextKeys("184,0,250,60", ResultMenusTextRef(Highscore::EMPTY_NAME_TEXT), SampleMenuXml::TITLE_COLOUR, "0.7,0.7", 0));
        SampleMenuXml::Element(xml, "MenuText", "Score", ResultMenusTextKeys("434,0,150,60", "-", SampleMenuXml::TITLE_COLOUR, "0.7,0.7", 1));
        xml.CloseElement();
    }
}

// A button of the theme sending its message when confirmed, at a place on the screen.
void AddButton(XmlDocumentWriter& xml, const char* name, const char* size, int caption, const char* message) {
    SampleMenuXml::Element(xml, "MenuButton", name, SampleMenuXml::Button(size, ResultMenusTextRef(caption).c_str(), message));
}

// A hint along the bottom edge of the centred screen.
void AddFooter(XmlDocumentWriter& xml, const char* name, int textId) {
    SampleMenuXml::Element(xml, "MenuText", name,
            {{"Size", "0,500,1024,40"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}, {"Text", ResultMenusTextRef(textId)},
             {"Font", "normal"}, {"FontScale", "0.6,0.6"}, {"TextColor", SampleMenuXml::TITLE_COLOUR}, {"ShadowType", "1"},
             {"ShadowDist", "1.5"}, {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
}

struct ResultMenusText {
    int id;
    const char* languages[5];
};

// English, German, French, Spanish, Italian.
const ResultMenusText RESULT_MENUS_TEXTS[] = {
    {SampleResultMenus::HIGHSCORE_TITLE, {"Highscores", "Bestenliste", "Meilleurs scores", "R\xE9" "cords", "Record"}},
    {SampleResultMenus::HIGHSCORE_CONTINUE,
     {"Press A to continue", "Weiter mit A", "Appuie sur A pour continuer", "Pulsa A para continuar", "Premi A per continuare"}},
    {SampleResultMenus::SCROLL_UP, {"Up", "Hoch", "Haut", "Arriba", "Su"}},
    {SampleResultMenus::SCROLL_DOWN, {"Down", "Runter", "Bas", "Abajo", "Gi\xF9"}},
    {SampleResultMenus::BACK, {"Back", "Zur\xFC" "ck", "Retour", "Atr\xE1s", "Indietro"}},
    {SampleResultMenus::RANKING_TITLE, {"Results", "Ergebnisse", "R\xE9sultats", "Resultados", "Risultati"}},
    {SampleResultMenus::RANKING_CONTINUE, {"Continue", "Weiter", "Continuer", "Continuar", "Continua"}},
    {SampleResultMenus::STATISTIC_TITLE,
     {"Event complete", "Wettkampf beendet", "\xC9preuve termin\xE9" "e", "Prueba terminada", "Gara conclusa"}},
    {SampleResultMenus::PLAY_AGAIN, {"Play again", "Nochmal", "Rejouer", "Repetir", "Rigioca"}},
    {SampleResultMenus::TUTORIAL_TITLE, {"How to race", "So f\xE4hrst du", "Comment courir", "C\xF3mo competir", "Come gareggiare"}},
    {SampleResultMenus::TUTORIAL_PREVIOUS, {"Previous", "Zur\xFC" "ck", "Pr\xE9" "c\xE9" "dent", "Anterior", "Indietro"}},
    {SampleResultMenus::TUTORIAL_NEXT, {"Next", "Weiter", "Suivant", "Siguiente", "Avanti"}},
    {SampleResultMenus::TUTORIAL_START, {"Start", "Los", "Partir", "Empezar", "Via"}},
    // The keys and buttons that turn a tutorial's pages, and the start, in the remote's words
    // and the buttons' captions.
    {SampleResultMenus::TUTORIAL_PAGE_HINT,
     {"Pages: left and right on the Control Pad, or Previous and Next. Start: A",
      "Bl\xE4ttern: links und rechts auf dem Steuerkreuz, oder Zur\xFC" "ck und Weiter. Los: A",
      "Pages : gauche et droite sur la croix directionnelle, ou Pr\xE9" "c\xE9" "dent et Suivant. Partir : A",
      "P\xE1ginas: izquierda y derecha en la cruceta, o Anterior y Siguiente. Empezar: A",
      "Pagine: sinistra e destra sulla croce direzionale, o Indietro e Avanti. Via: A"}},
    {SampleResultMenus::CUTSCENE_SKIP,
     {"Press A to skip", "\xDC" "berspringen mit A", "Appuie sur A pour passer", "Pulsa A para saltar", "Premi A per saltare"}},
    {Highscore::EMPTY_NAME_TEXT, {"Nobody yet", "Noch niemand", "Personne", "Nadie a\xFA" "n", "Ancora nessuno"}},
    {Highscore::TIME_FORMAT_TEXT, {"%d:%02d.%02d", "%d:%02d,%02d", "%d:%02d,%02d", "%d:%02d,%02d", "%d:%02d,%02d"}},
    {Ranking::MEDAL_NAME_TEXTS[0], {"Gold", "Gold", "Or", "Oro", "Oro"}},
    {Ranking::MEDAL_NAME_TEXTS[1], {"Silver", "Silber", "Argent", "Plata", "Argento"}},
    {Ranking::MEDAL_NAME_TEXTS[2], {"Bronze", "Bronze", "Bronze", "Bronce", "Bronzo"}},
};

}  // namespace

std::string SampleResultMenus::HighscoreMenuXml() {
    XmlDocumentWriter xml;
    // The back button is there outside a race only, and so is what its message does.
    OpenOverlayMenu(xml, Highscore::MENU_NAME, HIGHSCORE_BACK_MESSAGE);
    AddDim(xml, "Background");
    SampleMenuXml::OpenCentredScreen(xml);
    // The title names the event with its competition and stage, the longest over fifty letters:
    // the dark band spans the screen and the title is written inside it.
    SampleMenuXml::Element(xml, "MenuImage", "TitleBackground",
            {{"Size", HIGHSCORE_TITLE_BOX}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", RESULT_PANEL_TINT}});
    ResultMenusAddTitle(xml, "EventName", HIGHSCORE_TITLE, HIGHSCORE_TITLE_BOX, "0.7,0.7");
    OpenTablePanel(xml, "192,120,640,342");
    AddRows(xml, false);
    xml.CloseElement();
    AddButton(xml, "ScrollUpButton", "848,200,150,60", SCROLL_UP, "HighscoreScrollUp");
    AddButton(xml, "ScrollDownButton", "848,300,150,60", SCROLL_DOWN, "HighscoreScrollDown");
    AddFooter(xml, "Continue", HIGHSCORE_CONTINUE);
    SampleMenuXml::Element(xml, "MenuBackButton", "Back",
                           SampleMenuXml::BackButton(ResultMenusTextRef(BACK), HIGHSCORE_BACK_MESSAGE));
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string SampleResultMenus::RankingMenuXml() {
    XmlDocumentWriter xml;
    OpenOverlayMenu(xml, Ranking::MENU_NAME);
    AddDim(xml, "Background");
    SampleMenuXml::OpenCentredScreen(xml);
    ResultMenusAddTitle(xml, "Title", RANKING_TITLE);
    OpenTablePanel(xml, "192,116,640,342");
    AddRows(xml, true);
    xml.CloseElement();
    AddButton(xml, "ContinueButton", "380,476,264,60", RANKING_CONTINUE, "RankingContinue");
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string SampleResultMenus::StatisticMenuXml() {
    XmlDocumentWriter xml;
    OpenOverlayMenu(xml, StatisticOverlay::MENU_NAME);
    AddDim(xml, "Background");
    SampleMenuXml::OpenCentredScreen(xml);
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", "332,150,360,276"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", RESULT_PANEL_TINT}},
            false);
    SampleMenuXml::Element(xml, "MenuText", "Title",
                           ResultMenusTextKeys("0,20,360,50", ResultMenusTextRef(STATISTIC_TITLE), SampleMenuXml::TITLE_COLOUR, "0.8,0.8", 2));
    // The exit button is named anew by where the game mode goes next, the German "next event" the
    // longest of those names: both buttons take the panel's width but for a margin.
    SampleMenuXml::Element(xml, "MenuButton", "RestartButton",
                           SampleMenuXml::Button("30,100,300,60", ResultMenusTextRef(PLAY_AGAIN).c_str(), "Restart"));
    SampleMenuXml::Element(xml, "MenuButton", "ExitToMenuButton",
                           SampleMenuXml::Button("30,180,300,60", ResultMenusTextRef(StatisticOverlay::DEFAULT_LABEL_TEXT).c_str(), "ExitToMenu"));
    xml.CloseElement();
    return SampleMenuXml::FinishCentredScreen(xml);
}

std::string SampleResultMenus::TutorialMenuXml() {
    return TutorialMenuXml(TUTORIAL_MENU, TUTORIAL_TITLE, TUTORIAL_PAGE_FIRST, TUTORIAL_PAGES);
}

std::string SampleResultMenus::TutorialMenuXml(const char* menu, int title, int firstPage, int pages) {
    XmlDocumentWriter xml;
    OpenOverlayMenu(xml, menu);
    AddDim(xml, "Background");
    // Keeps the page's proportions in a wide window: the panel inside scales as one.
    SampleMenuXml::Element(xml, "MenuGroup", "RatioKeeper",
            {{"Size", "162,66,700,444"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}}, false);
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
            {{"Size", "0,0,700,444"}, {"Left", "2"}, {"Top", "2"}, {"Width", "2"}, {"Height", "2"},
             {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", RESULT_PANEL_TINT}},
            false);
    SampleMenuXml::Element(xml, "MenuText", "Title",
                           ResultMenusTextKeys("0,24,700,56", ResultMenusTextRef(title), SampleMenuXml::TITLE_COLOUR, "0.9,0.9", 2));
    // The first page as the tutorial opens; it shows one page at a time. A page fills the panel
    // between the title and the buttons: the longest pages (over 200 letters in German) take six
    // lines.
    for (int page = 0; page < pages; ++page) {
        ResultMenusKeys keys = ResultMenusTextKeys("30,82,640,214", ResultMenusTextRef(firstPage + page), SampleMenuXml::TITLE_COLOUR,
                             "0.7,0.7", 2);
        keys.push_back({"Visible", page == 0 ? "true" : "false"});
        SampleMenuXml::Element(xml, "MenuText", ("Page" + std::to_string(page + 1)).c_str(), keys);
    }
    ResultMenusKeys previous = SampleMenuXml::Button("24,300,200,60", ResultMenusTextRef(TUTORIAL_PREVIOUS).c_str(), "TutorialPrev");
    previous.push_back({"Visible", "false"});
    SampleMenuXml::Element(xml, "MenuButton", "ButtonPrev", previous);
    AddButton(xml, "ButtonContinue", "250,300,200,60", TUTORIAL_START, "TutorialContinue");
    AddButton(xml, "ButtonNext", "476,300,200,60", TUTORIAL_NEXT, "TutorialNext");
    // The buttons are drawn for the pointer, which a remote does not show over the tutorial:
    // the hint names the Control Pad too.
    if (pages > 1) {
        SampleMenuXml::Element(xml, "MenuText", "PageHint",
                               ResultMenusTextKeys("24,368,652,64", ResultMenusTextRef(TUTORIAL_PAGE_HINT), SampleMenuXml::TITLE_COLOUR,
                                                   "0.5,0.5", 2));
    }
    xml.CloseElement();
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleResultMenus::CutsceneMenuXml() {
    XmlDocumentWriter xml;
    OpenOverlayMenu(xml, CUTSCENE_MENU);
    // Cinema bars above and below the picture, the hint on the lower one.
    for (const char* bar : {"TopBar", "BottomBar"}) {
        const bool top = bar[0] == 'T';
        const std::string size = "0," + std::to_string(top ? 0 : LAYOUT_HEIGHT - CINEMA_BAR_HEIGHT) + ",1024," +
                                 std::to_string(CINEMA_BAR_HEIGHT);
        SampleMenuXml::Element(xml, "MenuOverlay", bar,
                {{"Size", size}, {"Left", "0"}, {"Top", top ? "0" : "1"}, {"Width", "2"},
                 {"Height", "0"}, {"ColorTopLeft", "0,0,0,255"}, {"ColorTopRight", "0,0,0,255"},
                 {"ColorBottomLeft", "0,0,0,255"}, {"ColorBottomRight", "0,0,0,255"}});
    }
    SampleMenuXml::Element(xml, "MenuText", "SkipHint",
            {{"Size", "0,528,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"}, {"Text", ResultMenusTextRef(CUTSCENE_SKIP)},
             {"Font", "normal"}, {"FontScale", "0.6,0.6"}, {"TextColor", SampleMenuXml::TITLE_COLOUR}});
    return SampleMenuXml::Finish(xml);
}

SampleTextures::Picture SampleResultMenus::Medal(int medal) {
    // Gold, silver, bronze.
    static constexpr std::uint8_t METAL[3][3] = {{240, 196, 40}, {200, 204, 214}, {196, 120, 56}};
    constexpr int SIDE = 64;
    SampleTextures::Picture picture;
    picture.width = SIDE;
    picture.height = SIDE;
    picture.rgba.assign(SIDE * SIDE * 4, 0);
    const std::uint8_t* const metal = METAL[medal >= 0 && medal < 3 ? medal : 0];
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            std::uint8_t* const texel = &picture.rgba[(y * SIDE + x) * 4];
            const float distance = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 36.0f);
            const bool ribbon = y < 14 && std::abs(x - 32) < 10 - y / 3;
            if (distance < 22.0f) {
                // The face lighter towards the top left, the rim darker.
                const float shade = distance > 18.0f ? 0.7f : 1.0f + (32.0f - x + 36.0f - y) / 200.0f;
                for (int c = 0; c < 3; ++c) {
                    texel[c] = static_cast<std::uint8_t>(std::fmin(255.0f, metal[c] * shade));
                }
                texel[3] = 255;
            } else if (ribbon) {
                texel[0] = 40;
                texel[1] = 80;
                texel[2] = 190;
                texel[3] = 255;
            }
        }
    }
    return picture;
}

std::vector<std::pair<int, std::string>> SampleResultMenus::Texts(int language) {
    const int index = language >= 0 && language < 5 ? language : 0;
    std::vector<std::pair<int, std::string>> texts;
    for (const ResultMenusText& text : RESULT_MENUS_TEXTS) {
        texts.emplace_back(text.id, text.languages[index]);
    }
    // The tutorial's pages are the slope races' own wordings.
    int page = TUTORIAL_PAGE_FIRST;
    for (const SampleSlopeTutorial::Wording wording : SampleSlopeTutorial::SKIING_REMOTE_PAGES) {
        texts.emplace_back(page++, SampleSlopeTutorial::Text(wording, index));
    }
    return texts;
}

bool SampleResultMenus::Write(const std::filesystem::path& root, std::string& error) {
    const std::pair<const char*, std::string> screens[] = {
        {Highscore::MENU_NAME, HighscoreMenuXml()},   {Ranking::MENU_NAME, RankingMenuXml()},
        {StatisticOverlay::MENU_NAME, StatisticMenuXml()}, {TUTORIAL_MENU, TutorialMenuXml()},
        {CUTSCENE_MENU, CutsceneMenuXml()},
    };
    for (const auto& [name, xml] : screens) {
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    for (int medal = 0; medal < 3; ++medal) {
        if (!SampleTextures::WriteTga(root, MEDAL_ICONS[medal], Medal(medal), 2, error)) {
            return false;
        }
    }
    return true;
}
