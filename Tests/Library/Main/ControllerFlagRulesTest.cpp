#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's flags and board state are its own for the test and cleared after it.
class ControllerFlagRules : public testing::Test {
protected:
    void SetUp() override { ClearFlags(); }
    void TearDown() override { ClearFlags(); }

    void ClearFlags() {
        for (int flag = 0; flag < MAINFLAG_COUNT; ++flag) {
            program->SetMainFlag(static_cast<MainFlag>(flag), false, 0);
        }
        program->showBatteryMessage = false;
        program->isNotStandingOnWbcTimer = 0.0f;
    }

    void Checks() {
        program->CheckControllerConnections();
        program->CheckExtensionControllers();
        program->CheckBalanceBoard();
    }

    // After the pads' script is in place: the game activates the board and needs it.
    void NeedTheBoard() {
        WiiInput::Instance()->Init();
        board->Activate();
        board->isRequired = true;
    }

    MainProgram* const program = MainProgram::Instance();
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
};

struct FourthRemoteCase {
    const char* name;
    const char* script;
    bool flagged;
};

class FourthRemoteRules : public ControllerFlagRules, public testing::WithParamInterface<FourthRemoteCase> {};

// The check probes the fourth channel itself, which reads that channel's next frame (3).
TEST_P(FourthRemoteRules, AnExtensionThereIsFlaggedOnlyWhenItsProbeAnswers) {
    ScriptedPads pads(GetParam().script);
    WiiInput::Instance()->SetRequired(3, true);
    ScriptedPads::Frames(3);
    ASSERT_TRUE(WiiInput::Instance()->IsPadConnectionDone(3));
    Checks();
    EXPECT_EQ(program->GetMainFlag(MAINFLAG_EXTENSION_CONNECTED), GetParam().flagged);
}

INSTANTIATE_TEST_SUITE_P(Probes, FourthRemoteRules,
                         testing::Values(FourthRemoteCase{"Answers", "0 3 type=nunchuk\n", true},
                                         FourthRemoteCase{"Busy", "0 3 type=nunchuk\n3 3 probe=-2\n", false}),
                         [](const testing::TestParamInfo<FourthRemoteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ControllerFlagRules, CalibratingHoldsBackTheMissingBoardsFlag) {
    ScriptedPads pads("");
    NeedTheBoard();
    const struct {
        bool calibrating;
        bool flagged;
    } cases[] = {{true, false}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        board->isCalibrating = c.calibrating;
        Checks();
        EXPECT_EQ(program->GetMainFlag(MAINFLAG_BALANCEBOARD_DISCONNECTED), c.flagged) << c.calibrating;
    }
}

// The board's battery is empty; it leaves in frame 2. While the battery message is up, the
// board's connection is not asked again, so its message does not take over.
TEST_F(ControllerFlagRules, TheBatteryMessageHoldsTheConnectionFlag) {
    ScriptedPads pads("0 3 type=board temp=25 battery=100\n2 3 type=none\n");
    NeedTheBoard();
    ScriptedPads::Frames(1);
    Checks();
    ASSERT_TRUE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY));
    ScriptedPads::Frames(2);
    ASSERT_FALSE(board->IsConnected());
    Checks();
    EXPECT_TRUE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY));
    EXPECT_FALSE(program->GetMainFlag(MAINFLAG_BALANCEBOARD_DISCONNECTED));
}

}  // namespace
