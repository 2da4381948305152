/*
 * Checks the tutorial overlay against the overlay fixture's menus and disc. A tutorial comes up
 * shown on its first page, and its pages turn between the first and the last through calls, menu
 * messages or the first active player's controls; continuing hides it. Its menu name is picked
 * from the current event's discipline and competition and from whether the balance board is in
 * use. The sample tutorials written to the disc are checked to have pages whose title and texts
 * read in each of five languages. With no screen on the disc there are no pages, yet continuing
 * still hides the tutorial.
 */
#include "Game/Disciplines/Tutorial/Tutorial.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleTutorials.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

class TutorialOverlay : public OverlayTestSetup {
protected:
    // Which page is up and which buttons lead on, as "page prev next".
    std::string Page(const Tutorial& tutorial) const {
        std::string view;
        // Visible pages are listed by their 1-based number; if more than one were visible they
        // would run together, as "12".
        for (int page = 1; page <= tutorial.pageCount; ++page) {
            if (Visible(tutorial.menu, ("Page" + std::to_string(page)).c_str())) {
                view += std::to_string(page);
            }
        }
        const bool previous = Visible(tutorial.menu, "ButtonPrev") && Enabled(tutorial.menu, "ButtonPrev");
        const bool next = Visible(tutorial.menu, "ButtonNext") && Enabled(tutorial.menu, "ButtonNext");
        return view + (previous ? " prev" : "") + (next ? " next" : "");
    }
};

TEST_F(TutorialOverlay, ItIsUpFromTheStartOnTheFirstPage) {
    const Tutorial tutorial;
    EXPECT_EQ(tutorial.pageCount, SampleResultMenus::TUTORIAL_PAGES);
    EXPECT_TRUE(tutorial.IsShown());
    EXPECT_TRUE(IsUp(SampleResultMenus::TUTORIAL_MENU));
    EXPECT_TRUE(Visible(tutorial.menu, "RatioKeeper"));
    EXPECT_TRUE(Visible(tutorial.menu, "Background"));
    EXPECT_EQ(Page(tutorial), "1 next");
    // Hidden pages stay enabled.
    EXPECT_TRUE(Enabled(tutorial.menu, "Page2"));
}

TEST_F(TutorialOverlay, PagesTurnWithinTheFirstAndTheLast) {
    Tutorial tutorial;
    tutorial.NextPage();
    EXPECT_EQ(Page(tutorial), "2 prev next");
    tutorial.NextPage();
    EXPECT_EQ(Page(tutorial), "3 prev");
    tutorial.NextPage();
    // A turn past the last page is ignored; currentPage is 0-based, so 2 is the third page.
    EXPECT_EQ(Page(tutorial), "3 prev");
    EXPECT_EQ(tutorial.currentPage, 2);
    EXPECT_TRUE(tutorial.OnMessage(Message("TutorialPrev"), nullptr));
    EXPECT_TRUE(tutorial.OnMessage(Message("TutorialPrev"), nullptr));
    // The two TutorialPrev messages took it from index 2 to 0, so this PrevPage at the first page
    // changes nothing.
    tutorial.PrevPage();
    EXPECT_EQ(Page(tutorial), "1 next");
    EXPECT_TRUE(tutorial.OnMessage(Message("TutorialNext"), nullptr));
    EXPECT_EQ(Page(tutorial), "2 prev next");
    // A ranking message is not one the tutorial handles, so OnMessage reports false for it.
    EXPECT_FALSE(tutorial.OnMessage(Message("RankingContinue"), nullptr));
    EXPECT_TRUE(tutorial.OnMessage(Message("TutorialContinue"), nullptr));
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_FALSE(Visible(tutorial.menu, "RatioKeeper"));
    EXPECT_FALSE(Visible(tutorial.menu, "Background"));
}

