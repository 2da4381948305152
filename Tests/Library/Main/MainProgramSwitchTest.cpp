/*
 * Follows MainProgram through state switches, overlays, error states, fades and flags by reading
 * the log that the recording states and callbacks write. Switch fades out over about one second at
 * 60 frames a second, swaps the states in one update, then fades in for about another second,
 * while SwitchImmediately swaps at once. Overlays stack above the game state, and an error state
 * sits above them. LevelState holds a large, fully touched block so a test can see its pages
 * handed back. The archive tests check which data archive is mounted while a state initialises.
 */
#include "StateTestSupport.h"

#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Tests/Library/File/DataFileTestDisc.h"
#include "Tests/Support/ResidentPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace StateTest;

constexpr float FRAME = 1.0f / 60.0f;

// A state holding a level's worth of MEM2, every page of it touched, from its Init until it is
// deleted.
class LevelState : public RecordingState {
public:
    // 8u << 20 is 8 MiB, or 8,388,608 bytes.
    static constexpr u32 LEVEL_BYTES = 8u << 20;

    LevelState() : RecordingState("LevelState") {}
    ~LevelState() override {
        MemoryFree(level);
        level = nullptr;
    }
    bool Init() override {
        // The MEM2 hint is pushed only around this allocation, so it covers the level block and
        // not anything RecordingState::Init allocates.
        PushHint(HEAPHINT_MEM2, true);
        level = static_cast<u8*>(MemoryAlloc(LEVEL_BYTES));
        PopHint();
        // Writing every byte makes each page of the block resident, which the heap page test
        // counts on.
        std::memset(level, 0x6C, LEVEL_BYTES);
        lastLevel = level;
        return RecordingState::Init();
    }

    // The block of the last one made, also once it is deleted.
    static inline const u8* lastLevel = nullptr;

private:
    u8* level = nullptr;
};
// Registers LevelState with the GameState factory under this name, which lets SwitchImmediately
// create it by name.
const FactoryRegister<GameState, LevelState> levelStateRegister("LevelState");

class MainProgramSwitch : public ProgramTest {
protected:
    // StateA runs, its fade-in over, and the log is empty.
    void StartWithStateA() {
        program->SwitchImmediately("StateA", noParams);
        // 70 frames of 1/60 s, about 1.17 s, are enough for the fade-in to end.
        Frames(70, FRAME);
        ASSERT_FALSE(program->IsFading());
        Log().clear();
    }

    // Runs frames until the entry appears; the frame it appeared in (from 1), or 0.
    int FramesUntil(const std::string& entry, int limit, float dt = FRAME) {
        for (int frame = 1; frame <= limit; ++frame) {
            program->Update(dt);
            if (Count(entry) > 0) {
                return frame;
            }
        }
        return 0;
    }
};

TEST_F(MainProgramSwitch, AStateIsCreatedByNameAndSettlesWithTwoUpdatesOfNoTime) {
    std::vector<GameState::ParamEntry> params(1);
    params[0].name = "level";
    params[0].value = "SkiSlalom";
    program->SwitchImmediately("StateA", params);
    const std::vector<std::string> expected = {
        "StateA create", "StateA params level=SkiSlalom", "StateA initsound", "StateA init",
        "StateA update0", "StateA update0", "callbacks complete StateA",
    };
    EXPECT_EQ(Log(), expected);
    ASSERT_NE(program->GetGame(), nullptr);
    EXPECT_STREQ(program->GetGame()->GetClassName(), "StateA");
    // Nothing is left pending once the switch is done.
    EXPECT_TRUE(program->GetNextGame().IsEmpty());
}

