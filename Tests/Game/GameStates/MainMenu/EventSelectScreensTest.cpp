/*
 * Exercises the quickplay event select, career stage select and the custom and predefined
 * tournament screens. Each test sets the mode on the PlayerLogic singleton, enters a screen and
 * sends menu messages. It then reads back the EventLogic singleton, the next game name and the
 * items of the shown menus. A message that starts an event is checked with ExpectSwitchTo; a
 * message whose number is out of range must add exactly one warning and start nothing. The
 * predefined tournament test and the broken file test put back the tournament and the menu file
 * they change, and the career tests reset the first character's career between cases.
 */
#include "Game/GameStates/MainMenu/CareerStageSelectSubState.h"
#include "Game/GameStates/MainMenu/CustomTournamentSubState.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/PredefinedTournamentSubState.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Console/os/OSFatal.h"
#include "Game/Disciplines/Player/Career.h"
#include "Library/Menu/MenuImage.h"
#include "Tests/Game/GameStates/MainMenu/MainMenuScreensSetup.h"
#include "Tools/SampleDisc/SampleMenuXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class EventSelectScreensTest : public MainMenuScreensSetup {
protected:
    // Looks up an event by competition and its number within that competition, numbered from 0 as
    // the Event0 and Event1 buttons are.
    static DisciplineEvent* EventOf(CompetitionType competition, unsigned int number) {
        return EventLogic::Instance()->GetEventByCompetition(competition, number);
    }
    static String NextGame() { return MainProgram::Instance()->GetNextGame(); }
    static const String& TextureName(const Menu* menu, const char* image, int frame = 0) {
        static const String none("<none>");
        const auto* const found = dynamic_cast<const MenuImage*>(Item(menu, image));
        return found != nullptr && frame < found->GetFrameCount() ? found->frames[std::size_t(frame)].textureName : none;
    }
};

// ---- quickplay ----

TEST_F(EventSelectScreensTest, QuickplayOpensOnTheDownhillWithItsTwoEventsAndTheirPictures) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    const Menu* const menu = Shown(QuickplayEventSelectSubState::MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(host->selectedCompetitionIndex, SKIING_DOWNHILL);
    EXPECT_STREQ(TextOf(menu, "CompetitionText").c_str(), EventLogic::GetCompetitionFullName(SKIING_DOWNHILL, " ").c_str());
    EXPECT_TRUE(Enabled(menu, "Event0"));
    EXPECT_TRUE(Enabled(menu, "Event1"));
    EXPECT_STREQ(TextureName(menu, "Screenshot1").c_str(), EventPictures::BigScreenshot(SKIING_DOWNHILL, 2).c_str());
    EXPECT_STREQ(TextureName(menu, "Map0", 1).c_str(), EventPictures::Map(SKIING_DOWNHILL, 1).c_str());
    EXPECT_TRUE(Visible(menu, "Map0"));
    EXPECT_EQ(host->GetSubState(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT)->GetReturnToState(),
              MainMenuState::STATE_SELECT_CONTROLS);
}

// Event "1" picks the second event of the shown competition, here the downhill, makes it current
// and asks for "SkiingState" as the next game.
TEST_F(EventSelectScreensTest, AnEventButtonStartsThatEventOfTheShownCompetition) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    EXPECT_TRUE(Send("Event", "1"));
    DisciplineEvent* const chosen = EventOf(SKIING_DOWNHILL, 1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(EventLogic::Instance()->GetCurrentEvent(), chosen);
    EXPECT_STREQ(NextGame().c_str(), "SkiingState");
    ExpectSwitchTo(chosen);
    // The other event of the competition is raced on a course of its own.
    EXPECT_NE(EventOf(SKIING_DOWNHILL, 0)->level, chosen->level);
}

// "2" lies past the two buttons, "-1" lies before them, and the empty and non-numeric strings are
// no number at all. Send returns true for each, yet each adds one warning, leaves the next game
// empty and keeps the menu open, so the loop goes on from the same screen.
TEST_F(EventSelectScreensTest, AnEventNumberOutsideTheButtonsIsReportedAndStartsNothing) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    for (const char* parameter : {"2", "-1", "", "x"}) {
        const int before = Warnings();
        EXPECT_TRUE(Send("Event", parameter)) << parameter;
        EXPECT_EQ(Warnings(), before + 1) << parameter;
        EXPECT_STREQ(NextGame().c_str(), "") << parameter;
        EXPECT_NE(Shown(QuickplayEventSelectSubState::MENU), nullptr) << parameter;
    }
}

