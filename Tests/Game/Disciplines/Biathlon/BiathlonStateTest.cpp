/*
 * Tests the biathlon discipline state. SetUp opens the sample race event and resets the shared
 * player, event and fader singletons to one human in quick play before starting the state through
 * that event. TearDown exits the state only if it started, then restores those singletons. Each
 * test sets the state's phase, timers or members directly, then calls OnUpdate, SwitchPhase,
 * OnEnterPhase or OnLeavePhase and checks the controllers, score, camera or turn order that
 * result.
 */
#include "Game/Disciplines/Biathlon/BiathlonState.h"

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/GameState.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"
#include "Tests/Support/SampleRaceEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Phase = DisciplineState::Phase;

// The biathlon state started on its first event of the sample disc, as the game starts it: one
// human player on remote 0.
class BiathlonStateTest : public testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // A race that cannot open is skipped only when the device has no GL; otherwise the test
        // fails with the same reason.
        if (!race.Open(reason)) {
            if (!GXDevice::Get().HasGL()) {
                GTEST_SKIP() << reason;
            }
            FAIL() << reason;
        }
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetToDefault();
        // With all four remotes connected, the assignment gives every player a remote, which puts
        // the one human on remote 0.
        const bool connected[4] = {true, true, true, true};
        players->CalcWiimoteAssignments(connected);
        EventLogic::Instance()->Init();
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(1);
        // TearDown sets the same alpha again, so every test starts with the fader as this one left
        // it.
        ScreenFader::Instance()->SetAlpha(1.0f);
        ASSERT_TRUE(race.Start(state, reason)) << reason;
        // ASSERT_TRUE returns from SetUp before this line when Start fails, so TearDown calls Exit
        // only on a state that started.
        started = true;
    }
    void TearDown() override {
        if (started) {
            state.Exit();
        }
        PlayerLogic::Instance()->SetToDefault();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        ScreenFader::Instance()->SetAlpha(1.0f);
    }

    SampleRaceEvent race{BIATHLON_COMPETITION};
    BiathlonState state;
    bool started = false;
};

TEST(BiathlonStateFactoryTest, TheGameStateFactoryMakesTheStateUnderItsClassName) {
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create(BiathlonState::CLASS_NAME, true));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "BiathlonState");
}

TEST_F(BiathlonStateTest, TheCountdownHoldsTheExhaustionAtAHalfAndStartsTheRace) {
    state.phase = DisciplineState::PHASE_COUNTDOWN;
    // With 0.05 s left and 0.02 s updates, the first update leaves 0.03 s and the countdown holds;
    // after the third the timer has passed zero and the race starts.
    state.timer = 0.05f;
    state.skiingController->exhaustion = 0.9f;
    state.OnUpdate(0.02f);
    EXPECT_EQ(state.skiingController->exhaustion, 0.5f);
    EXPECT_EQ(state.GetPhase(), DisciplineState::PHASE_COUNTDOWN);
    state.OnUpdate(0.02f);
    state.OnUpdate(0.02f);
    EXPECT_EQ(state.GetPhase(), DisciplineState::PHASE_GAME);
}

// A range whose area the event does not hold (the event's areas taken away) counts as shot, the
// skier goes on rested.
TEST_F(BiathlonStateTest, ARangeWithoutItsAreaIsShotAtOnceAndTheSkierGoesOnRested) {
    state.shootingAreas.clear();
    state.phase = DisciplineState::PHASE_GAME;
    state.SetShooting(false);
    state.character->exhaustion = 0.5f;
    // The cleared list means range 0 has no area to find.
    state.logic->ReachShootingEvent(0);
    state.OnUpdate(0.02f);
    EXPECT_TRUE(state.isShooting);
    EXPECT_EQ(state.activeController, state.shootingController);
    state.OnUpdate(0.02f);
    EXPECT_FALSE(state.isShooting);
    EXPECT_EQ(state.activeController, state.skiingController);
    EXPECT_EQ(state.logic->shootingEvent, 1);
    EXPECT_NEAR(state.skiingController->exhaustion, 0.35f, 1e-5f);
}

