/*
 * Checks how remote and balance board input become skiing actions. Each fixture scripts frames for
 * a remote on channel 0, and the test advances ScriptedPads itself between reads. The checks cover
 * button bit values, the press that ACTION_A_TAKEN consumes, acceleration from button
 * combinations, steering from the remote's roll and jumping from upward acceleration. They also
 * cover how the board's four sensor weights split into lean and forward shares for each stance.
 */
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingInputMapperWbc.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Action = SkiingInputMapper::Action;

// One remote on channel 0, held as the script's frame says; the script's first frame is read.
class SkiingInputMapperTest : public testing::Test {
protected:
    // The constructor advances one frame, so the script's first frame is the current one before
    // any test reads.
    explicit SkiingInputMapperTest(const std::string& script) : pads(script.c_str()) { ScriptedPads::Frames(1); }

    ScriptedPads pads;
    SkiingSettings settings;
    // The mapper holds a pointer to settings, so a change to settings in a test applies to the
    // next read. It is declared after settings, so settings is constructed first.
    SkiingInputMapper mapper{&settings};
};

class ButtonsPressed : public SkiingInputMapperTest {
protected:
    ButtonsPressed() : SkiingInputMapperTest("0 0 type=core buttons=A+B+Z acc=0,-1,0\n") {}
};

TEST_F(ButtonsPressed, ButtonsAnswerTheirBitsAndTheTakenPressIsGoneForLaterReaders) {
    // A pressed or held action answers the button's bit value rather than 1: A gives 2048, B gives
    // 1024 and Z gives 8192.
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_A_PRESSED, 0), 2048.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_POWER_START, -1), 2048.0f) << "pad -1 is channel 0";
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_BOOST, 0), 1024.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_Z_HELD, 0), 8192.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_JUMP, 0), 0.0f);
    // ACTION_A_TAKEN answers 1 once and consumes the A press. After that, both it and
    // ACTION_POWER_START, which answered A's bit before, read 0.
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_A_TAKEN, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_A_TAKEN, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_POWER_START, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_BOOST, 0), 1024.0f) << "held buttons stay";
    // Action ids that the mapper does not handle read 0.
    for (int unknown : {0, 143, 152, 500}) {
        EXPECT_EQ(mapper.ReadInput(unknown, 0), 0.0f) << unknown;
    }
    // The script only drives channel 0, so channel 1 has nothing pressed.
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_BOOST, 1), 0.0f) << "another channel";
}

class AccelerationButtons : public SkiingInputMapperTest {
protected:
    AccelerationButtons()
        : SkiingInputMapperTest("0 0 type=core buttons=-\n1 0 buttons=2\n2 0 buttons=UP\n3 0 buttons=2+LEFT\n"
                                "4 0 buttons=DOWN+RIGHT\n") {}
};

TEST_F(AccelerationButtons, TwoAcceleratesTheCrossPadBrakesAndBothTogetherCoast) {
    // Frame by frame the demands are: nothing pressed coasts at 0.5, button 2 gives 1, UP brakes
    // to 0, 2+LEFT coasts at 0.5 and DOWN+RIGHT brakes to 0.
    const float demands[] = {0.5f, 1.0f, 0.0f, 0.5f, 0.0f};
    for (size_t frame = 0; frame < std::size(demands); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(mapper.ReadInput(Action::ACTION_ACCELERATE, 0), demands[frame]);
        ScriptedPads::Frames(1);
    }
}

// A remote rolled by the angle about its long axis: (0, -cos, sin).
std::string Tilt(int frame, float degrees) {
    // This converts degrees to radians for cos and sin.
    const float radians = degrees * 3.14159265f / 180.0f;
    return std::to_string(frame) + " 0 acc=0," + std::to_string(-std::cos(radians)) + "," +
           std::to_string(std::sin(radians)) + "\n";
}

class Tilted : public SkiingInputMapperTest {
protected:
    Tilted()
        : SkiingInputMapperTest("0 0 type=core\n" + Tilt(0, 37.5f) + Tilt(1, -37.5f) + Tilt(2, 120.0f) +
                                "3 0 acc=0,1.9,0\n4 0 acc=0,1.8,0\n") {}
};

