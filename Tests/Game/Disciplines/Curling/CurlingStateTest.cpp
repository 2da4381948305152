#include "Game/Disciplines/Curling/CurlingState.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Curling/CurlingSweeperController.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Input/InputController.h"
#include "Library/Main/GameState.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Phase = DisciplineState::Phase;

void SetHumans(int humans, int connectedRemotes = 4) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->SetToDefault();
    players->SetHumanPlayerCount(humans);
    bool connected[4] = {};
    for (int i = 0; i < connectedRemotes; ++i) {
        connected[i] = true;
    }
    players->CalcWiimoteAssignments(connected);
}

TEST(CurlingStateFactoryTest, TheGameStateFactoryMakesTheStateUnderItsClassName) {
    std::unique_ptr<GameState> made(GenericFactory<GameState>::Instance()->Create(CurlingState::CLASS_NAME, true));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "CurlingState");
}

// Every curling view projects through the state's perspective: a camera without one keeps
// the identity projection and shows a blank close-up instead of the sheet.
TEST(CurlingStateCamerasTest, EveryCurlingCameraProjectsThroughTheStatesPerspective) {
    CurlingState state;
    PerspectiveController perspective(1.0f, 1.333f, 0.1f, 3000.0f);
    state.perspectiveController = &perspective;
    state.InitGameCast();
    for (const Camera* camera : {state.throwCamera, state.frontThrowCamera, state.slideCamera, state.finishCamera}) {
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetProjectionController(), &perspective) << camera->GetName();
    }
}

// Who throws and who sweeps each of the sixteen stones, by the number of humans and the side
// that starts.
TEST(CurlingStatePlayersTest, TheThrowerAndTheSweeperOfEachStoneFollowTheHumansAndTheStartingSide) {
    struct Case {
        int humans;
        Team start;
        const char* throwers;
        const char* sweepers;
    };
    const Case cases[] = {
        {1, TEAM_A, "0000000000000000", "0000000000000000"},
        {1, TEAM_B, "0000000000000000", "0000000000000000"},
        {2, TEAM_A, "0101010101010101", "0101010101010101"},
        {2, TEAM_B, "1010101010101010", "1010101010101010"},
        // Player 2 alone plays side B; players 0 and 1 take turns per pair of side A's stones.
        {3, TEAM_A, "0212021202120212", "1202120212021202"},
        {3, TEAM_B, "2021202120212021", "2120212021202120"},
        {4, TEAM_A, "0213021302130213", "1302130213021302"},
        {4, TEAM_B, "2031203120312031", "3120312031203120"},
        {0, TEAM_B, "0000000000000000", "0000000000000000"},
    };
    for (const Case& c : cases) {
        SetHumans(c.humans);
        CurlingState state;
        state.stones.startTeam = c.start;
        std::string throwers;
        std::string sweepers;
        for (int k = 0; k < CurlingState::THROWS_PER_END; ++k) {
            throwers += std::to_string(state.CalcThrowPlayer(k));
            sweepers += std::to_string(state.CalcSweepPlayer(k));
        }
        EXPECT_EQ(throwers, c.throwers) << c.humans << " humans, start " << c.start;
        EXPECT_EQ(sweepers, c.sweepers) << c.humans << " humans, start " << c.start;
    }
    PlayerLogic::Instance()->SetToDefault();
}

TEST(CurlingStatePlayersTest, SidesOfPlayersAndCharactersAndTheComputersStones) {
    struct Case {
        int humans;
        const char* sides;  // players and characters 0..5
        const char* computerStones;  // the sixteen throws with side A starting
    };
    const Case cases[] = {
        {1, "010101", "0101010101010101"},
        {2, "010101", "0000000000000000"},
        {3, "001101", "0000000000000000"},
        {4, "001101", "0000000000000000"},
        {0, "000000", "0101010101010101"},
    };
    for (const Case& c : cases) {
        SetHumans(c.humans);
        CurlingState state;
        std::string sides;
        for (int p = 0; p < CurlingState::CHARACTER_COUNT; ++p) {
            sides += std::to_string(CurlingState::GetTeamForPlayer(p));
        }
        std::string computer;
        for (int k = 0; k < CurlingState::THROWS_PER_END; ++k) {
            computer += state.IsAiStone(k) ? "1" : "0";
            EXPECT_EQ(state.IsAiStone(k), CurlingState::IsAiStoneByStoneIndex(k)) << k;
        }
        EXPECT_EQ(sides, c.sides) << c.humans;
        EXPECT_EQ(computer, c.computerStones) << c.humans;
    }
    PlayerLogic::Instance()->SetToDefault();
}