TEST_F(MainProgramSwitch, AFadedSwitchFollowsTheTimeline) {
    StartWithStateA();
    program->Switch("StateB", noParams);
    EXPECT_EQ(Log(), std::vector<std::string>{"callbacks switch StateB"});

    // Fade-out: the old state stands still while the loading screen comes up; its sound stops
    // in the frame that crosses the half.
    LoadingScreen* const loading = LoadingScreen::Instance();
    float lastOpacity = 0.0f;
    int exitSoundFrame = 0;
    int createFrame = 0;
    for (int frame = 1; frame <= 70 && createFrame == 0; ++frame) {
        program->Update(FRAME);
        if (exitSoundFrame == 0 && Count("StateA exitsound") > 0) {
            exitSoundFrame = frame;
        }
        if (Count("StateB create") > 0) {
            createFrame = frame;
        } else {
            // Until the new state is created, the loading screen's opacity never falls from one
            // frame to the next.
            EXPECT_GE(loading->GetOpacity(), lastOpacity) << frame;
            lastOpacity = loading->GetOpacity();
        }
    }
    // At 60 frames a second, frames 30 and 31 are about half a second in, the half of a one-second
    // fade-out. Creation at frame 60 or 61 ends that fade-out.
    EXPECT_GE(exitSoundFrame, 30);
    EXPECT_LE(exitSoundFrame, 31);
    EXPECT_GE(createFrame, 60);
    EXPECT_LE(createFrame, 61);
    EXPECT_EQ(Count("StateA update"), 0);
    EXPECT_EQ(Count("StateA exitsound"), 1);

    // The switch itself: the old state goes, the new one settles with two updates of no time.
    const std::vector<std::string> switchEntries = {
        "StateA exit", "StateA delete", "StateB create", "StateB params", "StateB initsound",
        "StateB init", "StateB update0", "StateB update0", "callbacks complete StateB",
    };
    // The last nine entries are the switch itself and come at the end of the log, after anything
    // the fade-out wrote.
    std::vector<std::string> tail(Log().end() - static_cast<long>(switchEntries.size()), Log().end());
    EXPECT_EQ(tail, switchEntries);
    EXPECT_FLOAT_EQ(loading->GetOpacity(), 1.0f);

    // Fade-in: no update until it is over, then every frame.
    Log().clear();
    lastOpacity = 1.0f;
    int firstUpdate = 0;
    for (int frame = 1; frame <= 70 && firstUpdate == 0; ++frame) {
        program->Update(FRAME);
        if (Count("StateB update") > 0) {
            firstUpdate = frame;
        } else {
            EXPECT_LE(loading->GetOpacity(), lastOpacity) << frame;
            lastOpacity = loading->GetOpacity();
            EXPECT_TRUE(program->IsFading());
        }
    }
    // The fade-in takes about another second: StateB is first updated in frame 61 to 63, and the
    // opacity never rises in the meantime.
    EXPECT_GE(firstUpdate, 61);
    EXPECT_LE(firstUpdate, 63);
    EXPECT_FALSE(program->IsFading());
    EXPECT_FLOAT_EQ(loading->GetOpacity(), 0.0f);
}

TEST_F(MainProgramSwitch, TheGameSpeedScalesTheFades) {
    StartWithStateA();
    CommonSettings* const settings = CommonSettings::Instance();
    const float speed = settings->gameSpeedFactor;
    settings->gameSpeedFactor = 0.5f;
    program->Switch("StateB", noParams);
    // Half the speed doubles the fade, so creation comes at frame 120 or 121 instead of 60 or 61.
    const int created = FramesUntil("StateB create", 200);
    // Put back straight after the frames, so later tests run at the original speed.
    settings->gameSpeedFactor = speed;
    EXPECT_GE(created, 120);
    EXPECT_LE(created, 121);
}

TEST_F(MainProgramSwitch, WithoutAFadeTimeTheSwitchHappensAtOnceAndTheSoundIsNotStopped) {
    StartWithStateA();
    program->fadeTime = 0.0f;
    program->Switch("StateB", noParams);
    // With a fadeTime of 0, the first update creates StateB and the next one already updates it.
    program->Update(FRAME);
    EXPECT_EQ(Count("StateB create"), 1);
    EXPECT_EQ(Count("StateA exitsound"), 0);
    program->Update(FRAME);
    EXPECT_EQ(Count("StateB update"), 1);
}

TEST_F(MainProgramSwitch, ASecondRequestDuringTheFadeOutReplacesTheTargetAndRestartsTheFade) {
    StartWithStateA();
    program->Switch("OverlayA", noParams);
    Frames(45, FRAME);
    program->Switch("StateB", noParams);
    // The new request sets the switch timer back to 1.0, so the fade-out runs its full length
    // again from here.
    EXPECT_FLOAT_EQ(program->GetSwitchTimer(), 1.0f);
    const int created = FramesUntil("StateB create", 100);
    EXPECT_GE(created, 60);
    EXPECT_LE(created, 61);
    // The first target is dropped without ever being created.
    EXPECT_EQ(Count("OverlayA create"), 0);
}

