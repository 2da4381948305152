/*
 * Exercises InputMapperGame against scripted remote frames, reading actions by name through
 * ReadInput. The InputMapperGameTest fixture loads a script and plays its first frame; tests can
 * play more frames with ScriptedPads::Frames. The parameterised suites feed separate scripts to
 * check the stick dead zone and the roll angle. Pointer swaps two pieces of global state, the
 * render target and Align2d's correction ratio, and puts both back in its destructor.
 */
#include "Game/Input/wii/GameAction.h"
#include "Game/Input/wii/InputMapperGame.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class InputMapperGameTest : public testing::Test {
protected:
    // Plays the script's first frame.
    explicit InputMapperGameTest(const char* script) : pads(script) { ScriptedPads::Frames(1); }

    // Members are built in declaration order, pads before mapper, and the constructor body then
    // plays the first frame with both in place.
    ScriptedPads pads;
    InputMapperGame mapper;
};

class APressed : public InputMapperGameTest {
protected:
    // Channel 0 is a bare remote pressing A. Channel 1 holds C+Z in frame 0 and adds A in frame 1,
    // which only a second Frames(1) plays.
    APressed() : InputMapperGameTest("0 0 type=core buttons=A\n0 1 type=core buttons=C+Z\n1 1 buttons=C+Z+A\n") {}
};

TEST_F(APressed, ATakingActionHidesThePressFromLaterReaders) {
    // Order matters. MENU_CLICK and A_PRESSED read the press without taking it, and the first SKIP
    // takes it. After that, SKIP and MENU_CLICK read 0, while A_HELD still sees the button down.
    EXPECT_EQ(mapper.ReadInput(INPUT_MENU_CLICK, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_A_PRESSED, 0), 2048.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_SKIP, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_SKIP, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_MENU_CLICK, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_A_HELD, 0), 2048.0f);
}

TEST_F(APressed, CurlingsActionDoesNotTake) {
    // Reads 1 twice in one frame: this action never takes the press.
    EXPECT_EQ(mapper.ReadInput(INPUT_CURLING_A, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_CURLING_A, 0), 1.0f);
}

TEST_F(APressed, PadMinusOneReadsChannelZero) {
    // Pad -1 reads channel 0's A. Channel 1 has no A in frame 0, so it reads 0.
    EXPECT_EQ(mapper.ReadInput(INPUT_A_PRESSED, -1), 2048.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_A_PRESSED, 1), 0.0f);
}

TEST_F(APressed, CombinationsNeedTheHeldButtons) {
    // Channel 0 holds neither Z nor C, so the combination reads 0. Channel 1 holds C, which
    // FREECAM_ACTIVE reports as C's bit, 16384.
    EXPECT_EQ(mapper.ReadInput(INPUT_ZC_A_PRESSED, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_FREECAM_ACTIVE, 1), 16384.0f);
    // In frame 1, channel 1 newly presses A with C and Z held, so both combinations and the
    // any-button action read 1.
    ScriptedPads::Frames(1);
    EXPECT_EQ(mapper.ReadInput(INPUT_ZC_A_PRESSED, 1), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_C_HELD_A_PRESSED, 1), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_ANY_BUTTON_PRESSED, 1), 1.0f);
}

TEST_F(APressed, NumbersLeftToTheDisciplinesAreNotFound) {
    // Numbers in the gaps of the game's table answer NOT_FOUND rather than 0. INPUT_NONE is known
    // to the table and reads 0.
    for (int input : {0, 19, 27, 30, 103, 106, 108, 109, 130, 144, 500}) {
        EXPECT_EQ(mapper.ReadInput(input, 0), InputMapper::NOT_FOUND) << input;
    }
    EXPECT_EQ(mapper.ReadInput(INPUT_NONE, 0), 0.0f);
}

class FreeCamera : public InputMapperGameTest {
protected:
    FreeCamera() : InputMapperGameTest("0 0 type=core buttons=UP+DOWN+LEFT+RIGHT\n") {}
};

TEST_F(FreeCamera, DirectionsAreAQuarterOfTheirBits) {
    // Each direction reads a quarter of its bit: UP 8 gives 2, DOWN 4 gives 1, LEFT 1 gives 0.25
    // and RIGHT 2 gives 0.5.
    EXPECT_EQ(mapper.ReadInput(INPUT_FREECAM_FORWARD, 0), 2.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_FREECAM_BACKWARD, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_FREECAM_LEFT, 0), 0.25f);
    EXPECT_EQ(mapper.ReadInput(INPUT_FREECAM_RIGHT, 0), 0.5f);
}

struct StickCase {
    const char* name;
    const char* script;
    float stickX;
    float left;
    float right;
};

class StickDeadZone : public testing::TestWithParam<StickCase> {};

