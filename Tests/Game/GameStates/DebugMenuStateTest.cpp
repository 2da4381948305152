/*
 * Drives DebugMenuState, the event starter, through its messages over the sample disc's menus. The
 * tests check which competition it settles on, which event buttons it enables and selects, and
 * where a started event leads. Each test inits the fixture's state or a local one, sends named
 * messages through Send or OnMessage, then reads the competition, the sub-state, MainProgram's
 * next game and the menus' items. SetUp writes the sample menus and clears the current event and
 * next game. TearDown exits the state, pops the overlays, switches the board off and clears the
 * next game again, so no test sees another's leftovers.
 */
#include "Game/GameStates/DebugMenuState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/MenuCaptionedImage.h"
#include "Library/Menu/MenuMessage.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleDebugMenus.h"
#include "Tools/SampleDisc/SampleMainMenus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The event starter over the sample disc's debug, player-count and remote menus and the game's
// event table, no remote connected and the board off.
class DebugMenuStateTest : public OverlayTestSetup {
protected:
    void SetUp() override {
        OverlayTestSetup::SetUp();
        std::string error;
        // Each writer fills error when it fails; the ASSERT stops the test before Init looks for
        // menus that were never written.
        ASSERT_TRUE(SampleDebugMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleMainMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleCharacterMenus::Write(disc.Root(), error)) << error;
        // Several tests expect an empty next game after a refused start, so every test begins from
        // this same empty target.
        MainProgram::Instance()->Switch("", {});
        // With no current event, Init falls back to the downhill, as the first test expects.
        EventLogic::Instance()->SetCurrentEvent(nullptr);
    }
    void TearDown() override {
        // Only a state that was inited is exited; tests that work on a local DebugMenuState leave
        // this one untouched.
        if (debug.IsInitialized()) {
            debug.Exit();
        }
        // Popping the last overlay until none is left also removes the calibration overlay that
        // the board switch pushes.
        while (!MainProgram::Instance()->GetOverlays().empty()) {
            MainProgram::Instance()->PopOverlay(MainProgram::Instance()->GetOverlays().back().state);
        }
        // The board is a singleton, so one test's activation would otherwise reach the next test's
        // Init.
        BalanceBoardInput::Instance()->Deactivate();
        MainProgram::Instance()->Switch("", {});
        OverlayTestSetup::TearDown();
    }

    const Menu* Screen() const { return menus->GetMenu(SampleDebugMenus::DEBUG_MENU, false); }
    MenuItem* Item(const char* name) const { return Screen()->GetItem(name); }
    // Builds the MenuMessage a clicked item would send, with the optional sender. The result is
    // whether the state took the message.
    bool Send(const char* name, MenuItem* sender = nullptr) {
        MenuMessage message;
        message.sender = sender;
        return debug.OnMessage(Message(name), &message);
    }
    // Every event of these competitions leaves the table's competitions.
    static void RemoveEventsOf(std::initializer_list<CompetitionType> competitions) {
        EventLogic* const events = EventLogic::Instance();
        // The loop ends at the first index for which GetEventByIndex answers null.
        for (unsigned int i = 0; DisciplineEvent* const event = events->GetEventByIndex(i); ++i) {
            for (const CompetitionType competition : competitions) {
                // Only the type changes, so the event stays in the table. Passing NO_COMPETITION,
                // as most arrow cases do, changes nothing.
                if (event->competitionType == competition) {
                    event->competitionType = NO_COMPETITION;
                }
            }
        }
    }
    // The text id of a button's caption; -2 without a captioned button of that name.
    int CaptionId(const char* button) const {
        const auto* const captioned = dynamic_cast<const MenuCaptionedImage*>(Item(button));
        return captioned != nullptr && captioned->GetCaption() != nullptr ? captioned->GetCaption()->textId : -2;
    }
    static bool Selected(const MenuItem* item) { return item != nullptr && item->GetBoolState(MenuItem::STATE_SELECTED); }

    DebugMenuState debug;
};

