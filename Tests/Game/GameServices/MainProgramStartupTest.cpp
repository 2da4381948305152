/*
 * Checks the program's start-up and shut-down with the game's services in place. SetUp makes
 * ObservingState the start state and initialises the file system before each test calls
 * MainProgram::Init. ObservingState copies into static fields what it sees in its Init: the
 * current event, whether five services stand and the audio groups. The tests also compare the
 * shared log written by RecordingState and RecordingCallbacks. TearDown exits the program, clears
 * the current event and exits the file system; loops that start the program several times
 * initialise the file system again after each Exit.
 */
#include "Tests/Library/Main/StateTestSupport.h"

#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/SavedStartSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace StateTest;

// What the first state sees of the services when it initialises.
class ObservingState : public RecordingState {
public:
    ObservingState() : RecordingState("ObservingState") {}
    bool Init() override {
        const EventLogic* const events = EventLogic::Instance();
        // Stores "" when no event is current, so the tests compare a string either way.
        seenEvent = events->GetCurrentEvent() != nullptr ? events->GetCurrentId().c_str() : "";
        // True only if all five services are up by the time the first state initialises.
        seenServices = SoundEngine::Instance()->isInitalised && Cursors::Instance()->IsCreated() &&
                       BinkPlayer::Instance()->IsInitialized() &&
                       MenuManager::Instance()->IsInitialized() &&
                       SaveGameManager::Instance()->IsInitialized();
        seenGroups = AudioRegistry::Instance()->GetGroups();
        return RecordingState::Init();
    }
    // Static so the tests can still read them after the program has deleted the state that wrote
    // them.
    static inline std::string seenEvent;
    static inline bool seenServices = false;
    static inline std::vector<String> seenGroups;
};

const FactoryRegister<GameState, ObservingState> observingRegister("ObservingState");

class MainProgramStartup : public testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        settings = CommonSettings::Instance();
        settings->startState = "ObservingState";
        settings->startStateParams.clear();
        settings->commonPath = "common";
        settings->projectPath = "wii";
        FileSystem::Instance()->Init();
    }
    void TearDown() override {
        MainProgram::Instance()->Exit();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        FileSystem::Instance()->Exit();
    }

    SavedStartSettings saved;
    CommonSettings* settings = nullptr;
    FileTestDisc disc;
    RecordingCallbacks callbacks;
};

TEST_F(MainProgramStartup, TheCallbacksAndTheFirstStateHaveTheirPlacesInStartUpAndShutDown) {
    MainProgram* const program = MainProgram::Instance();
    ASSERT_TRUE(program->Init());
    // Start-up order: fonts, oninit, the switch to the start state, that state's create to its two
    // update0 calls, then the completion callback.
    const std::vector<std::string> hooks = {
        "callbacks fonts", "callbacks oninit", "callbacks switch ObservingState",
        "ObservingState create", "ObservingState params", "ObservingState initsound",
        "ObservingState init", "ObservingState update0", "ObservingState update0",
        "callbacks complete ObservingState",
    };
    EXPECT_EQ(Log(), hooks);
    EXPECT_TRUE(ObservingState::seenServices);
    EXPECT_FALSE(String::isInVAZ);
    EXPECT_FLOAT_EQ(program->GetSwitchTimer(), 0.0f);

    Log().clear();
    ASSERT_TRUE(program->Exit());
    // Shut-down takes the state down first; the game's onexit callback comes last.
    EXPECT_EQ(Log(), (std::vector<std::string>{"ObservingState exit", "ObservingState delete",
                                               "callbacks onexit"}));
    EXPECT_FALSE(SoundEngine::Instance()->isInitalised);
    EXPECT_FALSE(Cursors::Instance()->IsCreated());

    // A second shut-down has nothing left to take down: the game's hooks are not told again.
    Log().clear();
    program->Exit();
    EXPECT_TRUE(Log().empty());
}

TEST_F(MainProgramStartup, TheGlobalCastsHoldTheirMembers) {
    MainProgram::Instance()->Init();
    CastManager* const casts = CastManager::Instance();
    Cast* const global = casts->FindCast("Global");
    ASSERT_NE(global, nullptr);
    // Each of these four members must be in the "Global" cast.
    for (const char* member : {"Common Settings", "Event Logic", "SpectatorSettings", "MenuHelper"}) {
        EXPECT_NE(global->FindMember(member, 0), nullptr) << member;
    }
    Cast* const misc = casts->FindCast("Misc");
    ASSERT_NE(misc, nullptr);
    EXPECT_NE(misc->FindMember("Debug Display", 0), nullptr);
    Cast* const menu = casts->FindCast("Menu");
    ASSERT_NE(menu, nullptr);
    // The "Menu" cast is not saved.
    EXPECT_FALSE(menu->GetDoSave());
    EXPECT_NE(menu->FindMember("MenuManager", 0), nullptr);
    // The text database holds no character names here: the missing text shows its id.
    EXPECT_STREQ(CharacterManager::Instance()->GetCustomizationOptions(7).GetName(), "(#71107)");
}

TEST_F(MainProgramStartup, AStartStateOtherThanTheMainMenuRunsWithItsEventCurrent) {
    struct Case {
        const char* level;
        int event;
        const char* id;
    };
    // Only the first row matches an event of the table. The other two leave no event current, so
    // seenEvent becomes the empty string.
    const Case cases[] = {
        {"skislalom", 1, "Skiing_SkiSlalom_SkiSlalom_1"},
        {"SkiSlalom", 3, ""},
        {"Curling", 1, ""},
    };
    for (const Case& c : cases) {
        settings->startCompetition = SKIING_SLALOM;
        settings->startLevel = c.level;
        settings->startEvent = c.event;
        // Set to "unset" first, so a start in which the state never initialised fails the
        // comparison.
        ObservingState::seenEvent = "unset";
        MainProgram::Instance()->Init();
        EXPECT_EQ(ObservingState::seenEvent, c.id) << c.level << " " << c.event;
        MainProgram::Instance()->Exit();
        // Initialised again for the next start, as SetUp did for the first.
        FileSystem::Instance()->Init();
    }
}