// With one or two humans each side's curlers are 0, 2, 4 (A) and 1, 3, 5 (B); with more the
// thrower's partner and one of the last two sweep.
TEST(CurlingStatePlayersTest, TheSweepersCharactersBesideTheThrowingCharacter) {
    struct Case {
        int humans;
        int thrower;
        int sweeper0;
        int sweeper1;
    };
    const Case cases[] = {
        {1, 0, 2, 4}, {1, 1, 3, 5}, {2, 0, 2, 4}, {2, 1, 3, 5}, {2, 2, 0, 4}, {2, 3, 1, 5},
        {3, 0, 1, 4}, {3, 1, 0, 4}, {4, 2, 3, 5}, {4, 3, 2, 5},
    };
    for (const Case& c : cases) {
        SetHumans(c.humans);
        EXPECT_EQ(CurlingState::CalcSweepCharacter(0, c.thrower), c.sweeper0) << c.humans << " " << c.thrower;
        EXPECT_EQ(CurlingState::CalcSweepCharacter(1, c.thrower), c.sweeper1) << c.humans << " " << c.thrower;
    }
    PlayerLogic::Instance()->SetToDefault();
}

// The state with its settings, physics, stones, computer opponent, thrower and sweepers but no
// level, characters, HUD or cameras; one human player on remote 0 and the curling mapper.
class CurlingStateTest : public testing::Test {
protected:
    void SetUp() override {
        SetHumans(1);
        EventLogic::Instance()->Init();
        PlayerLogic::Instance()->gameMode = GAMEMODE_1P_QUICKPLAY;
        state = std::make_unique<CurlingState>();
        state->settings = new CurlingSettings();
        state->settings->targetPosition = Vector3(0.0f, 0.0f, -12.0f);
        state->curlingPhysics = new CurlingPhysics(state->settings);
        state->curlingAi = new CurlingAi(TEAM_B, state->settings, state->curlingPhysics);
        state->characterController = new CurlingCharacterController();
        state->characterController->settings = state->settings;
        state->characterController->curlingAi = state->curlingAi;
        for (int i = 0; i < 2; ++i) {
            state->sweeperControllers[i] = new CurlingSweeperController(i);
            state->sweeperControllers[i]->settings = state->settings;
            state->sweeperControllers[i]->curlingAi = state->curlingAi;
        }
        state->stones.CreateStones(state->settings);
        state->curlingPhysics->Reset(&state->stones);
        InputController::Instance()->RegisterInputMapper(&mapper);
        ScreenFader::Instance()->SetAlpha(1.0f);
        Hold("-");
    }
    void TearDown() override {
        state.reset();
        InputController::Instance()->UnregisterInputMapper(&mapper);
        pads.reset();
        PlayerLogic::Instance()->SetToDefault();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        ScreenFader::Instance()->SetAlpha(1.0f);
    }

    // Remote 0 holds the buttons ("A", "-" for none), pressed since the frame before.
    void Hold(const char* buttons) {
        const std::string script = std::string("0 0 type=core\n1 0 buttons=") + buttons + "\n";
        pads.reset();
        pads = std::make_unique<ScriptedPads>(script.c_str());
        ScriptedPads::Frames(2);
    }

    void ClearStones() const {
        for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
            state->stones.GetStone(i)->ResetStone();
        }
    }
    // A stone of the k-th throw put in play standing at z on the centre line.
    CurlingStone* Place(int k, float z) const {
        CurlingStone* const stone = state->stones.GetThrownStone(k);
        stone->SetPosition(Vector3(0.0f, 0.0f, z));
        stone->velocity = Vector3(0.0f, 0.0f, 0.0f);
        stone->physicsEnabled = true;
        stone->isVisible = true;
        return stone;
    }
    // k stones thrown, the last one standing at z, the state judging it.
    CurlingStone* Finish(int thrown, float z) {
        state->nextStoneToThrow = thrown;
        CurlingStone* const shot = Place(thrown - 1, z);
        state->phase = DisciplineState::PHASE_GAME;
        state->Switch(CurlingState::STATE_FINISH);
        return shot;
    }

    CurlingInputMapper mapper;
    std::unique_ptr<ScriptedPads> pads;
    std::unique_ptr<CurlingState> state;
};