TEST_F(MainProgramSwitch, TwoOverlaysOnlyTheUpperOneIsUpdatedAndMessagesGoBottomUpThenToTheGame) {
    StartWithStateA();
    std::vector<GameState::ParamEntry> params(1);
    params[0].name = "mode";
    params[0].value = "test";
    GameState* const lower = program->PushOverlay("OverlayA", params);
    GameState* const upper = program->PushOverlay("OverlayB", noParams);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    const std::vector<std::string> pushed = {
        "OverlayA create", "OverlayA params mode=test", "OverlayA init",
        "OverlayB create", "OverlayB params", "OverlayB init",
    };
    EXPECT_EQ(Log(), pushed);
    EXPECT_EQ(program->GetOverlay("OverlayA"), lower);
    // The overlay lookup matches the name's case exactly.
    EXPECT_EQ(program->GetOverlay("overlaya"), nullptr);

    Log().clear();
    program->Update(FRAME);
    // Only the top overlay is updated; the lower overlay and the game state are not.
    EXPECT_EQ(Entries("OverlayA update").size() + Entries("StateA update").size(), 0u);
    EXPECT_EQ(Count("OverlayB update"), 1);

    Log().clear();
    // Messages reach the overlays from bottom to top and then the game state, and OnMessage
    // returns false here.
    EXPECT_FALSE(program->OnMessage(7, nullptr));
    const std::vector<std::string> messages = {"OverlayA message 7", "OverlayB message 7",
                                               "StateA message 7"};
    EXPECT_EQ(Log(), messages);
}

// What a scripted remote waits for: the state the next update runs with the input.
TEST_F(MainProgramSwitch, TheActiveStateIsTheTopOneOnceFadedInWithNoSwitchPending) {
    StartWithStateA();
    EXPECT_TRUE(program->IsActiveState("StateA"));
    EXPECT_FALSE(program->IsActiveState("StateB"));
    // A null name is never active.
    EXPECT_FALSE(program->IsActiveState(nullptr));

    program->PushOverlay("OverlayA", noParams);
    EXPECT_FALSE(program->IsActiveState("StateA"));
    EXPECT_TRUE(program->IsActiveState("OverlayA"));
    program->SetErrorState("ErrorState", noParams);
    EXPECT_FALSE(program->IsActiveState("OverlayA"));
    EXPECT_TRUE(program->IsActiveState("ErrorState"));
    program->SetErrorState(nullptr, noParams);
    program->PopOverlay("OverlayA");
    EXPECT_TRUE(program->IsActiveState("StateA"));

    // Through the fade-out, the switch and the fade-in, the answer tells whether the next
    // frame updates the new state.
    program->Switch("StateB", noParams);
    EXPECT_FALSE(program->IsActiveState("StateA"));
    Log().clear();
    int frame = 0;
    for (; frame < 200 && Count("StateB update") == 0; ++frame) {
        // Asked before each update, the answer must match whether that update ran StateB.
        const bool active = program->IsActiveState("StateB");
        EXPECT_FALSE(program->IsActiveState("StateA")) << frame;
        program->Update(FRAME);
        EXPECT_EQ(active, Count("StateB update") > 0) << frame;
    }
    // Fade-out, switch and fade-in together take more than 100 frames, about two seconds.
    EXPECT_GT(frame, 100);
    EXPECT_LT(frame, 200);
}

TEST_F(MainProgramSwitch, AnOverlayThatClosesOnAMessageLeavesTheOthersToHearIt) {
    StartWithStateA();
    program->PushOverlay("OverlayA", noParams);
    program->PushOverlay("PoppingOverlay", noParams);
    program->PushOverlay("OverlayB", noParams);
    Log().clear();
    // PoppingOverlay exits and is deleted during its own message, and the overlay above it still
    // receives the message.
    EXPECT_FALSE(program->OnMessage(4, nullptr));
    const std::vector<std::string> expected = {
        "OverlayA message 4",   "PoppingOverlay message 4", "PoppingOverlay exit",
        "PoppingOverlay delete", "OverlayB message 4",      "StateA message 4",
    };
    EXPECT_EQ(Log(), expected);
    ASSERT_EQ(program->GetOverlays().size(), 2u);
    // Index 1 is the top of the stack, which is now OverlayB.
    EXPECT_STREQ(program->GetOverlays()[1].name.c_str(), "OverlayB");
}