// Each case traces (|x| − 0.1) / 0.9. Left gives 0.45 / 0.9 = 0.5, negative on STICK_X and
// positive on STICK_LEFT. Beyond gives 1.8 / 0.9 = 2, and Inside at 0.05 gives 0. FREECAM_TURN_X
// is STICK_X times 20.
TEST_P(StickDeadZone, ScalesBeyondTheDeadZone) {
    ScriptedPads pads(GetParam().script);
    ScriptedPads::Frames(1);
    InputMapperGame mapper;
    EXPECT_NEAR(mapper.ReadInput(INPUT_STICK_X, 0), GetParam().stickX, 1e-6f);
    EXPECT_NEAR(mapper.ReadInput(INPUT_STICK_LEFT, 0), GetParam().left, 1e-6f);
    EXPECT_NEAR(mapper.ReadInput(INPUT_STICK_RIGHT, 0), GetParam().right, 1e-6f);
    EXPECT_NEAR(mapper.ReadInput(INPUT_FREECAM_TURN_X, 0), GetParam().stickX * 20.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, StickDeadZone,
    testing::Values(StickCase{"Inside", "0 0 type=nunchuk stick=0.05,0\n", 0.0f, 0.0f, 0.0f},
                    StickCase{"Left", "0 0 type=nunchuk stick=-0.55,0\n", -0.5f, 0.5f, 0.0f},
                    StickCase{"Right", "0 0 type=nunchuk stick=1,0\n", 1.0f, 0.0f, 1.0f},
                    // No clamp: a reading beyond 1 answers beyond 1.
                    StickCase{"Beyond", "0 0 type=nunchuk stick=1.9,0\n", 2.0f, 0.0f, 2.0f}),
    [](const testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

struct RollCase {
    const char* name;
    const char* script;
    float roll;
};

class Roll : public testing::TestWithParam<RollCase> {};

// The angle matches atan2(x, y): (1, 0) gives π/2 and (0, −1) gives π. When x and y are both
// small, as in TooShort, the read answers −999 instead of an angle.
TEST_P(Roll, IsTheAngleOfXOverY) {
    ScriptedPads pads(GetParam().script);
    ScriptedPads::Frames(1);
    InputMapperGame mapper;
    EXPECT_NEAR(mapper.ReadInput(INPUT_ROLL, 0), GetParam().roll, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Accelerations, Roll,
    testing::Values(RollCase{"TooShort", "0 0 type=core acc=0.03,0.03,1\n", -999.0f},
                    RollCase{"Side", "0 0 type=core acc=1,0,0.5\n", std::numbers::pi_v<float> / 2},
                    RollCase{"UpsideDown", "0 0 type=core acc=0,-1,0\n", std::numbers::pi_v<float>}),
    [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

class Pointer : public InputMapperGameTest {
protected:
    // Frame 0 points at (0, −1) and frame 1 at (1.7, 0.5). A 640×480 target and a correction ratio
    // of (1, 2) are installed globally, and the old ratio is saved so the destructor can restore
    // it.
    Pointer() : InputMapperGameTest("0 0 type=core pos=0,-1\n1 0 pos=1.7,0.5\n") {
        target.SetSize(640, 480);
        GraphicsManager::Instance()->SetRenderTarget(&target);
        savedRatio = Align2d::correctionRatio;
        Align2d::correctionRatio = Vector2(1.0f, 2.0f);
    }
    ~Pointer() override {
        GraphicsManager::Instance()->SetRenderTarget(nullptr);
        Align2d::correctionRatio = savedRatio;
    }

    RenderTarget target;
    Vector2 savedRatio;
};

TEST_F(Pointer, MapsAcrossTheRenderTargetOverTheCorrectionRatio) {
    // The pointer maps each axis from [−1, 1] onto the target and divides by the ratio. x: (0 + 1)
    // / 2 × 640 / 1 = 320. y: (−1 + 1) / 2 × 480 / 2 = 0.
    EXPECT_FLOAT_EQ(mapper.ReadInput(INPUT_POINTER_X, 0), 320.0f);
    EXPECT_FLOAT_EQ(mapper.ReadInput(INPUT_POINTER_Y, 0), 0.0f);
    ScriptedPads::Frames(1);
    // Beyond the edge reads as the edge.
    EXPECT_FLOAT_EQ(mapper.ReadInput(INPUT_POINTER_X, 0), 640.0f);
    // y: (0.5 + 1) / 2 × 480 = 360, halved by the ratio's 2 to give 180. x: 1.7 is beyond 1 and
    // reads the edge, 640.
    EXPECT_FLOAT_EQ(mapper.ReadInput(INPUT_POINTER_Y, 0), 180.0f);
}

TEST(InputMapperGameNunchuk, AccelerationReadsZeroWithoutANunchuk) {
    // The remote is a bare core, so the script's nunchuk acceleration is ignored and reads 0,
    // while the remote's own z of 0.25 comes through.
    ScriptedPads pads("0 0 type=core acc=0.5,-1,0.25 nacc=1,1,1\n");
    ScriptedPads::Frames(1);
    InputMapperGame mapper;
    EXPECT_EQ(mapper.ReadInput(INPUT_NUNCHUK_ACCEL_X, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(INPUT_ACCEL_Z, 0), 0.25f);
}

TEST(InputMapperGameButtons, IsAnyButtonPressedNeedsAMask) {
    // A zero mask finds nothing even with every bit set. 0x0800 lies inside 0x1F1F; 0x2000 lies
    // outside it.
    EXPECT_FALSE(InputMapperGame::IsAnyButtonPressed(0xFFFF, 0));
    EXPECT_TRUE(InputMapperGame::IsAnyButtonPressed(0x0800, 0x1F1F));
    EXPECT_FALSE(InputMapperGame::IsAnyButtonPressed(0x2000, 0x1F1F));
}

}  // namespace
