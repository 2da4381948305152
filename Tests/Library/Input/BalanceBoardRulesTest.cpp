#include "ScriptedPads.h"

#include "Library/Input/wii/BalanceBoardInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Scripted pads that count how often the board's channel moved to its next frame, which it
// does once for every read of the board by the frame update or by a wait for the board.
class CountingPads : public ScriptedPads {
public:
    using ScriptedPads::ScriptedPads;
    void NextFrame(s32 chan, PadChannelInput& input) override {
        if (chan == BalanceBoardInput::CHANNEL) {
            ++boardFrames;
        }
        ScriptedPads::NextFrame(chan, input);
    }
    int boardFrames = 0;
};

class BoardRules : public testing::Test {
protected:
    void Start(const char* script) {
        pads.emplace(script);
        WiiInput::Instance()->Init();
        board->Activate();
        ScriptedPads::Frames(1);
    }

    // The zero point asked for after frame 0; frames of 0.25 s then sample for 2 s.
    void MeasureZeroPoint(int frames) {
        board->SetZeroPoint(false);
        ScriptedPads::Frames(frames, 0.25f);
    }

    std::optional<CountingPads> pads;
    BalanceBoardInput* board = BalanceBoardInput::Instance();
};

struct UnusableTemperature {
    const char* name;
    const char* script;
};

class BoardTemperatureRules : public BoardRules, public testing::WithParamInterface<UnusableTemperature> {};

// The temperature arrives with frame 1's read; the answers below carry none, so the
// measurement must not start on them (it would be ready after frame 8 if it did).
TEST_P(BoardTemperatureRules, AnAnswerWithoutATemperatureStartsNoMeasurement) {
    Start(GetParam().script);
    MeasureZeroPoint(12);
    EXPECT_FALSE(board->IsReady());
    EXPECT_FALSE(board->IsZeroPointSet());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BoardTemperatureRules,
    testing::Values(UnusableTemperature{"SampleInError", "0 3 type=board temp=25\n1 3 err=1\n2 3 err=0\n"},
                    UnusableTemperature{"BoardGone", "0 3 type=board temp=25\n1 3 type=none\n2 3 type=board\n"}),
    [](const testing::TestParamInfo<UnusableTemperature>& info) { return std::string(info.param.name); });

TEST_F(BoardRules, DeactivatingSendsTheBoardAway) {
    Start("0 3 type=board temp=25\n");
    ASSERT_TRUE(board->IsConnected());
    board->Deactivate();
    u32 type = 0;
    EXPECT_EQ(WPADProbe(BalanceBoardInput::CHANNEL, &type), WPAD_ERR_NO_CONTROLLER);
    ScriptedPads::Frames(1);
    EXPECT_FALSE(board->IsConnected());
}

// The probe of frame 1 answers busy, so the board stays on the channel after Deactivate.
TEST_F(BoardRules, ABoardNotActivatedHasNoBatteryLevel) {
    Start("0 3 type=board temp=25 battery=150\n1 3 probe=-2\n");
    ASSERT_GT(board->GetBatteryLevel(), 0);
    board->Deactivate();
    ASSERT_TRUE(board->IsConnected());
    EXPECT_EQ(board->GetBatteryLevel(), 0);
}

// Only the answer that the total needs a temperature asks the board for one; waiting for
// its answer reads the board once more.
TEST_F(BoardRules, OnlyANeedForTheTemperatureAsksTheBoard) {
    Start("0 3 type=board weights=0,0,0,0 temp=25\n9 3 weights=10,20,30,40\n");
    MeasureZeroPoint(9);
    ASSERT_TRUE(board->IsStandingOn());
    const struct {
        s32 result;
        int reads;
    } cases[] = {{WBC_ERROR_BAD_WEIGHT, 0}, {WBC_ERROR_NOT_READY, 0}, {WBC_ERROR_NEED_TEMPERATURE, 1}};
    for (const auto& c : cases) {
        WBCHostForceTGCResult(c.result);
        const int before = pads->boardFrames;
        EXPECT_FLOAT_EQ(board->GetWeightValue(), 1.0f) << c.result;
        EXPECT_EQ(pads->boardFrames - before, c.reads) << c.result;
    }
}

}  // namespace