TEST_F(BiathlonStateTest, TheScoreIsTheSkiingTimeWithThePenalties) {
    Highscore highscore(false, 0, true);
    highscore.displayFormat = Highscore::DISPLAYFORMAT_TIME;
    state.highscore = &highscore;
    state.phase = DisciplineState::PHASE_GAME;
    state.logic->timer = 60.0f;
    state.logic->AddWrongShoot();
    state.logic->AddWrongShoot();
    state.SwitchPhase(DisciplineState::PHASE_POSTGAME);
    // Sixty seconds of skiing plus two misses make 64, so each miss adds two seconds.
    EXPECT_NEAR(PlayerLogic::Instance()->GetScore(0), 64.0f, 1e-3f);
    EXPECT_EQ(state.skiingController->state, BiathlonSkiingCharacterController::STATE_FINISHED);
    EXPECT_FALSE(state.skiingController->allowUserInput);
    // The Highscore is local, so the state is left holding no pointer to it once the test ends.
    state.highscore = nullptr;
}

// At the player's confirmation the screen goes black over a quarter of a second, the race
// camera takes over in the dark and the picture comes back over another quarter.
TEST_F(BiathlonStateTest, ThePlayersConfirmationFadesToBlackAndSwitchesToTheRaceCameraInTheDark) {
    CameraManager* const cameras = CameraManager::Instance();
    Camera elsewhere;
    cameras->AddCamera(&elsewhere, "Elsewhere", 0);
    ASSERT_TRUE(cameras->SetActiveCamera(&elsewhere, false, 0.0f, 0));
    RecordedFades::calls.clear();
    RecordedFades::finished = false;
    // The hooks record each fade call as text; with finished false the fade stays under way, so
    // the camera switch waits.
    cameras->SetScreenFadeHooks(RecordedFades::Hooks());

    state.OnEnterPhase(DisciplineState::PHASE_PLAYERCONFIRM);
    cameras->Update(0.1f);
    EXPECT_EQ(cameras->GetActiveCamera(0), &elsewhere);
    EXPECT_EQ(RecordedFades::calls, (std::vector<std::string>{"fade 0.000000 over 0.250000",
                                                              "colour 0.000000 0.000000 0.000000",
                                                              "fade 0.000000 over 0.250000"}));
    RecordedFades::calls.clear();
    // Once the fade reports finished, the next Update hands over to the race camera and starts the
    // fade back in.
    RecordedFades::finished = true;
    cameras->Update(0.1f);
    EXPECT_EQ(cameras->GetActiveCamera(0), state.camera);
    EXPECT_EQ(RecordedFades::calls, (std::vector<std::string>{"fade 1.000000 over 0.250000"}));

    // Restores the default hooks and removes the local camera before it goes out of scope.
    cameras->SetScreenFadeHooks(ScreenFadeHooks());
    cameras->RemoveCamera(&elsewhere, 0);
}

// Each human player skis once in turn; leaving the last player's race ends the game.
TEST_F(BiathlonStateTest, PlayersSkiInTurnAndTheLastRunEndsTheGame) {
    // With two humans, leaving player 0's race does not end the game. Leaving the highscore moves
    // the turn to player 1, and leaving that player's race ends it.
    PlayerLogic::Instance()->SetHumanPlayerCount(2);
    state.OnLeavePhase(DisciplineState::PHASE_GAME);
    EXPECT_FALSE(state.isGameOver);
    state.OnLeavePhase(DisciplineState::PHASE_HIGHSCORE);
    EXPECT_EQ(state.currentPlayerIndex, 1);
    state.OnLeavePhase(DisciplineState::PHASE_GAME);
    EXPECT_TRUE(state.isGameOver);
}

}  // namespace