TEST_F(MainProgramSwitch, TheLoadingScreensThreadOwnsTheScreenWhileTheNewStateInitialises) {
    StartWithStateA();
    LoadingScreen* const loading = LoadingScreen::Instance();
    loading->showLoadingDots = false;
    program->Switch("StateB", noParams);
    // What the game's hook does at a switch request.
    loading->BeginLoading("StateB", "LoadingScreen", "Progressbar");
    ASSERT_GT(FramesUntil("StateB create", 70), 0);
    // StateB's Init ran while the loading screen's thread owned the screen. Afterwards the program
    // has taken the screen back and turned the loading dots on.
    EXPECT_EQ(Count("StateB inits under the loading screen's thread"), 1);
    EXPECT_FALSE(loading->isThreadedRendering);
    EXPECT_TRUE(loading->showLoadingDots);
    EXPECT_TRUE(loading->isActive);

    // The loading ends in the first frame after the fade-in, the one that updates the state.
    int ended = 0;
    for (int frame = 1; frame <= 70 && ended == 0; ++frame) {
        program->Update(FRAME);
        if (!loading->isActive) {
            ended = frame;
        }
    }
    EXPECT_GT(ended, 0);
    EXPECT_EQ(Count("StateB update"), 1);
    EXPECT_EQ(loading->GetSectionCount(), 0u);
    EXPECT_EQ(loading->GetBackground(), nullptr);
    // Turned back off, as it was set at the start of this test.
    loading->showLoadingDots = false;
}

TEST_F(MainProgramSwitch, PoppingRemovesOneOverlayAndAStateNotInTheListIsLeftAlone) {
    StartWithStateA();
    GameState* const lower = program->PushOverlay("OverlayA", noParams);
    program->PushOverlay("OverlayB", noParams);
    Log().clear();
    program->PopOverlay(program->GetGame());
    program->PopOverlay("NotThere");
    // PopOverlay ignores the game state and names that are not on the stack, so nothing exits or
    // is deleted.
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(program->GetOverlays().size(), 2u);

    program->PopOverlay(lower);
    EXPECT_EQ(Log(), (std::vector<std::string>{"OverlayA exit", "OverlayA delete"}));
    ASSERT_EQ(program->GetOverlays().size(), 1u);
    EXPECT_STREQ(program->GetOverlays()[0].name.c_str(), "OverlayB");
}

TEST_F(MainProgramSwitch, ASwitchTakesTheOverlaysDownFromTheTopBeforeTheGameState) {
    StartWithStateA();
    program->PushOverlay("OverlayA", noParams);
    program->PushOverlay("OverlayB", noParams);
    Log().clear();
    program->SwitchImmediately("StateB", noParams);
    // Only the first six entries are checked; StateB's creation follows them.
    const std::vector<std::string> first(Log().begin(), Log().begin() + 6);
    const std::vector<std::string> expected = {"OverlayB exit", "OverlayB delete", "OverlayA exit",
                                               "OverlayA delete", "StateA exit", "StateA delete"};
    EXPECT_EQ(first, expected);
    EXPECT_TRUE(program->GetOverlays().empty());
}

// A career or a tournament plays event after event in one process: what the state left goes
// back to the system at the switch, and the next state starts without the pages of the last.
TEST_F(MainProgramSwitch, TheHeapPagesTheOldStateHeldAreGivenBackAtTheSwitch) {
    program->SwitchImmediately("LevelState", noParams);
    const u8* const level = LevelState::lastLevel;
    // Whole counts the pages lying entirely inside the block, and after the memset each of them is
    // resident.
    const std::size_t pages = ResidentPages::Whole(level, LevelState::LEVEL_BYTES);
    ASSERT_EQ(ResidentPages::Resident(level, LevelState::LEVEL_BYTES), pages);
    // After the switch, fewer than one sixteenth of those pages may stay resident; for 2048 whole
    // pages, that is fewer than 128.
    program->SwitchImmediately("StateB", noParams);
    // The next state's own blocks may take a few of them again.
    EXPECT_LT(ResidentPages::Resident(level, LevelState::LEVEL_BYTES), pages / 16);
}

TEST_F(MainProgramSwitch, AnErrorStateIsUpdatedAloneAndRemovedWithoutExit) {
    StartWithStateA();
    program->PushOverlay("OverlayA", noParams);
    Log().clear();
    // The error state is created, given its parameters and initialised, with no sound calls
    // logged.
    ASSERT_NE(program->SetErrorState("ErrorState", noParams), nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"ErrorState create", "ErrorState params", "ErrorState init"}));
    Log().clear();
    const unsigned int menuUpdates = MenuManager::Instance()->GetUpdateCount();
    program->Update(FRAME);
    EXPECT_EQ(Log(), std::vector<std::string>{"ErrorState update"});
    // The menu manager is not updated while the error state runs.
    EXPECT_EQ(MenuManager::Instance()->GetUpdateCount(), menuUpdates);

    Log().clear();
    EXPECT_EQ(program->SetErrorState(nullptr, noParams), nullptr);
    // Clearing the error state deletes it without calling its exit.
    EXPECT_EQ(Log(), std::vector<std::string>{"ErrorState delete"});
    EXPECT_EQ(program->GetErrorState(), nullptr);
    program->Update(FRAME);
    // With the error state gone, updates reach the top overlay again.
    EXPECT_EQ(Count("OverlayA update"), 1);
}