TEST_F(TutorialOverlay, TheFirstActivePlayerGivingAControlTurnsOrContinues) {
    Players({0, 0});
    // Player 0 is made inactive, so its press below is ignored and player 1's press turns the
    // page.
    PlayerLogic::Instance()->SetActive(0, false);
    Tutorial tutorial;
    remotes.Press(0, Tutorial::ACTION_NEXT);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.currentPage, 0);
    remotes.Press(1, Tutorial::ACTION_NEXT);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.currentPage, 1);
    // Controls are released before each new one so only that control is held at the next update.
    remotes.ReleaseAll();
    remotes.Press(1, Tutorial::ACTION_PREVIOUS);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.currentPage, 0);
    remotes.ReleaseAll();
    remotes.Press(1, Tutorial::ACTION_CONTINUE);
    tutorial.Update(0.1f);
    EXPECT_FALSE(tutorial.IsShown());
}

TEST_F(TutorialOverlay, TheMenuFollowsTheDisciplineTheCompetitionAndTheController) {
    struct Case {
        DisciplineType discipline;
        CompetitionType competition;
        const char* remote;
        const char* board;
    };
    // Curling and the no-event fallback share one screen for both controllers, while the others
    // add Board for the balance board.
    const Case cases[] = {
        {DISCIPLINE_SKIING, SKIING_FREESTYLE, "TutorialFreestyle", "TutorialFreestyleBoard"},
        {DISCIPLINE_SKIING, SKIING_SLALOM, "TutorialSkiing", "TutorialSkiingBoard"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_FREESTYLE, "TutorialSnowboardingFreestyle",
         "TutorialSnowboardingFreestyleBoard"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, "TutorialSnowboarding", "TutorialSnowboardingBoard"},
        {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, "TutorialTuberacing", "TutorialTuberacingBoard"},
        {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, "TutorialSledding", "TutorialSleddingBoard"},
        {DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, "TutorialBobsledding", "TutorialBobsleddingBoard"},
        {DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, "TutorialBiathlon", "TutorialBiathlonBoard"},
        {DISCIPLINE_CURLING, CURLING_COMPETITION, "TutorialCurling", "TutorialCurling"},
        {NO_DISCIPLINE, NO_COMPETITION, "TutorialSkiing", "TutorialSkiing"},
    };
    // One tutorial serves every case because GetMenuName reads the current event and the board
    // setting at each call.
    const Tutorial tutorial;
    DisciplineEvent event;
    EventLogic::Instance()->SetCurrentEvent(&event);
    for (const Case& c : cases) {
        event.disciplineType = c.discipline;
        event.competitionType = c.competition;
        PlayerLogic::Instance()->useBalanceBoard = false;
        EXPECT_STREQ(tutorial.GetMenuName().c_str(), c.remote);
        PlayerLogic::Instance()->useBalanceBoard = true;
        EXPECT_STREQ(tutorial.GetMenuName().c_str(), c.board);
    }
    // The event is cleared so the default name shows, and so later tests see no current event.
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    EXPECT_STREQ(tutorial.GetMenuName().c_str(), Tutorial::DEFAULT_MENU);
}

// Curling, bobsled and biathlon runs open on their tutorials: the disc's screen for the
// controller in use has every page, the first one up, with the remote and with the board alike.
TEST_F(TutorialOverlay, DisciplinesOpenOnTheirOwnPagesWithEitherController) {
    struct Case {
        DisciplineType discipline;
        CompetitionType competition;
        const char* remote;
        int remotePages;
        const char* board;
        int boardPages;
    };
    const Case cases[] = {
        {DISCIPLINE_CURLING, CURLING_COMPETITION, "TutorialCurling", 3, "TutorialCurling", 3},
        {DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, "TutorialBobsledding", 3, "TutorialBobsleddingBoard", 3},
        {DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, "TutorialBiathlon", 4, "TutorialBiathlonBoard", 4},
    };
    std::string error;
    // Writes the sample tutorial screens onto the fixture's disc so the tutorials below can load
    // their pages.
    ASSERT_TRUE(SampleTutorials::Write(disc.Root(), error)) << error;
    DisciplineEvent event;
    EventLogic::Instance()->SetCurrentEvent(&event);
    for (const Case& c : cases) {
        event.disciplineType = c.discipline;
        event.competitionType = c.competition;
        for (const bool board : {false, true}) {
            PlayerLogic::Instance()->useBalanceBoard = board;
            // Built anew for each controller, so it loads the screen for the event and controller
            // set just above.
            const Tutorial tutorial;
            EXPECT_STREQ(tutorial.GetMenuName().c_str(), board ? c.board : c.remote);
            EXPECT_EQ(tutorial.pageCount, board ? c.boardPages : c.remotePages) << c.remote << " " << board;
            EXPECT_TRUE(tutorial.IsShown()) << c.remote << " " << board;
            EXPECT_EQ(Page(tutorial), "1 next") << c.remote << " " << board;
        }
    }
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    PlayerLogic::Instance()->useBalanceBoard = false;
}