TEST_F(Tilted, TiltingByTheFullAngleSteersFullyAndAJerkUpwardsJumps) {
    // 75 degrees is full steering; the sign turns the tilt into the rider's steering.
    EXPECT_NEAR(mapper.ReadInput(Action::ACTION_STEER, 0), -0.5f, 1e-3f);
    ScriptedPads::Frames(1);
    EXPECT_NEAR(mapper.ReadInput(Action::ACTION_STEER, 0), 0.5f, 1e-3f);
    ScriptedPads::Frames(1);
    // 120 degrees is past the full angle, so steering stops at -1.
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_STEER, 0), -1.0f);
    settings.wiimoteMaxAngle = 0.0f;
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_STEER, 0), -1.0f) << "no full-steering angle still steers";
    ScriptedPads::Frames(1);
    // Frame 3's upward acceleration of 1.9 jumps. Frame 4's 1.8 does not, so the threshold is
    // strictly greater than 1.8.
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_JUMP, 0), 1.0f);
    ScriptedPads::Frames(1);
    EXPECT_EQ(mapper.ReadInput(Action::ACTION_JUMP, 0), 0.0f) << "only faster than 1.8 g";
}

// There is one weight per board sensor. sideways selects the snowboard stance, and lean and
// forward are the shares CalcShares is expected to give.
struct ShareCase {
    const char* name;
    float weights[4];
    bool sideways;
    float lean;
    float forward;
};

// For a skier, lean compares sensors 0 and 1 with 2 and 3, and forward is the share on sensors 0
// and 2: (30 + 30 - 10 - 10) / 80 = 0.5, and (30 + 10) / 80 = 0.5. Sideways, lean compares 0 and 2
// with 1 and 3, and forward is the share on 2 and 3. A board with no weight still gives a lean of
// 0 and a forward share of 0.5.
const ShareCase SHARE_CASES[] = {
    {"a skier leaning on sensors 0 and 1", {30, 30, 10, 10}, false, 0.5f, 0.5f},
    {"a snowboarder leaning on sensors 0 and 2", {30, 10, 30, 10}, true, 0.5f, 0.5f},
    {"a skier on sensors 0 and 2", {30, 10, 30, 10}, false, 0.0f, 0.75f},
    {"a snowboarder on sensors 2 and 3", {10, 10, 30, 30}, true, 0.0f, 0.75f},
    {"an empty board", {0.0001f, 0.0001f, 0.0001f, 0.0001f}, false, 0.0f, 0.5f},
    {"no weight at all", {0, 0, 0, 0}, true, 0.0f, 0.5f},
};

TEST(SkiingInputMapperWbcTest, TheStanceDecidesWhichSensorsSteerAndWhichAccelerate) {
    for (const ShareCase& c : SHARE_CASES) {
        SCOPED_TRACE(c.name);
        // Both outputs start at -9, so the checks prove that CalcShares writes them.
        float lean = -9.0f;
        float forward = -9.0f;
        SkiingInputMapperWbc::CalcShares(c.weights, c.sideways, lean, forward);
        EXPECT_NEAR(lean, c.lean, 1e-5f);
        EXPECT_NEAR(forward, c.forward, 1e-5f);
    }
}

class BoardAndRemote : public SkiingInputMapperTest {
protected:
    // B is held, and an upward acceleration of 2.5 is above the 1.8 jump threshold.
    BoardAndRemote() : SkiingInputMapperTest("0 0 type=core buttons=B acc=0,2.5,0\n") {}

    // The board reads the same settings as the remote mapper.
    SkiingInputMapperWbc board{&settings};
};

TEST_F(BoardAndRemote, OnTheBoardTheRemoteStillBoostsAndJumpsAndAnEmptyBoardCoasts) {
    EXPECT_EQ(board.ReadInput(Action::ACTION_BOOST, 0), 1024.0f);
    EXPECT_EQ(board.ReadInput(Action::ACTION_JUMP, 0), 1.0f);
    // Nobody on the board: no lean, and half the weight forward lies inside the brake range.
    EXPECT_NEAR(board.ReadInput(Action::ACTION_STEER, 0), 0.0f, 1e-5f);
    // The forward share of 0.5 is mapped linearly between the brake share 0.25 and the accelerate
    // share 0.7: 0.25 / 0.45 ≈ 0.556.
    EXPECT_NEAR(board.ReadInput(Action::ACTION_ACCELERATE, 0), (0.5f - 0.25f) / (0.7f - 0.25f), 1e-5f);
    EXPECT_EQ(board.ReadInput(143, 0), 0.0f);
}

} // namespace
