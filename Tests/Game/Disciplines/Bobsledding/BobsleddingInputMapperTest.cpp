#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapperWbc.h"

#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Mapper = BobsleddingInputMapper;

// Remote 0 tilted about its long axis by the angle (0 held level), holding the buttons; the
// buttons count as pressed this frame.
std::unique_ptr<ScriptedPads> Remote(float tilt, const char* buttons) {
    const std::string script = "0 0 type=core buttons=- acc=0,-1,0\n1 0 buttons=" + std::string(buttons) +
                               " acc=0," + std::to_string(-std::cos(tilt)) + "," + std::to_string(std::sin(tilt)) +
                               "\n";
    auto pads = std::make_unique<ScriptedPads>(script.c_str());
    ScriptedPads::Frames(2);
    return pads;
}

TEST(BobsleddingInputMapperTest, TiltSteersAgainstItsSenseAndFullyFromEightTenthsOfARadian) {
    struct Case {
        float tilt;
        float steer;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.4f, -0.5f}, {-0.4f, 0.5f}, {0.8f, -1.0f}, {1.2f, -1.0f}, {-1.5f, 1.0f}};
    Mapper mapper;
    for (const Case& c : cases) {
        const auto pads = Remote(c.tilt, "-");
        EXPECT_NEAR(mapper.ReadInput(Mapper::INPUT_STEER, 0), c.steer, 1e-4f) << c.tilt;
        // Pad -1 is remote 0.
        EXPECT_NEAR(mapper.ReadInput(Mapper::INPUT_STEER, -1), c.steer, 1e-4f) << c.tilt;
    }
}

TEST(BobsleddingInputMapperTest, APressReadsAsItsButtonUntilTheConsumingActionTakesIt) {
    Mapper mapper;
    const auto pads = Remote(0.0f, "A+Z");
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_A_PRESSED, 0), 2048.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_POWER_START, 0), 2048.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_FRONT_VIEW, 0), 8192.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_A_CONSUME, 0), 1.0f);
    // Taken: later readers of the frame see no press, while Z is still held.
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_A_PRESSED, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_POWER_START, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_A_CONSUME, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_FRONT_VIEW, 0), 8192.0f);
}

TEST(BobsleddingInputMapperTest, OtherActionsAndPadsWithoutARemoteReadZero) {
    Mapper mapper;
    const auto pads = Remote(0.6f, "A+Z");
    for (const int action : {0, 117, 143, 149, 500}) {
        EXPECT_EQ(mapper.ReadInput(action, 0), 0.0f) << action;
    }
    for (const int pad : {-2, 4, 1000}) {
        EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_STEER, pad), 0.0f) << pad;
        EXPECT_EQ(mapper.ReadInput(Mapper::INPUT_A_CONSUME, pad), 0.0f) << pad;
    }
    // The board mapper answers the same buttons.
    BobsleddingInputMapperWbc board;
    EXPECT_EQ(board.ReadInput(Mapper::INPUT_POWER_START, 0), 2048.0f);
    EXPECT_EQ(board.ReadInput(149, 0), 0.0f);
}

TEST(BobsleddingInputMapperTest, TheBoardLeansByHalfItsTotalWeightAndNotWithoutOne) {
    struct Case {
        float first;
        float second;
        float total;
        float steer;
    };
    const Case cases[] = {
        {40.0f, 40.0f, 80.0f, 0.0f},   // standing still, evenly
        {60.0f, 20.0f, 80.0f, 1.0f},   // all the difference of half the weight: full lean one way
        {10.0f, 70.0f, 80.0f, -1.5f},  // beyond a full lean the other way: not clamped
        {30.0f, 10.0f, 0.0f, 0.0f},    // the weighing failed
        {30.0f, 10.0f, -5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BobsleddingInputMapperWbc::Steering(c.first, c.second, c.total), c.steer) << c.total;
    }
}

}  // namespace
