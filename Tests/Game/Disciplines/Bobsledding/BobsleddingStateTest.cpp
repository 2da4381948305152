#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapperWbc.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/GameState.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Base/GenericFactory.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Support/SampleRaceEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Phase = DisciplineState::Phase;

// The bobsled state with its remote settings and nothing else of its casts, remote 0 for
// player 0 through the state's remote mapper, one human player.
class BobsleddingStateTest : public testing::Test {
protected:
    void SetUp() override {
        state.settings = &settings;
        PlayerLogic* const players = PlayerLogic::Instance();
        players->SetToDefault();
        const bool connected[4] = {true, true, true, true};
        players->CalcWiimoteAssignments(connected);
        EventLogic::Instance()->Init();
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        players->SetHumanPlayerCount(1);
        InputController::Instance()->RegisterInputMapper(&mapper);
        ScreenFader::Instance()->SetAlpha(1.0f);
        Press(false);
    }
    void TearDown() override {
        InputController::Instance()->UnregisterInputMapper(&mapper);
        pads.reset();
        PlayerLogic::Instance()->SetToDefault();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        ScreenFader::Instance()->SetAlpha(1.0f);
    }

    // A frame in which remote 0 presses A (since the frame before) or holds nothing.
    void Press(bool a) {
        const std::string script = std::string("0 0 type=core\n") + (a ? "1 0 buttons=A\n" : "");
        pads.reset();
        pads = std::make_unique<ScriptedPads>(script.c_str());
        ScriptedPads::Frames(2);
    }

    BobsleddingSettings settings;
    BobsleddingInputMapper mapper;
    std::unique_ptr<ScriptedPads> pads;
    BobsleddingState state;
};

TEST(BobsleddingStateFactoryTest, TheGameStateFactoryMakesTheStateUnderItsClassName) {
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create(BobsleddingState::CLASS_NAME, true));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "BobsleddingState");
}

// The window lies open between its ends: -1.5 and -0.5 give nothing, -1.0 the full time; a
// start once taken is not taken again.
TEST_F(BobsleddingStateTest, APressOfAInsideTheOpenWindowGivesThePowerStartOnce) {
    struct Case {
        float raceTime;
        float timerBefore;
        bool press;
        float timerAfter;
    };
    const Case cases[] = {
        {-1.5f, -1.0f, true, -1.0f}, {-1.0f, -1.0f, true, 2.0f},  {-0.5f, -1.0f, true, -1.0f},
        {-1.0f, -1.0f, false, -1.0f}, {-1.0f, 0.0f, true, 0.0f}, {-2.0f, -1.0f, true, -1.0f},
    };
    for (const Case& c : cases) {
        state.phase = DisciplineState::PHASE_COUNTDOWN;
        state.raceTime = c.raceTime;
        state.powerStartTimer = c.timerBefore;
        Press(c.press);
        state.OnUpdate(0.01f);
        EXPECT_EQ(state.powerStartTimer, c.timerAfter) << c.raceTime << " " << c.timerBefore;
        EXPECT_EQ(state.GetPhase(), DisciplineState::PHASE_COUNTDOWN);
    }
}

TEST_F(BobsleddingStateTest, TheCountdownEndsOnTheFrameThatPassesZeroAndTheRaceStartsAtZero) {
    state.phase = DisciplineState::PHASE_COUNTDOWN;
    state.raceTime = -0.02f;
    state.OnUpdate(0.02f);
    EXPECT_EQ(state.GetPhase(), DisciplineState::PHASE_COUNTDOWN);
    EXPECT_EQ(state.raceTime, 0.0f);
    state.OnUpdate(0.01f);
    EXPECT_EQ(state.GetPhase(), DisciplineState::PHASE_GAME);
    EXPECT_EQ(state.raceTime, 0.0f);
}

// The count waits for the screen to show fully and starts on that frame, after the frame's HUD
// update: it takes its first step there, with the clock. Drawn before any step, at its very
// start, it showed the end of the second before the count, a full-size "4" before the "3".
TEST_F(BobsleddingStateTest, TheCountRunsFromTheFrameItStartsOnTogetherWithTheClock) {
    MenuItem item;
    HudCountdown countdown(&item, String("Countdown"), false);
    state.hudCountdown = &countdown;
    state.phase = DisciplineState::PHASE_COUNTDOWN;
    state.raceTime = -3.0f;
    ScreenFader::Instance()->SetAlpha(0.5f);
    state.OnUpdate(0.1f);
    EXPECT_FALSE(countdown.IsActive());
    EXPECT_EQ(state.raceTime, -3.0f);
    ScreenFader::Instance()->SetAlpha(1.0f);
    state.OnUpdate(0.1f);
    ASSERT_TRUE(countdown.IsActive());
    EXPECT_LT(countdown.GetTime(), 3.0f);
    EXPECT_FLOAT_EQ(countdown.GetTime(), -state.raceTime);
    state.hudCountdown = nullptr;
}