TEST_F(DebugMenuStateTest, StartsAtTheDownhillWithItsEventsOfferedAndTheFirstSelected) {
    ASSERT_TRUE(debug.Init());
    EXPECT_EQ(debug.GetCompetition(), SKIING_DOWNHILL);
    EXPECT_EQ(Shown(Screen()->GetRootItem(), "CompetitionText"),
              EventLogic::GetCompetitionFullName(SKIING_DOWNHILL, " ").c_str());
    const int events = EventLogic::Instance()->GetEventCountByCompetition(SKIING_DOWNHILL);
    ASSERT_GT(events, 0);
    // Button i+1 is enabled exactly when the downhill has more than i events; with 3 events and 4
    // buttons, Event1 to Event3 are on and Event4 is off.
    for (int i = 0; i < DebugMenuState::EVENT_BUTTONS; ++i) {
        const std::string name = "Event" + std::to_string(i + 1) + "Button";
        EXPECT_EQ(Enabled(Screen(), name.c_str()), i < events) << name;
    }
    EXPECT_TRUE(Selected(Item("Event1Button")));
    EXPECT_TRUE(Visible(Screen(), "Gendertoggle"));
}

TEST_F(DebugMenuStateTest, StartsAtTheCurrentEventsCompetitionAndOffersTheAvatarOnlyOnTheSlopes) {
    // The current event's competition, not the default downhill, picks where the starter opens.
    EventLogic::Instance()->SetCurrentEvent(EventLogic::Instance()->GetEventByCompetition(CURLING_COMPETITION, 0));
    ASSERT_TRUE(debug.Init());
    EXPECT_EQ(debug.GetCompetition(), CURLING_COMPETITION);
    EXPECT_FALSE(Visible(Screen(), "Gendertoggle"));
}

// Past the last competition the search begins once more at the first, instead of running off
// the end of the competitions.
TEST_F(DebugMenuStateTest, ASearchPastTheLastCompetitionWrapsOnceToTheFirstWithEvents) {
    // This event is not in the table, yet its competition still steers Init's search.
    DisciplineEvent curling;
    curling.competitionType = CURLING_COMPETITION;
    EventLogic::Instance()->SetCurrentEvent(&curling);
    // The search from curling finds no events there, none at biathlon after it, and none at the
    // slalom after wrapping, so it lands on the super-G.
    RemoveEventsOf({CURLING_COMPETITION, BIATHLON_COMPETITION, SKIING_SLALOM});
    ASSERT_TRUE(debug.Init());
    EXPECT_EQ(debug.GetCompetition(), SKIING_SUPER_G);
    EXPECT_TRUE(Selected(Item("Event1Button")));
}

