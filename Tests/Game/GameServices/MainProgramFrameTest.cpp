/*
 * Checks how the program object frames a state switch and a single update. Each RecordingState
 * subclass appends lines to the shared Log(), and the tests compare or count those lines after
 * SwitchImmediately. ModelState samples the model runtime when it is made, when its sound starts
 * and in init and update. CrowdState samples the crowds' billboards, and the fixture's GameHooks
 * lambdas log where each hook fires. MainProgramUpdate sets the game speed to 0.5 so that a
 * real-time delta and its game time differ, which shows which clock each part follows.
 */
#include "Tests/Library/Main/StateTestSupport.h"

#include "Game/GameElements/SpectatorSettings.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/CommonSettings.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/GameSpeedFactor.h"
#include "Library/Util/TimeInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace StateTest;

// A state that notes whether the model runtime stands when it is made and when its sound
// starts, and puts one game element of its own into a cast of its own.
class ModelState : public RecordingState {
public:
    // The factory constructs this during a switch, so Up() here tells whether the old state's
    // model runtime is still standing.
    ModelState() : RecordingState("ModelState") {
        Log().push_back(std::string("ModelState made with models ") + Up());
    }
    void InitSound() override {
        Log().push_back(std::string("ModelState sound with models ") + Up());
    }
    bool Init() override {
        // The element joins a cast that this state creates. Its STATUS_INITIALIZED is then watched
        // from Init and from the updates, to see when the program marks it.
        if (Cast* cast = CastManager::Instance()->CreateCast("ModelStateCast", "", Cast::GROUP_GAMESTATE)) {
            cast->AddMember(&element, "Element", false, false);
        }
        Log().push_back(std::string("ModelState init, element initialised ") +
                        (element.GetStatus(GameElement::STATUS_INITIALIZED) ? "yes" : "no"));
        return RecordingState::Init();
    }
    bool Update(float deltaTime) override {
        Log().push_back(std::string("ModelState update, element initialised ") +
                        (element.GetStatus(GameElement::STATUS_INITIALIZED) ? "yes" : "no"));
        return RecordingState::Update(deltaTime);
    }
    bool Exit() override {
        // Destroys the cast under the name Init gave it, so the next ModelState can create it
        // again on the following switch.
        CastManager::Instance()->DestroyCast("ModelStateCast", false, false);
        return RecordingState::Exit();
    }

private:
    // A do-nothing element: only the status the program sets on it is observed.
    class Element : public GameElement {
    public:
        void Update(float) override {}
        void Render() override {}
    };

    // Returns a literal so that the log lines compare as exact text.
    static const char* Up() { return Granny::Instance()->IsInitialized() ? "up" : "down"; }

    Element element;
};

// Registers ModelState under its name at static initialisation, so SwitchImmediately("ModelState")
// can create it through the factory.
const FactoryRegister<GameState, ModelState> modelStateRegister("ModelState");

// A state that notes whether the crowds' billboards stand when it is made and updated.
class CrowdState : public RecordingState {
public:
    CrowdState() : RecordingState("CrowdState") {
        Log().push_back(std::string("CrowdState made with crowds ") + Crowds());
    }
    bool Update(float deltaTime) override {
        Log().push_back(std::string("CrowdState update with crowds ") + Crowds());
        return RecordingState::Update(deltaTime);
    }

private:
    static const char* Crowds() { return SpectatorSettings::Instance()->HasBillboards() ? "yes" : "no"; }
};

const FactoryRegister<GameState, CrowdState> crowdStateRegister("CrowdState");

// The game's hooks around a switch, recorded in the shared log.
class MainProgramSwitchHooks : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        GameHooks* const hooks = GameHooks::Instance();
        // Each hook logs a fixed line, so the expected sequence shows where the hook falls among
        // the old state's teardown and the new state's steps.
        hooks->beforeStateCreated = [] { Log().push_back("hook before the state is made"); };
        hooks->elementsLoaded = [] { Log().push_back("hook elements loaded"); };
        hooks->afterStateInitialised = [] { Log().push_back("hook after the switch"); };
    }
};

TEST_F(MainProgramSwitchHooks, TheHooksFrameTheNewStatesCreationAndInit) {
    program->SwitchImmediately("StateA", noParams);
    // Clearing after the first switch keeps only the second switch's lines, which open with
    // StateA's exit and delete.
    Log().clear();
    program->SwitchImmediately("StateB", noParams);
    // Order: old state's exit and delete, beforeStateCreated, new state's create, params,
    // initsound and init, elementsLoaded, two update0 calls, the callbacks' completion, then
    // afterStateInitialised.
    const std::vector<std::string> expected = {
        "StateA exit",          "StateA delete",       "hook before the state is made",
        "StateB create",        "StateB params",       "StateB initsound",
        "StateB init",          "hook elements loaded", "StateB update0",
        "StateB update0",       "callbacks complete StateB", "hook after the switch",
    };
    EXPECT_EQ(Log(), expected);
}

// With the game's own hooks in place.
using MainProgramSwitchServices = ProgramTest;

