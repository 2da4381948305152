#pragma once
#include "Tools/SampleDisc/SampleSlopeTutorial.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <iterator>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sample disc's screens around a race: the highscore table of five rows with its scroll
// buttons, the ranking with medals and portraits, the closing screen with its restart and exit
// buttons, the skiing's tutorial for the remote (also the one shown without an event), and the
// bar shown over cutscenes; their texts in the five
// languages, and the three medal icons.
class SampleResultMenus {
public:
    static constexpr const char* TUTORIAL_MENU = "TutorialSkiing";
    static constexpr const char* CUTSCENE_MENU = "CutsceneMenu";
    static constexpr const char* MEDAL_ICONS[3] = {"common/Menu/Textures/icons/gold_medal.TGA",
                                                   "common/Menu/Textures/icons/silver_medal.TGA",
                                                   "common/Menu/Textures/icons/bronze_medal.TGA"};
    static constexpr int TUTORIAL_PAGES = static_cast<int>(std::size(SampleSlopeTutorial::SKIING_REMOTE_PAGES));
    // The cutscene's cinema bars: each this high on the menus' 1024 x 576 layout.
    static constexpr int CINEMA_BAR_HEIGHT = 56;
    static constexpr int LAYOUT_HEIGHT = 576;

    // The sample's own text ids.
    enum Id : int {
        HIGHSCORE_TITLE = 61000,
        HIGHSCORE_CONTINUE = 61001,
        SCROLL_UP = 61002,
        SCROLL_DOWN = 61003,
        BACK = 61004,
        RANKING_TITLE = 61010,
        RANKING_CONTINUE = 61011,
        STATISTIC_TITLE = 61020,
        PLAY_AGAIN = 61021,
        TUTORIAL_TITLE = 61030,
        TUTORIAL_PAGE_FIRST = 61031,
        TUTORIAL_PREVIOUS = 61034,
        TUTORIAL_NEXT = 61035,
        TUTORIAL_START = 61036,
        TUTORIAL_PAGE_HINT = 61037,
        CUTSCENE_SKIP = 61040,
    };

    static std::string HighscoreMenuXml();
    static std::string RankingMenuXml();
    static std::string StatisticMenuXml();
    static std::string TutorialMenuXml();
    // A tutorial screen of that name: the title, the pages (consecutive text ids from
    // firstPage) one at a time, the previous, start and next buttons, and under them, where
    // there is more than one page, how to turn the pages.
    static std::string TutorialMenuXml(const char* menu, int title, int firstPage, int pages);
    static std::string CutsceneMenuXml();
    // A medal: a disc of the metal's colour with a darker rim on a ribbon.
    static SampleTextures::Picture Medal(int medal);
    // These screens' texts, and the texts the overlays read by the game's own ids (the empty
    // table line, the time format, the medal names). The closing screen's exit labels are the
    // discipline state's texts, written with its menus.
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