TEST_F(DebugMenuStateTest, WithoutAnyEventTheStarterStaysAndOffersNothing) {
    // With every competition in this list emptied, Init finds nothing, keeps the downhill and
    // still succeeds.
    RemoveEventsOf({SKIING_SLALOM, SKIING_SUPER_G, SKIING_FREESTYLE, SKIING_DOWNHILL, SNOWBOARDING_SLALOM,
                    SNOWBOARDING_SUPER_G, SNOWBOARDING_FREESTYLE, SNOWBOARDING_DOWNHILL, SLEDDING_OBSTACLE_RACE,
                    SLEDDING_TOBOGGAN, BOBSLEDDING_COMPETITION, CURLING_COMPETITION, BIATHLON_COMPETITION});
    ASSERT_TRUE(debug.Init());
    EXPECT_EQ(debug.GetCompetition(), SKIING_DOWNHILL);
    for (const char* button : {"Event1Button", "Event2Button", "Event3Button", "Event4Button"}) {
        EXPECT_FALSE(Enabled(Screen(), button)) << button;
        EXPECT_FALSE(Selected(Item(button))) << button;
    }
    // The arrows find nothing either and stay.
    EXPECT_TRUE(Send("Right"));
    EXPECT_EQ(debug.GetCompetition(), SKIING_DOWNHILL);
    // The message is taken but starts nothing, so the next game stays empty.
    EXPECT_TRUE(Send("Event1"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "");
}

struct ArrowCase {
    CompetitionType start;
    const char* arrow;
    CompetitionType removed;
    CompetitionType reached;
};

TEST_F(DebugMenuStateTest, TheArrowsStepAroundTheCompetitionsSkippingThoseWithoutEvents) {
    // The first two rows step right and left from the downhill. The third and fourth cross the
    // ends in both directions. The last empties the snowboard slalom, so Right skips on to the
    // super-G.
    const ArrowCase cases[] = {
        {SKIING_DOWNHILL, "Right", NO_COMPETITION, SNOWBOARDING_SLALOM},
        {SKIING_DOWNHILL, "Left", NO_COMPETITION, SKIING_FREESTYLE},
        {SKIING_SLALOM, "Left", NO_COMPETITION, BIATHLON_COMPETITION},
        {BIATHLON_COMPETITION, "Right", NO_COMPETITION, SKIING_SLALOM},
        {SKIING_DOWNHILL, "Right", SNOWBOARDING_SLALOM, SNOWBOARDING_SUPER_G},
    };
    for (const ArrowCase& c : cases) {
        // Rebuilding the table for each row keeps one row's removals out of the next.
        EventLogic::Instance()->Init();
        RemoveEventsOf({c.removed});
        EventLogic::Instance()->SetCurrentEvent(EventLogic::Instance()->GetEventByCompetition(c.start, 0));
        // A fresh state for each row is exited at the row's end, so the fixture's debug state is
        // never inited here.
        DebugMenuState state;
        ASSERT_TRUE(state.Init());
        // Arrows need no MenuMessage, so none is passed.
        state.OnMessage(Message(c.arrow), nullptr);
        EXPECT_EQ(state.GetCompetition(), c.reached) << c.start << " " << c.arrow;
        state.Exit();
    }
}

TEST_F(DebugMenuStateTest, AnEventStartsAtOnceInItsCompetitionsStateWithItsLevelAndTheAvatar) {
    ASSERT_TRUE(debug.Init());
    MenuItem* const gender = Item("Gendertoggle");
    EXPECT_TRUE(Send("ToggleGender", gender));
    EXPECT_TRUE(debug.IsFemaleAvatar());
    EXPECT_EQ(CaptionId("Gendertoggle"), 16601);
    // Event2 is the competition's second event, index 1 in GetEventByCompetition.
    EXPECT_TRUE(Send("Event2"));
    const DisciplineEvent* const event = EventLogic::Instance()->GetEventByCompetition(SKIING_DOWNHILL, 1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(EventLogic::Instance()->GetCurrentEvent(), event);
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "SkiingState");
}

TEST_F(DebugMenuStateTest, SeveralPlayersPickTheirCountThenStartOnlyWithEnoughRemotes) {
    ASSERT_TRUE(debug.Init());
    MenuItem* const multiplayer = Item("MultiplayerToggle");
    // The switch answers that it did not take the message.
    EXPECT_FALSE(Send("ToggleMultiplayer", multiplayer));
    EXPECT_TRUE(debug.IsMultiplayerStart());
    EXPECT_EQ(CaptionId("MultiplayerToggle"), 16611);
    EXPECT_TRUE(Send("Event1"));
    // In multiplayer, an event first asks for the player count instead of starting.
    EXPECT_EQ(debug.GetState(), DebugMenuState::STATE_PLAYERCOUNT);
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "");
    EXPECT_TRUE(Send("PlayerCount_3"));
    EXPECT_EQ(debug.GetPlayerCount(), 3);
    // After a count of 3, the starter moves on to the remote screen.
    ASSERT_EQ(debug.GetState(), DebugMenuState::STATE_WIIMOTE);
    // No remote is connected: too few, and "Continue" does nothing.
    const Menu* const remotes = menus->GetMenu(DebugMenuState::WIIMOTE_MENU, false);
    ASSERT_NE(remotes, nullptr);
    EXPECT_FALSE(Enabled(remotes, "Continue"));
    EXPECT_EQ(Shown(remotes->GetRootItem(), "InfoText"), Text(DebugMenuState::TOO_FEW_REMOTES_TEXT));
    // The start is refused, so no game is set.
    EXPECT_FALSE(Send("StartGame"));
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "");
}