TEST_F(MainProgramSwitch, APopupOrAStorageErrorRunsOnlyTheMenus) {
    struct Case {
        const char* name;
        bool* flag;
    };
    // The game tells of a storage error through its hook.
    bool storageError = false;
    // The hook reads storageError by reference, so setting it in the loop below is seen by the
    // next update.
    GameHooks::Instance()->isStorageErrorPending = [&storageError] { return storageError; };
    const Case cases[] = {
        {"popup", &PopupMessage::popupMessageShown},
        {"storage error", &storageError},
    };
    StartWithStateA();
    program->SetErrorState("ErrorState", noParams);
    for (const Case& c : cases) {
        Log().clear();
        *c.flag = true;
        const unsigned int menuUpdates = MenuManager::Instance()->GetUpdateCount();
        program->Update(FRAME);
        *c.flag = false;
        // Nothing is logged in that frame, while the menus are updated exactly once.
        EXPECT_TRUE(Entries("").empty()) << c.name;
        EXPECT_EQ(MenuManager::Instance()->GetUpdateCount(), menuUpdates + 1) << c.name;
    }
    // Cleared so later tests do not call a hook that reads a local of this test.
    GameHooks::Instance()->isStorageErrorPending = nullptr;
}

TEST_F(MainProgramSwitch, UnknownNamesAreReportedWithTheNameAndEndTheRun) {
    struct Case {
        const char* name;
        GameState* (*request)(MainProgram*, const char*);
    };
    const Case cases[] = {
        {"NoSuchState",
         [](MainProgram* p, const char* n) -> GameState* {
             // SwitchImmediately gives back nothing, so this case reports the game it left, which
             // is expected to be null.
             p->SwitchImmediately(n, {});
             return p->GetGame();
         }},
        {"NoSuchOverlay", [](MainProgram* p, const char* n) { return p->PushOverlay(n, {}); }},
        {"NoSuchErrorState", [](MainProgram* p, const char* n) { return p->SetErrorState(n, {}); }},
    };
    for (const Case& c : cases) {
        // Each case starts over with StateA and one overlay, so the teardown it checks is its own.
        StartWithStateA();
        program->PushOverlay("OverlayA", noParams);
        EXPECT_EQ(c.request(program, c.name), nullptr) << c.name;
        EXPECT_TRUE(program->HasFailed()) << c.name;
        EXPECT_STREQ(program->GetFailedState(), c.name);
        // Everything was taken down: no state is left to run on.
        EXPECT_EQ(program->GetGame(), nullptr) << c.name;
        EXPECT_TRUE(program->GetOverlays().empty()) << c.name;
        EXPECT_EQ(Count("StateA exit"), 1) << c.name;
        program->Update(FRAME);
    }
}

TEST_F(MainProgramSwitch, AnUnknownNameAtTheEndOfAFadedSwitchTakesTheScreenBackFromTheThread) {
    StartWithStateA();
    LoadingScreen* const loading = LoadingScreen::Instance();
    program->Switch("NoSuchState", noParams);
    loading->BeginLoading("NoSuchState", "LoadingScreen", "Progressbar");
    // 61 frames cover the fade-out, so the switch to the unknown name is tried within them.
    Frames(61, FRAME);
    EXPECT_TRUE(program->HasFailed());
    EXPECT_STREQ(program->GetFailedState(), "NoSuchState");
    EXPECT_FALSE(loading->isThreadedRendering);
    EXPECT_EQ(program->GetGame(), nullptr);
    EXPECT_TRUE(program->GetNextGame().IsEmpty());
    loading->EndLoading();
    // Ends the loading begun above and resets the loading screen for later tests.
    loading->CleanUp();
    loading->showLoadingDots = false;
}

TEST_F(MainProgramSwitch, AFlagChangeCallsTheHookAndTheSameValuesDoNot) {
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 1);
    // The same value and parameter as before make no hook call.
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 1);
    // A changed parameter alone calls the hook. With the first set and the final clear, that makes
    // three calls.
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 2);
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, false, 0);
    EXPECT_EQ(Count("callbacks flags"), 3);
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_REMOTE_DISCONNECTED));
    // A flag value of 9 makes no hook call.
    program->SetMainFlag(static_cast<MainFlag>(9), true, 1);
    EXPECT_EQ(Count("callbacks flags"), 3);
}

