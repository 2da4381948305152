#pragma once
#include "Tools/SampleDisc/SampleTutorials.h"

// The biathlon's tutorials on the sample disc, for the remote and for the balance board: the
// kicks in rhythm, the balance downhill, the sprint and the range, in the five languages.
class SampleBiathlonTutorial {
public:
    static constexpr const char* REMOTE_MENU = "TutorialBiathlon";
    static constexpr const char* BOARD_MENU = "TutorialBiathlonBoard";
    static constexpr int TITLE = 96500;
    static constexpr int REMOTE_PAGE_FIRST = 96501;
    static constexpr int BOARD_PAGE_FIRST = 96505;

    static SampleTutorials::Tutorial Tutorial();
};