TEST_F(MainProgramStartup, TheMainMenuStartsWithNoEventCurrent) {
    // Start values that name an event of the table: the main menu still starts without one.
    settings->startState = "MainMenuState";
    settings->startCompetition = SKIING_SLALOM;
    settings->startLevel = "skislalom";
    settings->startEvent = 1;
    const EventLogic* const events = EventLogic::Instance();
    MainProgram::Instance()->Init();
    ASSERT_NE(MainProgram::Instance()->GetGame(), nullptr);
    EXPECT_EQ(events->GetCurrentEvent(), nullptr);
}

TEST_F(MainProgramStartup, ShutDownTakesTheOverlaysDownTopFirstAndLeavesTheErrorState) {
    MainProgram* const program = MainProgram::Instance();
    program->Init();
    const std::vector<GameState::ParamEntry> none;
    program->PushOverlay("OverlayA", none);
    program->PushOverlay("OverlayB", none);
    GameState* const error = program->SetErrorState("ErrorState", none);
    Log().clear();
    program->Exit();
    // Top overlay first, then the one below it, then the game state and the onexit callback. The
    // error state gets no line, since Exit leaves it in place.
    const std::vector<std::string> expected = {
        "OverlayB exit",       "OverlayB delete",       "OverlayA exit",    "OverlayA delete",
        "ObservingState exit", "ObservingState delete", "callbacks onexit",
    };
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(program->GetOverlays().empty());
    EXPECT_EQ(program->GetGame(), nullptr);
    EXPECT_EQ(program->GetErrorState(), error);
    // Cleared by hand because Exit left the error state set.
    program->SetErrorState(nullptr, none);
}

TEST_F(MainProgramStartup, TheVoiceOverBankFollowsTheLanguageWithEnglishForTheRest) {
    struct Case {
        CommonSettings::Language language;
        const char* bank;
    };
    const Case cases[] = {
        {CommonSettings::LANGUAGE_ENGLISH, "VoEngState"}, {CommonSettings::LANGUAGE_GERMAN, "VoGerState"},
        {CommonSettings::LANGUAGE_FRENCH, "VoFraState"},  {CommonSettings::LANGUAGE_SPANISH, "VoEspState"},
        {CommonSettings::LANGUAGE_ITALIAN, "VoItaState"}, {CommonSettings::LANGUAGE_DUTCH, "VoEngState"},
        {static_cast<CommonSettings::Language>(9), "VoEngState"},
    };
    // Writes an empty file for each bank, so the registry finds the shared group and whichever
    // language bank is chosen.
    for (const char* bank :
         {"Shared", "VoEngState", "VoGerState", "VoFraState", "VoEspState", "VoItaState"}) {
        disc.Write(std::string("common/Sound/") + bank + ".txt", "");
    }
    for (const Case& c : cases) {
        settings->language = c.language;
        MainProgram::Instance()->Init();
        // Exactly two groups: "Shared" first, then the bank for the language.
        ASSERT_EQ(ObservingState::seenGroups.size(), 2u) << c.bank;
        EXPECT_STREQ(ObservingState::seenGroups[0].c_str(), "Shared");
        EXPECT_STREQ(ObservingState::seenGroups[1].c_str(), c.bank);
        MainProgram::Instance()->Exit();
        FileSystem::Instance()->Init();
    }
}

TEST_F(MainProgramStartup, SoundIsSilencedWhileTheSystemSpeaksOverTheGame) {
    MainProgram::Instance()->Init();
    EXPECT_FALSE(SoundOverlay::IsShown());
    // Either flag alone shows the overlay; each is cleared again before the next is tried.
    bool* const flags[] = {&SystemPopupMessage::systemMessageShow, &PopupMessage::popupMessageShown};
    for (bool* flag : flags) {
        *flag = true;
        EXPECT_TRUE(SoundOverlay::IsShown());
        *flag = false;
    }
    GameHooks* const hooks = GameHooks::Instance();
    // Saved and put back so that the game's own hook answers again; with it back, the overlay is
    // hidden.
    const std::function<bool()> storage = hooks->isStorageErrorPending;
    hooks->isStorageErrorPending = [] { return true; };
    EXPECT_TRUE(SoundOverlay::IsShown());
    hooks->isStorageErrorPending = storage;
    EXPECT_FALSE(SoundOverlay::IsShown());
    MainProgram::Instance()->Exit();
    // Taken down with the samples.
    SystemPopupMessage::systemMessageShow = true;
    EXPECT_FALSE(SoundOverlay::IsShown());
    SystemPopupMessage::systemMessageShow = false;
}

TEST_F(MainProgramStartup, AnUnknownStartStateShutsTheProgramDownAndNamesIt) {
    settings->startState = "NoSuchStartState";
    MainProgram* const program = MainProgram::Instance();
    program->Init();
    // A failed start names the missing state, leaves no game state and does not leave the sound
    // engine running.
    EXPECT_TRUE(program->HasFailed());
    EXPECT_STREQ(program->GetFailedState(), "NoSuchStartState");
    EXPECT_EQ(program->GetGame(), nullptr);
    EXPECT_FALSE(SoundEngine::Instance()->isInitalised);
}

}  // namespace
