/*
 * Gives the biathlon tutorial's title id, its two menus and the pages' texts in five languages.
 * Each menu names its first page id and the indexes, within every language's list, of the pages it
 * shows, so the remote and the board share the title, the sprint and the range but not the kick or
 * the balance.
 */
#include "Tools/SampleDisc/SampleBiathlonTutorial.h"

// The remote shows indexes 1, 3, 5 and 6 and the board 2, 4, 5 and 6, four pages each, matching
// the gap of four between the two first page ids. The strings are Windows-1252 bytes written as
// escapes; an escape followed by a letter that is a hex digit is closed by ending the literal, as
// in "\xFC" "det", since a \x escape takes every hex digit after it and would otherwise swallow
// the "de". Adjacent literals join into one string, so the split leaves the text unchanged.
SampleTutorials::Tutorial SampleBiathlonTutorial::Tutorial() {
    // Each language: title, swing, step, balance with the remote, balance on the board, sprint, range.
    return {TITLE,
            {{REMOTE_MENU, REMOTE_PAGE_FIRST, {1, 3, 5, 6}}, {BOARD_MENU, BOARD_PAGE_FIRST, {2, 4, 5, 6}}},
            {
                {"How to play biathlon",
                 "Tilt the remote left and right in a steady rhythm to push off: turn back just past the marker on "
                 "the rhythm bar for the strongest kick. Turning back too early tires the skier.",
                 "Step from one foot to the other on the Balance Board in a steady rhythm to push off: shift your "
                 "weight just past the marker on the rhythm bar for the strongest kick.",
                 "Downhill, tilt the remote against the lean to keep your balance. Hold 2 to crouch and go faster; "
                 "stay off balance too long and the skier falls.",
                 "Downhill, lean on the Balance Board against the lean to keep your balance; lean forward to crouch "
                 "and go faster. Stay off balance too long and the skier falls.",
                 "On the sprint, shake the remote as fast as you can.",
                 "At the range, point the remote at a target and press B to fire. To reload, raise the remote and "
                 "press A. Every miss adds a time penalty."},
                {"So spielst du Biathlon",
                 "Neige die Fernbedienung im gleichm\xE4\xDFigen Rhythmus nach links und rechts, um dich abzusto\xDF"
                 "en: Kehre knapp hinter der Markierung auf dem Rhythmusbalken um, dann ist der Schub am st\xE4rksten. "
                 "Wer zu fr\xFCh umkehrt, erm\xFC" "det.",
                 "Tritt auf dem Balance Board im gleichm\xE4\xDFigen Rhythmus von einem Fu\xDF auf den anderen, um "
                 "dich abzusto\xDF" "en: Verlagere dein Gewicht knapp \xFC" "ber die Markierung auf dem Rhythmusbalken "
                 "hinaus, dann ist der Schub am st\xE4rksten.",
                 "Bergab neigst du die Fernbedienung gegen die Schr\xE4glage, um das Gleichgewicht zu halten. Halte 2 "
                 "gedr\xFC" "ckt, um in die Hocke zu gehen und schneller zu fahren; bist du zu lange aus dem "
                 "Gleichgewicht, st\xFCrzt du.",
                 "Bergab verlagerst du dein Gewicht auf dem Balance Board gegen die Schr\xE4glage, um das "
                 "Gleichgewicht zu halten; nach vorn gelehnt gehst du in die Hocke und f\xE4hrst schneller. Bist du "
                 "zu lange aus dem Gleichgewicht, st\xFCrzt du.",
                 "Im Sprint sch\xFCttelst du die Fernbedienung so schnell du kannst.",
                 "Am Schie\xDFstand zielst du mit der Fernbedienung auf eine Scheibe und dr\xFC" "ckst B zum "
                 "Schie\xDF" "en. Zum Nachladen hebst du die Fernbedienung an und dr\xFC" "ckst A. Jeder Fehlschuss "
                 "kostet Strafzeit."},
                {"Comment jouer au biathlon",
                 "Incline la t\xE9l\xE9" "commande \xE0 gauche et \xE0 droite en rythme pour avancer : reviens juste "
                 "apr\xE8s le rep\xE8re de la barre de rythme pour la pouss\xE9" "e la plus forte. Revenir trop "
                 "t\xF4t fatigue le skieur.",
                 "Passe d'un pied sur l'autre sur la Balance Board en rythme pour avancer : porte ton poids juste "
                 "apr\xE8s le rep\xE8re de la barre de rythme pour la pouss\xE9" "e la plus forte.",
                 "En descente, incline la t\xE9l\xE9" "commande contre le d\xE9s\xE9quilibre pour rester debout. "
                 "Maintiens 2 pour te baisser et aller plus vite ; trop longtemps d\xE9s\xE9quilibr\xE9, le skieur "
                 "tombe.",
                 "En descente, penche-toi sur la Balance Board contre le d\xE9s\xE9quilibre pour rester debout ; "
                 "penche-toi en avant pour te baisser et aller plus vite. Trop longtemps d\xE9s\xE9quilibr\xE9, le "
                 "skieur tombe.",
                 "Pendant le sprint, secoue la t\xE9l\xE9" "commande le plus vite possible.",
                 "Au pas de tir, vise une cible avec la t\xE9l\xE9" "commande et appuie sur B pour tirer. Pour "
                 "recharger, l\xE8ve la t\xE9l\xE9" "commande et appuie sur A. Chaque tir manqu\xE9 ajoute une "
                 "p\xE9nalit\xE9 de temps."},
                {"C\xF3mo jugar al biatl\xF3n",
                 "Inclina el mando a izquierda y derecha con un ritmo constante para impulsarte: vuelve justo "
                 "despu\xE9s de la marca de la barra de ritmo para el impulso m\xE1s fuerte. Volver demasiado pronto "
                 "cansa al esquiador.",
                 "Pasa de un pie al otro sobre la Balance Board con un ritmo constante para impulsarte: lleva tu peso "
                 "justo m\xE1s all\xE1 de la marca de la barra de ritmo para el impulso m\xE1s fuerte.",
                 "Cuesta abajo, inclina el mando contra el desequilibrio para no caer. Mant\xE9n 2 para agacharte e "
                 "ir m\xE1s r\xE1pido; si pierdes el equilibrio demasiado tiempo, el esquiador se cae.",
                 "Cuesta abajo, incl\xEDnate sobre la Balance Board contra el desequilibrio para no caer; "
                 "incl\xEDnate hacia delante para agacharte e ir m\xE1s r\xE1pido. Si pierdes el equilibrio "
                 "demasiado tiempo, el esquiador se cae.",
                 "En el esprint, agita el mando lo m\xE1s r\xE1pido que puedas.",
                 "En el campo de tiro, apunta a una diana con el mando y pulsa B para disparar. Para recargar, "
                 "levanta el mando y pulsa A. Cada fallo a\xF1" "ade una penalizaci\xF3n de tiempo."},
                {"Come giocare al biathlon",
                 "Inclina il telecomando a sinistra e a destra con un ritmo costante per darti la spinta: torna "
                 "indietro appena oltre il segno sulla barra del ritmo per la spinta pi\xF9 forte. Tornare troppo "
                 "presto stanca lo sciatore.",
                 "Passa da un piede all'altro sulla Balance Board con un ritmo costante per darti la spinta: sposta "
                 "il peso appena oltre il segno sulla barra del ritmo per la spinta pi\xF9 forte.",
                 "In discesa, inclina il telecomando contro lo sbilanciamento per restare in equilibrio. Tieni "
                 "premuto 2 per accucciarti e andare pi\xF9 veloce; se resti sbilanciato troppo a lungo, lo sciatore "
                 "cade.",
                 "In discesa, spostati sulla Balance Board contro lo sbilanciamento per restare in equilibrio; "
                 "sporgiti in avanti per accucciarti e andare pi\xF9 veloce. Se resti sbilanciato troppo a lungo, lo "
                 "sciatore cade.",
                 "Nello sprint, agita il telecomando pi\xF9 veloce che puoi.",
                 "Al poligono, punta il telecomando su un bersaglio e premi B per sparare. Per ricaricare, alza il "
                 "telecomando e premi A. Ogni errore aggiunge una penalit\xE0 di tempo."},
            }};
}
