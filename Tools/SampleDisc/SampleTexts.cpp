/*
 * Builds the sample disc's text database as one list of id and text pairs per language, and makes
 * its two fonts. Local switch functions and a table give the controller, showcase, home-menu,
 * popup and menu-screen texts. Texts joins them in a fixed order with the lists that other Sample
 * classes return for the same language number. Write turns each language's list into a CSV file
 * and then writes the fonts.
 */
#include "Tools/SampleDisc/SampleBiathlonTexts.h"
#include "Tools/SampleDisc/SampleCharacterMenuTexts.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include "Game/GameStates/SelectionLogic.h"
#include "Game/Main.h"
#include "Library/Main/HomeButton.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleCalibrationMenu.h"
#include "Tools/SampleDisc/SampleCeremony.h"
#include "Tools/SampleDisc/SampleDebugMenus.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleDisciplineMenus.h"
#include "Tools/SampleDisc/SampleFreeStyleTexts.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleHudTexts.h"
#include "Tools/SampleDisc/SampleSlopeTexts.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleSaveTexts.h"
#include "Tools/SampleDisc/SampleTutorials.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <algorithm>
#include <iterator>

namespace {

// These are the pixel sizes of the debug and body fonts that Write makes.
constexpr int DEBUG_FONT_PIXELS = 16;
constexpr int BODY_FONT_PIXELS = 24;

// The messages the program shows for controller problems ("%number%" is the remote's number).
std::vector<std::pair<int, std::string>> ControllerTexts(int language) {
    // Language numbers follow LANGUAGES' order: 1 to 4 pick German, French, Spanish and Italian.
    // 0, and any other value, falls through to English.
    switch (language) {
        case 1:
            // %number% appears unchanged in each language's remote messages, and only in those
            // two.
            return {{Main::TEXT_EXTENSION_CONNECTED, "Bitte nimm die Erweiterung von Fernbedienung %number% ab."},
                    {Main::TEXT_REMOTE_DISCONNECTED, "Bitte verbinde Fernbedienung %number%."},
                    {Main::TEXT_BOARD_BATTERY, "Die Batterien des Balance Boards sind fast leer."},
                    {Main::TEXT_NOT_ON_BOARD, "Bitte stell dich auf das Balance Board."},
                    {Main::TEXT_BOARD_DISCONNECTED, "Bitte verbinde das Balance Board."}};
        case 2:
            return {{Main::TEXT_EXTENSION_CONNECTED, "Retire l'extension de la manette %number%."},
                    {Main::TEXT_REMOTE_DISCONNECTED, "Connecte la manette %number%."},
                    {Main::TEXT_BOARD_BATTERY, "Les piles de la planche sont presque vides."},
                    {Main::TEXT_NOT_ON_BOARD, "Monte sur la planche."},
                    {Main::TEXT_BOARD_DISCONNECTED, "Connecte la planche."}};
        case 3:
            return {{Main::TEXT_EXTENSION_CONNECTED, "Quita la extensi\xF3n del mando %number%."},
                    {Main::TEXT_REMOTE_DISCONNECTED, "Conecta el mando %number%."},
                    {Main::TEXT_BOARD_BATTERY, "Las pilas de la tabla est\xE1n casi agotadas."},
                    {Main::TEXT_NOT_ON_BOARD, "S\xFA" "bete a la tabla."},
                    {Main::TEXT_BOARD_DISCONNECTED, "Conecta la tabla."}};
        case 4:
            return {{Main::TEXT_EXTENSION_CONNECTED, "Stacca l'estensione dal telecomando %number%."},
                    {Main::TEXT_REMOTE_DISCONNECTED, "Collega il telecomando %number%."},
                    {Main::TEXT_BOARD_BATTERY, "Le batterie della pedana sono quasi scariche."},
                    {Main::TEXT_NOT_ON_BOARD, "Sali sulla pedana."},
                    {Main::TEXT_BOARD_DISCONNECTED, "Collega la pedana."}};
        default:
            return {{Main::TEXT_EXTENSION_CONNECTED, "Please take the extension off remote %number%."},
                    {Main::TEXT_REMOTE_DISCONNECTED, "Please connect remote %number%."},
                    {Main::TEXT_BOARD_BATTERY, "The balance board's batteries are running low."},
                    {Main::TEXT_NOT_ON_BOARD, "Please step onto the balance board."},
                    {Main::TEXT_BOARD_DISCONNECTED, "Please connect the balance board."}};
    }
}

// The home-button menu's title and buttons.
std::vector<std::pair<int, std::string>> HomeMenuTexts(int language) {
    // Uses the same language numbering and English fallback as ControllerTexts.
    switch (language) {
        case 1:
            return {{HomeButton::TEXT_TITLE, "HOME-Men\xFC"},
                    {HomeButton::TEXT_BACK, "Zur\xFC" "ck zum Spiel"},
                    {HomeButton::TEXT_MENU, "Wii-Men\xFC"},
                    {HomeButton::TEXT_RESET, "Neu starten"}};
        case 2:
            return {{HomeButton::TEXT_TITLE, "Menu HOME"},
                    {HomeButton::TEXT_BACK, "Retour au jeu"},
                    {HomeButton::TEXT_MENU, "Menu Wii"},
                    {HomeButton::TEXT_RESET, "Red\xE9marrer"}};
        case 3:
            return {{HomeButton::TEXT_TITLE, "Men\xFA HOME"},
                    {HomeButton::TEXT_BACK, "Volver al juego"},
                    {HomeButton::TEXT_MENU, "Men\xFA de Wii"},
                    {HomeButton::TEXT_RESET, "Reiniciar"}};
        case 4:
            return {{HomeButton::TEXT_TITLE, "Menu HOME"},
                    {HomeButton::TEXT_BACK, "Torna al gioco"},
                    {HomeButton::TEXT_MENU, "Menu di Wii"},
                    {HomeButton::TEXT_RESET, "Riavvia"}};
        default:
            return {{HomeButton::TEXT_TITLE, "HOME Menu"},
                    {HomeButton::TEXT_BACK, "Back to the game"},
                    {HomeButton::TEXT_MENU, "Wii Menu"},
                    {HomeButton::TEXT_RESET, "Reset"}};
    }
}

// Holds the showcase's texts: a title, the greeting twice under one id as its two variants (first
// the coloured welcome, then the farewell), and the language's own name. The <color r g
// b>...</color> tag stays inside the text itself.
std::vector<std::pair<int, std::string>> ShowcaseTexts(int language) {
    switch (language) {
        case 1:
            return {{SampleTexts::SHOWCASE_TITLE, "Winterspiele"},
                    {SampleTexts::SHOWCASE_GREETING, "<color 255 220 120>Willkommen</color> im Schnee!"},
                    {SampleTexts::SHOWCASE_GREETING, "Gl\xFC" "ckliche Fahrt; bis bald."},
                    {SampleTexts::SHOWCASE_LANGUAGE, "Deutsch"}};
        case 2:
            return {{SampleTexts::SHOWCASE_TITLE, "Jeux d'hiver"},
                    {SampleTexts::SHOWCASE_GREETING, "<color 255 220 120>Bienvenue</color> sur la neige !"},
                    {SampleTexts::SHOWCASE_GREETING, "Bonne descente ; \xE0 bient\xF4t."},
                    {SampleTexts::SHOWCASE_LANGUAGE, "Fran\xE7" "ais"}};
        case 3:
            return {{SampleTexts::SHOWCASE_TITLE, "Juegos de invierno"},
                    {SampleTexts::SHOWCASE_GREETING, "<color 255 220 120>\xA1" "Bienvenidos</color> a la nieve!"},
                    {SampleTexts::SHOWCASE_GREETING, "Buen descenso; hasta pronto."},
                    {SampleTexts::SHOWCASE_LANGUAGE, "Espa\xF1ol"}};
        case 4:
            return {{SampleTexts::SHOWCASE_TITLE, "Giochi invernali"},
                    {SampleTexts::SHOWCASE_GREETING, "<color 255 220 120>Benvenuti</color> sulla neve!"},
                    {SampleTexts::SHOWCASE_GREETING, "Buona discesa; a presto."},
                    {SampleTexts::SHOWCASE_LANGUAGE, "Italiano"}};
        default:
            return {{SampleTexts::SHOWCASE_TITLE, "Winter Games"},
                    {SampleTexts::SHOWCASE_GREETING, "<color 255 220 120>Welcome</color> to the snow!"},
                    {SampleTexts::SHOWCASE_GREETING, "Have a good run; see you soon, \"champion\"."},
                    {SampleTexts::SHOWCASE_LANGUAGE, "English"}};
    }
}

// The popups' texts: the damaged profile's question and the button captions of the popup boxes,
// which the system message shares.
std::vector<std::pair<int, std::string>> PopupTexts(int language) {
    switch (language) {
        case 1:
            // The texts are bytes in the fonts' code page, written as hex escapes. Where the next
            // letter is itself a hex digit, the literal is split in two, because a \x escape would
            // otherwise swallow that letter. Every language uses the same six ids: the question
            // under 39 and the five captions under 45 to 49.
            return {{39, "Dein Spielstand ist besch\xE4" "digt. Soll er gel\xF6scht werden?"}, {45, "L\xF6schen"},
                    {46, "Ja"}, {47, "Nein"}, {48, "OK"}, {49, "Abbrechen"}};
        case 2:
            return {{39, "Ta sauvegarde est endommag\xE9" "e. Faut-il l'effacer ?"}, {45, "Effacer"}, {46, "Oui"},
                    {47, "Non"}, {48, "OK"}, {49, "Annuler"}};
        case 3:
            return {{39, "Tu partida guardada est\xE1 da\xF1" "ada. \xBF" "Quieres borrarla?"}, {45, "Borrar"},
                    {46, "S\xED"}, {47, "No"}, {48, "Aceptar"}, {49, "Cancelar"}};
        case 4:
            return {{39, "Il salvataggio \xE8 danneggiato. Vuoi cancellarlo?"}, {45, "Cancella"}, {46, "S\xEC"},
                    {47, "No"}, {48, "OK"}, {49, "Annulla"}};
        default:
            return {{39, "Your saved game is damaged. Shall it be deleted?"}, {45, "Delete"}, {46, "Yes"}, {47, "No"},
                    {48, "OK"}, {49, "Cancel"}};
    }
}

// The logo menu's and the selection screen's texts of one language: the stages' and
// tournaments' names for their buttons, and for the footer the names the main menu's career
// and tournament screens show too (the same texts: a stage's or a tournament's title there).
struct TextsScreenTexts {
    // Each array is sized by SampleTexts' counts, and every slot must be filled, because
    // AddNumbered builds a std::string from each pointer.
    const char* logos[SampleTexts::LOGO_COUNT];
    const char* selectionTitle;
    const char* stages[SampleTexts::STAGE_COUNT];
    const char* stageFooters[SampleTexts::STAGE_COUNT];
    const char* tournaments[SampleTexts::TOURNAMENT_COUNT];
};

// The table has one row per language in LANGUAGES' order, and MenuScreenTexts indexes it directly
// by language number.
constexpr TextsScreenTexts TEXTS_SCREEN_TEXTS[] = {
    {{"A Winter Games production", "Made on Linux with our own engine"},
     "Choose an event",
     {"First runs", "Speed", "Jumps and tubes"},
     {"Stage 1: First runs", "Stage 2: Speed", "Stage 3: Jumps and tubes"},
     {"Alpine Cup", "Winter Trophy"}},
    {{"Eine Winterspiele-Produktion", "Unter Linux mit eigener Engine gemacht"},
     "W\xE4hle eine Disziplin",
     {"Erste L\xE4ufe", "Tempo", "Spr\xFCnge und Reifen"},
     {"Etappe 1: Erste L\xE4ufe", "Etappe 2: Tempo", "Etappe 3: Spr\xFCnge und Reifen"},
     {"Alpen-Pokal", "Wintertroph\xE4" "e"}},
    {{"Une production Jeux d'hiver", "Fait sous Linux avec notre propre moteur"},
     "Choisis une \xE9preuve",
     {"Premi\xE8res descentes", "Vitesse", "Sauts et bou\xE9" "es"},
     {"\xC9tape 1 : premi\xE8res descentes", "\xC9tape 2 : vitesse", "\xC9tape 3 : sauts et bou\xE9" "es"},
     {"Coupe alpine", "Troph\xE9" "e d'hiver"}},
    {{"Una producci\xF3n de Juegos de invierno", "Hecho en Linux con nuestro propio motor"},
     "Elige una prueba",
     {"Primeras bajadas", "Velocidad", "Saltos y flotadores"},
     {"Etapa 1: primeras bajadas", "Etapa 2: velocidad", "Etapa 3: saltos y flotadores"},
     {"Copa alpina", "Trofeo de invierno"}},
    {{"Una produzione Giochi invernali", "Fatto su Linux con il nostro motore"},
     "Scegli una gara",
     {"Prime discese", "Velocit\xE0", "Salti e gommoni"},
     {"Tappa 1: prime discese", "Tappa 2: velocit\xE0", "Tappa 3: salti e gommoni"},
     {"Coppa alpina", "Trofeo invernale"}},
};

// Gives the entries consecutive ids starting at first. With LOGO_FIRST 90010 and LOGO_COUNT 2, the
// captions get 90010 and 90011. entries must hold at least count pointers.
void AddNumbered(std::vector<std::pair<int, std::string>>& texts, int first, const char* const* entries, int count) {
    for (int i = 0; i < count; ++i) {
        texts.emplace_back(first + i, entries[i]);
    }
}

std::vector<std::pair<int, std::string>> MenuScreenTexts(int language) {
    // The index is bounded by the table's five rows; any other number reads the English row,
    // matching the switch functions' defaults.
    const TextsScreenTexts& screen = TEXTS_SCREEN_TEXTS[language >= 0 && language < 5 ? language : 0];
    std::vector<std::pair<int, std::string>> texts;
    AddNumbered(texts, SampleTexts::LOGO_FIRST, screen.logos, SampleTexts::LOGO_COUNT);
    texts.emplace_back(SampleTexts::SELECTION_TITLE, screen.selectionTitle);
    AddNumbered(texts, SampleTexts::STAGE_NAME_FIRST, screen.stages, SampleTexts::STAGE_COUNT);
    // The footer names go under SelectionLogic's ids, a range separate from the STAGE_NAME_FIRST
    // button ids, so each stage has two differently worded texts.
    AddNumbered(texts, SelectionLogic::STAGE_TEXTS, screen.stageFooters, SampleTexts::STAGE_COUNT);
    AddNumbered(texts, SampleTexts::TOURNAMENT_NAME_FIRST, screen.tournaments, SampleTexts::TOURNAMENT_COUNT);
    // The tournament names are added twice, as the same strings under the showcase's button ids
    // and under SelectionLogic's ids.
    AddNumbered(texts, SelectionLogic::TOURNAMENT_TEXTS, screen.tournaments, SampleTexts::TOURNAMENT_COUNT);
    return texts;
}

}  // namespace

