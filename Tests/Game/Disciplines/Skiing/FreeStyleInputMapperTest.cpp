/*
 * Tests the two freestyle input mappers. The remote mapper is driven by a scripted pad. The
 * fixture writes six pad frames and steps to the first one, and each test then moves through them
 * with ScriptedPads::Frames and checks the action values the mapper reports. The balance-board
 * mapper's lean calculation is tested on its own, as static functions given four sensor weights.
 * The board mapper's remote actions are tested through the same pad script.
 */
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapperWbc.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FreeStyleAction = FreeStyleInputMapper::Action;

// The actions 144..164 that are on, read by the mapper.
std::vector<int> OnActions(InputMapper& mapper) {
    std::vector<int> on;
    // Every id from 144 to 164 inclusive is scanned in ascending order, so each expected list must
    // be written in ascending id order for the vector comparison to match.
    for (int action = 144; action <= 164; ++action) {
        if (mapper.ReadInput(action, 0) != 0.0f) {
            on.push_back(action);
        }
    }
    return on;
}

class FreeStyleRemote : public testing::Test {
protected:
    // Frame 0 holds LEFT with y acceleration -1, and frame 4 holds DOWN with y acceleration 1.9;
    // the tests expect ACTION_JUMP on frame 4 only. The constructor's step makes frame 0 current
    // before any test reads input.
    FreeStyleRemote()
        : pads("0 0 type=core buttons=LEFT acc=0,-1,0\n1 0 buttons=2+RIGHT\n2 0 buttons=1+UP\n"
               "3 0 buttons=1+2+DOWN\n4 0 buttons=DOWN acc=0,1.9,0\n5 0 buttons=A\n") {
        ScriptedPads::Frames(1);
    }

    ScriptedPads pads;
    FreeStyleInputMapper mapper;
};

TEST_F(FreeStyleRemote, TheCrossPadPrewindsAndPicksTheTrickOfTheButtonsHeld) {
    const std::vector<std::vector<int>> frames = {
        {FreeStyleAction::ACTION_PREWIND_LEFT, 153},
        {FreeStyleAction::ACTION_PREWIND_RIGHT, 158},
        {FreeStyleAction::ACTION_PREWIND_UP, 164},
        // 1 and 2 together pick no trick.
        {FreeStyleAction::ACTION_PREWIND_DOWN},
        {FreeStyleAction::ACTION_PREWIND_DOWN, FreeStyleAction::ACTION_JUMP, 155},
    };
    // Each pass compares the current scripted frame's actions before advancing one frame, so index
    // i of the expected list matches pad frame i.
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        EXPECT_EQ(OnActions(mapper), frames[frame]) << "frame " << frame;
        ScriptedPads::Frames(1);
    }
}