// Every event the front end offers opens on a tutorial, with the remote and with the board:
// the disc has the screen its discipline and competition name, with pages, and the title and
// every page read as texts of the database in each of the five languages (a text the database
// lacks shows nothing, its reference or its number as "(#id)"). A missing screen would leave the players waiting on an
// empty one.
TEST_F(TutorialOverlay, EveryEventOpensOnPagesThatReadInEveryLanguageWithEitherController) {
    std::string error;
    ASSERT_TRUE(SampleTutorials::Write(disc.Root(), error)) << error;
    EventLogic* const events = EventLogic::Instance();
    ASSERT_FALSE(events->GetEvents().empty());
    std::set<std::string> screens;
    for (int language = 0; language < 5; ++language) {
        // Switches the texts to this language; the read set is kept per language, so each screen
        // is checked once in each.
        UseTexts(language);
        std::set<std::string> read;
        for (unsigned int index = 0; index < events->GetEvents().size(); ++index) {
            events->SetCurrentEvent(events->GetEventByIndex(index));
            for (const bool board : {false, true}) {
                PlayerLogic::Instance()->useBalanceBoard = board;
                const Tutorial tutorial;
                const std::string name = tutorial.GetMenuName().c_str();
                // A screen already checked in this language, reached from another event or
                // controller, is skipped.
                if (!read.insert(name).second) {
                    continue;
                }
                EXPECT_GT(tutorial.pageCount, 0) << name;
                // Item 0 is the title and 1 to pageCount are the pages, so the loop runs one past
                // the count.
                for (int page = 0; page <= tutorial.pageCount; ++page) {
                    const std::string item = page == 0 ? "Title" : "Page" + std::to_string(page);
                    // A missing menu or item leaves the text empty, which the check below fails.
                    const auto* const text =
                        tutorial.menu != nullptr ? dynamic_cast<const MenuText*>(tutorial.menu->GetItem(item.c_str())) : nullptr;
                    const std::string shown = text != nullptr ? text->GetDisplayText().c_str() : "";
                    EXPECT_FALSE(shown.empty() || shown.find('%') != std::string::npos ||
                                 shown.find("(#") != std::string::npos)
                        << name << " " << item << " in language " << language << ": \"" << shown << "\"";
                }
            }
        }
        // Screens from every language are pooled, so the count below is of distinct names.
        screens.insert(read.begin(), read.end());
    }
    events->SetCurrentEvent(nullptr);
    PlayerLogic::Instance()->useBalanceBoard = false;
    // Each discipline and competition family its own, for the remote and for the board.
    EXPECT_EQ(screens.size(), 17u);
}

TEST_F(TutorialOverlay, ATutorialMissingFromTheDiscHasNoPagesAndStillLetsThePlayersOn) {
    // This test writes no sample tutorials to the disc, so the biathlon board screen is missing.
    PlayerLogic::Instance()->useBalanceBoard = true;
    DisciplineEvent event;
    event.disciplineType = DISCIPLINE_BIATHLON;
    EventLogic::Instance()->SetCurrentEvent(&event);
    Tutorial tutorial;
    // Cleared right after construction, since the tutorial has already picked its screen.
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    EXPECT_EQ(tutorial.pageCount, 0);
    // With no pages, page turns leave currentPage at 0.
    tutorial.NextPage();
    tutorial.PrevPage();
    EXPECT_EQ(tutorial.currentPage, 0);
    // Continue still hides the tutorial, so players are not left waiting on an empty screen.
    remotes.Press(0, Tutorial::ACTION_CONTINUE);
    tutorial.Update(0.1f);
    EXPECT_FALSE(tutorial.IsShown());
}

}  // namespace
