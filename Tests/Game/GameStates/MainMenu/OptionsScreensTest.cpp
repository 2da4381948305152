/*
 * Drives the options' screens of a main-menu host one at a time, without Init or frames: the host
 * is switched to a screen and messages go straight to that screen's OnMessage. Covered are the
 * audio screen's volume steps, back and save, the highscore select and its table shown through the
 * overlay, and the credits scroll and its exits. The fixture roots storage in a temp folder with
 * profiles prepared, so a saved profile can be read back with LoadProfile. Every sound group's
 * settings are kept at setup and put back at teardown, since the tests change the shared sound
 * engine. Where a screen takes a message it answers 1, and the host's next state shows where the
 * screen asked to go.
 */
#include "Game/GameStates/MainMenu/CreditsSubState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/GameStates/MainMenu/OptionsAudioSubState.h"
#include "Game/GameStates/MainMenu/OptionsHighscoreSelectSubState.h"
#include "Game/GameStates/MainMenu/OptionsHighscoreSubState.h"

#include "Console/nand/NAND.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tests/Game/GameStates/CreditTexts.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using States = MainMenuState::States;

// The options' screens of a main menu that is not running (its screens are driven one by one)
// over the sample disc's menus and a ready storage.
class OptionsScreensTest : public OverlayTestSetup {
protected:
    void SetUp() override {
        OverlayTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleFrontEndScreens::Write(disc.Root(), error)) << error;
        // Storage lives in a subfolder of the temp folder.
        ASSERT_TRUE(NANDSetRoot((storage.Path() / "storage").c_str()));
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        NandFileSystem::Instance()->Init();
        saves->Init();
        Profile::Instance()->Reset();
        // Profiles are prepared so that the audio screen's save has a profile to write.
        ASSERT_TRUE(saves->PrepareProfiles());
        for (int group = 0; group < SoundEngine::SG_MAX; ++group) {
            // Each sound group's settings are copied before any test changes them.
            saved[group] = sound->GetGroupSettings(SoundEngine::SoundGroup(group));
        }
        // The host is made but never given Init; tests switch it straight to a screen.
        host = std::make_unique<MainMenuState>();
    }
    void TearDown() override {
        host.reset();
        for (int group = 0; group < SoundEngine::SG_MAX; ++group) {
            sound->GetGroupSettings(SoundEngine::SoundGroup(group)) = saved[group];
        }
        // Clears the storage failure the failed-save test simulates, before the save manager is
        // stopped.
        NANDSimulateResult(NAND_RESULT_OK);
        saves->Exit();
        NandFileSystem::Instance()->Exit();
        Profile::Instance()->Reset();
        // The error flag is reset by hand, as a failed save may leave it raised.
        saves->fileSystemError = false;
        OverlayTestSetup::TearDown();
    }

    template <class Screen>
    Screen* Enter(States state) {
        // Without Init, the switch is enough for the screen to show its menu: the audio test reads
        // its texts right after.
        host->Switch(state);
        // Null when the state's screen is not of the type asked for.
        return dynamic_cast<Screen*>(host->GetSubState(state));
    }
    int Send(States state, const char* message, const char* parameter = nullptr) {
        MenuMessage menuMessage;
        // With no parameter given, the data stays null here.
        menuMessage.data = parameter;
        return host->GetSubState(state)->OnMessage(MessageServer::Instance()->GetMessageId(message), &menuMessage);
    }
    float Volume(SoundEngine::SoundGroup group) const { return sound->GetGroupSettings(group).volume; }
    void SetVolume(SoundEngine::SoundGroup group, float volume) { sound->GetGroupSettings(group).volume = volume; }
    // Whether the menu is on its way out: the host enters the next screen once it has gone.
    bool IsClosing(const char* menuName) const { return menus->IsQueuedForDeletion(menus->GetMenu(menuName, false)); }
    std::string Shown(const char* menuName, const char* item) const {
        const Menu* const menu = menus->GetMenu(menuName, false);
        const auto* const text = menu != nullptr ? dynamic_cast<const MenuText*>(menu->GetItem(item)) : nullptr;
        // The text an item holds, or "(none)" when the menu is not loaded or the item is missing
        // or not a text.
        return text != nullptr ? text->text.c_str() : "(none)";
    }

    TempFolder storage;
    SaveGameManager* const saves = SaveGameManager::Instance();
    SoundEngine* const sound = SoundEngine::Instance();
    SoundEngine::GroupSettings saved[SoundEngine::SG_MAX];
    std::unique_ptr<MainMenuState> host;
};

