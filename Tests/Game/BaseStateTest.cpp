/*
 * Tests BaseState through TestState, which counts its Reset and InitCast calls and lets a test say
 * whether the pause menu is shown. The tests cover game elements held while the pause menu is up
 * and released on exit, rumble turned back on by an update and stopped on exit, the initialised
 * flag, frame rate counted over whole seconds, the reset message, the model clock, transparent
 * draw order, and the sound banks kept on exit. The singletons involved outlive each test, so
 * tests put back what they change: the active level, the rumble system, the audio registry and the
 * file system.
 */
#include "Game/BaseState.h"

#include "Game/GameServices.h"
#include "Game/World/Level.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/MainProgram.h"
#include "Game/World/World.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/RenderAble.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include "Library/Input/ForceFeedback.h"

#include <string>
#include <vector>

namespace {

class TestState : public BaseState {
public:
    bool Render2d() override { return BaseState::Render2d(); }
    const char* GetClassName() override { return "TestState"; }
    void Reset() override { ++resets; }
    void InitCast() override { ++castInits; }
    bool IsPauseMenuShown() const override { return paused; }

    int resets = 0;
    int castInits = 0;
    bool paused = false;
};

// Records its id in a shared list each time it is drawn; the list must outlive the object.
class DrawnRenderAble : public RenderAble {
public:
    DrawnRenderAble(std::vector<int>& order, int id) : order(order), id(id) {}
    void Render() override { order.push_back(id); }

private:
    std::vector<int>& order;
    int id;
};

// Counts Update calls; the test expects the state's update to reach it without adding it to
// anything by hand.
class CountedElement : public GameElement {
public:
    void Update(float /*deltaTime*/) override { ++updates; }
    void Render() override {}

    int updates = 0;
};

TEST(BaseState, ThePauseMenuHoldsTheGameElementsAndExitLetsThemGo) {
    // The elements are culled against the running level's camera.
    GameServices::Register(MainProgram::Instance()->GetSteps(), *GameHooks::Instance());
    Level level;
    World::Instance()->activeLevel = &level;
    TestState state;
    CountedElement element;
    EXPECT_TRUE(state.Update(0.1f));
    EXPECT_EQ(element.updates, 1);
    state.paused = true;
    // With the pause menu shown, the update leaves the elements alone.
    state.Update(0.1f);
    EXPECT_EQ(element.updates, 1);
    state.paused = false;
    state.Update(0.1f);
    EXPECT_EQ(element.updates, 2);
    // The level is a game element too, and the state's exit lets it go with the others.
    state.Exit();
    // The container is empty after Exit even though the element and the level are still in scope.
    EXPECT_TRUE(GameElementContainer::Instance()->GetElements().empty());
    // The level is destroyed at the end of the test, so the world must not keep pointing at it.
    World::Instance()->activeLevel = nullptr;
}

TEST(BaseState, AnUpdateEndsARumblePauseAndExitStopsThePatterns) {
    ForceFeedback* const rumble = ForceFeedback::Instance();
    rumble->Init();
    rumble->EndRumbleAlarm();
    TestState state;
    // The master switch stays off until the next state update.
    rumble->DisableUntilUpdate();
    ASSERT_FALSE(rumble->IsMasterEnabled());
    state.Update(0.1f);
    EXPECT_TRUE(rumble->IsMasterEnabled());
    rumble->PlayRumble("Unknown", 2, true);
    ASSERT_NE(rumble->FindActiveRumble("Unknown", 2), nullptr);
    state.Exit();
    EXPECT_EQ(rumble->FindActiveRumble("Unknown", 2), nullptr);
    rumble->Exit();
}

TEST(BaseState, InitSetsTheCastUpAndMarksTheStateInitialised) {
    TestState state;
    EXPECT_FALSE(state.IsInitialized());
    // The listener id is 0 before Init.
    EXPECT_EQ(state.listenerId, 0);
    EXPECT_TRUE(state.Init());
    EXPECT_TRUE(state.IsInitialized());
    EXPECT_EQ(state.castInits, 1);
    EXPECT_TRUE(state.Exit());
    // Exit leaves the state marked as initialised.
    EXPECT_TRUE(state.IsInitialized());
}

TEST(BaseState, TheFrameRateIsMeasuredOverEachSecond) {
    TestState state;
    // Three frames of 0.3 s make 0.9 s, under a second, so no rate has been measured yet.
    for (int i = 0; i < 3; ++i) {
        state.CalculateFrameRate(0.3f);
    }
    EXPECT_EQ(state.GetFrameRate(), 0);
    state.CalculateFrameRate(0.3f);
    // The fourth frame brings the total to 1.2 s: 4 frames in that second, 300 ms each.
    EXPECT_EQ(state.GetFrameRate(), 4);
    EXPECT_NEAR(state.GetFrameTimeMs(), 300.0f, 1e-3f);
    // The fraction of a second left over (0.2 s) starts the next second; its frames do not.
    state.CalculateFrameRate(0.85f);
    EXPECT_EQ(state.GetFrameRate(), 1);
    // 0.2 s left over plus 0.85 s is 1.05 s with one frame: a rate of 1 and 1050 ms a frame.
    EXPECT_NEAR(state.GetFrameTimeMs(), 1050.0f, 1e-2f);
}

TEST(BaseState, OnlyTheExactResetMessageResetsTheState) {
    TestState state;
    // The lower-case "reset" is the one that resets, while "Reset" and null do not, and
    // SystemMessage answers false each time.
    EXPECT_FALSE(state.SystemMessage("reset", nullptr, nullptr));
    EXPECT_FALSE(state.SystemMessage("Reset", nullptr, nullptr));
    EXPECT_FALSE(state.SystemMessage(nullptr, nullptr, nullptr));
    EXPECT_EQ(state.resets, 1);
    EXPECT_FALSE(state.OnMessage(1, nullptr));
}

TEST(BaseState, TheModelClockRunsWithTheStatesUpdates) {
    TestState state;
    Granny* const granny = Granny::Instance();
    const float before = granny->GetAccumulatedClock();
    state.Update(0.5f);
    // Each state update advances the model clock by its delta time.
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), before + 0.5f);
}

