/*
 * Builds the list of text ids and their wording that the sample disc's character, control and
 * event screens read, in one of five languages. Fixed tables hold each id's wording per language,
 * and Texts picks one language column and walks them in a fixed order: the worded texts, the
 * thirteen competition names, the numbered choices (a word plus a number, made here), the twelve
 * hair colour names, and the predefined characters' names. The strings are byte strings in the
 * encoding the table's comment names, copied into std::string unchanged. Texts keeps no state
 * between calls and returns a new vector each time.
 */
#include "Tools/SampleDisc/SampleCharacterMenuTexts.h"

#include "Game/Disciplines/Player/CharacterManager.h"

#include <string>

namespace {

using Id = SampleCharacterMenuTexts;

// One worded text: the id a screen looks it up by, and its wording in each language, in the order
// English, German, French, Spanish, Italian that Texts indexes by.
struct Text {
    // Several ids are the first of a range plus an offset, so one entry is one member of the
    // range; for example OPTION_LABEL_FIRST + 2 is 93414 + 2 = 93416, the eyes label that
    // CustomizationXml puts on its third row.
    int id;
    // A hex escape takes every hex digit after it, so where a letter that is itself a hex digit
    // follows one, the table writes that letter as an escape too, or splits the literal in two, to
    // keep the escape to one byte.
    const char* languages[5];
};

// Texts in Windows-1252: English, German, French, Spanish, Italian.
constexpr Text CHARACTER_MENU_TEXTS_TEXTS[] = {
    {Id::SELECT_TITLE, {"Choose your character", "W\xE4hle deine Figur", "Choisis ton personnage", "Elige tu personaje",
                        "Scegli il tuo personaggio"}},
    {Id::CONTINUE, {"Continue", "Weiter", "Continuer", "Continuar", "Continua"}},
    {Id::EDIT, {"Edit", "Bearbeiten", "Modifier", "Editar", "Modifica"}},
    {Id::DELETE, {"Delete", "L\xF6schen", "Supprimer", "Borrar", "Elimina"}},
    {Id::TROPHIES, {"Trophies", "Troph\xE4\x65n", "Troph\xE9\x65s", "Trofeos", "Trofei"}},
    {Id::HELP, {"Pick an empty slot to create a new character.", "W\xE4hle ein leeres Feld f\xFCr eine neue Figur.",
                "Choisis une case vide pour cr\xE9\x65r un personnage.", "Elige una casilla vac\xED" "a para crear un personaje.",
                "Casella vuota: crea un nuovo personaggio."}},
    {Id::CAREER_INFO, {"Your career goes on with this character.", "Deine Karriere geht mit dieser Figur weiter.",
                       "Ta carri\xE8re continue avec ce personnage.", "Tu carrera sigue con este personaje.",
                       "La tua carriera continua con questo personaggio."}},
    {Id::ROTATE_INFO, {"Hold - or + to turn", "- oder + halten zum Drehen", "Maintiens - ou + pour tourner",
                       "Mant\xE9n - o + para girar", "Tieni premuto - o + per ruotare"}},
    {Id::BACK, {"Back", "Zur\xFC\x63k", "Retour", "Atr\xE1s", "Indietro"}},
    {Id::DELETE_QUESTION, {"Delete this character and its career?", "Diese Figur und ihre Karriere l\xF6schen?",
                           "Supprimer ce personnage et sa carri\xE8re ?", "\xBF\x42orrar este personaje y su carrera?",
                           "Eliminare questo personaggio e la sua carriera?"}},
    {Id::YES, {"Yes", "Ja", "Oui", "S\xED", "S\xEC"}},
    {Id::NO, {"No", "Nein", "Non", "No", "No"}},
    {Id::OK, {"OK", "OK", "OK", "Aceptar", "OK"}},
    {Id::CUSTOMIZE_TITLE, {"Create your character", "Gestalte deine Figur", "Cr\xE9\x65 ton personnage", "Crea tu personaje",
                           "Crea il tuo personaggio"}},
    {Id::OPTION_LABEL_FIRST, {"Gender", "Geschlecht", "Sexe", "Sexo", "Sesso"}},
    {Id::OPTION_LABEL_FIRST + 1, {"Hair style", "Frisur", "Coiffure", "Peinado", "Acconciatura"}},
    {Id::OPTION_LABEL_FIRST + 2, {"Eyes", "Augen", "Yeux", "Ojos", "Occhi"}},
    {Id::OPTION_LABEL_FIRST + 3, {"Mouth", "Mund", "Bouche", "Boca", "Bocca"}},
    {Id::OPTION_LABEL_FIRST + 4, {"Hair colour", "Haarfarbe", "Cheveux", "Pelo", "Capelli"}},
    {Id::OPTION_LABEL_FIRST + 5, {"Skin", "Haut", "Peau", "Piel", "Pelle"}},
    {Id::OPTION_LABEL_FIRST + 6, {"Outfit colour", "Kleidung", "Tenue", "Ropa", "Tenuta"}},
    {Id::SAVE, {"Save", "Speichern", "Enregistrer", "Guardar", "Salva"}},
    {Id::CANCEL, {"Cancel", "Abbrechen", "Annuler", "Cancelar", "Annulla"}},
    {Id::FACE, {"Face", "Gesicht", "Visage", "Cara", "Viso"}},
    {Id::BODY, {"Body", "K\xF6rper", "Corps", "Cuerpo", "Corpo"}},
    {Id::CONTROLS_TITLE, {"Choose your controls", "W\xE4hle die Steuerung", "Choisis les commandes", "Elige el control",
                          "Scegli i comandi"}},
    {Id::REMOTE, {"Wii Remote", "Wii-Fernbedienung", "Wiimote", "Mando Wii", "Telecomando Wii"}},
    {Id::BOARD, {"Balance Board", "Balance Board", "Balance Board", "Balance Board", "Balance Board"}},
    {Id::BOARD_QUESTION, {"Play with the Balance Board? All players share it.",
                          "Mit dem Balance Board spielen? Alle Spieler teilen es.",
                          "Jouer avec la Balance Board ? Tous les joueurs la partagent.",
                          "\xBFJugar con la Balance Board? Todos los jugadores la comparten.",
                          "Giocare con la Balance Board? Tutti i giocatori la condividono."}},
    {Id::REMOTES_TITLE, {"Who holds which remote", "Wer welche Fernbedienung h\xE4lt", "Qui tient quelle manette",
                         "Qui\xE9n lleva cada mando", "Chi tiene quale telecomando"}},
    {Id::PLAYER_FIRST, {"Player 1", "Spieler 1", "Joueur 1", "Jugador 1", "Giocatore 1"}},
    {Id::PLAYER_FIRST + 1, {"Player 2", "Spieler 2", "Joueur 2", "Jugador 2", "Giocatore 2"}},
    {Id::PLAYER_FIRST + 2, {"Player 3", "Spieler 3", "Joueur 3", "Jugador 3", "Giocatore 3"}},
    {Id::PLAYER_FIRST + 3, {"Player 4", "Spieler 4", "Joueur 4", "Jugador 4", "Giocatore 4"}},
    {Id::CAREER_TITLE, {"Career", "Karriere", "Carri\xE8re", "Carrera", "Carriera"}},
    {Id::PLAY, {"Play", "Spielen", "Jouer", "Jugar", "Gioca"}},
    {Id::CHOOSE_EVENT, {"Choose an event", "W\xE4hle einen Wettbewerb", "Choisis une \xE9preuve", "Elige una prueba",
                        "Scegli una gara"}},
    {Id::TOURNAMENTS_TITLE, {"Tournaments", "Turniere", "Tournois", "Torneos", "Tornei"}},
    {Id::REMOVE, {"Remove", "Entfernen", "Retirer", "Quitar", "Togli"}},
    {Id::CUSTOM_POPUP_TITLE, {"Your tournament", "Dein Turnier", "Ton tournoi", "Tu torneo", "Il tuo torneo"}},
    {Id::OUTFIT, {"Outfit", "Ausr\xFCstung", "Tenue", "Equipo", "Tenuta"}},
    {Id::NAME, {"Name", "Name", "Nom", "Nombre", "Nome"}},
    {Id::PLAYER_CHOOSES, {"Player %d, choose your character", "Spieler %d, w\xE4hle deine Figur",
                          "Joueur %d, choisis ton personnage", "Jugador %d, elige tu personaje",
                          "Giocatore %d, scegli il tuo personaggio"}},
    {Id::POPUP_TITLE_FIRST, {"Hair colour", "Haarfarbe", "Couleur des cheveux", "Color del pelo", "Colore dei capelli"}},
    {Id::POPUP_TITLE_FIRST + 1, {"Skin colour", "Hautfarbe", "Couleur de peau", "Color de piel", "Colore della pelle"}},
    {Id::POPUP_TITLE_FIRST + 2, {"Outfit colour", "Kleidungsfarbe", "Couleur de la tenue", "Color de la ropa",
                                 "Colore della tenuta"}},
    {Id::POPUP_TITLE_FIRST + 3, {"Hair style", "Frisur", "Coiffure", "Peinado", "Acconciatura"}},
    {Id::POPUP_TITLE_FIRST + 4, {"Eye shape", "Augenform", "Forme des yeux", "Forma de los ojos", "Forma degli occhi"}},
    {Id::POPUP_TITLE_FIRST + 5, {"Mouth shape", "Mundform", "Forme de la bouche", "Forma de la boca",
                                 "Forma della bocca"}},
    {Id::STAGE_NAME_FIRST + 3, {"Stage 4: Sleds and tubes", "Etappe 4: Schlitten und Reifen",
                                "\xC9tape 4 : luges et bou\xE9\x65s", "Etapa 4: trineos y flotadores",
                                "Tappa 4: slittini e gommoni"}},
    {Id::STAGE_NAME_FIRST + 4, {"Stage 5: Gates and ice", "Etappe 5: Tore und Eis", "\xC9tape 5 : portes et glace",
                                "Etapa 5: puertas y hielo", "Tappa 5: porte e ghiaccio"}},
    {Id::STAGE_NAME_FIRST + 5, {"Stage 6: The final", "Etappe 6: Das Finale", "\xC9tape 6 : la finale",
                                "Etapa 6: la final", "Tappa 6: la finale"}},
    // The name the game gives the events no career stage lists.
    {Id::STAGE_NAME_FIRST + Id::UNSTAGED_LABEL, {"Extra event", "Zusatzwettbewerb", "\xC9preuve bonus",
                                                "Prueba extra", "Gara extra"}},
    {Id::QUICKPLAY_TITLE, {"Quickplay", "Schnelles Spiel", "Partie rapide", "Partida r\xE1pida", "Partita veloce"}},
    {Id::CUSTOM_TOURNAMENT_TITLE, {"Custom tournament", "Eigenes Turnier", "Tournoi personnalis\xE9",
                                   "Torneo personalizado", "Torneo personalizzato"}},
    {Id::TOURNAMENT_NAME_FIRST + 2, {"Snow cup", "Schneepokal", "Coupe des neiges", "Copa de nieve", "Coppa della neve"}},
    {Id::TOURNAMENT_NAME_FIRST + 3, {"Speed cup", "Tempo-Pokal", "Coupe de vitesse", "Copa de velocidad",
                                     "Coppa della velocit\xE0"}},
    {Id::TOURNAMENT_NAME_FIRST + 4, {"Board masters", "Board-Meister", "Ma\xEEtres de la glisse", "Maestros del snow",
                                     "Maestri della tavola"}},
    {Id::TOURNAMENT_NAME_FIRST + 5, {"Ice trophy", "Eistroph\xE4\x65", "Troph\xE9\x65 de glace", "Trofeo de hielo",
                                     "Trofeo del ghiaccio"}},
    {Id::TOURNAMENT_NAME_FIRST + 6, {"Grand tour", "Gro\xDF\x65 Tour", "Grand tour", "Gran vuelta", "Grande giro"}},
    {Id::TOURNAMENT_NAME_FIRST + 7, {"Custom tournament", "Eigenes Turnier", "Tournoi personnalis\xE9",
                                     "Torneo personalizado", "Torneo personalizzato"}},
    {Id::REMOTES_INFO, {"Each player takes the remote lit beside his name.",
                        "Jeder Spieler nimmt die Fernbedienung, die neben seinem Namen leuchtet.",
                        "Chaque joueur prend la manette allum\xE9\x65 \xE0 c\xF4t\xE9 de son nom.",
                        "Cada jugador toma el mando iluminado junto a su nombre.",
                        "Ogni giocatore prende il telecomando acceso accanto al suo nome."}},
    {Id::GENDER_FIRST, {"Male", "M\xE4nnlich", "Homme", "Hombre", "Uomo"}},
    {Id::GENDER_FIRST + 1, {"Female", "Weiblich", "Femme", "Mujer", "Donna"}},
    {Id::NAME_KEYBOARD_TITLE, {"Enter your name", "Gib deinen Namen ein", "Entre ton nom", "Escribe tu nombre",
                               "Scrivi il tuo nome"}},
    {Id::NEW_NAME, {"New", "Neu", "Nouveau", "Nuevo", "Nuovo"}},
};

// The competitions' names, by competition.
constexpr const char* COMPETITIONS[13][5] = {
    {"Ski Slalom", "Ski Slalom", "Ski Slalom", "Esqu\xED Eslalon", "Sci Slalom"},
    {"Ski Super-G", "Ski Super-G", "Ski Super-G", "Esqu\xED Supergigante", "Sci Supergigante"},
    {"Ski Freestyle", "Ski Freestyle", "Ski Freestyle", "Esqu\xED Estilo libre", "Sci Freestyle"},
    {"Ski Downhill", "Ski Abfahrt", "Ski Descente", "Esqu\xED Descenso", "Sci Discesa"},
    {"Snowboard Slalom", "Snowboard Slalom", "Snowboard Slalom", "Snowboard Eslalon",
     "Snowboard Slalom"},
    {"Snowboard Super-G", "Snowboard Super-G", "Snowboard Super-G", "Snowboard Supergigante",
     "Snowboard Supergigante"},
    {"Snowboard Freestyle", "Snowboard Freestyle", "Snowboard Freestyle", "Snowboard Estilo libre",
     "Snowboard Freestyle"},
    {"Snowboard Downhill", "Snowboard Abfahrt", "Snowboard Descente", "Snowboard Descenso",
     "Snowboard Discesa"},
    {"Sled Obstacle race", "Schlitten Hindernisrennen", "Luge Course d'obstacles",
     "Trineo Carrera de obst\xE1\x63ulos", "Slittino Corsa a ostacoli"},
    {"Sled Tube race", "Schlitten Reifenrennen", "Luge Course de bou\xE9\x65s", "Trineo Carrera de flotadores",
     "Slittino Corsa sul gommone"},
    {"Bobsleigh", "Bobfahren", "Bobsleigh", "Bobsleigh", "Bob"},
    {"Curling", "Curling", "Curling", "Curling", "Curling"},
    {"Biathlon", "Biathlon", "Biathlon", "Biatl\xF3n", "Biathlon"},
};

// The names of numbered choices: the word and the choice's number.
struct Numbered {
    // The id of the first choice; the row's choices take the ids first to first + count - 1, one
    // per choice.
    int first;
    // How many choices the row names; choice i (from 0) is numbered i + 1 in its text.
    int count;
    // The word in each language; Texts joins it to the number with one space.
    const char* word[5];
};

// For example the first row gives 70201 "Style 1" through 70206 "Style 6" in English. The ids
// 70501 to 70512 are left out here because Texts gives the hair colours their own names there, and
// CustomizationXml shows 70201, 70301, 70401, 70501, 70601 and 70701 as each option button's first
// choice.
constexpr Numbered NUMBERED[] = {
    {70201, 6, {"Style", "Frisur", "Coiffure", "Peinado", "Taglio"}},
    {70301, 6, {"Eyes", "Augen", "Yeux", "Ojos", "Occhi"}},
    {70401, 6, {"Mouth", "Mund", "Bouche", "Boca", "Bocca"}},
    {70601, 6, {"Skin", "Haut", "Peau", "Piel", "Pelle"}},
    {70701, 6, {"Outfit", "Outfit", "Tenue", "Equipo", "Tenuta"}},
};

// The names of the game's hair colours (the tints of its colour table, in its order).
constexpr const char* HAIR_COLOURS[12][5] = {
    {"Light copper", "Hellkupfer", "Cuivre clair", "Cobre claro", "Rame chiaro"},
    {"Slate", "Schiefergrau", "Ardoise", "Pizarra", "Ardesia"},
    {"Blond", "Blond", "Blond", "Rubio", "Biondo"},
    {"Orange", "Orange", "Orange", "Naranja", "Arancione"},
    {"Steel blue", "Stahlblau", "Bleu acier", "Azul acero", "Blu acciaio"},
    {"Ice blue", "Eisblau", "Bleu glacier", "Azul hielo", "Blu ghiaccio"},
    {"White", "Wei\xDF", "Blanc", "Blanco", "Bianco"},
    {"Red", "Rot", "Rouge", "Rojo", "Rosso"},
    {"Lavender", "Lavendel", "Lavande", "Lavanda", "Lavanda"},
    {"Green", "Gr\xFCn", "Vert", "Verde", "Verde"},
    {"Pink", "Rosa", "Rose", "Rosa", "Rosa"},
    {"Turquoise", "T\xFCrkis", "Turquoise", "Turquesa", "Turchese"},
};

// The predefined characters' names, the same in every language, in slot order: women and
// men by turns, as their looks are.
constexpr const char* PREDEFINED_NAMES[CharacterManager::PREDEFINED_COUNT] = {"Anna", "Ben",   "Clara", "David",
                                                                           "Elena", "Felix", "Greta", "Hugo"};

}  // namespace