TEST_F(FreeStyleRemote, ATakenPressIsGoneForLaterReadersAndUnknownActionsAreOff) {
    // Five steps from frame 0 reach frame 5, where only A is held.
    ScriptedPads::Frames(5);
    EXPECT_EQ(mapper.ReadInput(FreeStyleAction::ACTION_A_PRESSED, -1), 1.0f) << "pad -1 is channel 0";
    // Reading the taken action consumes the press, so the second read returns 0 and the pressed
    // action also reads 0 afterwards.
    EXPECT_EQ(mapper.ReadInput(FreeStyleAction::ACTION_A_TAKEN, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(FreeStyleAction::ACTION_A_TAKEN, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(FreeStyleAction::ACTION_A_PRESSED, 0), 0.0f);
    // 143 and 165 lie just outside the range that OnActions scans.
    for (int unknown : {0, 117, 143, 165}) {
        EXPECT_EQ(mapper.ReadInput(unknown, 0), 0.0f) << unknown;
    }
}

// One balance-board case: the four sensor weights, whether the stance is sideways, the direction
// actions expected on, and the two expected axis values.
struct LeanCase {
    const char* name;
    float weights[4];
    bool sideways;
    std::vector<int> on;
    float axis1;
    float axis2;
};

TEST(FreeStyleInputMapperWbcTest, TheStancePairsTheSensorsIntoDirectionsAndAxes) {
    // Each expected axis is a difference of two paired sensor sums over 48. For the forward
    // snowboarder, sensors 1 and 3 hold 65 against 15, giving -50/48 on axis 1, and sensors 0 and
    // 1 hold 45 against 35, giving 10/48 on axis 2.
    const LeanCase cases[] = {
        {"a skier forward on 2 and 3", {10, 10, 30, 30}, false, {FreeStyleAction::ACTION_PREWIND_UP}, -40.0f / 48.0f, 0.0f},
        {"a skier back on 0 and 1", {30, 30, 10, 10}, false, {FreeStyleAction::ACTION_PREWIND_DOWN}, 40.0f / 48.0f, 0.0f},
        {"a skier right on 0 and 2", {30, 10, 30, 10}, false, {FreeStyleAction::ACTION_PREWIND_RIGHT}, 0.0f, -40.0f / 48.0f},
        {"a snowboarder forward on 1 and 3", {10, 35, 5, 30}, true, {FreeStyleAction::ACTION_PREWIND_UP}, -50.0f / 48.0f,
         10.0f / 48.0f},
        {"a skier left on 1 and 3", {10, 30, 10, 30}, false, {FreeStyleAction::ACTION_PREWIND_LEFT}, 0.0f, 40.0f / 48.0f},
        {"a snowboarder left on 0 and 1", {30, 30, 10, 10}, true, {FreeStyleAction::ACTION_PREWIND_LEFT}, 0.0f, 40.0f / 48.0f},
        {"a centred skier", {20, 20, 20, 20}, false, {}, 0.0f, 0.0f},
        // Front leads back by less than a twentieth of the weight.
        {"a skier barely forward", {19.6f, 19.6f, 20.4f, 20.4f}, false, {}, -1.6f / 48.0f, 0.0f},
        {"an empty board", {0, 0, 0, 0}, false, {}, 0.0f, 0.0f},
    };
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FreeStyleInputMapperWbc::Lean lean = FreeStyleInputMapperWbc::CalcLean(c.weights, c.sideways);
        std::vector<int> on;
        // The collected actions are every id from PREWIND_UP through PREWIND_LEFT that IsLeaning
        // reports for the lean.
        for (int action = FreeStyleAction::ACTION_PREWIND_UP; action <= FreeStyleAction::ACTION_PREWIND_LEFT; ++action) {
            if (FreeStyleInputMapperWbc::IsLeaning(lean, action)) {
                on.push_back(action);
            }
        }
        EXPECT_EQ(on, c.on);
        // The barely-forward case still expects a nonzero axis (-1.6/48) even though no direction
        // turns on.
        EXPECT_NEAR(lean.axis1, c.axis1, 1e-5f);
        EXPECT_NEAR(lean.axis2, c.axis2, 1e-5f);
    }
}

TEST(FreeStyleInputMapperWbcTest, TheHighestWeightIsTheFirstOnTies) {
    const float tie[4] = {5, 7, 7, 1};
    // With 7 at indices 1 and 2, index 1 wins; the second array shows the last index can also win.
    EXPECT_EQ(FreeStyleInputMapperWbc::IsHeighestWeight(tie), 1);
    const float last[4] = {1, 2, 3, 4};
    EXPECT_EQ(FreeStyleInputMapperWbc::IsHeighestWeight(last), 3);
}

TEST_F(FreeStyleRemote, OnTheBoardTheRemoteStillJumpsAndPicksTricks) {
    // The board is built with nullptr, and the test expects every board-derived value to read as
    // zero.
    FreeStyleInputMapperWbc board(nullptr);
    // Four steps reach frame 4, with DOWN held and y acceleration 1.9.
    ScriptedPads::Frames(4);
    EXPECT_EQ(board.ReadInput(FreeStyleAction::ACTION_JUMP, 0), 1.0f);
    EXPECT_EQ(board.ReadInput(155, 0), 1.0f);
    EXPECT_EQ(board.ReadInput(FreeStyleAction::ACTION_PREWIND_DOWN, 0), 0.0f) << "the cross pad does not prewind here";
    EXPECT_EQ(board.ReadInput(FreeStyleAction::ACTION_PREWIND_AXIS_2, 0), 0.0f) << "nobody on the board";
    EXPECT_EQ(board.ReadInput(143, 0), 0.0f);
}

}  // namespace