TEST_F(OptionsScreensTest, EachAudioStepIsAppliedAtOnceWithinNoneToAll) {
    SetVolume(SoundEngine::SG_SFX, 1.0f);
    SetVolume(SoundEngine::SG_MUSIC, 0.0f);
    SetVolume(SoundEngine::SG_VOICE_OVERS, 0.5f);
    SetVolume(SoundEngine::SG_MENU, 0.8f);
    auto* const audio = Enter<OptionsAudioSubState>(MainMenuState::STATE_OPTIONS_AUDIO);
    ASSERT_NE(audio, nullptr);
    // The display shows volumes as percentages: 0.5 reads "50".
    EXPECT_EQ(Shown("OptionsAudioMenu", "VoiceText"), "50");
    const struct {
        const char* message;
        SoundEngine::SoundGroup group;
        float volume;
    } steps[] = {
        {"SfxRight", SoundEngine::SG_SFX, 1.0f},      {"MusicLeft", SoundEngine::SG_MUSIC, 0.0f},
        {"VoiceRight", SoundEngine::SG_VOICE_OVERS, 0.6f}, {"VoiceLeft", SoundEngine::SG_VOICE_OVERS, 0.5f},
        {"VoiceLeft", SoundEngine::SG_VOICE_OVERS, 0.4f},  {"SfxLeft", SoundEngine::SG_SFX, 0.9f},
        {"MusicRight", SoundEngine::SG_MUSIC, 0.1f},
    };
    for (const auto& step : steps) {
        // Each step is applied at once, before any save.
        EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_AUDIO, step.message), 1) << step.message;
        EXPECT_FLOAT_EQ(Volume(step.group), step.volume) << step.message;
    }
    // The effects volume drives the menus too; the display follows.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.9f);
    EXPECT_EQ(Shown("OptionsAudioMenu", "SfxText"), "90");
    EXPECT_EQ(Shown("OptionsAudioMenu", "MusicText"), "10");
    EXPECT_EQ(Shown("OptionsAudioMenu", "VoiceText"), "40");
}

TEST_F(OptionsScreensTest, BackRestoresTheVolumesFoundOnEntry) {
    SetVolume(SoundEngine::SG_SFX, 0.7f);
    SetVolume(SoundEngine::SG_MUSIC, 0.5f);
    SetVolume(SoundEngine::SG_VOICE_OVERS, 0.3f);
    Enter<OptionsAudioSubState>(MainMenuState::STATE_OPTIONS_AUDIO);
    // One step each on three groups before Back.
    for (const char* message : {"SfxRight", "MusicLeft", "VoiceRight"}) {
        Send(MainMenuState::STATE_OPTIONS_AUDIO, message);
    }
    EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_AUDIO, "Back"), 1);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.7f);
    // The menu group follows the restored effects volume, 0.7.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.7f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.3f);
    // Back asks the host for the options and closes the audio menu.
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS);
    // The screen's menu goes, so that the host can enter the options.
    EXPECT_TRUE(IsClosing(OptionsAudioSubState::MENU_NAME));
}

TEST_F(OptionsScreensTest, SaveKeepsTheNewVolumesAndWritesThemToTheProfile) {
    SetVolume(SoundEngine::SG_SFX, 0.5f);
    SetVolume(SoundEngine::SG_MUSIC, 0.5f);
    SetVolume(SoundEngine::SG_VOICE_OVERS, 0.5f);
    Enter<OptionsAudioSubState>(MainMenuState::STATE_OPTIONS_AUDIO);
    // From 0.5 each, these steps give effects 0.4, music 0.7 and voice 0.4.
    for (const char* message : {"SfxLeft", "MusicRight", "MusicRight", "VoiceLeft"}) {
        Send(MainMenuState::STATE_OPTIONS_AUDIO, message);
    }
    EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_AUDIO, "Save"), 1);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS);
    EXPECT_TRUE(IsClosing(OptionsAudioSubState::MENU_NAME));
    // What the storage holds comes back when the profile is read.
    for (const SoundEngine::SoundGroup group : {SoundEngine::SG_SFX, SoundEngine::SG_MUSIC, SoundEngine::SG_VOICE_OVERS}) {
        // Setting every group to 1.0 before loading shows that the values read back come from
        // storage.
        SetVolume(group, 1.0f);
    }
    ASSERT_TRUE(saves->LoadProfile(0));
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.4f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.4f);
}