// The pairs come out in the tables' order; the caller gets the id and the string as they stand,
// with no formatting applied, so PLAYER_CHOOSES keeps its "%d" for the screen to fill in.
std::vector<std::pair<int, std::string>> SampleCharacterMenuTexts::Texts(int language) {
    // Any language outside 0 to 4 falls back to column 0, the English one: for example -1 or 7
    // gives English texts. That is what keeps every later read of a five-entry array within its
    // bounds.
    const int index = language >= 0 && language < 5 ? language : 0;
    std::vector<std::pair<int, std::string>> texts;
    // Every table entry gives exactly one pair, in the table's order.
    for (const Text& text : CHARACTER_MENU_TEXTS_TEXTS) {
        texts.emplace_back(text.id, text.languages[index]);
    }
    // Competition n, from 0 to 12, gets the id 16000 + n: for example competition 3 gets 16003,
    // the id the quickplay screen's competition caption shows until the screen names the one
    // chosen.
    for (int competition = 0; competition < 13; ++competition) {
        texts.emplace_back(COMPETITION_NAME_FIRST + competition, COMPETITIONS[competition][index]);
    }
    // Each numbered row gives count pairs, so the five rows of six give thirty texts in all.
    for (const Numbered& numbered : NUMBERED) {
        for (int i = 0; i < numbered.count; ++i) {
            // The word is made a std::string first so that + joins text instead of adding to a
            // pointer. For the German column and the first row, i = 0 gives 70201 "Frisur 1".
            texts.emplace_back(numbered.first + i, std::string(numbered.word[index]) + " " + std::to_string(i + 1));
        }
    }
    // Colour c, from 0 to 11, gets the id 70501 + c, in the order of HAIR_COLOURS, which its
    // comment ties to the order of the game's colour table; 70501 is also the hair colour button's
    // first caption in CustomizationXml.
    for (int colour = 0; colour < 12; ++colour) {
        texts.emplace_back(70501 + colour, HAIR_COLOURS[colour][index]);
    }
    // The names take no language index: slot s gets DEFAULT_NAME_TEXT_ID + s in every language.
    // PREDEFINED_NAMES is sized by PREDEFINED_COUNT, so this loop reads exactly the names the
    // array holds.
    for (int slot = 0; slot < CharacterManager::PREDEFINED_COUNT; ++slot) {
        texts.emplace_back(CharacterManager::DEFAULT_NAME_TEXT_ID + slot, PREDEFINED_NAMES[slot]);
    }
    return texts;
}