TEST_F(MainProgramSwitchServices, TheModelRuntimeGoesWithTheOldStateAndStandsForTheNew) {
    program->SwitchImmediately("ModelState", noParams);
    Log().clear();
    program->SwitchImmediately("ModelState", noParams);
    // "down" at construction shows the runtime went with the old ModelState. "up" at InitSound
    // shows it stands again by the time the new state's sound starts.
    EXPECT_EQ(Count("ModelState made with models down"), 1);
    EXPECT_EQ(Count("ModelState sound with models up"), 1);
    program->Exit();
    EXPECT_FALSE(Granny::Instance()->IsInitialized());
}

TEST_F(MainProgramSwitchServices, TheStatesElementsAreDeclaredInitialisedBeforeItsFirstUpdate) {
    program->SwitchImmediately("ModelState", noParams);
    // Init runs before the program marks the element initialised. Both update0 calls of the one
    // switch then see it marked, hence the counts of 1 and 2.
    EXPECT_EQ(Count("ModelState init, element initialised no"), 1);
    EXPECT_EQ(Count("ModelState update, element initialised yes"), 2);
    EXPECT_EQ(Count("ModelState update, element initialised no"), 0);
}

TEST_F(MainProgramSwitchServices, TheCrowdsGoWithTheOldStateAndComeOnceTheNewOneStands) {
    SpectatorSettings* const spectators = SpectatorSettings::Instance();
    program->SwitchImmediately("CrowdState", noParams);
    EXPECT_TRUE(spectators->HasBillboards());
    Log().clear();
    program->SwitchImmediately("CrowdState", noParams);
    // Gone before the new state is made, back only after its first updates.
    EXPECT_EQ(Count("CrowdState made with crowds no"), 1);
    EXPECT_EQ(Count("CrowdState update with crowds no"), 2);
    EXPECT_EQ(Count("CrowdState update with crowds yes"), 0);
    // Once the switch has finished, the billboards stand again.
    EXPECT_TRUE(spectators->HasBillboards());
}

// One update of the program object: what runs on real time, what on game time.
class MainProgramUpdate : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        settings = CommonSettings::Instance();
        // Saved so that TearDown restores both the setting and the fade target.
        speed = settings->gameSpeedFactor;
        // At 0.5, an update of 0.2 s of real time is 0.1 s of game time.
        settings->gameSpeedFactor = 0.5f;
        program->SwitchImmediately("StateA", noParams);
        // 40 frames of 0.05 s make 2 s of real time, enough to end the fade-in before each test.
        Frames(40, 0.05f);  // past the fade-in
    }
    void TearDown() override {
        settings->gameSpeedFactor = speed;
        // Resetting the fade as well as the setting matters because one test starts a fade that
        // would otherwise carry on.
        GameSpeedFactor::Instance()->SetFade(speed);
        // Exits the voice-over so that a line queued by one test does not stay for the next.
        VoiceOver::Instance()->Exit();
        ProgramTest::TearDown();
    }

    CommonSettings* settings = nullptr;
    float speed = 1.0f;
};

TEST_F(MainProgramUpdate, TheVoiceOverRunsOnRealTime) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Queue("line", 0.15f);
    // 0.1 s of game time but 0.2 s of real time: the line is due and leaves the queue.
    program->Update(0.2f);
    EXPECT_TRUE(voice->GetQueued().IsEmpty());
}

TEST_F(MainProgramUpdate, TheFrameTimesAreCountedOnRealTime) {
    TimeInfo* const time = TimeInfo::Instance();
    const int frames = time->gameFrames;
    const float total = time->totalTime;
    program->Update(0.2f);
    // The counters take the real 0.2 s; the game time would have been 0.1 s.
    EXPECT_EQ(time->gameFrames, frames + 1);
    EXPECT_FLOAT_EQ(time->deltaTime, 0.2f);
    EXPECT_FLOAT_EQ(time->totalTime, total + 0.2f);
}

TEST_F(MainProgramUpdate, TheGameSpeedFadesOnRealTime) {
    // Fades from the current 0.5 to 1.5 over 1 s.
    GameSpeedFactor::Instance()->FadeTo(1.5f, 1.0f);
    program->Update(0.5f);
    // Half of the fade from 0.5 to 1.5, whatever the speed did to the game time.
    EXPECT_FLOAT_EQ(settings->gameSpeedFactor, 1.0f);
}

TEST_F(MainProgramUpdate, TheOnScreenDisplayIsSwitchedOffEveryFrame) {
    // Set before the update to show that the update turns it off, not just that it starts off.
    settings->onScreenDisplayEnabled = true;
    program->Update(0.05f);
    EXPECT_FALSE(settings->onScreenDisplayEnabled);
}

TEST_F(MainProgramUpdate, TheBalanceBoardTimerGrowsByRealTime) {
    // 0.25 + 0.2 = 0.45 on real time; game time would have given 0.35.
    program->isNotStandingOnWbcTimer = 0.25f;
    program->Update(0.2f);
    EXPECT_FLOAT_EQ(program->isNotStandingOnWbcTimer, 0.45f);
}

}  // namespace
