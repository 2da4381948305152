/*
 * Builds the skiing and the snowboarding freestyle tutorials from two tables of fixed wordings in
 * five languages: one title per sport, and five page texts in the order of the Wording enum from
 * WINDUP_REMOTE on. Skiing and Snowboarding each pass their sport's title row, menu names and
 * first text ids to FreeStyleTutorial. FreeStyleTutorial lays out two screens, the remote's and
 * the board's. They share the jump, trick and score pages and differ only in their first, wind-up
 * page. SampleTutorials::ByLanguage pairs the chosen title with the shared page wordings, so both
 * sports show the same five page texts under different titles.
 */
#include "Tools/SampleDisc/SampleFreeStyleTutorial.h"

namespace {

// Skis, snowboard; English, German, French, Spanish, Italian.
constexpr SampleTutorials::Wordings FREE_STYLE_TITLES[] = {
    {
        "How to ski freestyle",
        "So springst du Freestyle auf Ski",
        "Comment skier en freestyle",
        "C\xF3mo saltar en esqu\xED freestyle",
        "Come saltare con gli sci",
    },
    {
        "How to ride snowboard freestyle",
        "So springst du Snowboard-Freestyle",
        "Comment sauter en snowboard",
        "C\xF3mo saltar en snowboard freestyle",
        "Come saltare con lo snowboard",
    },
};

// The pages in the order of the wordings, from WINDUP_REMOTE on.
constexpr SampleTutorials::Wordings FREE_STYLE_WORDINGS[] = {
    // WINDUP_REMOTE
    {
        "On the in-run, steer the dot onto the marked spot with the Control Pad before the wind-up ends: the right "
        "wind-up multiplies the points of the jump.",
        "Lenke den Punkt auf der Anfahrt mit dem Steuerkreuz auf die markierte Stelle, bevor das Ausholen endet: "
        "Das richtige Ausholen vervielfacht die Punkte des Sprungs.",
        "Dans la piste d'\xE9lan, am\xE8ne le point sur la zone marqu\xE9" "e avec la croix directionnelle avant la "
        "fin de l'\xE9lan : le bon \xE9lan multiplie les points du saut.",
        "En la rampa, lleva el punto a la marca con la cruceta antes de que acabe el impulso: el impulso correcto "
        "multiplica los puntos del salto.",
        "Sulla rampa, porta il punto sul segno con la croce direzionale prima che finisca la carica: la carica "
        "giusta moltiplica i punti del salto.",
    },
    // WINDUP_BOARD
    {
        "On the in-run, lean on the Balance Board to steer the dot onto the marked spot before the wind-up ends: "
        "the right wind-up multiplies the points of the jump.",
        "Lenke den Punkt auf der Anfahrt durch Gewichtsverlagerung auf dem Balance Board auf die markierte Stelle, "
        "bevor das Ausholen endet: Das richtige Ausholen vervielfacht die Punkte des Sprungs.",
        "Dans la piste d'\xE9lan, penche-toi sur la Balance Board pour amener le point sur la zone marqu\xE9" "e "
        "avant la fin de l'\xE9lan : le bon \xE9lan multiplie les points du saut.",
        "En la rampa, incl\xEDnate sobre la Balance Board para llevar el punto a la marca antes de que acabe el "
        "impulso: el impulso correcto multiplica los puntos del salto.",
        "Sulla rampa, spostati sulla Balance Board per portare il punto sul segno prima che finisca la carica: la "
        "carica giusta moltiplica i punti del salto.",
    },
    // JUMP
    {
        "At the call to jump, jerk the remote upwards: a jump a moment after the call flies further, but wait too "
        "long and you fall.",
        "Beim Ruf zum Absprung rei\xDFt du die Fernbedienung nach oben: Ein Sprung einen Augenblick nach dem Ruf "
        "fliegt weiter, doch wer zu lange wartet, st\xFCrzt.",
        "Au signal du saut, donne un coup de t\xE9l\xE9" "commande vers le haut : un saut un instant apr\xE8s le "
        "signal va plus loin, mais trop attendre te fait tomber.",
        "Cuando se indique el salto, levanta el mando de golpe: un salto un instante despu\xE9s vuela m\xE1s lejos, "
        "pero si esperas demasiado, te caes.",
        "Al segnale del salto, alza di scatto il telecomando: un salto un attimo dopo il segnale vola pi\xF9 "
        "lontano, ma se aspetti troppo cadi.",
    },
    // TRICKS
    {
        "In the air, hold a direction on the Control Pad, alone or with 1 or 2, for one of twelve tricks. Let go "
        "before landing: a trick still held on landing is a crash.",
        "Halte in der Luft eine Richtung auf dem Steuerkreuz, allein oder mit 1 oder 2, f\xFCr einen von zw\xF6lf "
        "Tricks. Lass vor der Landung los: Ein Trick, der bei der Landung noch gehalten wird, endet im Sturz.",
        "En l'air, maintiens une direction de la croix directionnelle, seule ou avec 1 ou 2, pour l'une des douze "
        "figures. Rel\xE2" "che avant l'atterrissage : une figure encore tenue \xE0 l'atterrissage finit en chute.",
        "En el aire, mant\xE9n una direcci\xF3n de la cruceta, sola o con 1 o 2, para uno de los doce trucos. "
        "Suelta antes de aterrizar: un truco a\xFAn mantenido al aterrizar acaba en ca\xED" "da.",
        "In aria, tieni premuta una direzione della croce direzionale, da sola o con 1 o 2, per uno dei dodici "
        "trick. Lascia prima dell'atterraggio: un trick ancora tenuto all'atterraggio finisce in caduta.",
    },
    // SCORE
    {
        "Grabs (the Control Pad alone or with 2) score for as long as you hold them; flips and spins (with 1) score "
        "once their bar is full.",
        "Grabs (Steuerkreuz allein oder mit 2) bringen Punkte, solange du sie h\xE4ltst; Saltos und Drehungen (mit "
        "1) z\xE4hlen, sobald ihr Balken voll ist.",
        "Les grabs (la croix seule ou avec 2) rapportent des points tant que tu les tiens ; les saltos et les "
        "vrilles (avec 1) comptent une fois leur barre remplie.",
        "Los grabs (la cruceta sola o con 2) suman puntos mientras los mantienes; los mortales y los giros (con 1) "
        "cuentan cuando su barra se llena.",
        "I grab (la croce da sola o con 2) danno punti finch\xE9 li tieni; salti mortali e avvitamenti (con 1) "
        "contano quando la loro barra \xE8 piena.",
    },
};

// The remote's screen and the board's: the same pages but the wind-up.
SampleTutorials::Tutorial FreeStyleTutorial(int title, const SampleTutorials::Wordings& titles, const char* remoteMenu,
                                            int remoteFirst, const char* boardMenu, int boardFirst) {
    using Tutorial = SampleFreeStyleTutorial;
    // Each screen is a menu name, the text id of its first page and its pages in showing order,
    // given by Wording value. For skiing, the remote screen starts at 96701 and the board screen
    // at 96705, four ids apart, one for each of a screen's four pages. Only the first entry of the
    // two page lists differs, so a change to the jump, trick or score pages must be made in both
    // lists to keep the screens alike.
    return {title,
            {{remoteMenu, remoteFirst, {Tutorial::WINDUP_REMOTE, Tutorial::JUMP, Tutorial::TRICKS, Tutorial::SCORE}},
             {boardMenu, boardFirst, {Tutorial::WINDUP_BOARD, Tutorial::JUMP, Tutorial::TRICKS, Tutorial::SCORE}}},
            SampleTutorials::ByLanguage(titles, FREE_STYLE_WORDINGS)};
}

}  // namespace

// Row 0 of FREE_STYLE_TITLES holds the ski titles, so the table's row order (skis, then snowboard)
// must match the indices used here and in Snowboarding.
SampleTutorials::Tutorial SampleFreeStyleTutorial::Skiing() {
    return FreeStyleTutorial(SKIING_TITLE, FREE_STYLE_TITLES[0], SKIING_MENU, SKIING_PAGE_FIRST, SKIING_BOARD_MENU,
                             SKIING_BOARD_PAGE_FIRST);
}

// Row 1 holds the snowboard titles. The SNOWBOARDING_ ids run ten above the skiing ones (96710
// against 96700), so the two tutorials' texts do not overlap.
SampleTutorials::Tutorial SampleFreeStyleTutorial::Snowboarding() {
    return FreeStyleTutorial(SNOWBOARDING_TITLE, FREE_STYLE_TITLES[1], SNOWBOARDING_MENU, SNOWBOARDING_PAGE_FIRST,
                             SNOWBOARDING_BOARD_MENU, SNOWBOARDING_BOARD_PAGE_FIRST);
}
