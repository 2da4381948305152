#pragma once
#include "Tools/SampleDisc/SampleTutorials.h"

// Curling's tutorial on the sample disc (the remote's; the board plays curling with the
// remote too): aiming, the throw's swing and sweeping, in the five languages. It is the first
// thing a curling run shows.
class SampleCurlingTutorial {
public:
    static constexpr const char* MENU = "TutorialCurling";
    static constexpr int TITLE = 96300;
    static constexpr int PAGE_FIRST = 96301;

    static SampleTutorials::Tutorial Tutorial();
};
