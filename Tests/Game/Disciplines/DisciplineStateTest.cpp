/*
 * Tests the discipline phase machine through TestDiscipline, a subclass that counts restarts,
 * records final-score alphas and exposes the fading and pause handlers. The fixture writes the
 * discipline and result menus to a disc, registers the game's input mapper over scripted remotes,
 * makes player 0 the only active human in one-player quickplay, and loads the player confirm menu
 * hidden. Tests drive the state with SwitchPhase, UpdatePhase and ResetGame, press buttons through
 * Press and send menu messages through Send. They then read phases, menus, sound group volumes,
 * music channels and the next game that MainProgram is told to switch to. These singletons are
 * shared between tests, so TearDown resets them. Any test that creates a hud, highscore, ranking,
 * tutorial or cutscene deletes it and nulls the pointer itself.
 */
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Input/wii/InputMapperGame.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/TerrainSoundTrigger.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuCaptionedImage.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Library/Sound/SoundTestDisc.h"
#include "Tests/Support/BareDiscipline.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/SampleDisc/SampleDisciplineMenus.h"
#include "Tools/SampleDisc/SampleResultMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Phase = DisciplineState::Phase;

// A discipline whose race is the test's: it counts its restarts and opens its fading step.
class TestDiscipline : public BareDiscipline {
public:
    // A restart counts once and resets as a later run, not a first run, so it starts from the
    // player confirm or the best times and never from the tutorial.
    void OnRestart() override {
        ++restarts;
        ResetGame(false);
    }
    // Checkpoint tests set raceTime directly, so the split reads a clock the test controls.
    float GetRaceTime() override { return raceTime; }
    // Each call records the alpha instead of drawing, so the delay test can compare the alphas the
    // post-game asked for.
    void RenderFinalScore(float alpha) override { finalScoreAlphas.push_back(alpha); }
    using DisciplineState::HandleFading;
    using DisciplineState::HandlePauseButton;
    int restarts = 0;
    float raceTime = 0.0f;
    std::vector<float> finalScoreAlphas;
};

// The discipline's menus on a disc of their own, the game's input mapper over scripted
// remotes, one human player in one-player quickplay.
class DisciplineStateTest : public SampleMenusTestSetup {
protected:
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleDisciplineMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleResultMenus::Write(disc.Root(), error)) << error;
        UseTexts(0);
        manager->Init();
        // Menu sounds are turned off for the run; TearDown turns them back on.
        manager->enableSound = false;
        // The mapper is a fixture member, and the input controller keeps its address until
        // TearDown unregisters it.
        InputController::Instance()->RegisterInputMapper(&mapper);
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetToDefault();
        // With all four remotes connected, each player is assigned a remote; the two-player test
        // relies on player 1 being on remote 1.
        const bool connected[4] = {true, true, true, true};
        players->CalcWiimoteAssignments(connected);
        EventLogic::Instance()->Init();
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(1);
        // Only player 0 is active, so a second human added later stays inactive unless the test
        // activates it.
        players->SetAllActive(false);
        players->SetActive(0, true);
        // The picture starts fully faded in, because the best-times and pause tests only act on a
        // picture that is not fading.
        ScreenFader::Instance()->SetAlpha(1.0f);
        // An empty switch clears any pending next game, so Next() shows only what the test causes.
        MainProgram::Instance()->Switch("", {});
        discipline = std::make_unique<TestDiscipline>();
        // The confirm menu must load; the discipline keeps the pointer, and the menu is hidden so
        // no test starts with the confirm on screen.
        discipline->playerConfirmMenu = manager->LoadMenu(DisciplineState::PLAYER_CONFIRM_MENU, false);
        ASSERT_NE(discipline->playerConfirmMenu, nullptr);
        discipline->playerConfirmMenu->menuVisible = false;
        // A first frame with no buttons held, so the next Press counts as a new press.
        Press("-");
    }
    void TearDown() override {
        // The discipline is destroyed first, while the menus, sound and input it used still exist.
        discipline.reset();
        MusicPlayer::Instance()->Exit();
        sound.reset();
        pads.reset();
        // Unregistering here keeps the controller from holding the address of a mapper that is
        // destroyed with the fixture.
        InputController::Instance()->UnregisterInputMapper(&mapper);
        MainProgram::Instance()->Switch("", {});
        PlayerLogic::Instance()->SetToDefault();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        // Pause and audio-menu tests change the group volumes in the shared sound engine, so every
        // group is set back to full.
        for (int group = 0; group < SoundEngine::SG_MAX; ++group) {
            SoundEngine::Instance()->GetGroupSettings(static_cast<SoundEngine::SoundGroup>(group)).volume = 1.0f;
        }
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        TextManager::Instance()->Exit();
        SampleMenusTestSetup::TearDown();
    }

    // One frame in which the remotes on the channels hold the buttons ("A", "MINUS", "-" for
    // none), pressed since the frame before; channel by channel, the first for remote 0.
    void Press(const std::vector<std::string>& buttons) {
        // The first script frame declares all four channels as core remotes. The second frame
        // gives button lines only for the channels listed, so listed channels hold their buttons
        // and the rest hold nothing.
        std::string script;
        for (int channel = 0; channel < 4; ++channel) {
            script += "0 " + std::to_string(channel) + " type=core\n";
        }
        for (size_t channel = 0; channel < buttons.size(); ++channel) {
            script += "1 " + std::to_string(channel) + " buttons=" + buttons[channel] + "\n";
        }
        // The previous script's pads are released before the new script starts.
        pads.reset();
        pads = std::make_unique<ScriptedPads>(script.c_str());
        // Both script frames are played, so the buttons are pressed in a frame after a frame
        // without them.
        ScriptedPads::Frames(2);
    }
    void Press(const char* button) { Press(std::vector<std::string>{button}); }

    // The message name is turned into its server id and sent with no data; the result says whether
    // the discipline handled it.
    bool Send(const char* message) {
        return discipline->OnMessage(MessageServer::Instance()->GetMessageId(message), nullptr);
    }
    bool Shown(const char* menu) const { return manager->IsMenuVisible(manager->GetMenu(menu, false)); }
    // Returns null instead of dereferencing when the group item is absent.
    static MenuItem* Item(Menu* menu, const char* group, const char* name) {
        MenuItem* const parent = menu->GetItem(group);
        return parent != nullptr ? parent->GetChild(name) : nullptr;
    }
    // A null group looks the name up at the top level of the menu; an absent item counts as not
    // visible.
    static bool Visible(Menu* menu, const char* group, const char* name) {
        MenuItem* const item = group != nullptr ? Item(menu, group, name) : menu->GetItem(name);
        return item != nullptr && item->GetBoolState(MenuItem::STATE_VISIBLE);
    }
    static float Volume(SoundEngine::SoundGroup group) {
        return SoundEngine::Instance()->GetGroupSettings(group).volume;
    }
    static String Next() { return MainProgram::Instance()->GetNextGame(); }

    MenuManager* const manager = MenuManager::Instance();
    InputMapperGame mapper;
    std::unique_ptr<ScriptedPads> pads;
    std::unique_ptr<TestDiscipline> discipline;
    std::unique_ptr<SoundTestDisc> sound;
};