TEST_F(OptionsScreensTest, AFailedSaveShowsTheStorageErrorAndStays) {
    Enter<OptionsAudioSubState>(MainMenuState::STATE_OPTIONS_AUDIO);
    Send(MainMenuState::STATE_OPTIONS_AUDIO, "SfxLeft");
    // The next storage access fails with a simulated error.
    NANDSimulateResult(NAND_RESULT_ECC_CRIT);
    EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_AUDIO, "Save"), 1);
    // The save still counts as handled, but the error menu is loaded and no move to the options is
    // queued.
    EXPECT_TRUE(menus->IsMenuLoaded(OptionsAudioSubState::FILE_SYSTEM_ERROR_MENU, false));
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
}

TEST_F(OptionsScreensTest, PagingToCurlingForcesTheRemoteTableAndTheToggleStaysThere) {
    auto* const select = Enter<OptionsHighscoreSelectSubState>(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    ASSERT_NE(select, nullptr);
    // The select opens on downhill skiing.
    EXPECT_EQ(select->GetCompetitionIndex(), SKIING_DOWNHILL);
    // Going right once on the device toggle picks the board.
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "InputDeviceRight");
    EXPECT_EQ(select->GetInputDevice(), OptionsHighscoreSelectSubState::INPUT_BALANCE_BOARD);
    while (select->GetCompetitionIndex() != CURLING_COMPETITION) {
        const int before = select->GetCompetitionIndex();
        Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "Right");
        // Each press must change the competition, so a page that never moves fails the test
        // instead of looping for ever.
        ASSERT_NE(select->GetCompetitionIndex(), before);
    }
    // Reaching curling forced the remote, and going left on the toggle does not leave it.
    EXPECT_EQ(select->GetInputDevice(), OptionsHighscoreSelectSubState::INPUT_REMOTE);
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "InputDeviceLeft");
    EXPECT_EQ(select->GetInputDevice(), OptionsHighscoreSelectSubState::INPUT_REMOTE);
    // The curling table shown is the remote's, whatever the host held.
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "Event", "0");
    ASSERT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS_HIGHSCORE);
    // The host's device is set back to the board after the select to show that the table ignores
    // it for curling.
    host->inputDevice = OptionsHighscoreSelectSubState::INPUT_BALANCE_BOARD;
    auto* const table = dynamic_cast<OptionsHighscoreSubState*>(host->GetSubState(MainMenuState::STATE_OPTIONS_HIGHSCORE));
    // Entered without PrepareState, yet the table is still made.
    table->EnterState(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    ASSERT_NE(table->GetHighscore(), nullptr);
    EXPECT_EQ(table->GetCompetitionIndex(), CURLING_COMPETITION);
    // The curling table is the profile's table with the flag false, as used for the remote; the
    // board's below passes true.
    EXPECT_EQ(table->GetHighscore()->highscoreTable, Profile::Instance()->GetHighscoreTable(host->selectedEvent, false));
    table->LeaveState(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
}

TEST_F(OptionsScreensTest, TheBoardsTableOfAnEventAndBackThroughTheOverlay) {
    auto* const select = Enter<OptionsHighscoreSelectSubState>(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "InputDeviceRight");
    // An event number past the competition's events leaves the screen where it is.
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "Event", "5");
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_NO_STATE);
    Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "Event", "1");
    ASSERT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS_HIGHSCORE);
    EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const second = events->GetEventByCompetition(SKIING_DOWNHILL, 1);
    ASSERT_NE(second, nullptr);
    // Event 1 is the second downhill event; the host keeps its index in the event list and the
    // device the select had.
    EXPECT_EQ(host->selectedEvent, events->FindEventIndex(*second));
    EXPECT_EQ(host->inputDevice, select->GetInputDevice());
    auto* const table = dynamic_cast<OptionsHighscoreSubState*>(host->GetSubState(MainMenuState::STATE_OPTIONS_HIGHSCORE));
    // Prepared and entered by hand, since the host runs no frames.
    table->PrepareState(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    table->EnterState(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    ASSERT_NE(table->GetHighscore(), nullptr);
    EXPECT_TRUE(table->GetHighscore()->IsShown());
    EXPECT_EQ(table->GetHighscore()->highscoreTable, Profile::Instance()->GetHighscoreTable(host->selectedEvent, true));
    // The table orders its scores by the event logic's rule for this competition.
    EXPECT_EQ(table->GetHighscore()->highestWins, events->IsHighestWins(SKIING_DOWNHILL));
    // "Back" closes the table through the overlay; the screen returns once it is hidden.
    EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_HIGHSCORE, "Back"), 1);
    table->Update(0.1f);
    EXPECT_FALSE(table->GetHighscore()->IsShown());
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    table->LeaveState(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    // Leaving the screen releases the table.
    EXPECT_EQ(table->GetHighscore(), nullptr);
}