// The remote menu is the main menu's too; the debug screen's rows are "Player1" on, each naming
// its player and the player's remote, and the main menu's first row stays out of the way.
TEST_F(DebugMenuStateTest, TheRemoteScreenNamesEachPlayerAndHisRemoteInTheSharedMenu) {
    ASSERT_TRUE(debug.Init());
    EXPECT_FALSE(Send("ToggleMultiplayer", Item("MultiplayerToggle")));
    EXPECT_TRUE(Send("Event1"));
    EXPECT_TRUE(Send("PlayerCount_3"));
    ASSERT_EQ(debug.GetState(), DebugMenuState::STATE_WIIMOTE);
    const Menu* const remotes = menus->GetMenu(DebugMenuState::WIIMOTE_MENU, false);
    ASSERT_NE(remotes, nullptr);
    const PlayerLogic* const players = PlayerLogic::Instance();
    EXPECT_FALSE(Visible(remotes, "Player0"));
    // Rows Player1 to Player4 stand for players 0 to 3. Only the first three show for three
    // players, yet every row names its player and shows the remote number one-based.
    for (int player = 0; player < 4; ++player) {
        const MenuItem* const row = remotes->GetItem(("Player" + std::to_string(player + 1)).c_str());
        ASSERT_NE(row, nullptr) << player;
        EXPECT_EQ(Visible(row), player < 3) << player;
        EXPECT_EQ(Shown(row, "PlayerName"), players->GetPlayerName(player).c_str()) << player;
        EXPECT_EQ(Shown(row, "WiimoteNr"), std::to_string(players->GetWiiMote(player) + 1)) << player;
    }
}

TEST_F(DebugMenuStateTest, WithTheBoardActiveThePlayerCountStartsTheEventAtOnce) {
    // The board is activated before Init.
    BalanceBoardInput::Instance()->Activate();
    ASSERT_TRUE(debug.Init());
    Send("ToggleMultiplayer", Item("MultiplayerToggle"));
    Send("Event1");
    // With the board on, the count starts the event at once and skips the remote screen.
    EXPECT_TRUE(Send("PlayerCount_2"));
    EXPECT_TRUE(PlayerLogic::Instance()->useBalanceBoard);
    EXPECT_EQ(PlayerLogic::Instance()->GetHumanPlayerCount(), 2);
    EXPECT_STREQ(MainProgram::Instance()->GetNextGame().c_str(), "SkiingState");
}

TEST_F(DebugMenuStateTest, TheBoardSwitchCalibratesAnInactiveBoardAndOnlySwitchesAnActiveOneOff) {
    ASSERT_TRUE(debug.Init());
    // The first toggle activates the board and pushes the calibration overlay.
    EXPECT_TRUE(Send("ToggleBalanceBoard"));
    EXPECT_TRUE(BalanceBoardInput::Instance()->IsActivated());
    EXPECT_NE(MainProgram::Instance()->GetOverlay(DebugMenuState::CALIBRATION_STATE), nullptr);
    // Popping the overlay and sending the done message stand in for a finished calibration.
    MainProgram::Instance()->PopOverlay(DebugMenuState::CALIBRATION_STATE);
    EXPECT_TRUE(Send("WbcCalibrationDone"));
    // The second toggle only deactivates and pushes no overlay.
    EXPECT_TRUE(Send("ToggleBalanceBoard"));
    EXPECT_FALSE(BalanceBoardInput::Instance()->IsActivated());
    EXPECT_EQ(MainProgram::Instance()->GetOverlay(DebugMenuState::CALIBRATION_STATE), nullptr);
}

}  // namespace