// A discipline state under another class name.
class NamedDiscipline : public BareDiscipline {
public:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    explicit NamedDiscipline(const char* name) : name(name) {}
    const char* GetClassName() override { return name; }
    const char* name;
};

TEST(DisciplineStateNames, TheCastNameIsTheClassNameWithoutItsTrailingState) {
    struct Case {
        const char* className;
        const char* castName;
    };
    // The kept length runs to the last letter of "State" in the name, less four.
    const Case cases[] = {
        {"SkiingState", "Skiing"}, {"BobSledDemoState", "BobSledDemo"}, {"Curling", "Curling"},
        {"State", ""},             {"Biathlon", ""},
    };
    // For "SkiingState" the last "e" is at index 10, so 6 characters remain: "Skiing".
    for (const Case& c : cases) {
        NamedDiscipline discipline(c.className);
        EXPECT_STREQ(discipline.GetCastName().c_str(), c.castName) << c.className;
    }
}

// Construction sets the single-instance pointer and destruction clears it, so the inner block ends
// the discipline's lifetime before the last check.
TEST(DisciplineStateNames, TheRunningDisciplineIsKnownWhileItExists) {
    EXPECT_EQ(DisciplineState::singleInstance, nullptr);
    {
        BareDiscipline discipline;
        EXPECT_EQ(DisciplineState::singleInstance, &discipline);
    }
    EXPECT_EQ(DisciplineState::singleInstance, nullptr);
}

TEST_F(DisciplineStateTest, AFirstRunGoesFromTheTutorialThroughTheSkippedPreGameToTheCountdown) {
    // A first run starts at the tutorial; with no tutorial object, one update passes straight on
    // to the pre-game.
    discipline->ResetGame(true);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_TUTORIAL);
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PREGAME);
    // The pre-game waits for the skip.
    Press("-");
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PREGAME);
    Press("A");
    discipline->UpdatePhase(0.1f);
    // A is pressed after a frame without it, which counts as the skip.
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PLAYERCONFIRM);
    // One human player confirms nothing: the confirm is not shown and the countdown follows.
    EXPECT_FALSE(discipline->IsPlayerConfirmShown());
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_COUNTDOWN);
}

TEST_F(DisciplineStateTest, TheTutorialHoldsTheRoundUntilItIsContinued) {
    // The test owns the tutorial: it creates it before the reset and deletes and nulls it at the
    // end, so the discipline is not left pointing at freed memory.
    discipline->tutorial = new Tutorial();
    discipline->ResetGame(true);
    ASSERT_TRUE(discipline->tutorial->IsShown());
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_TUTORIAL);
    // Only Continue releases the tutorial phase; the update before it leaves the phase unchanged.
    discipline->tutorial->Continue();
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PREGAME);
    delete discipline->tutorial;
    discipline->tutorial = nullptr;
}

TEST_F(DisciplineStateTest, ACheckpointFlashesTheTimerAndANewRunEndsTheFlash) {
    // The checkpoint's limits are compared against the current event, so event 0 is made current.
    EventLogic::Instance()->SetCurrentEvent(EventLogic::Instance()->GetEventByIndex(0));
    struct Case {
        float raceTime;
        HudTimer::TriggerType look;
    };
    // Limits 10 and 20: below the good time, above the bad time, between them.
    const Case cases[] = {{9.0f, HudTimer::TRIGGER_POSITIVE}, {21.0f, HudTimer::TRIGGER_NEGATIVE}, {15.0f, HudTimer::TRIGGER_NEUTRAL}};
    // Without a timer in the HUD nothing happens.
    discipline->TriggerCheckpoint(10.0f, 20.0f);
    discipline->hud = new Hud();
    HudTimer* const timer = discipline->hud->ShowTimer(true);
    const std::string texts = "20501;N%d\n20502;P%d\n20503;B%d\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    for (const Case& c : cases) {
        discipline->raceTime = c.raceTime;
        // The timer's own time is set along with raceTime, so the display and the discipline
        // agree.
        timer->SetTime(c.raceTime);
        discipline->TriggerCheckpoint(10.0f, 20.0f);
        EXPECT_TRUE(timer->IsCheckPointDisplayed()) << c.raceTime;
        EXPECT_EQ(timer->GetCheckPointTime().c_str()[0], "NPB"[c.look]) << c.raceTime;
    }
    // A new run must clear a checkpoint that is still shown.
    discipline->ResetGame(false);
    EXPECT_FALSE(timer->IsCheckPointDisplayed());
    delete discipline->hud;
    discipline->hud = nullptr;
}

// The run before was left 0.45 s into its race, its clock last drawn then. Placed back into a
// checkpoint at the start, the rider reports it in the new run before its clock is first drawn:
// the split reads the new run's time, not the one the last run was left at.
TEST_F(DisciplineStateTest, ASplitAtTheStartOfARestartedRunReadsTheNewRunsClock) {
    EventLogic::Instance()->SetCurrentEvent(EventLogic::Instance()->GetEventByIndex(0));
    discipline->hud = new Hud();
    HudTimer* const timer = discipline->hud->ShowTimer(true);
    // The format turns minutes, seconds and hundredths into "0:00.00" for 0 s; if the last run's
    // clock were read, the same format would give "0:00.45".
    const std::string texts = "20501;Split %d:%02d.%02d\n20502;Fast split %d:%02d.%02d\n20503;Slow split %d:%02d.%02d\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    discipline->raceTime = 0.45f;
    timer->SetTime(0.45f);
    // The reset comes after the timer last showed 0.45 s and before the new run's clock is drawn,
    // which is the order the case needs.
    discipline->ResetGame(false);
    discipline->raceTime = 0.0f;
    discipline->TriggerCheckpoint(0.0f, 0.0f);
    EXPECT_STREQ(timer->GetCheckPointTime().c_str(), "Split 0:00.00");
    delete discipline->hud;
    discipline->hud = nullptr;
}