// Entries are never merged or sorted, so an id given twice, such as SHOWCASE_GREETING, stays as
// two entries in their written order. Every contributor receives the same language number.
std::vector<std::pair<int, std::string>> SampleTexts::Texts(int language) {
    std::vector<std::pair<int, std::string>> texts = ShowcaseTexts(language);
    const std::vector<std::pair<int, std::string>> controller = ControllerTexts(language);
    const std::vector<std::pair<int, std::string>> save = SampleSaveTexts::Texts(language);
    texts.insert(texts.begin(), save.begin(), save.end());
    // The save texts were inserted at the front first, and the controller texts now go in front of
    // them. The finished list therefore starts with the controller messages, then the save texts,
    // then the showcase's, before the appended blocks below.
    texts.insert(texts.begin(), controller.begin(), controller.end());
    const std::vector<std::pair<int, std::string>> homeMenu = HomeMenuTexts(language);
    texts.insert(texts.end(), homeMenu.begin(), homeMenu.end());
    const std::vector<std::pair<int, std::string>> popups = PopupTexts(language);
    texts.insert(texts.end(), popups.begin(), popups.end());
    const std::vector<std::pair<int, std::string>> screens = MenuScreenTexts(language);
    texts.insert(texts.end(), screens.begin(), screens.end());
    // From here on, each class's whole list is appended straight from the returned vector, in the
    // order of these lines.
    std::ranges::copy(SampleKeyboard::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleDisciplineHudMenus::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleResultMenus::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleDisciplineMenus::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleHudTexts::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleSlopeTexts::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleMainMenus::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleCharacterMenuTexts::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleFrontEndScreens::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleCurling::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleCalibrationMenu::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleCeremony::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleDebugMenus::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleFreeStyleTexts::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleBiathlonTexts::Texts(language), std::back_inserter(texts));
    std::ranges::copy(SampleTutorials::Texts(language), std::back_inserter(texts));
    return texts;
}

