#pragma once
#include "Library/File/DataFileSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Tests/Support/HeadlessGraphics.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/FatalErrorScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The services each test program starts the program with, defined once in each: none for the
// program's own tests, the game's for the tests of the game's services in the program.
namespace StateTest {
void RegisterServices(ProgramSteps& steps, GameHooks& hooks);
}

// Game states that write what happens to them into one shared log, so that a test can check
// the order of a state's life and of the program object's calls across several states.
namespace StateTest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// The log entries that start with the prefix, in order.
inline std::vector<std::string> Entries(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& entry : Log()) {
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(entry);
        }
    }
    return found;
}

inline int Count(const std::string& entry) {
    int count = 0;
    for (const std::string& logged : Log()) {
        count += logged == entry ? 1 : 0;
    }
    return count;
}

// Whether an archive is mounted under exactly this name.
inline bool IsMounted(const char* name) {
    DataFileSystem* const archives = DataFileSystem::Instance();
    for (u32 slot = 0; slot < archives->GetNumDataFiles(); ++slot) {
        if (std::strcmp(archives->GetDataFileName(slot), name) == 0) {
            return true;
        }
    }
    return false;
}

class RecordingState : public GameState {
public:
    explicit RecordingState(const char* className) : name(className) {
        Log().push_back(std::string(Name()) + " create");
    }
    ~RecordingState() override { Log().push_back(std::string(Name()) + " delete"); }

    void SetInitParameters(const std::vector<ParamEntry>& params) override {
        std::string entry = std::string(Name()) + " params";
        for (const ParamEntry& param : params) {
            entry += std::string(" ") + param.name.c_str() + "=" + param.value.c_str();
        }
        Log().push_back(entry);
    }
    bool Init() override {
        Log().push_back(std::string(Name()) + " init");
        if (LoadingScreen::Instance()->isThreadedRendering) {
            Log().push_back(std::string(Name()) + " inits under the loading screen's thread");
        }
        for (const char* archive : watchedArchives) {
            if (IsMounted(archive)) {
                Log().push_back(std::string(Name()) + " sees " + archive);
            }
        }
        isInitialized = true;
        return true;
    }
    bool Exit() override {
        Log().push_back(std::string(Name()) + " exit");
        return true;
    }
    void InitSound() override { Log().push_back(std::string(Name()) + " initsound"); }
    void ExitSound() override { Log().push_back(std::string(Name()) + " exitsound"); }
    bool Update(float deltaTime) override {
        Log().push_back(std::string(Name()) + (deltaTime == 0.0f ? " update0" : " update"));
        return true;
    }
    bool Render() override {
        if (logDrawing) {
            Log().push_back(std::string(Name()) + " render");
        }
        return true;
    }
    bool Render2d() override {
        if (logDrawing) {
            Log().push_back(std::string(Name()) + " render2d");
        }
        return true;
    }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int message, void*) override {
        Log().push_back(std::string(Name()) + " message " + std::to_string(message));
        return true;
    }
    const char* GetClassName() override { return Name(); }

    const char* Name() const { return name; }

    // Archives whose presence Init notes.
    static inline std::vector<const char*> watchedArchives;
    // Whether drawing is logged too.
    static inline bool logDrawing = false;

private:
    const char* name;
};

#define STATE_TEST_CLASS(ClassName)                    \
    class ClassName : public RecordingState {          \
    public:                                            \
        ClassName() : RecordingState(#ClassName) {}    \
    }

STATE_TEST_CLASS(StateA);
STATE_TEST_CLASS(StateB);
STATE_TEST_CLASS(OverlayA);
STATE_TEST_CLASS(OverlayB);
STATE_TEST_CLASS(ErrorState);
STATE_TEST_CLASS(MainMenuState);

#undef STATE_TEST_CLASS

// An overlay that closes itself when it gets a message.
class PoppingOverlay : public RecordingState {
public:
    PoppingOverlay() : RecordingState("PoppingOverlay") {}
    bool OnMessage(int message, void* data) override {
        RecordingState::OnMessage(message, data);
        // This object is gone afterwards: nothing of it may be touched.
        MainProgram::Instance()->PopOverlay(this);
        return true;
    }
};

// The program object's hooks, logged.
class RecordingCallbacks : public MainCallbacks {
public:
    void OnInit() override { Log().push_back("callbacks oninit"); }
    void OnExit() override { Log().push_back("callbacks onexit"); }
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>&) override {
        Log().push_back(std::string("callbacks switch ") + name);
    }
    void OnStateSwitchComplete(const char* name, const std::vector<GameState::ParamEntry>&) override {
        Log().push_back(std::string("callbacks complete ") + name);
    }
    void OnMainFlagsChanged() override { Log().push_back("callbacks flags"); }
    void InitFonts() override { Log().push_back("callbacks fonts"); }
    // The test program's services, as the game's callbacks register the game's.
    void RegisterServices(ProgramSteps& steps, GameHooks& hooks) override {
        StateTest::RegisterServices(steps, hooks);
    }
};

// Each test starts with an empty log, its own callbacks and no state; the states it made
// are taken down again after it.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        RecordingState::watchedArchives.clear();
        program = MainProgram::Instance();
        program->fadeTime = 1.0f;
        // As at the start of a frame loop's iteration: an earlier test's disc or storage error
        // would otherwise keep the home menu shut.
        FatalErrorScreen::Instance()->wasError = false;
        // Switches made without a start-up reach the test program's services too.
        StateTest::RegisterServices(program->GetSteps(), *GameHooks::Instance());
    }
    void TearDown() override {
        const std::vector<GameState::ParamEntry> none;
        program->SetErrorState(nullptr, none);
        program->Exit();
        // The program's start makes its persistent casts and its exit leaves them, as the game
        // starts once a process; so may a state that never exited. Left behind, test after test,
        // they would fill the cast table, and whichever test came later could make no cast of
        // its own: each test takes away what it made.
        CastManager::Instance()->DestroyGroup(Cast::GROUP_PERSISTENT);
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
        RecordingState::watchedArchives.clear();
        RecordingState::logDrawing = false;
    }

    // n frames of dt seconds.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            program->Update(dt);
        }
    }

    MainProgram* program = nullptr;
    RecordingCallbacks callbacks;
    const std::vector<GameState::ParamEntry> noParams;
};

inline void StopHeadlessGraphics() {
    LoadingScreen::Instance()->Exit();
    GraphicsManager::Instance()->Exit();
}

}  // namespace StateTest