// Whether a score makes the post-race cutscene's mood "WellDone", by game mode.
TEST_F(DisciplineStateTest, TheMoodComparesTheScoreWithTheGameModesThreshold) {
    EventLogic* const events = EventLogic::Instance();
    DisciplineEvent* const event = events->GetEventByIndex(0);
    events->SetCurrentEvent(event);
    // A happy score of 100 is the quickplay threshold. The bronze medal score is read back so the
    // career cases compare against whatever the event gives.
    event->SetHappyScore(100.0f, false);
    const float bronze = events->GetCurrentMedalScore(true, EventLogic::MEDAL_BRONZE);
    PlayerLogic* const players = PlayerLogic::Instance();
    // Player 0's score of 50 is the best of the players before player 1 in the multiplayer cases.
    players->SetScore(0, 50.0f);
    struct Case {
        GameMode mode;
        bool highestWins;
        int player;
        float score;
        bool wellDone;
    };
    // Player 1 with highest wins: 40 is below 50 and fails, while 50 ties and does well. With
    // lowest wins, 40 does well and 60 fails. In quickplay with lowest wins, 100 ties the happy
    // score and does well, and 100.5 fails; with highest wins, 99 fails. Ties count as doing well
    // in every mode.
    const Case cases[] = {
        // Multiplayer: the best score of the players before; the first player always does well.
        {GAMEMODE_MULTIPLAYER, true, 0, -5.0f, true},
        {GAMEMODE_MULTIPLAYER, true, 1, 40.0f, false},
        {GAMEMODE_MULTIPLAYER, true, 1, 50.0f, true},
        {GAMEMODE_MULTIPLAYER, false, 1, 40.0f, true},
        {GAMEMODE_MULTIPLAYER, false, 1, 60.0f, false},
        // Quickplay: the event's happy score.
        {GAMEMODE_1P_QUICKPLAY, false, 0, 100.0f, true},
        {GAMEMODE_1P_QUICKPLAY, false, 0, 100.5f, false},
        {GAMEMODE_1P_QUICKPLAY, true, 0, 99.0f, false},
        // Career: the bronze medal.
        {GAMEMODE_1P_CAREER, false, 0, bronze, true},
        {GAMEMODE_1P_CAREER, false, 0, bronze + 1.0f, false},
        // Otherwise zero.
        {GAMEMODE_NONE_SET, true, 0, 0.0f, true},
        {GAMEMODE_NONE_SET, true, 0, -1.0f, false},
    };
    // The highscore supplies the highestWins flag that each case sets; the cutscene receives the
    // mood string.
    discipline->highscore = new Highscore(false, -1, true);
    discipline->postRaceCutscene = new Cutscene();
    for (const Case& c : cases) {
        players->gameMode = c.mode;
        discipline->highscore->highestWins = c.highestWins;
        EXPECT_EQ(discipline->CalculateMood(c.player, c.score), c.wellDone) << c.mode << " " << c.score;
        // Every call writes the mood, "WellDone" or "Failed", to the post-race cutscene, whatever
        // the result.
        EXPECT_STREQ(discipline->postRaceCutscene->GetString("Mood").c_str(), c.wellDone ? "WellDone" : "Failed");
    }
    delete discipline->highscore;
    discipline->highscore = nullptr;
    delete discipline->postRaceCutscene;
    discipline->postRaceCutscene = nullptr;
}

TEST_F(DisciplineStateTest, ANextRunStartsFromTheConfirmTheBestTimesOrTheCoinToss) {
    struct Case {
        bool tossCoin;
        bool bestTime;
        bool bestTimeShown;
        Phase start;
    };
    // Without a coin toss a later run always starts at the confirm. With a coin toss it starts at
    // the best times, unless the best times were already shown or the discipline has none, and
    // then at the toss.
    const Case cases[] = {
        {false, false, false, DisciplineState::PHASE_PLAYERCONFIRM},
        {false, true, false, DisciplineState::PHASE_PLAYERCONFIRM},
        {true, false, false, DisciplineState::PHASE_TOSSCOIN},
        {true, true, false, DisciplineState::PHASE_BESTTIMES},
        {true, true, true, DisciplineState::PHASE_TOSSCOIN},
    };
    for (const Case& c : cases) {
        // Each case starts from the game phase, so the reset is always a transition between
        // phases.
        discipline->SwitchPhase(DisciplineState::PHASE_GAME);
        discipline->hasTossCoin = c.tossCoin;
        discipline->hasBestTime = c.bestTime;
        discipline->bestTimeShown = c.bestTimeShown;
        discipline->ResetGame(false);
        EXPECT_EQ(discipline->phase, c.start) << c.tossCoin << c.bestTime << c.bestTimeShown;
    }
}

TEST_F(DisciplineStateTest, TheConfirmLeadsToTheCoinTossFirstAndTheBestTimesToTheCountdownFirst) {
    struct Case {
        bool bestTime;
        bool bestTimeShown;
        bool tossCoin;
        bool countdown;
        Phase afterConfirm;
        Phase afterBestTimes;
    };
    // After the confirm, best times not yet shown come first, then the toss, the countdown, or the
    // game. After the best times the countdown wins over the toss: case two has no countdown and
    // goes to the toss, and case three has neither and goes to the game.
    const Case cases[] = {
        {true, false, true, true, DisciplineState::PHASE_BESTTIMES, DisciplineState::PHASE_COUNTDOWN},
        {true, false, true, false, DisciplineState::PHASE_BESTTIMES, DisciplineState::PHASE_TOSSCOIN},
        {true, false, false, false, DisciplineState::PHASE_BESTTIMES, DisciplineState::PHASE_GAME},
        {true, true, true, true, DisciplineState::PHASE_TOSSCOIN, DisciplineState::PHASE_NONE},
        {false, false, false, true, DisciplineState::PHASE_COUNTDOWN, DisciplineState::PHASE_NONE},
        {false, false, false, false, DisciplineState::PHASE_GAME, DisciplineState::PHASE_NONE},
    };
    for (const Case& c : cases) {
        // Leaving for the none phase first makes each entry into the confirm fresh, with that
        // case's flags already in place.
        discipline->SwitchPhase(DisciplineState::PHASE_NONE);
        discipline->hasBestTime = c.bestTime;
        discipline->bestTimeShown = c.bestTimeShown;
        discipline->hasTossCoin = c.tossCoin;
        discipline->hasCountdown = c.countdown;
        discipline->SwitchPhase(DisciplineState::PHASE_PLAYERCONFIRM);
        discipline->UpdatePhase(0.1f);
        EXPECT_EQ(discipline->phase, c.afterConfirm);
        // Cases that never reach the best times end after the confirm check.
        if (c.afterBestTimes == DisciplineState::PHASE_NONE) {
            continue;
        }
        // The best times show once the picture is faded in, and the skip goes on.
        discipline->UpdatePhase(0.1f);
        EXPECT_TRUE(Shown(DisciplineState::BEST_TIMES_MENU));
        EXPECT_EQ(discipline->phase, DisciplineState::PHASE_BESTTIMES);
        Press("A");
        discipline->UpdatePhase(0.1f);
        EXPECT_EQ(discipline->phase, c.afterBestTimes);
        EXPECT_TRUE(discipline->bestTimeShown);
        // A is released, so the next case's press counts as new.
        Press("-");
    }
}