TEST_F(CurlingStateTest, TheCoinsDrawOf127GivesSideATheFirstStoneAnd128SideB) {
    for (const int wanted : {127, 128}) {
        int seed = 0;
        for (;; ++seed) {
            Random::Seed(seed);
            if (Random::Int(256) == wanted) {
                break;
            }
        }
        Random::Seed(seed);
        state->ResetGame(false);
        EXPECT_EQ(state->startTeam, wanted == 127 ? TEAM_A : TEAM_B);
        EXPECT_EQ(state->stones.startTeam, state->startTeam);
        EXPECT_EQ(state->nextStoneToThrow, 0);
        EXPECT_EQ(state->state, CurlingState::STATE_NONE);
    }
}

// Holding A on the computer's turn runs the physics ten times faster; on a player's turn, or
// outside the game phase, A changes nothing.
TEST_F(CurlingStateTest, HoldingADuringTheComputersTurnRunsTheSlideTenTimesFaster) {
    struct Case {
        bool computer;
        Phase phase;
        const char* held;
        float slid;
    };
    const Case cases[] = {
        {true, DisciplineState::PHASE_GAME, "A", 1.0f},
        {true, DisciplineState::PHASE_GAME, "-", 0.1f},
        {false, DisciplineState::PHASE_GAME, "A", 0.1f},
        {true, DisciplineState::PHASE_PLAYERCONFIRM, "A", 0.1f},
    };
    state->settings->stoneVelocityDamping = 1.0f;
    for (const Case& c : cases) {
        CurlingStone* const stone = Place(1, 10.0f);
        stone->velocity = Vector3(0.0f, 0.0f, -1.0f);
        state->curlingAi->isAiTurn = c.computer;
        state->phase = c.phase;
        Hold(c.held);
        state->OnUpdate(0.1f);
        EXPECT_NEAR(10.0f - stone->position.z, c.slid, 1e-3f) << c.computer << " " << c.phase << " " << c.held;
    }
}

// A shot short of the hog line is removed: it and every stone outside the valid area leave
// play at once and fade over three seconds, stones in the house stay.
TEST_F(CurlingStateTest, StonesOutOfPlayLeavePlayAtOnceAndFadeOverThreeSeconds) {
    CurlingStone* const inHouse = Place(0, -12.0f);
    CurlingStone* const beyond = Place(2, -22.0f);
    CurlingStone* const shot = Finish(4, 0.0f);
    state->OnUpdate(0.1f);
    ASSERT_EQ(state->state, CurlingState::STATE_REMOVESTONE);
    EXPECT_TRUE(state->lastStandingResult);
    state->OnUpdate(0.3f);
    for (const CurlingStone* stone : {shot, beyond}) {
        EXPECT_FALSE(stone->physicsEnabled);
        EXPECT_NEAR(stone->opacity, 0.9f, 1e-4f);
    }
    EXPECT_TRUE(inHouse->physicsEnabled);
    EXPECT_EQ(inHouse->opacity, 1.0f);
    state->OnUpdate(2.6f);
    EXPECT_EQ(state->state, CurlingState::STATE_REMOVESTONE);
    state->OnUpdate(0.2f);
    EXPECT_EQ(shot->opacity, 0.0f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_PLAYERCONFIRM);
}

TEST_F(CurlingStateTest, APressOfASkipsTheRemoval) {
    Finish(4, 0.0f);
    state->OnUpdate(0.1f);
    ASSERT_EQ(state->state, CurlingState::STATE_REMOVESTONE);
    Hold("A");
    state->OnUpdate(0.1f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_PLAYERCONFIRM);
}

// A valid throw waits for the result's time, or for A; the sixteenth fades out instead of
// asking the players to confirm.
TEST_F(CurlingStateTest, AValidThrowWaitsTheResultsTimeAndTheSixteenthFadesOut) {
    state->settings->showResultWaitTime = 1.0f;
    for (const int thrown : {5, 16}) {
        ClearStones();
        state->phase = DisciplineState::PHASE_NONE;
        Finish(thrown, -12.0f);
        state->OnUpdate(0.6f);
        EXPECT_EQ(state->state, CurlingState::STATE_FINISH) << thrown;
        EXPECT_TRUE(state->lastStandingResult);
        state->OnUpdate(0.6f);
        if (thrown == 16) {
            EXPECT_EQ(state->state, CurlingState::STATE_FADEOUT);
            EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_GAME);
        } else {
            EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_PLAYERCONFIRM);
        }
    }
    ClearStones();
    state->phase = DisciplineState::PHASE_NONE;
    Finish(16, -12.0f);
    Hold("A");
    state->OnUpdate(0.01f);
    EXPECT_EQ(state->state, CurlingState::STATE_FADEOUT);
}