TEST_F(OptionsScreensTest, TheHighscoreSelectGoesBackToTheOptions) {
    Enter<OptionsHighscoreSelectSubState>(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    EXPECT_EQ(Send(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT, "Back"), 1);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS);
}

// The credits screen over a database of n credit lines, stepped in tenths of a second until it
// asks to leave: the time it took.
class CreditsScreenTest : public OptionsScreensTest {
protected:
    // Loads a credit database of that many lines and makes a fresh host for the run.
    float RunCredits(int lines) {
        UseCreditTexts(lines);
        host = std::make_unique<MainMenuState>();
        auto* const credits = Enter<CreditsSubState>(MainMenuState::STATE_CREDITS);
        float time = 0.0f;
        // The 60-second cap ends a run that never asks to leave; steps are 0.1 s, so the time
        // returned is a multiple of the step.
        while (host->GetNextState() == MainMenuState::STATE_NO_STATE && time < 60.0f) {
            credits->Update(0.1f);
            time += 0.1f;
        }
        return time;
    }
};

TEST_F(CreditsScreenTest, ReturnsOnceFourteenEmptyLinesHaveFollowedTheLastCreditUp) {
    // The first line leaves the top 12.52 s after entry, each further one a second later; the
    // screen returns at the N-th time a line leaves with N lines, at the fourteenth with fewer.
    const struct {
        int lines;
        float seconds;
    } cases[] = {{20, 12.52f + 19.0f}, {14, 12.52f + 13.0f}, {3, 12.52f + 13.0f}, {0, 12.52f + 13.0f}};
    for (const auto& c : cases) {
        // The tolerance is one step of the loop.
        EXPECT_NEAR(RunCredits(c.lines), c.seconds, 0.11f) << c.lines;
        EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS) << c.lines;
        // The screen is left before the next case loads its credit database.
        host->GetSubState(MainMenuState::STATE_CREDITS)->LeaveState(MainMenuState::STATE_OPTIONS);
    }
}

TEST_F(CreditsScreenTest, CloseCreditsGoesToTheTopMenuAndBackToTheOptions) {
    // An empty credit database is loaded and run out before the screen is entered again on a fresh
    // host.
    RunCredits(0);
    host = std::make_unique<MainMenuState>();
    Enter<CreditsSubState>(MainMenuState::STATE_CREDITS);
    // CloseCredits answers handled and queues the top menu.
    EXPECT_EQ(Send(MainMenuState::STATE_CREDITS, "CloseCredits"), 1);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_MAIN);
    host = std::make_unique<MainMenuState>();
    Enter<CreditsSubState>(MainMenuState::STATE_CREDITS);
    // Back from the credits returns to the options instead.
    EXPECT_EQ(Send(MainMenuState::STATE_CREDITS, "Back"), 1);
    EXPECT_EQ(host->GetNextState(), MainMenuState::STATE_OPTIONS);
}

}  // namespace