TEST_F(DisciplineStateTest, TheBestTimesWaitForThePictureAndShowTheMedalTimes) {
    discipline->SwitchPhase(DisciplineState::PHASE_BESTTIMES);
    // The fader is still fading, and the best times menu must wait for it to finish.
    ScreenFader::Instance()->Fade(0.0f, 0.5f);
    discipline->UpdatePhase(0.1f);
    EXPECT_FALSE(Shown(DisciplineState::BEST_TIMES_MENU));
    ScreenFader::Instance()->SetAlpha(1.0f);
    discipline->UpdatePhase(0.1f);
    Menu* const menu = manager->GetMenu(DisciplineState::BEST_TIMES_MENU, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(manager->IsMenuVisible(menu));
    // The header reads "Medal times" because showBestPoints is unset here.
    EXPECT_STREQ(menu->GetVariable("%BestTimesHeader%"), "Medal times");
    // No event: every medal time is 0.
    EXPECT_STREQ(menu->GetVariable("%bestTime2%"), "0:00.00");
}

TEST_F(DisciplineStateTest, ABestTimeFormatFromTheTextsFillsOnlyItsWholeNumbers) {
    // Text 76002 replaces the time format. Only its %d is filled with the whole minutes, 0 here,
    // and the %s is left as written.
    const std::string texts = "76002;%s %d min\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    discipline->SwitchPhase(DisciplineState::PHASE_BESTTIMES);
    discipline->FillBestScoreMenu();
    EXPECT_STREQ(discipline->bestTimesMenu->GetVariable("%bestTime0%"), "%s 0 min");
    // With points shown the header changes, and the value is the plain number with no time format.
    discipline->showBestPoints = true;
    discipline->FillBestScoreMenu();
    EXPECT_STREQ(discipline->bestTimesMenu->GetVariable("%BestTimesHeader%"), "Medal scores");
    EXPECT_STREQ(discipline->bestTimesMenu->GetVariable("%bestTime0%"), "0");
}

// The post-game's music follows the mood of the run, lowest score winning against the happy
// score of 100; while one is playing the other fades in after it.
TEST_F(DisciplineStateTest, ThePostGamePlaysTheWonMusicAfterAGoodRunAndTheLostMusicOtherwise) {
    SoundArchiveSource source;
    std::string streams;
    // Each stream is mapped to its own name in the mapping file, so the player can start either
    // piece of music by that name.
    for (const char* music : {DisciplineState::WON_MUSIC, DisciplineState::LOST_MUSIC}) {
        source.sounds.push_back(SoundTestDisc::MakeStream(music, 9600, true));
        streams += std::string("\"") + music + "\" \"" + music + "\"\n";
    }
    sound = std::make_unique<SoundTestDisc>(source);
    sound->disc.Write("streams.txt", streams);
    MusicPlayer::Instance()->LoadMapping("streams.txt");
    MusicPlayer::Channel* const music = MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC);
    EventLogic* const events = EventLogic::Instance();
    events->SetCurrentEvent(events->GetEventByIndex(0));
    events->GetCurrentEvent()->SetHappyScore(100.0f, false);
    discipline->highscore = new Highscore(false, -1, true);
    discipline->highscore->highestWins = false;
    discipline->postRaceCutscene = new Cutscene();
    struct Case {
        float score;
        const char* current;
        const char* next;
    };
    // The happy score is 100 and the lowest score wins. In order: 100 is a good run and won music
    // starts in silence. 100.5 queues the lost music behind it. After the hand-over a second 100.5
    // keeps the lost music with nothing queued. 90 queues the won music again.
    const Case cases[] = {
        // In silence the music starts at once.
        {100.0f, DisciplineState::WON_MUSIC, ""},
        {100.5f, DisciplineState::WON_MUSIC, DisciplineState::LOST_MUSIC},
        // The same music goes on.
        {100.5f, DisciplineState::LOST_MUSIC, ""},
        {90.0f, DisciplineState::LOST_MUSIC, DisciplineState::WON_MUSIC},
    };
    for (const Case& c : cases) {
        // Leaving for the game and then entering the post-game again makes the post-game choose
        // its music anew for each score.
        discipline->SwitchPhase(DisciplineState::PHASE_GAME);
        discipline->CalculateMood(0, c.score);
        discipline->SwitchPhase(DisciplineState::PHASE_POSTGAME);
        EXPECT_STREQ(music->GetCurrentMusic().c_str(), c.current) << c.score;
        EXPECT_STREQ(music->GetNextMusic().c_str(), c.next) << c.score;
        EXPECT_TRUE(music->IsPlaying()) << c.score;
        // Long enough for a fade to hand over to the music queued.
        music->Update(10.0f);
    }
    delete discipline->highscore;
    discipline->highscore = nullptr;
    delete discipline->postRaceCutscene;
    discipline->postRaceCutscene = nullptr;
}

// The final score waits for the event's delay and then fades in over 0.3 s.
TEST_F(DisciplineStateTest, TheFinalScoreShowsOnlyAfterTheEventsDelay) {
    EventLogic* const events = EventLogic::Instance();
    events->SetCurrentEvent(events->GetEventByIndex(0));
    events->GetCurrentEvent()->raceTimeDelay = 2.0f;
    discipline->SwitchPhase(DisciplineState::PHASE_POSTGAME);
    struct Case {
        float timeInPhase;
        std::vector<float> alphas;
    };
    // With a 2 s delay and a 0.3 s fade: 1 s and exactly 2 s draw nothing. 2.15 s is 0.15 s into
    // the fade, 0.15 / 0.3 = 0.5. At 3 s the fade is past its end and the alpha is 1.
    const Case cases[] = {{1.0f, {}}, {2.0f, {}}, {2.15f, {0.5f}}, {3.0f, {1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeInPhase);
        discipline->finalScoreAlphas.clear();
        discipline->timeInPhase = c.timeInPhase;
        // Render2d is called with timeInPhase set directly, so each case reads one moment of the
        // post-game.
        ASSERT_TRUE(discipline->Render2d());
        ASSERT_EQ(discipline->finalScoreAlphas.size(), c.alphas.size());
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            EXPECT_NEAR(discipline->finalScoreAlphas[i], c.alphas[i], 1e-5f);
        }
    }
    // Before the post-game there is no final score, however long the phase has run.
    discipline->finalScoreAlphas.clear();
    // The highscore phase comes after the post-game in the round, yet it draws no final score; it
    // checks that the score depends on the phase, not on elapsed time.
    discipline->SwitchPhase(DisciplineState::PHASE_HIGHSCORE);
    discipline->timeInPhase = 5.0f;
    ASSERT_TRUE(discipline->Render2d());
    EXPECT_TRUE(discipline->finalScoreAlphas.empty());
    // The event is shared with later tests, so its delay is set back to 3 s.
    events->GetCurrentEvent()->raceTimeDelay = 3.0f;
}