TEST_F(BobsleddingStateTest, EnteringTheCountdownSetsTheClockToMinusThree) {
    state.phase = DisciplineState::PHASE_BESTTIMES;
    state.raceTime = 5.0f;
    state.SwitchPhase(DisciplineState::PHASE_COUNTDOWN);
    EXPECT_EQ(state.raceTime, -3.0f);
}

// The race clock runs while the screen is fully shown and stands still from the first frame
// of the finish's fade-out.
TEST_F(BobsleddingStateTest, TheRaceClockStopsWhileTheScreenFades) {
    state.phase = DisciplineState::PHASE_GAME;
    state.raceTime = 10.0f;
    state.OnUpdate(0.25f);
    EXPECT_EQ(state.raceTime, 10.25f);
    ScreenFader::Instance()->Fade(0.0f, BobsleddingState::FINISH_FADE_OUT_TIME);
    state.OnUpdate(0.25f);
    ScreenFader::Instance()->Update(0.1f);
    state.OnUpdate(0.25f);
    EXPECT_EQ(state.raceTime, 10.25f);
}

TEST_F(BobsleddingStateTest, ThePostGameHandsTheRaceTimeToThePlayerAsTheScore) {
    Highscore highscore(false, 0, true);
    highscore.displayFormat = Highscore::DISPLAYFORMAT_TIME;
    state.highscore = &highscore;
    state.phase = DisciplineState::PHASE_GAME;
    state.currentSpeed = 40.0f;
    state.raceTime = 57.736f;
    state.SwitchPhase(DisciplineState::PHASE_POSTGAME);
    EXPECT_EQ(PlayerLogic::Instance()->GetScore(0), 57.736f);
    EXPECT_EQ(state.currentSpeed, 0.0f);
    state.highscore = nullptr;
}

// Each human player runs once in turn; leaving the last player's race ends the game.
TEST_F(BobsleddingStateTest, PlayersTakeTheSledInTurnAndTheLastRunEndsTheGame) {
    for (const int humans : {1, 3}) {
        PlayerLogic::Instance()->SetHumanPlayerCount(humans);
        state.currentPlayerIndex = 0;
        state.isGameOver = false;
        std::string order;
        while (!state.isGameOver) {
            order += std::to_string(state.currentPlayerIndex);
            state.OnLeavePhase(DisciplineState::PHASE_GAME);
            state.OnLeavePhase(DisciplineState::PHASE_HIGHSCORE);
            ASSERT_LE(order.size(), 4u);
        }
        EXPECT_EQ(order, humans == 1 ? "0" : "012");
        EXPECT_EQ(state.currentPlayerIndex, humans - 1);
    }
}

// With the board in play the state reads the board's values and steers through its mapper: the
// state started on its first event of the sample disc, as the game starts it, once with the
// board and once without.
TEST(BobsleddingStateStartTest, TheBoardMapperIsRegisteredWhileTheBoardIsInPlay) {
    for (const bool active : {false, true}) {
        SampleRaceEvent race(BOBSLEDDING_COMPETITION);
        std::string reason;
        if (!race.Open(reason)) {
            if (!GXDevice::Get().HasGL()) {
                GTEST_SKIP() << reason;
            }
            FAIL() << reason;
        }
        BalanceBoardInput* const balanceBoard = BalanceBoardInput::Instance();
        if (active) {
            balanceBoard->Activate();
        }
        BobsleddingState state;
        const size_t before = InputController::Instance()->GetMapperCount();
        ASSERT_TRUE(race.Start(state, reason)) << reason;
        EXPECT_EQ(InputController::Instance()->GetMapperCount(), before + 1);
        EXPECT_EQ(dynamic_cast<BobsleddingInputMapperWbc*>(state.inputMapper) != nullptr, active);
        ASSERT_NE(state.settings, state.settingsWbc);
        EXPECT_EQ(state.GetSettings(), active ? state.settingsWbc : state.settings);
        state.Exit();
        balanceBoard->Deactivate();
    }
}

}  // namespace
