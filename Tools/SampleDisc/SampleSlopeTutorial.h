#pragma once
#include "Tools/SampleDisc/SampleTutorials.h"

// The slope races' tutorials on the sample disc, in the five languages: steering by tilting the
// remote or leaning on the balance board (the snowboard's across it), speed and jumps, the power
// start and the boost. The sled and the tube run by themselves and never jump; the tube spins
// round on an obstacle and then steers the other way. The skiing's remote pages are those of the
// default tutorial (SampleResultMenus), which names them from here.
class SampleSlopeTutorial {
public:
    // The page wordings the screens pick from; 0 is a tutorial's title.
    enum Wording : int {
        STEER_REMOTE = 1,
        SPEED_REMOTE,
        START_BOOST,
        STEER_BOARD,
        SPEED_BOARD,
        STEER_SIDEWAYS,
        SPEED_SIDEWAYS,
        SLED_STEER_REMOTE,
        SLED_STEER_BOARD,
        TUBE_STEER_REMOTE,
        TUBE_STEER_BOARD,
        TUBE_SPIN,
    };
    static constexpr const char* SKIING_BOARD_MENU = "TutorialSkiingBoard";
    static constexpr const char* SNOWBOARDING_MENU = "TutorialSnowboarding";
    static constexpr const char* SNOWBOARDING_BOARD_MENU = "TutorialSnowboardingBoard";
    static constexpr const char* SLEDDING_MENU = "TutorialSledding";
    static constexpr const char* SLEDDING_BOARD_MENU = "TutorialSleddingBoard";
    static constexpr const char* TUBE_MENU = "TutorialTuberacing";
    static constexpr const char* TUBE_BOARD_MENU = "TutorialTuberacingBoard";
    static constexpr int SKIING_TITLE = 96600;
    static constexpr int SKIING_BOARD_PAGE_FIRST = 96601;
    static constexpr int SNOWBOARDING_TITLE = 96610;
    static constexpr int SNOWBOARDING_PAGE_FIRST = 96611;
    static constexpr int SNOWBOARDING_BOARD_PAGE_FIRST = 96614;
    static constexpr int SLEDDING_TITLE = 96620;
    static constexpr int SLEDDING_PAGE_FIRST = 96621;
    static constexpr int SLEDDING_BOARD_PAGE_FIRST = 96623;
    static constexpr int TUBE_TITLE = 96630;
    static constexpr int TUBE_PAGE_FIRST = 96631;
    static constexpr int TUBE_BOARD_PAGE_FIRST = 96634;
    // The skiing's remote pages in order, as the default tutorial shows them.
    static constexpr Wording SKIING_REMOTE_PAGES[] = {STEER_REMOTE, SPEED_REMOTE, START_BOOST};

    static SampleTutorials::Tutorial Skiing();
    static SampleTutorials::Tutorial Snowboarding();
    static SampleTutorials::Tutorial Sledding();
    static SampleTutorials::Tutorial TubeRace();
    // A page wording in a language as SampleTexts numbers them (Windows-1252); the first
    // language for one outside the five.
    static const char* Text(Wording wording, int language);
};