// A missed gate's text floated just before the finish still has most of its life left when
// the results open; it must not stay over the final score and the results that follow.
TEST_F(DisciplineStateTest, TheRacesFloatingTextsEndWhenThePostGameOpens) {
    EventLogic::Instance()->SetCurrentEvent(EventLogic::Instance()->GetEventByIndex(0));
    discipline->hud = new Hud();
    discipline->SwitchPhase(DisciplineState::PHASE_GAME);
    // The text is given 1 s of life, so after 0.5 s it is still alive when the post-game opens.
    discipline->hud->AddIngameText(String("Gate missed"), Vector2(0.0f, -120.0f), Align2d::ANCHOR_MIDDLE_CENTER,
                                   Hud::TC_NEGATIVE, 1.0f);
    discipline->hud->Update(0.5f);
    ASSERT_TRUE(discipline->hud->GetIngameText(0).IsAlive());
    discipline->SwitchPhase(DisciplineState::PHASE_POSTGAME);
    // Every slot is checked, not only the one used, and the next write index is back at 0.
    for (unsigned int i = 0; i < Hud::INGAME_TEXT_COUNT; ++i) {
        EXPECT_FALSE(discipline->hud->GetIngameText(i).IsAlive()) << i;
    }
    EXPECT_EQ(discipline->hud->GetIngameTextIndex(), 0u);
    delete discipline->hud;
    discipline->hud = nullptr;
}

// The post-game texts take the colour of the player's place: the winner's, the medal places'
// and everybody else's.
TEST_F(DisciplineStateTest, ThePostGameColourFollowsThePlayersPlace) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->SetHumanPlayerCount(4);
    // With highest wins the ranks are: player 1 with 40 is first, player 3 with 30 second, player
    // 0 with 20 third, and player 2 with 10 fourth.
    const float scores[] = {20.0f, 40.0f, 10.0f, 30.0f};
    for (int player = 0; player < 4; ++player) {
        players->SetScore(player, scores[player]);
    }
    discipline->ranking = new Ranking();
    discipline->ranking->highestWins = true;
    struct Case {
        int player;
        int rank;
        int colour;
    };
    // The returned value is the rank. Colour 0 is the winner's, 2 is for second and third place,
    // and 1 is for everyone else.
    const Case cases[] = {{1, 1, 0}, {3, 2, 2}, {0, 3, 2}, {2, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // Setting the colour to -1 before each call shows that the call wrote it.
        discipline->postGameHudColor = -1;
        EXPECT_EQ(discipline->calcPostGameHudColor(c.player), c.rank);
        EXPECT_EQ(discipline->postGameHudColor, c.colour);
    }
    delete discipline->ranking;
    discipline->ranking = nullptr;
}

// The level's ambient sounds play during the pre-game and the race and fall silent for the
// results.
TEST_F(DisciplineStateTest, TheTerrainSoundsPlayInTheRaceAndStopForTheHighscore) {
    struct Case {
        Phase phase;
        bool enabled;
    };
    // The highscore case is repeated after the game, so the flag is shown switching in both
    // directions.
    const Case cases[] = {{DisciplineState::PHASE_PREGAME, true},
                          {DisciplineState::PHASE_HIGHSCORE, false},
                          {DisciplineState::PHASE_GAME, true},
                          {DisciplineState::PHASE_HIGHSCORE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        discipline->SwitchPhase(c.phase);
        EXPECT_EQ(TerrainSoundTrigger::soundTriggersEnabled, c.enabled);
    }
}

TEST_F(DisciplineStateTest, TheSkipOfThePostGameOnlyFadesOutTheResultsFollowTheFade) {
    discipline->SwitchPhase(DisciplineState::PHASE_POSTGAME);
    ScreenFader* const fader = ScreenFader::Instance();
    // A press in the post-game starts the fade-out but keeps the phase.
    Press("A");
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_POSTGAME);
    EXPECT_FALSE(fader->FinishedFading());
    // A quarter second is not enough to finish the fade; the frame with nothing pressed must not
    // advance either.
    fader->Update(0.25f);
    Press("-");
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_POSTGAME);
    fader->Update(0.5f);
    ASSERT_TRUE(fader->FinishedFading());
    // Only once the fade has finished does the next update move to the highscore, which starts a
    // fade of its own.
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_HIGHSCORE);
    EXPECT_FALSE(fader->FinishedFading());
    EXPECT_NEAR(discipline->timeInPhase, 0.3f, 1e-5f);
}

TEST_F(DisciplineStateTest, APlayerWhoIsNotActiveCannotSkipThePostGame) {
    discipline->SwitchPhase(DisciplineState::PHASE_POSTGAME);
    PlayerLogic::Instance()->SetHumanPlayerCount(2);
    // Two humans, but only player 0 is active, so the A on remote 1 starts no fade.
    Press(std::vector<std::string>{"-", "A"});
    discipline->UpdatePhase(0.1f);
    EXPECT_TRUE(ScreenFader::Instance()->FinishedFading());
}

// The results by game mode once the highscore is done, with the event over.
TEST_F(DisciplineStateTest, TheResultsAfterTheHighscoreFollowTheGameMode) {
    struct Case {
        GameMode mode;
        MultiplayerMode multiplayer;
        Phase afterHighscore;
        Phase afterRanking;
        const char* label;
    };
    // Quickplay goes straight to the overlay. Career and credits go through the ranking to the
    // overlay. A custom tournament stays in the ranking for the second update.
    const Case cases[] = {
        {GAMEMODE_1P_QUICKPLAY, MULTIPLAYERMODE_QUICKPLAY, DisciplineState::PHASE_OVERLAY, DisciplineState::PHASE_OVERLAY,
         "Main menu"},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_QUICKPLAY, DisciplineState::PHASE_OVERLAY,
         DisciplineState::PHASE_OVERLAY, "Main menu"},
        {GAMEMODE_1P_CAREER, MULTIPLAYERMODE_QUICKPLAY, DisciplineState::PHASE_RANKING, DisciplineState::PHASE_OVERLAY,
         "Next event"},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_CUSTOM_TOURNAMENT, DisciplineState::PHASE_RANKING,
         DisciplineState::PHASE_RANKING, "Continue"},
        {GAMEMODE_CREDITS, MULTIPLAYERMODE_QUICKPLAY, DisciplineState::PHASE_RANKING, DisciplineState::PHASE_OVERLAY,
         "Main menu"},
    };
    for (const Case& c : cases) {
        // Mode times ten plus the multiplayer mode labels each case in the failure output.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.multiplayer));
        PlayerLogic::Instance()->gameMode = c.mode;
        PlayerLogic::Instance()->multiplayerMode = c.multiplayer;
        // The run is marked over, so the highscore leads to the results and not to another run.
        discipline->isGameOver = true;
        discipline->SwitchPhase(DisciplineState::PHASE_HIGHSCORE);
        discipline->UpdatePhase(0.1f);
        EXPECT_EQ(discipline->phase, c.afterHighscore);
        discipline->UpdatePhase(0.1f);
        EXPECT_EQ(discipline->phase, c.afterRanking);
        // The phase and any pending switch are cleared, so the next case starts clean.
        discipline->SwitchPhase(DisciplineState::PHASE_NONE);
        MainProgram::Instance()->Switch("", {});
    }
}

TEST_F(DisciplineStateTest, ARunThatIsNotTheLastGoesBackToTheConfirm) {
    // The run is not over, so the highscore leads back to the confirm for the next run.
    discipline->isGameOver = false;
    discipline->SwitchPhase(DisciplineState::PHASE_HIGHSCORE);
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PLAYERCONFIRM);
}

