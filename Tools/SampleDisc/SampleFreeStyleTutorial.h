#pragma once
#include "Tools/SampleDisc/SampleTutorials.h"

// The freestyle jumps' tutorials on the sample disc, for skis and for the snowboard, each for the
// remote and for the balance board, in the five languages: the wind-up on the in-run (the cross
// pad or the board's lean moves the dot), the jump gesture, the twelve tricks of the cross pad
// with 1 and 2, and how they score. Only the wind-up differs on the board; the jump and the
// tricks stay on the remote.
class SampleFreeStyleTutorial {
public:
    // The page wordings the screens pick from; 0 is a tutorial's title.
    enum Wording : int { WINDUP_REMOTE = 1, WINDUP_BOARD, JUMP, TRICKS, SCORE };
    static constexpr const char* SKIING_MENU = "TutorialFreestyle";
    static constexpr const char* SKIING_BOARD_MENU = "TutorialFreestyleBoard";
    static constexpr const char* SNOWBOARDING_MENU = "TutorialSnowboardingFreestyle";
    static constexpr const char* SNOWBOARDING_BOARD_MENU = "TutorialSnowboardingFreestyleBoard";
    static constexpr int SKIING_TITLE = 96700;
    static constexpr int SKIING_PAGE_FIRST = 96701;
    static constexpr int SKIING_BOARD_PAGE_FIRST = 96705;
    static constexpr int SNOWBOARDING_TITLE = 96710;
    static constexpr int SNOWBOARDING_PAGE_FIRST = 96711;
    static constexpr int SNOWBOARDING_BOARD_PAGE_FIRST = 96715;

    static SampleTutorials::Tutorial Skiing();
    static SampleTutorials::Tutorial Snowboarding();
};
