#pragma once
#include "Tools/SampleDisc/SampleTutorials.h"

// The bobsled's tutorials on the sample disc, for the remote and for the balance board: the
// power start, steering (tilting or leaning) and the ideal line, in the five languages.
class SampleBobsledTutorial {
public:
    static constexpr const char* REMOTE_MENU = "TutorialBobsledding";
    static constexpr const char* BOARD_MENU = "TutorialBobsleddingBoard";
    static constexpr int TITLE = 96050;
    static constexpr int REMOTE_PAGE_FIRST = 96051;
    static constexpr int BOARD_PAGE_FIRST = 96054;

    static SampleTutorials::Tutorial Tutorial();
};