// Where the event leads by game mode.
TEST_F(DisciplineStateTest, TheEndOfTheEventLeadsWhereTheGameModeSays) {
    EventLogic* const events = EventLogic::Instance();
    struct Case {
        GameMode mode;
        MultiplayerMode multiplayer;
        bool ceremonyFlag;
        bool lastTournamentEvent;
        const char* next;
    };
    // A career event leads to the ceremony only when the stage progress asks for it. A predefined
    // tournament leads to the ceremony when the event was its last one. A custom tournament with
    // another event goes on to that event's discipline.
    const Case cases[] = {
        {GAMEMODE_1P_CAREER, MULTIPLAYERMODE_QUICKPLAY, true, false, "CeremonialState"},
        {GAMEMODE_1P_CAREER, MULTIPLAYERMODE_QUICKPLAY, false, false, "MainMenuState"},
        {GAMEMODE_1P_QUICKPLAY, MULTIPLAYERMODE_QUICKPLAY, false, false, "MainMenuState"},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_QUICKPLAY, false, false, "MainMenuState"},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_PREDEFINED_TOURNAMENT, false, true, "CeremonialState"},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_CUSTOM_TOURNAMENT, false, false, "SkiingState"},
        {GAMEMODE_NONE_SET, MULTIPLAYERMODE_QUICKPLAY, false, false, "MainMenuState"},
    };
    CharacterManager* const characters = CharacterManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        PlayerLogic::Instance()->gameMode = c.mode;
        PlayerLogic::Instance()->multiplayerMode = c.multiplayer;
        // The stage progress is held by reference, so the test can set the ceremony flag before
        // ending the event and read it afterwards.
        Career::StageProgress& progress =
            characters->GetCareer(characters->GetCurrentCharacter(0)).GetStageProgress(events->GetCurrentStage());
        progress.showCeremony = c.ceremonyFlag;
        const unsigned int tournament =
            c.multiplayer == MULTIPLAYERMODE_CUSTOM_TOURNAMENT ? EventLogic::CUSTOM_TOURNAMENT : 0;
        events->GetTournament(tournament).eventIndex[0] = 0;
        // Slot 1 set to -1 marks slot 0 as the tournament's last event; set to 0 it holds a
        // further event.
        events->GetTournament(tournament).eventIndex[1] = c.lastTournamentEvent ? -1 : 0;
        events->SetCurrentTournamentEvent(tournament, 0);
        TestDiscipline state;
        state.EndEvent();
        EXPECT_STREQ(Next().c_str(), c.next);
        // Ending the event clears the ceremony flag whichever way it leads.
        EXPECT_FALSE(progress.showCeremony);
        // Asked again while the switch fades out, the event is not ended twice.
        MainProgram::Instance()->Switch("", {});
        state.EndEvent();
        EXPECT_STREQ(Next().c_str(), "");
    }
}

TEST_F(DisciplineStateTest, ATournamentEndsItsEventOnceAfterTheRanking) {
    EventLogic* const events = EventLogic::Instance();
    PlayerLogic::Instance()->gameMode = GAMEMODE_MULTIPLAYER;
    PlayerLogic::Instance()->multiplayerMode = MULTIPLAYERMODE_PREDEFINED_TOURNAMENT;
    // All three slots hold event 0, so the tournament has a next event to advance to.
    for (int slot = 0; slot < 3; ++slot) {
        events->GetTournament(0).eventIndex[slot] = 0;
    }
    events->SetCurrentTournamentEvent(0, 0);
    discipline->SwitchPhase(DisciplineState::PHASE_RANKING);
    // Three ranking updates advance the tournament by one event, not three: the event ends once.
    for (int frame = 0; frame < 3; ++frame) {
        discipline->UpdatePhase(0.1f);
    }
    EXPECT_EQ(events->GetCurrentEventInTournament(), 1u);
}

TEST_F(DisciplineStateTest, PauseTogglesThroughTheFirstPlayerWhoPressesIt) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->SetHumanPlayerCount(2);
    players->SetActive(1, true);
    discipline->SwitchPhase(DisciplineState::PHASE_GAME);
    // The required remotes are saved before the pause, since pausing changes which remotes are
    // required.
    discipline->SaveRequiredState();
    // Both press in one frame: the first toggles, and only that player's remote is required.
    Press(std::vector<std::string>{"MINUS", "MINUS"});
    EXPECT_TRUE(discipline->HandlePauseButton());
    EXPECT_TRUE(discipline->IsPaused());
    EXPECT_TRUE(Shown(DisciplineState::PAUSE_MENU));
    // The pause menu cursor is the toggling player's; when player 1 ends the pause below, the
    // cursor moves to 1.
    EXPECT_EQ(Cursors::Instance()->GetActiveCursor(), 0);
    EXPECT_TRUE(WiiInput::Instance()->IsRequired(players->GetWiiMote(0)));
    EXPECT_FALSE(WiiInput::Instance()->IsRequired(players->GetWiiMote(1)));
    // The second player ends the pause.
    Press(std::vector<std::string>{"-", "MINUS"});
    EXPECT_TRUE(discipline->HandlePauseButton());
    EXPECT_FALSE(discipline->IsPaused());
    EXPECT_EQ(Cursors::Instance()->GetActiveCursor(), 1);
}

TEST_F(DisciplineStateTest, PauseIsRefusedInTheResultPhasesAndWhileThePictureIsFading) {
    const Phase phases[] = {DisciplineState::PHASE_POSTGAME, DisciplineState::PHASE_TOSSCOIN,
                            DisciplineState::PHASE_BESTTIMES};
    for (Phase phase : phases) {
        // The phase is set directly, without SwitchPhase, so only the refusal depends on it.
        discipline->phase = phase;
        Press("MINUS");
        EXPECT_FALSE(discipline->HandlePauseButton()) << phase;
        EXPECT_FALSE(discipline->IsPaused()) << phase;
    }
    discipline->phase = DisciplineState::PHASE_GAME;
    // The fader is mid-fade at this point, so a pause is refused even in the game phase.
    ScreenFader::Instance()->Fade(0.5f, 0.5f);
    Press("MINUS");
    EXPECT_FALSE(discipline->HandlePauseButton());
    // The alpha is set back to 1, so the last check fails only because player 1 is inactive.
    ScreenFader::Instance()->SetAlpha(1.0f);
    // A player who is not in the race cannot pause it.
    PlayerLogic::Instance()->SetHumanPlayerCount(2);
    Press(std::vector<std::string>{"-", "MINUS"});
    EXPECT_FALSE(discipline->HandlePauseButton());
    EXPECT_FALSE(discipline->IsPaused());
}

TEST_F(DisciplineStateTest, ASecondPauseWhileThePauseMenuIsLoadedIsRefused) {
    // A pause menu already loaded makes a new pause fail and leaves the state unpaused.
    manager->ShowMenu(DisciplineState::PAUSE_MENU, 0, false);
    EXPECT_FALSE(discipline->Pause(true));
    EXPECT_FALSE(discipline->IsPaused());
}