TEST(BaseState, TransparentObjectsAreDrawnInListOrder) {
    TestState state;
    std::vector<int> order;
    DrawnRenderAble first(order, 1);
    DrawnRenderAble second(order, 2);
    // The list holds second before first, so the drawn order shows the list's order is kept.
    state.transparentObjects = {&second, &first};
    // The opaque pass draws none of the transparent objects.
    EXPECT_TRUE(state.RenderOpaque());
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(state.RenderTransparent());
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(BaseState, ExitKeepsOnlyTheTwoSoundBanksOfStartUp) {
    FileTestDisc disc;
    FileSystem::Instance()->Init();
    // "<CP>" resolves to the common folder, where the three bank files are written.
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    for (const char* bank : {"Shared", "VoEngState", "TestState"}) {
        disc.Write(std::string("common/Sound/") + bank + ".txt", "");
    }
    AudioRegistry* const registry = AudioRegistry::Instance();
    registry->Create("Shared", "", Cast::GROUP_PERSISTENT);
    registry->Create("VoEngState", "", Cast::GROUP_PERSISTENT, 2);
    TestState state;
    // The state's own bank is named after its class; it is loaded third, after the two persistent
    // ones, together with a "TestStateSFX" cast.
    state.InitSound();
    ASSERT_EQ(registry->GetLoadedCount(), 3u);
    EXPECT_STREQ(registry->GetGroups()[2].c_str(), "TestState");
    EXPECT_NE(CastManager::Instance()->FindCast("TestStateSFX"), nullptr);
    state.Exit();
    // Exit unloads the state's bank and its cast, and keeps the two loaded beforehand.
    EXPECT_EQ(registry->GetLoadedCount(), 2u);
    EXPECT_EQ(CastManager::Instance()->FindCast("TestStateSFX"), nullptr);
    registry->Exit();
    // The persistent banks' casts are destroyed here so later tests start without them.
    CastManager::Instance()->DestroyCast("SharedSFX", false, false);
    CastManager::Instance()->DestroyCast("VoEngStateSFX", false, false);
    FileSystem::Instance()->Exit();
}

}  // namespace
