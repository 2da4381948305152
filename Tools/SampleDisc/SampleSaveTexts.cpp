/*
 * Holds the profile save's texts, one row per language, and turns a language's row into id and
 * text pairs: the banner's title and comment, the error popup's title and return button, then one
 * message per save status. Row order must match the language numbering that Texts is called with.
 * Each status's message sits at status − 1 in its row, and its id is offset from the first message
 * id by the status. The strings are single bytes of the fonts' code page.
 */
#include "Tools/SampleDisc/SampleSaveTexts.h"

#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/SaveGame/SaveGameManager.h"

namespace {

// Title and comment (the banner keeps 32 characters of each), the messages of statuses 1 to 6
// (the error box puts the number of blocks in place of "%d"), the popup's title and its return
// button.
struct SaveTextsLanguage {
    const char* title;
    const char* comment;
    const char* messages[6];
    const char* errorTitle;
    const char* returnText;
};

// Rows run English, German, French, Spanish, Italian. A string split as "\xF6" "cke" ends the hex
// escape there, because a hex escape takes in every hex digit after it and would swallow the c and
// the e.
const SaveTextsLanguage SAVE_TEXTS_LANGUAGES[] = {
    {"Winter Games",
     "Profile, highscores, characters",
     {"There is not enough free space in the system memory. Please free %d blocks.",
      "There are too many files in the system memory. Please free %d blocks.",
      "The system memory could not be read.",
      "The profile could not be loaded. It may be damaged.",
      "The profile could not be saved.",
      "The profile could not be replaced."},
     "Save data",
     "Back to the Wii Menu"},
    {"Winterspiele",
     "Profil, Bestenlisten und Figuren",
     {"Im Systemspeicher ist nicht genug Platz frei. Bitte gib %d Bl\xF6" "cke frei.",
      "Im Systemspeicher liegen zu viele Dateien. Bitte gib %d Bl\xF6" "cke frei.",
      "Der Systemspeicher konnte nicht gelesen werden.",
      "Das Profil konnte nicht geladen werden. Es ist vielleicht besch\xE4" "digt.",
      "Das Profil konnte nicht gespeichert werden.",
      "Das Profil konnte nicht ersetzt werden."},
     "Spielstand",
     "Zur\xFC" "ck zum Wii-Men\xFC"},
    {"Jeux d'hiver",
     "Profil, records et personnages",
     {"La m\xE9moire de la console est pleine. Lib\xE8re %d blocs.",
      "La m\xE9moire de la console contient trop de fichiers. Lib\xE8re %d blocs.",
      "La m\xE9moire de la console n'a pas pu \xEAtre lue.",
      "Le profil n'a pas pu \xEAtre charg\xE9. Il est peut-\xEAtre endommag\xE9.",
      "Le profil n'a pas pu \xEAtre sauvegard\xE9.",
      "Le profil n'a pas pu \xEAtre remplac\xE9."},
     "Sauvegarde",
     "Retour au menu Wii"},
    {"Juegos de invierno",
     "Perfil, r\xE9" "cords y personajes",
     {"No hay espacio libre suficiente en la memoria. Libera %d bloques.",
      "Hay demasiados archivos en la memoria. Libera %d bloques.",
      "No se pudo leer la memoria de la consola.",
      "No se pudo cargar el perfil. Puede estar da\xF1" "ado.",
      "No se pudo guardar el perfil.",
      "No se pudo sustituir el perfil."},
     "Datos guardados",
     "Volver al men\xFA de Wii"},
    {"Giochi invernali",
     "Profilo, record e personaggi",
     {"Non c'\xE8 abbastanza spazio libero in memoria. Libera %d blocchi.",
      "Ci sono troppi file in memoria. Libera %d blocchi.",
      "Non \xE8 stato possibile leggere la memoria della console.",
      "Non \xE8 stato possibile caricare il profilo. Potrebbe essere danneggiato.",
      "Non \xE8 stato possibile salvare il profilo.",
      "Non \xE8 stato possibile sostituire il profilo."},
     "Dati di salvataggio",
     "Torna al menu di Wii"},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleSaveTexts::Texts(int language) {
    // Any number outside 0 to 4, negative ones included, falls back to the first row, so a
    // language without a row gets the English texts.
    const SaveTextsLanguage& texts = SAVE_TEXTS_LANGUAGES[language >= 0 && language < 5 ? language : 0];
    std::vector<std::pair<int, std::string>> result = {
        {SaveGameManager::GAME_TITLE_TEXT_ID, texts.title},
        {SaveGameManager::GAME_COMMENT_TEXT_ID, texts.comment},
        {SaveGameManager::ERROR_TITLE_TEXT_ID, texts.errorTitle},
        {SaveLoadErrorMenuLogic::TEXT_RETURN, texts.returnText}};
    // Taking the statuses as 1 to 6, as the table numbers them, this adds six pairs after the four
    // fixed ones: status 1 gets ERROR_MESSAGE_TEXT_ID + 1 and messages[0], and status 6 gets
    // messages[5].
    for (int status = STATUS_NOT_ENOUGH_SPACE; status <= STATUS_DELETE_ERROR; ++status) {
        result.emplace_back(SaveGameManager::ERROR_MESSAGE_TEXT_ID + status, texts.messages[status - 1]);
    }
    return result;
}
