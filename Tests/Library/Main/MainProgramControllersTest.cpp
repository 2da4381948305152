/*
 * Drives MainProgram's controller checks against scripted pads and reads back the main flags and
 * their parameters; each script line gives a frame, a pad and that pad's settings. Checks runs the
 * connection, extension and balance board checks in that order, so each test sees all three
 * results for the frames scripted so far. The board tests share a fixture that connects, zeroes
 * and settles a board before each test begins.
 */
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

namespace {

// Each test runs in a process of its own, so the singletons start fresh.

void Checks() {
    MainProgram* program = MainProgram::Instance();
    program->CheckControllerConnections();
    program->CheckExtensionControllers();
    program->CheckBalanceBoard();
}

TEST(ControllerChecks, TheFirstMissingRequiredRemoteIsNamed) {
    // Pad 0 has a remote from frame 0, pads 1 and 2 have none, and pad 1 gets one at frame 4.
    ScriptedPads pads("0 0 type=core\n0 1 type=none\n0 2 type=none\n4 1 type=core\n");
    WiiInput* input = WiiInput::Instance();
    for (int pad = 0; pad < 3; ++pad) {
        input->SetRequired(pad, true);
    }
    MainProgram* program = MainProgram::Instance();
    ScriptedPads::Frames(3);
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_REMOTE_DISCONNECTED));
    // The parameter is the index of the first required pad without a remote: pads 1 and 2 are both
    // missing, and 1 comes first.
    EXPECT_EQ(program->GetMainFlagParam(MAINFLAG_REMOTE_DISCONNECTED), 1);
    // Remote 2 comes back: three frames later the message names remote 3.
    ScriptedPads::Frames(4);
    Checks();
    EXPECT_EQ(program->GetMainFlagParam(MAINFLAG_REMOTE_DISCONNECTED), 2);
    // Once pad 2 is no longer required, no required pad is missing and the flag clears.
    input->SetRequired(2, false);
    Checks();
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_REMOTE_DISCONNECTED));
}

TEST(ControllerChecks, AnExtensionOnARequiredRemoteIsFlaggedButNotTheBoard) {
    ScriptedPads pads("0 0 type=core\n0 1 type=nunchuk\n0 3 type=board\n");
    WiiInput* input = WiiInput::Instance();
    input->SetRequired(0, true);
    input->SetRequired(3, true);
    MainProgram* program = MainProgram::Instance();
    ScriptedPads::Frames(3);
    Checks();
    // The board on required pad 3 does not count as an extension, and the nunchuk sits on pad 1,
    // which is not yet required.
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_EXTENSION_CONNECTED));
    input->SetRequired(1, true);
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_EXTENSION_CONNECTED));
    EXPECT_EQ(program->GetMainFlagParam(MAINFLAG_EXTENSION_CONNECTED), 1);
}

class BoardChecks : public testing::Test {
protected:
    // A board with an empty battery until frame 12, then one at a level where the message may
    // close; someone stands on it in frames 9 to 11.
    BoardChecks()
        : pads("0 3 type=board weights=0,0,0,0 temp=25 battery=100\n"
               "9 3 weights=20,20,20,20\n"
               "12 3 battery=115 weights=0,0,0,0\n") {
        // The zero point is set after one frame, while the weights are still 0. The eight frames
        // of 0.25 s, two seconds in all, leave the board ready, with frame 9 next.
        WiiInput::Instance()->Init();
        board->Activate();
        board->isRequired = true;
        ScriptedPads::Frames(1);
        board->SetZeroPoint(false);
        ScriptedPads::Frames(8, 0.25f);
    }

    ScriptedPads pads;
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    MainProgram* program = MainProgram::Instance();
};

TEST_F(BoardChecks, TheBatteryMessageStaysUntilTheBoardMayCloseIt) {
    ASSERT_TRUE(board->IsReady());
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY));
    ScriptedPads::Frames(3);
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY));
    // This is frame 12, where the battery level rises to one at which the message may close.
    ScriptedPads::Frames(1);
    Checks();
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY));
}

TEST_F(BoardChecks, SteppingOffIsFlaggedAfterASecondButNotWhileCalibrating) {
    ScriptedPads::Frames(1);
    ASSERT_TRUE(board->IsStandingOn());
    // While someone stands on the board, Checks resets the timer to zero and raises no flag,
    // however long the timer had run.
    program->isNotStandingOnWbcTimer = 5.0f;
    Checks();
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD));
    EXPECT_EQ(program->isNotStandingOnWbcTimer, 0.0f);
    ScriptedPads::Frames(3);
    ASSERT_FALSE(board->IsStandingOn());
    // With nobody on the board, a timer of exactly 1.0 does not raise the flag, but 1.01 does
    // unless the board is calibrating.
    program->isNotStandingOnWbcTimer = 1.0f;
    Checks();
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD));
    program->isNotStandingOnWbcTimer = 1.01f;
    board->isCalibrating = true;
    Checks();
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD));
    board->isCalibrating = false;
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD));
}

TEST(BoardConnectionCheck, ANeededBoardThatIsNotThereIsFlagged) {
    ScriptedPads pads("");
    WiiInput::Instance()->Init();
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    board->Activate();
    // A missing board that is active is flagged only once it is required.
    Checks();
    EXPECT_FALSE(MainProgram::Instance()->GetMainFlag(MAINFLAG_BALANCEBOARD_DISCONNECTED));
    board->isRequired = true;
    Checks();
    EXPECT_TRUE(MainProgram::Instance()->GetMainFlag(MAINFLAG_BALANCEBOARD_DISCONNECTED));
}

}  // namespace