TEST_F(DisciplineStateTest, TheMultiplayerPauseMenuHasItsOwnButtonsAndExitLabel) {
    struct Case {
        GameMode mode;
        MultiplayerMode multiplayer;
        bool multiplayerButtons;
        int exitText;
    };
    // Ids 12004 and 12511 are text ids for the exit caption; only the custom tournament uses
    // 12511.
    const Case cases[] = {
        {GAMEMODE_1P_QUICKPLAY, MULTIPLAYERMODE_QUICKPLAY, false, 12004},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_QUICKPLAY, true, 12004},
        {GAMEMODE_MULTIPLAYER, MULTIPLAYERMODE_CUSTOM_TOURNAMENT, true, 12511},
    };
    for (const Case& c : cases) {
        PlayerLogic::Instance()->gameMode = c.mode;
        PlayerLogic::Instance()->multiplayerMode = c.multiplayer;
        ASSERT_TRUE(discipline->Pause(true));
        Menu* const menu = discipline->pauseMenu;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Visible(menu, nullptr, "ButtonsMp"), c.multiplayerButtons);
        EXPECT_EQ(Visible(menu, nullptr, "Buttons"), !c.multiplayerButtons);
        // The multiplayer exit button exists in every mode but is enabled only with the
        // multiplayer buttons.
        EXPECT_EQ(Item(menu, "ButtonsMp", "ExitToMenuButtonMp")->GetBoolState(MenuItem::STATE_ENABLED),
                  c.multiplayerButtons);
        const auto* const exit = dynamic_cast<MenuCaptionedImage*>(Item(menu, "ButtonsMp", "ExitToMenuButtonMp"));
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->GetCaption()->textId, c.exitText);
        // The case unpauses and runs the menu manager once with no time passing before the next
        // case pauses again.
        ASSERT_TRUE(discipline->Pause(false));
        manager->Update(0.0f);
    }
}

TEST_F(DisciplineStateTest, TheSoundMenuStepsByTenPreviewsOnTheMenusAndCancelRestores) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->GetGroupSettings(SoundEngine::SG_SFX).volume = 0.75f;
    sound->GetGroupSettings(SoundEngine::SG_MUSIC).volume = 0.5f;
    ASSERT_TRUE(discipline->Pause(true));
    // Pausing mutes the game's effects while the volume setting is kept.
    EXPECT_EQ(Volume(SoundEngine::SG_SFX), 0.0f);
    EXPECT_TRUE(Send("AudioOptions"));
    EXPECT_TRUE(Shown(DisciplineState::PAUSE_AUDIO_MENU));
    EXPECT_EQ(discipline->pauseMenu, nullptr);
    // 0.75 is 75 on the menu's scale. Steps of 10 give 85 and 95, and the next step stops at 100.
    const int expected[] = {85, 95, 100};
    for (int step : expected) {
        EXPECT_TRUE(Send("SfxRight"));
        EXPECT_EQ(discipline->sfxVolume, step);
    }
    // The menus sound at the edited volume; the game stays silent.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 1.0f);
    EXPECT_EQ(Volume(SoundEngine::SG_SFX), 0.0f);
    EXPECT_TRUE(Send("MusicLeft"));
    // Music 0.5 is 50, and one step left gives 40, which applies to the music group at once.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.4f);
    const auto* const shown = dynamic_cast<MenuText*>(discipline->pauseAudioMenu->GetItem("SfxText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->text.c_str(), "100");
    // Going back without saving restores the values from when the audio menu opened: 75 and 50 on
    // the scale, 0.75 and 0.5 in the engine.
    EXPECT_TRUE(Send("BackToPauseMenu"));
    EXPECT_EQ(discipline->sfxVolume, 75);
    EXPECT_EQ(discipline->musicVolume, 50);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.75f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_TRUE(Shown(DisciplineState::PAUSE_MENU));
    // The end of the pause gives the game its effects back.
    ASSERT_TRUE(discipline->Pause(false));
    // Unpausing gives the game back its effects at the saved 0.75.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.75f);
}

TEST_F(DisciplineStateTest, SavingTheSoundKeepsTheNewVolumesAndAFailedSaveShowsTheError) {
    SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_VOICE_OVERS).volume = 0.3f;
    ASSERT_TRUE(discipline->Pause(true));
    EXPECT_TRUE(Send("AudioOptions"));
    // Voice starts at 30 and four steps left go 20, 10, 0, 0, so the fourth step stays at zero.
    EXPECT_TRUE(Send("VoiceLeft"));
    EXPECT_TRUE(Send("VoiceLeft"));
    EXPECT_TRUE(Send("VoiceLeft"));
    EXPECT_TRUE(Send("VoiceLeft"));
    EXPECT_EQ(discipline->voiceVolume, 0);
    EXPECT_TRUE(Send("SaveAudio"));
    // No storage in the test: the save fails and the error is shown; the volumes stay.
    EXPECT_TRUE(Shown(DisciplineState::FILE_SYSTEM_ERROR_MENU));
    EXPECT_EQ(discipline->voiceVolume, 0);
    // After the failed save the voice group keeps the edited 0 and the effects stay muted, because
    // the game is still paused.
    EXPECT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.0f);
    EXPECT_EQ(Volume(SoundEngine::SG_SFX), 0.0f);
    EXPECT_TRUE(Shown(DisciplineState::PAUSE_MENU));
    ASSERT_TRUE(discipline->Pause(false));
    EXPECT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.0f);
}

TEST_F(DisciplineStateTest, ExitAndRestartAskFirstAndGoBackToThePauseMenu) {
    ASSERT_TRUE(discipline->Pause(true));
    EXPECT_TRUE(Send("ExitYesNo"));
    EXPECT_TRUE(Shown(DisciplineState::EXIT_YES_NO_MENU));
    EXPECT_EQ(discipline->pauseMenu, nullptr);
    // The pause button does nothing while the question is up.
    Press("MINUS");
    // A full Update is run so that the state's own handling of the pause button is tested.
    discipline->Update(0.0f);
    EXPECT_TRUE(discipline->IsPaused());
    EXPECT_TRUE(Send("BackFromExit"));
    EXPECT_EQ(discipline->exitYesNoMenu, nullptr);
    EXPECT_TRUE(Shown(DisciplineState::PAUSE_MENU));
    EXPECT_TRUE(Send("ExitYesNo"));
    // Confirming the exit switches to the main menu; Next() shows the pending switch.
    EXPECT_TRUE(Send("ExitToMenu"));
    EXPECT_STREQ(Next().c_str(), "MainMenuState");
}