TEST_F(CurlingStateTest, TheFadeOutEndsInThePostGameWithTheSidesScoreForThePlayer) {
    Highscore highscore(false, 0, true);
    highscore.displayFormat = Highscore::DISPLAYFORMAT_INT;
    state->highscore = &highscore;
    // Two red stones nearer the centre than the blue one: side A scores 2.
    Place(0, -12.0f);
    Place(2, -12.5f);
    Place(1, -13.2f);
    state->nextStoneToThrow = 16;
    state->phase = DisciplineState::PHASE_GAME;
    state->Switch(CurlingState::STATE_FADEOUT);
    ScreenFader::Instance()->Update(1.0f);
    state->OnUpdate(0.01f);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_POSTGAME);
    EXPECT_EQ(PlayerLogic::Instance()->GetScore(0), 2.0f);
    EXPECT_EQ(state->playerScores[0], 2);
    EXPECT_TRUE(state->isGameOver);
    state->highscore = nullptr;
}

TEST_F(CurlingStateTest, AfterTheCoinWasTossedTheTossPhaseGoesStraightToTheGame) {
    state->hasTossedCoin = true;
    state->SwitchPhase(DisciplineState::PHASE_TOSSCOIN);
    EXPECT_EQ(state->GetPhase(), DisciplineState::PHASE_GAME);
    EXPECT_EQ(state->state, CurlingState::STATE_ROTATE);
    state->OnRestart();
    EXPECT_FALSE(state->hasTossedCoin);
    EXPECT_EQ(state->tcState, CurlingState::TC_WAIT);
}

// Three humans on one remote: the side-A thrower also sweeps, since the sweeping player
// could not hold the same remote.
TEST_F(CurlingStateTest, PlayersSharingOneRemoteHaveTheThrowerSweep) {
    for (const int remotes : {4, 1}) {
        SetHumans(3, remotes);
        state->stones.startTeam = TEAM_A;
        state->nextStoneToThrow = 0;
        state->SetActivePlayers();
        EXPECT_EQ(state->characterController->playerIndex, 0);
        EXPECT_EQ(state->sweeperControllers[0]->playerIndex, remotes == 1 ? 0 : 1) << remotes;
        EXPECT_EQ(state->sweeperControllers[1]->playerIndex, remotes == 1 ? 0 : 1) << remotes;
    }
}

// Sweeping on one side alone is the only thing that turns a sliding stone: the path bends
// towards the swept side by the steering angle once a frame, however many physics steps the
// frame holds, and only while the shot stone slides. A spinning stone swept evenly or not at
// all runs straight.
TEST_F(CurlingStateTest, OneSidedSweepingAloneTurnsTheSlidingStoneOnceAFrame) {
    struct Case {
        const char* what;
        bool sweeps[2];
        CurlingState::State during;
        float turns;  // in steering units of the sweep steer factor, after the frames below
    };
    constexpr int FRAMES = 10;
    const Case cases[] = {
        {"nobody sweeps", {false, false}, CurlingState::STATE_SLIDE, 0.0f},
        {"both sweep", {true, true}, CurlingState::STATE_SLIDE, 0.0f},
        {"positive-x side alone", {true, false}, CurlingState::STATE_SLIDE, 2.0f * FRAMES},
        {"negative-x side alone", {false, true}, CurlingState::STATE_SLIDE, -2.0f * FRAMES},
        {"negative-x side after the slide", {false, true}, CurlingState::STATE_FINISH, 0.0f},
    };
    mapper.sweepSpeed = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearStones();
        state->nextStoneToThrow = 1;
        CurlingStone* const shot = Place(0, 10.0f);
        shot->velocity = Vector3(0.0f, 0.0f, -2.0f);
        shot->angularVelocity = 1.0f;
        state->phase = DisciplineState::PHASE_GAME;
        state->state = c.during;
        for (int i = 0; i < 2; ++i) {
            state->sweeperControllers[i]->enableSweep = c.sweeps[i];
        }
        for (int frame = 0; frame < FRAMES; ++frame) {
            state->OnUpdate(1.0f / 30.0f);
        }
        // The heading from straight down the sheet (-z), positive towards +x.
        const float heading = std::atan2(shot->velocity.x, -shot->velocity.z);
        EXPECT_NEAR(heading, c.turns * state->settings->stoneSweepSteerFactor, 1e-5f);
        if (c.turns == 0.0f) {
            EXPECT_EQ(shot->position.x, 0.0f);
        } else {
            EXPECT_EQ(shot->position.x > 0.0f, c.turns > 0.0f) << shot->position.x;
        }
    }
}

}  // namespace