// The switch on the headless graphics.
class MainProgramSwitchDrawing : public MainProgramSwitch {
protected:
    void SetUp() override {
        MainProgramSwitch::SetUp();
        // The base SetUp runs first, so a skipped test still has a set-up base for TearDown.
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
    }
    void TearDown() override {
        MainProgramSwitch::TearDown();
        StopHeadlessGraphics();
    }
};

TEST_F(MainProgramSwitchDrawing, TheOldStateIsDrawnUnderTheFadeAndTheNewOneInTheFrameOfTheSwitch) {
    StartWithStateA();
    RecordingState::logDrawing = true;
    program->Switch("StateB", noParams);
    program->Update(FRAME);
    EXPECT_TRUE(program->Render());
    // During the fade-out the old state is drawn but not updated.
    EXPECT_EQ(Count("StateA render"), 1);
    EXPECT_EQ(Count("StateA update"), 0);

    bool switched = false;
    for (int frame = 0; frame < 70 && !switched; ++frame) {
        Log().clear();
        program->Update(FRAME);
        switched = Count("StateB create") > 0;
    }
    ASSERT_TRUE(switched);
    // The program drew the new state (under the full loading screen) within that update.
    const auto complete = std::find(Log().begin(), Log().end(), "callbacks complete StateB");
    ASSERT_NE(complete, Log().end());
    // Everything logged after the switch completes, within the same update.
    const std::vector<std::string> drawn(complete + 1, Log().end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"StateB render", "StateB render2d"}));
    EXPECT_TRUE(LoadingScreen::Instance()->showLoadingDots);
    LoadingScreen::Instance()->showLoadingDots = false;
}

// The state's data archive is open exactly while the state initialises.
class MainProgramArchive : public DataFileTest::Disc {
protected:
    // The current event is the game's: the program asks for its id through the game's hook.
    void SetCurrentEvent(const char* id) {
        // The lambda keeps only the pointer, so id must outlive the hook; the tests pass string
        // literals.
        GameHooks::Instance()->currentEventId = [id] { return String(id); };
    }
    void TearDown() override {
        // Exits the program and resets the hook and the watched list, so no state, hook or watch
        // carries into the next test.
        MainProgram::Instance()->Exit();
        GameHooks::Instance()->currentEventId = nullptr;
        RecordingState::watchedArchives.clear();
        DataFileTest::Disc::TearDown();
    }

    void PutArchive(const std::string& name) {
        Put(name, DataFileTest::BuildArchive({{"a.txt", DataFileTest::ToBytes("snow"),
                                               ArchiveWriter::Storage::Plain}}));
    }

    RecordingCallbacks callbacks;
};

TEST_F(MainProgramArchive, AStateOfTheCurrentEventLoadsFromTheEventsArchive) {
    SetCurrentEvent("Skiing_SkiSlalom_SkiSlalom_1");
    // The event's archive is named data/Event_, followed by the event id and .dat.
    const char* const archive = "data/Event_Skiing_SkiSlalom_SkiSlalom_1.dat";
    PutArchive(archive);
    RecordingState::watchedArchives = {archive};
    Log().clear();
    MainProgram::Instance()->SwitchImmediately("StateA", {});
    EXPECT_EQ(Count(std::string("StateA sees ") + archive), 1);
    // The archive is unmounted again once the state has initialised.
    EXPECT_FALSE(IsMounted(archive));
}

TEST_F(MainProgramArchive, TheMainMenuHasItsOwnArchiveAndNoEventMeansNone) {
    SetCurrentEvent("");
    PutArchive("data/MainMenu.dat");
    RecordingState::watchedArchives = {"data/MainMenu.dat"};
    Log().clear();
    MainProgram::Instance()->SwitchImmediately("MainMenuState", {});
    EXPECT_EQ(Count("MainMenuState sees data/MainMenu.dat"), 1);
    MainProgram::Instance()->SwitchImmediately("StateA", {});
    // With an empty event id and a state other than MainMenuState, no archive is opened.
    EXPECT_EQ(Count("StateA sees data/MainMenu.dat"), 0);
    // No data file stays open after the two switches.
    EXPECT_EQ(DataFileSystem::Instance()->GetNumDataFiles(), 0u);
}

}  // namespace
