/*
 * Holds the texts shown on the fatal error screen for each error type in six languages, as a
 * constant table of string literals in static storage. GetMessage picks one entry and falls back
 * to defaults on out-of-range input rather than reading outside the table. The rows run English,
 * German, French, Spanish, Italian and Dutch. Each row lists its texts in the same error order, so
 * a column index means the same error in every language. The returned pointer stays valid for the
 * whole program and must not be freed.
 */
#include "Library/Platform/FatalErrorScreen.h"

namespace {

// One row per language, in the error types' order; the first two types share a sentence.
// The texts are in the built-in font's Western encoding (ISO 8859-1), written as escapes.
constexpr const char* MESSAGES[FatalErrorScreen::MESSAGE_LANGUAGES][FatalErrorScreen::ERROR_COUNT] = {
    {
        "Please insert the Snowmere Disc.",
        "Please insert the Snowmere Disc.",
        "The Disc could not be read.\n\nPlease refer to the Wii Operations Manual for details.",
        "An error has occurred.\n\nPress the EJECT Button, remove the Disc, and turn off the power to the "
        "console. Please refer to the Wii Operations Manual for details.",
        "The Wii System Memory has been damaged.\n\nPlease refer to the Wii Operations Manual for details.",
        "An error occurred during the process of reading from or writing to the Wii System Memory.\n\n"
        "Please refer to the Wii Operations Manual for details.",
    },
    {
        "Bitte schiebe die Snowmere-Disc ein.",
        "Bitte schiebe die Snowmere-Disc ein.",
        "Diese Disc kann nicht gelesen werden.\n\nBitte lies die Wii-Bedienungsanleitung, um weitere "
        "Informationen zu erhalten.",
        "Ein Fehler ist aufgetreten.\n\nDr\xFC" "cke den Ausgabeknopf, entnimm die Disc und schalte die "
        "Wii-Konsole aus.\n\nBitte lies die Wii-Bedienungsanleitung, um weitere Informationen zu erhalten.",
        "Der Speicher der Wii-Konsole ist besch\xE4" "digt.\n\nBitte lies die Wii-Bedienungsanleitung, um "
        "weitere Informationen zu erhalten.",
        "Beim Zugriff auf den Speicher der Wii-Konsole ist ein Fehler aufgetreten.\n\nBitte lies die "
        "Wii-Bedienungsanleitung, um weitere Informationen zu erhalten.",
    },
    {
        "Veuillez ins\xE9rer le disque Snowmere.",
        "Veuillez ins\xE9rer le disque Snowmere.",
        "Impossible de lire le disque.\n\nVeuillez vous r\xE9" "f\xE9rer au mode d'emploi Wii pour plus de "
        "d\xE9tails.",
        "Une erreur est survenue.\n\nAppuyez sur le bouton EJECT, retirez le disque et \xE9teignez la "
        "console.\n\nVeuillez vous r\xE9" "f\xE9rer au mode d'emploi Wii pour plus de d\xE9tails.",
        "La m\xE9moire de la console Wii est endommag\xE9" "e.\n\nVeuillez vous r\xE9" "f\xE9rer au mode "
        "d'emploi Wii pour plus de d\xE9tails.",
        "Une erreur est survenue avec la m\xE9moire de la console Wii pendant le processus de lecture ou "
        "d'\xE9" "criture.\n\nVeuillez vous r\xE9" "f\xE9rer au mode d'emploi Wii pour plus de d\xE9tails.",
    },
    {
        "Inserta el disco de Snowmere.",
        "Inserta el disco de Snowmere.",
        "No se puede leer el disco.\n\nConsulta el manual de instrucciones de la consola Wii para obtener "
        "m\xE1s informaci\xF3n.",
        "Se ha producido un error.\n\nPulsa el Bot\xF3n EJECT, extrae el disco y apaga la consola.\n\n"
        "Consulta el manual de instrucciones de la consola Wii para obtener m\xE1s informaci\xF3n.",
        "La memoria de la consola Wii est\xE1 da\xF1" "ada.\n\nConsulta el manual de instrucciones de la "
        "consola Wii para obtener m\xE1s informaci\xF3n.",
        "Se ha producido un error durante la lectura o escritura de la memoria de la consola Wii.\n\n"
        "Consulta el manual de instrucciones de la consola Wii para obtener m\xE1s informaci\xF3n.",
    },
    {
        "Inserisci il disco di Snowmere.",
        "Inserisci il disco di Snowmere.",
        "Impossibile leggere il disco.\n\nPer maggiori informazioni, consulta il manuale di istruzioni "
        "della console Wii.",
        "Si \xE8 verificato un errore.\n\nPremi il pulsante EJECT, estrai il disco e spegni la console.\n\n"
        "Per maggiori informazioni, consulta il manuale di istruzioni della console Wii.",
        "La memoria della console Wii \xE8 danneggiata.\n\nPer maggiori informazioni, consulta il manuale "
        "di istruzioni della console Wii.",
        "Si \xE8 verificato un errore durante la lettura o la modifica dei dati all'interno della memoria "
        "della console Wii.\n\nPer maggiori informazioni, consulta il manuale di istruzioni della console "
        "Wii.",
    },
    {
        "Voer de disk van Snowmere in.",
        "Voer de disk van Snowmere in.",
        "De disk kan niet worden gelezen.\n\nLees de Wii-handleiding voor meer informatie.",
        "Er is een fout opgetreden.\n\nDruk op de EJECT-knop, verwijder de disk en zet het Wii-systeem "
        "uit.\n\nLees de Wii-handleiding voor meer informatie.",
        "Het interne geheugen van het Wii-systeem is beschadigd.\n\nLees de Wii-handleiding voor meer "
        "informatie.",
        "Er is een fout opgetreden tijdens het lezen of beschrijven van het interne geheugen van het "
        "Wii-systeem.\n\nLees de Wii-handleiding voor meer informatie.",
    },
};

}  // namespace

// Each argument is checked against the table's dimensions and replaced by a default when it falls
// outside, so the index always lies within the array. The function is static and reads only the
// constant table, so it needs no object or other state.
const char* FatalErrorScreen::GetMessage(ErrorType type, int language) {
    // A language below 0 or at or past MESSAGE_LANGUAGES shows the first row, the English texts;
    // for example, language -1 reads row 0.
    const int row = language >= 0 && language < MESSAGE_LANGUAGES ? language : 0;
    // An error type outside 0 to ERROR_COUNT - 1 shows the ERROR_DVD_FATAL text of the same row,
    // so the chosen language still holds.
    const int column = type >= 0 && type < ERROR_COUNT ? type : ERROR_DVD_FATAL;
    // The row picks the language and the column picks the error, and the two fall back
    // independently: language -1 with type -1 gives the ERROR_DVD_FATAL text of row 0.
    return MESSAGES[row][column];
}