TEST_F(DisciplineStateTest, ARestartFadesOutThenPutsTheRaceBackAndFadesIn) {
    discipline->SwitchPhase(DisciplineState::PHASE_GAME);
    // The run is marked over and scored, so the restart visibly clears both.
    discipline->isGameOver = true;
    PlayerLogic::Instance()->SetScore(0, 42.0f);
    ASSERT_TRUE(discipline->Pause(true));
    EXPECT_TRUE(Send("RestartYesNo"));
    EXPECT_TRUE(Shown(DisciplineState::RESTART_YES_NO_MENU));
    EXPECT_TRUE(Send("Restart"));
    EXPECT_EQ(discipline->GetFadeType(), DisciplineState::FT_RESTART);
    // The question's menu pauses its inputs while the fade runs.
    EXPECT_TRUE(discipline->restartYesNoMenu->pauseInputs);
    // Nothing happens until the picture is faded out.
    discipline->HandleFading();
    EXPECT_EQ(discipline->restarts, 0);
    // One second of fader time finishes the fade-out, and only then does HandleFading restart.
    ScreenFader::Instance()->Update(1.0f);
    discipline->HandleFading();
    EXPECT_EQ(discipline->restarts, 1);
    // The race starts over without the score of the run given up.
    EXPECT_EQ(PlayerLogic::Instance()->GetScore(0), 0.0f);
    EXPECT_FALSE(discipline->IsPaused());
    EXPECT_FALSE(discipline->isGameOver);
    // The restart goes through ResetGame(false) in OnRestart, so it lands at the confirm.
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PLAYERCONFIRM);
    EXPECT_EQ(discipline->GetFadeType(), DisciplineState::FT_NONE);
    // After the restart the fader fades back in to an alpha of 1.
    ScreenFader::Instance()->Update(1.0f);
    EXPECT_EQ(ScreenFader::Instance()->GetAlpha(), 1.0f);
}

TEST_F(DisciplineStateTest, AfterExitEveryMessageIsAnsweredWithoutEffect) {
    // With messages refused, the send still reports handled, but no menu opens.
    discipline->allowOnMessage = false;
    ASSERT_TRUE(discipline->Pause(true));
    EXPECT_TRUE(Send("ExitYesNo"));
    EXPECT_FALSE(Shown(DisciplineState::EXIT_YES_NO_MENU));
}

TEST_F(DisciplineStateTest, TwoPlayersConfirmEachOnTheirOwnRemote) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->SetHumanPlayerCount(2);
    players->SetActive(1, true);
    // Remote 1 carries player 1, from the fixture's four connected remotes.
    ASSERT_EQ(players->GetWiiMote(1), 1);
    CharacterManager* const characters = CharacterManager::Instance();
    const unsigned int before[2] = {characters->GetCurrentCharacter(0), characters->GetCurrentCharacter(1)};
    // Characters 3 and 5 get names for the confirm, and the test restores their names and the
    // current characters at the end.
    characters->SetCurrentCharacter(3, 0);
    characters->SetCurrentCharacter(5, 1);
    characters->GetCustomizationOptions(3).SetName("Ann");
    characters->GetCustomizationOptions(5).SetName("Ben");
    discipline->SwitchPhase(DisciplineState::PHASE_PLAYERCONFIRM);
    ASSERT_TRUE(discipline->IsPlayerConfirmShown());
    Menu* const menu = discipline->playerConfirmMenu;
    EXPECT_TRUE(Visible(menu, nullptr, "TwoPlayerConfirm"));
    EXPECT_FALSE(Visible(menu, nullptr, "OnePlayerConfirm"));
    EXPECT_FALSE(Visible(menu, "TwoPlayerConfirm", "TeamText"));
    EXPECT_STREQ(dynamic_cast<MenuText*>(Item(menu, "TwoPlayerConfirm", "PlayerName"))->text.c_str(), "Ann");
    EXPECT_STREQ(dynamic_cast<MenuText*>(Item(menu, "TwoPlayerConfirm", "PlayerName2"))->text.c_str(), "Ben");
    // The second player's remote (remote 1) lights its second light only.
    MenuItem* const remote = Item(menu, "TwoPlayerConfirm", "WiimoteImage2");
    // Each light is a frame image: frame 1 is lit and frame 0 is dark. Remote 1 lights only light
    // 2.
    for (int light = 1; light <= 4; ++light) {
        const auto* const image = dynamic_cast<MenuImage*>(remote->GetChild(("Light" + std::to_string(light)).c_str()));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->currentFrame, light == 2 ? 1 : 0) << light;
    }
    // The second player confirms first: their hint goes, the confirm stays.
    Press(std::vector<std::string>{"-", "A"});
    discipline->UpdatePlayerConfirm(0.1f);
    EXPECT_FALSE(Visible(menu, "TwoPlayerConfirm", "ContinueButton2"));
    EXPECT_TRUE(Visible(menu, "TwoPlayerConfirm", "ContinueButton"));
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_PLAYERCONFIRM);
    Press(std::vector<std::string>{"A", "-"});
    discipline->UpdatePlayerConfirm(0.1f);
    // Once both have pressed, the confirm closes and the next update moves to the countdown.
    EXPECT_FALSE(discipline->IsPlayerConfirmShown());
    discipline->UpdatePhase(0.1f);
    EXPECT_EQ(discipline->phase, DisciplineState::PHASE_COUNTDOWN);
    characters->GetCustomizationOptions(3).SetName("");
    characters->GetCustomizationOptions(5).SetName("");
    characters->SetCurrentCharacter(before[0], 0);
    characters->SetCurrentCharacter(before[1], 1);
}

TEST_F(DisciplineStateTest, ACoinTossDisciplineNamesTheTeamOfTheFirstActivePlayer) {
    struct Case {
        int humans;
        int firstActive;
        const char* team;
    };
    // With three or more players two share a team.
    const Case cases[] = {{2, 1, "Team B"}, {4, 2, "Team B"}, {4, 1, "Team A"}, {2, 0, "Team A"}};
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    discipline->hasTossCoin = true;
    for (const Case& c : cases) {
        players->SetHumanPlayerCount(c.humans);
        players->SetAllActive(false);
        players->SetActive(c.firstActive, true);
        // The confirm is shown and hidden directly for each case, without passing through the
        // phases.
        discipline->ShowPlayerConfirm();
        Menu* const menu = discipline->playerConfirmMenu;
        const auto* const team = dynamic_cast<MenuText*>(Item(menu, "OnePlayerConfirm", "TeamText"));
        ASSERT_NE(team, nullptr);
        EXPECT_TRUE(team->GetBoolState(MenuItem::STATE_VISIBLE));
        EXPECT_STREQ(team->text.c_str(), c.team) << c.humans << " " << c.firstActive;
        // A player on remote 2 lights the third light only.
        if (c.firstActive == 2) {
            MenuItem* const remote = Item(menu, "OnePlayerConfirm", "WiimoteImage");
            EXPECT_EQ(dynamic_cast<MenuImage*>(remote->GetChild("Light3"))->currentFrame, 1);
            EXPECT_EQ(dynamic_cast<MenuImage*>(remote->GetChild("Light1"))->currentFrame, 0);
        }
        discipline->HidePlayerConfirm();
    }
}

}  // namespace