// StepCompetition is tried on local tables instead of the singleton, so only the competitions
// given an event exist for it. In the three-entry table, forward steps run slalom, downhill,
// biathlon and back to slalom, and a backward step from slalom wraps to biathlon. A table with one
// competition steps onto itself in both directions.
TEST_F(EventSelectScreensTest, PagingWrapsRoundTheCompetitionsAndSkipsThoseWithoutEvents) {
    EventLogic table;
    table.AddEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 1, "a");
    table.AddEvent(DISCIPLINE_SKIING, SKIING_DOWNHILL, 1, "b");
    table.AddEvent(DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, 1, "c");
    using Q = QuickplayEventSelectSubState;
    EXPECT_EQ(Q::StepCompetition(table, SKIING_SLALOM, 1), SKIING_DOWNHILL);
    EXPECT_EQ(Q::StepCompetition(table, SKIING_DOWNHILL, 1), BIATHLON_COMPETITION);
    EXPECT_EQ(Q::StepCompetition(table, BIATHLON_COMPETITION, 1), SKIING_SLALOM);
    EXPECT_EQ(Q::StepCompetition(table, SKIING_SLALOM, -1), BIATHLON_COMPETITION);
    EventLogic single;
    single.AddEvent(DISCIPLINE_CURLING, CURLING_COMPETITION, 1, "d");
    EXPECT_EQ(Q::StepCompetition(single, CURLING_COMPETITION, 1), CURLING_COMPETITION);
    EXPECT_EQ(Q::StepCompetition(single, CURLING_COMPETITION, -1), CURLING_COMPETITION);
}

TEST_F(EventSelectScreensTest, ACompetitionWithOneEventShowsOneCentredButton) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    // From the downhill backwards through the freestyle (one event) to the super-G (two).
    Send("Left");
    // The menu pointer is taken once and read again after the second Left, so the screen must
    // update the same items in place.
    const Menu* const menu = Shown(QuickplayEventSelectSubState::MENU);
    // A one-event competition hides Event1, moves Event0 to ALONE_X and hides its "Event" child; a
    // two-event competition restores PAIRED_X and the child.
    ASSERT_EQ(host->selectedCompetitionIndex, SKIING_FREESTYLE);
    EXPECT_TRUE(Enabled(menu, "Event0"));
    EXPECT_FALSE(Visible(menu, "Event1"));
    EXPECT_FLOAT_EQ(Item(menu, "Event0")->rect.rect.x, QuickplayEventSelectSubState::ALONE_X);
    EXPECT_FALSE(Item(menu, "Event0")->GetChild("Event")->GetBoolState(MenuItem::STATE_VISIBLE));
    Send("Left");
    EXPECT_EQ(host->selectedCompetitionIndex, SKIING_SUPER_G);
    EXPECT_TRUE(Visible(menu, "Event1"));
    EXPECT_FLOAT_EQ(Item(menu, "Event0")->rect.rect.x, QuickplayEventSelectSubState::PAIRED_X);
    EXPECT_TRUE(Item(menu, "Event0")->GetChild("Event")->GetBoolState(MenuItem::STATE_VISIBLE));
}

// The back target follows the mode, and after Settle the quickplay menu must be gone in both
// cases.
TEST_F(EventSelectScreensTest, QuickplayGoesBackToTheControlsOrInMultiplayerToTheModeSelect) {
    const struct {
        GameMode mode;
        States back;
    } cases[] = {{GAMEMODE_1P_QUICKPLAY, MainMenuState::STATE_SELECT_CONTROLS},
                 {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_MULTIPLAYER_MODE_SELECT}};
    for (const auto& c : cases) {
        NewHost();
        PlayerLogic::Instance()->gameMode = c.mode;
        Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
        EXPECT_TRUE(Send("Back"));
        EXPECT_EQ(host->GetNextState(), c.back) << c.mode;
        Settle();
        EXPECT_EQ(Shown(QuickplayEventSelectSubState::MENU), nullptr) << c.mode;
    }
}