bool SampleTexts::Write(const std::filesystem::path& root, std::string& error) {
    for (int language = 0; language < 5; ++language) {
        // TextDatabaseWriter turns the whole list into CSV text, whose bytes are written out
        // unchanged below.
        const std::string file = TextDatabaseWriter::Write(Texts(language));
        // For example, language 1 gives common/Text/text_german.csv under root.
        const std::filesystem::path path = root / "common/Text" / (std::string("text_") + LANGUAGES[language] + ".csv");
        // MakeParent runs before each write so the folder exists. The loop stops at the first
        // failure: files already written for earlier languages stay, and the fonts are not made.
        if (!HostFile::MakeParent(path, error) ||
            !HostFile::WriteAll(path, std::vector<std::uint8_t>(file.begin(), file.end()), error)) {
            return false;
        }
    }
    // Both fonts use DejaVu Sans and this same European character set. They differ only in pixel
    // size (16 and 24), name and the final flag. The body font is made only if the debug font
    // succeeded.
    const std::string set = SampleFonts::EuropeanSet();
    return SampleFonts::WriteFont(SampleFonts::DEJAVU_SANS, DEBUG_FONT_PIXELS, set, root / FONT_FOLDER, "debug", false,
                                  error) &&
           SampleFonts::WriteFont(SampleFonts::DEJAVU_SANS, BODY_FONT_PIXELS, set, root / FONT_FOLDER, "normal", true,
                                  error);
}