// The quickplay screen lives on its competition's name and its two event buttons: a menu file
// that lacks one of them (a broken name) stops the game on the fatal error screen, which names
// the file and the item, rather than leaving the player before a screen without its buttons.
TEST_F(EventSelectScreensTest, AQuickplayMenuFileWithoutARequiredItemStopsOnTheFatalScreen) {
    // The path joins the disc's screens folder and the menu name; the file is read whole in
    // binary, so each damaged copy differs from the original in one character only.
    const std::string file = std::string(SampleMenuXml::SCREENS_FOLDER) + "/" + QuickplayEventSelectSubState::MENU + ".xml";
    std::ifstream in(disc.Root() / file, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(whole.empty()) << file;
    // The menus' threads are running: the stop is watched in a fresh copy of the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
    // Each pass works on a fresh copy of the intact text, so only one required item is broken at a
    // time and each must produce its own fatal exit.
    for (const char* item : {"CompetitionText", "Event0", "Event1"}) {
        const std::string name = std::string("\"") + item + "\"";
        std::string damaged = whole;
        const std::string::size_type at = damaged.find(name);
        ASSERT_NE(at, std::string::npos) << item;
        // at points at the opening quote, so at + 2 is the name's second character: "Event0"
        // becomes "E#ent0" and "CompetitionText" becomes "C#mpetitionText". Only the first
        // occurrence of each name is changed.
        damaged[at + 2] = '#';
        disc.Write(file, damaged);
        NewHost();
        // The expected message is a regular expression: the menu name with an escaped ".xml", any
        // text on the same line, then the damaged-or-missing phrase naming the item inside escaped
        // parentheses. The exit code must also be OS_EXIT_FATAL.
        EXPECT_EXIT(Enter(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT), testing::ExitedWithCode(OS_EXIT_FATAL),
                    std::string(QuickplayEventSelectSubState::MENU) + "\\.xml[^\n]*damaged or missing \\(no \"" + item +
                        "\"\\)")
            << item;
    }
    // The intact file goes back so that later tests load the whole menu.
    disc.Write(file, whole);
}

// ---- career ----

class CareerScreenTest : public EventSelectScreensTest {
protected:
    // The career is that of the character in player slot 0 and is held by the CharacterManager
    // singleton, so each case resets it itself.
    static Career& PlayerCareer() {
        CharacterManager* const characters = CharacterManager::Instance();
        return characters->GetCareer(characters->GetCurrentCharacter(0));
    }
    // Stages before stage finished, and events of stage finished as given.
    static void Play(unsigned int finishedStages, int eventsOfNext) {
        // Each finished stage gets all three of its events recorded with result 1.0f, then stage
        // finishedStages gets its first eventsOfNext events. For example, Play(2, 1) fills events
        // 0 to 2 of stages 0 and 1 and event 0 of stage 2.
        for (unsigned int s = 0; s < finishedStages; ++s) {
            for (unsigned int e = 0; e < 3; ++e) {
                PlayerCareer().GetStageProgress(s).SetEventResult(e, 1.0f, false, true);
            }
        }
        for (int e = 0; e < eventsOfNext; ++e) {
            PlayerCareer().GetStageProgress(finishedStages).SetEventResult(static_cast<unsigned int>(e), 1.0f, false, true);
        }
    }
    CareerStageSelectSubState* Screen() const {
        return static_cast<CareerStageSelectSubState*>(host->GetSubState(MainMenuState::STATE_CAREER_STAGE_SELECT));
    }
};

// The cases run from a new career through a partly played stage and an untouched stage to all six
// stages done. With {2, 1}, stage 2 is shown with its popup because one of its events is finished.
// With {3, 0}, stage 3 is shown without the popup. With six finished, the last stage, 5, is shown
// with the popup.
TEST_F(CareerScreenTest, BackFromAnEventTheNextStageIsShownWithItsPopupWhenOneOfItsEventsIsFinished) {
    const struct {
        unsigned int finished;
        int eventsOfNext;
        unsigned int stage;
        bool popup;
    } cases[] = {{0, 0, 0, false}, {2, 1, 2, true}, {3, 0, 3, false}, {6, 0, 5, true}};
    for (const auto& c : cases) {
        PlayerCareer().Reset();
        NewHost();
        // With all six stages finished there is no next stage to record events in, so eventsOfNext
        // is passed as 0.
        Play(c.finished, c.finished < 6 ? c.eventsOfNext : 0);
        Enter(MainMenuState::STATE_CAREER_STAGE_SELECT);
        EXPECT_EQ(Screen()->currentStage, c.stage) << c.finished;
        EXPECT_EQ(Shown(CareerStageSelectSubState::POPUP) != nullptr, c.popup) << c.finished;
        const Menu* const menu = Shown(CareerStageSelectSubState::MENU);
        ASSERT_NE(menu, nullptr);
        // Stages up to the next one are selectable; "Coco" shows only on the next stage and "Cup"
        // on every finished one. So with six finished, no Coco shows and all six cups do.
        for (unsigned int s = 0; s < 6; ++s) {
            const MenuItem* const stage = Item(menu, ("Stage" + std::to_string(s)).c_str());
            EXPECT_EQ(stage->GetBoolState(MenuItem::STATE_SELECTABLE), s <= c.finished) << c.finished << " " << s;
            EXPECT_EQ(stage->GetChild("Coco")->GetBoolState(MenuItem::STATE_VISIBLE), s == c.finished) << s;
            EXPECT_EQ(stage->GetChild("Cup")->GetBoolState(MenuItem::STATE_VISIBLE), s < c.finished) << s;
        }
    }
}

// After Play(1, 0), stage 1 is next. Confirming stage 3 moves the selection there without a popup,
// while confirming stage 1 opens the popup with EventName1 naming the competition of the stage's
// second event. Event "1" then makes stage 1 and its event 1 current and switches to that event.
TEST_F(CareerScreenTest, AStageBeyondTheNextIsChosenButOpensNoPopupAndAnEventOfAChosenStageStarts) {
    Play(1, 0);
    Enter(MainMenuState::STATE_CAREER_STAGE_SELECT);
    EXPECT_TRUE(Send("ConfirmStage", "3"));
    EXPECT_EQ(Screen()->currentStage, 3u);
    EXPECT_EQ(Shown(CareerStageSelectSubState::POPUP), nullptr);
    EXPECT_TRUE(Send("ConfirmStage", "1"));
    const Menu* const popup = Shown(CareerStageSelectSubState::POPUP);
    ASSERT_NE(popup, nullptr);
    const DisciplineEvent* const second =
        EventLogic::Instance()->GetEventByIndex(static_cast<unsigned int>(EventLogic::Instance()->GetStage(1).eventIndex[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(TextOf(popup, "EventName1").c_str(), second->GetCompetitionName().c_str());
    EXPECT_TRUE(Visible(popup, "Event1"));
    EXPECT_TRUE(Send("Event", "1"));
    EXPECT_EQ(EventLogic::Instance()->GetCurrentStage(), 1u);
    EXPECT_EQ(EventLogic::Instance()->GetCurrentEventInStage(), 1u);
    EXPECT_EQ(EventLogic::Instance()->GetCurrentEvent(), second);
    ExpectSwitchTo(second);
}

// From stage 0, Left wraps to the last stage, 5, and puts its name, text STAGE_NAME_TEXT + 5, in
// the %FooterText% variable; Right wraps back to 0. Stage "6" lies past the six stages and only
// adds a warning.
TEST_F(CareerScreenTest, TheArrowsWrapTheStageAndNameItInTheFooter) {
    Enter(MainMenuState::STATE_CAREER_STAGE_SELECT);
    Send("Left");
    EXPECT_EQ(Screen()->currentStage, 5u);
    EXPECT_STREQ(Shown(CareerStageSelectSubState::MENU)->GetVariable("%FooterText%"),
                 TextManager::Instance()->GetText(CareerStageSelectSubState::STAGE_NAME_TEXT + 5, 0));
    Send("Right");
    EXPECT_EQ(Screen()->currentStage, 0u);
    const int before = Warnings();
    Send("ConfirmStage", "6");
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_EQ(Screen()->currentStage, 0u);
}

// The footer is empty as the screen opens and names the stage the pointer selects.
TEST_F(CareerScreenTest, TheFooterNamesTheSelectedStage) {
    // Three finished stages make Stage3 selectable, so the pointer can select it.
    Play(3, 0);
    Enter(MainMenuState::STATE_CAREER_STAGE_SELECT);
    Menu* const menu = Shown(CareerStageSelectSubState::MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(TextOf(menu, "Footer").c_str(), "");
    menu->Select("Stage3", false);
    EXPECT_STREQ(TextOf(menu, "Footer").c_str(),
                 TextManager::Instance()->GetText(CareerStageSelectSubState::STAGE_NAME_TEXT + 3, 0));
}

// ---- tournaments ----

TEST_F(EventSelectScreensTest, ACustomTournamentIsPutTogetherEmptiedAgainAndPlayedFromItsFirstSlot) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    EventLogic* const events = EventLogic::Instance();
    // A slot is filled before entering, so the emptying on entry shows in slot 0.
    events->AddCustomTournamentEvent(5);
    Enter(MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT);
    const TournamentEventGroup& custom = events->GetTournament(EventLogic::CUSTOM_TOURNAMENT);
    // Entering empties it.
    EXPECT_EQ(custom.eventIndex[0], -1);
    // Event picks fill the first free slot in turn and Right moves on to the next competition. The
    // slots receive event 0 of the downhill, event 0 of the snowboard slalom, then event 1 of the
    // snowboard super-G.
    Send("Event", "0");
    Send("Right");
    Send("Event", "0");
    Send("Right");
    Send("Event", "1");
    const int downhill = events->FindEventIndex(*EventOf(SKIING_DOWNHILL, 0));
    const int snowboardSlalom = events->FindEventIndex(*EventOf(SNOWBOARDING_SLALOM, 0));
    const int snowboardSuperG = events->FindEventIndex(*EventOf(SNOWBOARDING_SUPER_G, 1));
    EXPECT_EQ(custom.eventIndex[0], downhill);
    EXPECT_EQ(custom.eventIndex[1], snowboardSlalom);
    EXPECT_EQ(custom.eventIndex[2], snowboardSuperG);
    const Menu* const popup = Shown(CustomTournamentSubState::POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Enabled(popup, "Play"));
    EXPECT_TRUE(Item(popup, "Event2")->GetBoolState(MenuItem::STATE_SELECTABLE));
    EXPECT_FALSE(Item(popup, "Event3")->GetBoolState(MenuItem::STATE_SELECTABLE));
    // Removing the first moves the others up.
    Send("RemoveEvent", "0");
    EXPECT_EQ(custom.eventIndex[0], snowboardSlalom);
    EXPECT_EQ(custom.eventIndex[1], snowboardSuperG);
    EXPECT_EQ(custom.eventIndex[2], -1);
    EXPECT_FALSE(Item(popup, "Event2")->GetBoolState(MenuItem::STATE_SELECTABLE));
    // Play starts from slot 0, which after the removal holds the snowboard slalom.
    EXPECT_TRUE(Send("Play"));
    EXPECT_EQ(events->GetCurrentTournament(), EventLogic::CUSTOM_TOURNAMENT);
    EXPECT_EQ(events->GetCurrentEvent(), events->GetEventByIndex(static_cast<unsigned int>(snowboardSlalom)));
    ExpectSwitchTo(events->GetEventByIndex(static_cast<unsigned int>(snowboardSlalom)));
}

TEST_F(EventSelectScreensTest, AnEmptyCustomTournamentCannotBePlayedAndKeepsItsScreen) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    Enter(MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT);
    // One event added and removed again leaves the tournament empty.
    Send("Event", "0");
    Send("RemoveEvent", "0");
    const Menu* const popup = Shown(CustomTournamentSubState::POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Enabled(popup, "Play"));
    // A "Play" that comes anyway starts nothing and closes nothing.
    EXPECT_TRUE(Send("Play"));
    Frames(10);
    EXPECT_STREQ(NextGame().c_str(), "");
    EXPECT_NE(Shown(CustomTournamentSubState::MENU), nullptr);
    EXPECT_NE(Shown(CustomTournamentSubState::POPUP), nullptr);
}

TEST_F(EventSelectScreensTest, APredefinedTournamentShowsItsEventsAndPlaysFromTheFirst) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    EventLogic* const events = EventLogic::Instance();
    // Tournament 2 of the singleton is overwritten with known slots, one of them empty; the copy
    // in kept restores it at the end.
    TournamentEventGroup& tournament = events->GetTournament(2);
    const TournamentEventGroup kept = tournament;
    const int slots[4] = {3, 7, -1, 12};
    std::copy(slots, slots + 4, tournament.eventIndex);
    Enter(MainMenuState::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT);
    EXPECT_TRUE(Send("Tournament", "2"));
    const Menu* const popup = Shown(PredefinedTournamentSubState::POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(TextOf(popup, "Title").c_str(), TextManager::Instance()->GetText(12502, 0));
    // A slot shows its image only when it holds an event, so Event2 is hidden for the -1.
    for (int slot = 0; slot < 4; ++slot) {
        const std::string image = "Event" + std::to_string(slot);
        EXPECT_EQ(Visible(popup, image.c_str()), slots[slot] >= 0) << slot;
    }
    EXPECT_STREQ(TextOf(popup, "EventName1").c_str(), events->GetEventByIndex(7)->GetCompetitionAndStage(
                                                          events->GetEventByIndex(7)->event - 1, true).c_str());
    // Play makes tournament 2 current and starts at its first slot, event index 3.
    EXPECT_TRUE(Send("Play"));
    EXPECT_EQ(events->GetCurrentTournament(), 2u);
    EXPECT_EQ(events->GetCurrentEvent(), events->GetEventByIndex(3));
    ExpectSwitchTo(events->GetEventByIndex(3));
    const int before = Warnings();
    Send("Tournament", "8");
    EXPECT_EQ(Warnings(), before + 1);
    tournament = kept;
}

// The event screens' other numbered messages: a number outside its range is reported, starts
// nothing and leaves the custom tournament as it was (its first slot filled beforehand).
TEST_F(EventSelectScreensTest, EventAndSlotNumbersOutsideTheirRangeAreReportedAndChangeNothing) {
    const struct {
        GameMode mode;
        States screen;
        const char* message;
        const char* parameter;
    } cases[] = {
        {GAMEMODE_1P_CAREER, MainMenuState::STATE_CAREER_STAGE_SELECT, "Event", "3"},
        {GAMEMODE_1P_CAREER, MainMenuState::STATE_CAREER_STAGE_SELECT, "Event", "-1"},
        {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT, "Event", "2"},
        {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT, "RemoveEvent", "4"},
        {GAMEMODE_MULTIPLAYER, MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT, "RemoveEvent", ""},
    };
    EventLogic* const events = EventLogic::Instance();
    const TournamentEventGroup& custom = events->GetTournament(EventLogic::CUSTOM_TOURNAMENT);
    for (const auto& c : cases) {
        NewHost();
        PlayerLogic::Instance()->gameMode = c.mode;
        Enter(c.screen);
        // On the custom screen slot 0 is filled first, so a refused RemoveEvent that changed
        // anything would show in the slots.
        if (c.screen == MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT) {
            Send("Event", "0");
            ASSERT_NE(custom.eventIndex[0], -1);
        }
        const TournamentEventGroup before = custom;
        // The recorded switches are cleared, so any switch requested by the refused message leaves
        // a non-empty state.
        switches->state.clear();
        const int warnings = Warnings();
        Send(c.message, c.parameter);
        EXPECT_EQ(Warnings(), warnings + 1) << c.message << " " << c.parameter;
        EXPECT_EQ(switches->state, "") << c.message << " " << c.parameter;
        // All EVENTS_PER_TOURNAMENT slots are compared with the copy taken just before the
        // message.
        EXPECT_TRUE(std::equal(before.eventIndex, before.eventIndex + EventLogic::EVENTS_PER_TOURNAMENT, custom.eventIndex))
            << c.message << " " << c.parameter;
    }
}

// The mode is set once, before the loop, and both tournament screens must return to the
// multiplayer mode select.
TEST_F(EventSelectScreensTest, TheTournamentScreensGoBackToTheModeSelect) {
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    for (States screen : {MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT, MainMenuState::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT}) {
        NewHost();
        Enter(screen);
        EXPECT_TRUE(Send("Back"));
        EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MULTIPLAYER_MODE_SELECT) << screen;
    }
}

}  // namespace
