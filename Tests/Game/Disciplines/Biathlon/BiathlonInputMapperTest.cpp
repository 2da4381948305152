#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonInputMapperWbc.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"

#include "Game/Hud/HudIngameTutorial.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using Mapper = BiathlonInputMapper;

// One script line for remote 0 at the frame: tilted by the angle about its long axis (the
// mapper reads the tilt as r), holding the buttons; buttons count as pressed in their first
// frame.
std::string Line(int frame, float tilt, const char* buttons, int channel = 0) {
    return std::to_string(frame) + " " + std::to_string(channel) + " buttons=" + buttons + " acc=0," +
           std::to_string(-std::cos(tilt)) + "," + std::to_string(std::sin(tilt)) + "\n";
}

// The remote on channel 0 going through the tilts, one a frame; the mapper updates each frame.
std::vector<int> Kicks(const std::vector<float>& tilts, Mapper& mapper) {
    std::string script = "0 0 type=core buttons=- acc=0,-1,0\n";
    for (std::size_t i = 0; i < tilts.size(); ++i) {
        script += Line(static_cast<int>(i) + 1, tilts[i], "-");
    }
    ScriptedPads pads(script.c_str());
    ScriptedPads::Frames(1);
    std::vector<int> kicks;
    for (std::size_t i = 0; i < tilts.size(); ++i) {
        ScriptedPads::Frames(1);
        mapper.Update(1.0f / 60.0f);
        const float left = mapper.ReadInput(Mapper::ACTION_KICK_LEFT, 0);
        const float right = mapper.ReadInput(Mapper::ACTION_KICK_RIGHT, 0);
        kicks.push_back(right > 0.0f ? 1 : (left > 0.0f ? -1 : 0));
    }
    return kicks;
}

TEST(BiathlonInputMapperTest, ATiltKickNeedsTheTiltBackThroughTheMiddleBeforeTheNext) {
    BiathlonInputSettings settings;
    Mapper mapper(&settings);
    // r = -0.9 is t = 0.9, past the threshold of 0.75 to the right.
    EXPECT_EQ(Kicks({-0.9f, -0.9f, -0.3f, -0.9f, 0.1f, -0.9f}, mapper), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    mapper.Reset();
    EXPECT_EQ(Kicks({0.9f, -0.9f, -0.5f, 0.5f, 0.8f, 0.2f}, mapper), (std::vector<int>{-1, 1, 0, 0, -1, 0}));
    settings.steerThreshold = 0.4f;
    mapper.Reset();
    EXPECT_EQ(Kicks({-0.5f, 0.5f}, mapper), (std::vector<int>{1, -1}));
}

TEST(BiathlonInputMapperTest, ButtonsAndMotionsOfTheRemote) {
    struct Case {
        float tilt;
        const char* buttons;
        int action;
        float value;
    };
    const Case cases[] = {
        {0.0f, "A", Mapper::ACTION_A_HELD, 1.0f},
        {0.0f, "-", Mapper::ACTION_A_HELD, 0.0f},
        {0.0f, "-", Mapper::ACTION_CROUCH, 0.5f},
        {0.0f, "2", Mapper::ACTION_CROUCH, 1.0f},
        {0.0f, "DOWN", Mapper::ACTION_CROUCH, 0.0f},
        {0.0f, "2+LEFT", Mapper::ACTION_CROUCH, 0.5f},
        {0.0f, "Z", Mapper::ACTION_LOOK_BACK, 1.0f},
        {0.0f, "B", Mapper::ACTION_FIRE, 1.0f},
        {0.4f, "-", Mapper::ACTION_SWING, -0.5f},
        {-1.2f, "-", Mapper::ACTION_SWING, 1.0f},
        // The reload gesture: the remote turned past 0.8 the other way with A pressed.
        {-0.9f, "A", Mapper::ACTION_RELOAD, 1.0f},
        {-0.7f, "A", Mapper::ACTION_RELOAD, 0.0f},
        {-0.9f, "-", Mapper::ACTION_RELOAD, 0.0f},
        {0.0f, "A", 143, 0.0f},
        {0.0f, "A", 154, 0.0f},
    };
    for (const Case& c : cases) {
        const std::string script = "0 0 type=core buttons=- acc=0,-1,0\n" + Line(1, c.tilt, c.buttons);
        ScriptedPads pads(script.c_str());
        ScriptedPads::Frames(2);
        Mapper mapper(nullptr);
        EXPECT_NEAR(mapper.ReadInput(c.action, 0), c.value, 1e-4f) << c.action << " " << c.buttons << " " << c.tilt;
        EXPECT_NEAR(mapper.ReadInput(c.action, -1), c.value, 1e-4f) << c.action;
    }
}

TEST(BiathlonInputMapperTest, TakingAPressHidesItFromLaterReaders) {
    const std::string script = "0 0 type=core buttons=- acc=0,-1,0\n" + Line(1, -0.9f, "A");
    ScriptedPads pads(script.c_str());
    ScriptedPads::Frames(2);
    Mapper mapper(nullptr);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_A_TAKEN, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_A_TAKEN, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_RELOAD, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_A_HELD, 0), 1.0f);
}

// The range's hint says which button fires, in every language: the button that the fire action
// answers to is named in it as a word of its own, the remote's other main button is not.
TEST(BiathlonInputMapperTest, TheShootingHintNamesTheButtonThatFires) {
    std::string fires;
    std::string other;
    for (const char* button : {"A", "B"}) {
        const std::string script = "0 0 type=core buttons=- acc=0,-1,0\n" + Line(1, 0.0f, button);
        ScriptedPads pads(script.c_str());
        ScriptedPads::Frames(2);
        (Mapper(nullptr).ReadInput(Mapper::ACTION_FIRE, 0) != 0.0f ? fires : other) = button;
    }
    ASSERT_FALSE(fires.empty());
    const int hint = SampleDisciplineHudMenus::SLIDE_CAPTION_FIRST + static_cast<int>(HudIngameTutorial::SLIDE_SHOOTING);
    for (int language = 0; language < 5; ++language) {
        std::string text;
        for (const auto& [id, caption] : SampleDisciplineHudMenus::Texts(language)) {
            text = id == hint ? caption : text;
        }
        EXPECT_TRUE(std::regex_search(text, std::regex("\\b" + fires + "\\b"))) << language << ": " << text;
        EXPECT_FALSE(std::regex_search(text, std::regex("\\b" + other + "\\b"))) << language << ": " << text;
    }
}

TEST(BiathlonInputMapperTest, ShakingPastOnePointFourGIsTheSprint) {
    struct Case {
        const char* acc;
        float sprint;
    };
    for (const Case& c : {Case{"0,-1,0", 0.0f}, Case{"2.4,0,0", 0.5f}, Case{"-1.8,2.4,0", 0.7f}, Case{"4,4,0", 1.0f}}) {
        const std::string script = std::string("0 0 type=core buttons=- acc=") + c.acc + "\n";
        ScriptedPads pads(script.c_str());
        ScriptedPads::Frames(1);
        EXPECT_NEAR(Mapper(nullptr).ReadInput(Mapper::ACTION_SPRINT, 0), c.sprint, 1e-4f) << c.acc;
    }
}

TEST(BiathlonInputMapperTest, ChannelsNoRemoteCanBeOnReadZero) {
    const std::string script = "0 0 type=core buttons=A acc=0,-1,0\n";
    ScriptedPads pads(script.c_str());
    ScriptedPads::Frames(1);
    Mapper mapper(nullptr);
    BiathlonInputMapperWbc board(nullptr);
    for (const int pad : {-2, 4, 1000}) {
        for (const int action : {144, 145, 147, 149, 150, 152, 153}) {
            EXPECT_EQ(mapper.ReadInput(action, pad), 0.0f) << pad << " " << action;
            EXPECT_EQ(board.ReadInput(action, pad), 0.0f) << pad << " " << action;
        }
    }
}

TEST(BiathlonInputMapperWbcTest, AStepIsMostOfTheWeightOnOneSideAndTheNextNeedsTheMiddleFirst) {
    BiathlonInputSettings settings;
    BiathlonInputMapperWbc board(&settings);
    struct Case {
        float right;  // on sensors 0 and 1
        float left;   // on sensors 2 and 3
        int kick;
    };
    const Case steps[] = {
        {35.0f, 15.0f, 0},   // 70 % against 30 %: more than twice, but below the threshold
        {40.0f, 10.0f, 1},   // 80 % against 20 %: a step to the right
        {45.0f, 5.0f, 0},    // still there: no second step
        {10.0f, 40.0f, -1},  // over the middle and far enough: the step to the left at once
        {8.0f, 42.0f, 0},
        {30.0f, 20.0f, 0},   // back over the middle, not far enough for a step
        {45.0f, 5.0f, 1},
    };
    for (const Case& c : steps) {
        const float weights[4] = {c.right / 2.0f, c.right / 2.0f, c.left / 2.0f, c.left / 2.0f};
        board.Step(weights, 50.0f);
        EXPECT_EQ(board.kick, c.kick) << c.right << " " << c.left;
        EXPECT_EQ(board.ReadInput(Mapper::ACTION_KICK_RIGHT, 0), c.kick == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(board.ReadInput(Mapper::ACTION_KICK_LEFT, 0), c.kick == -1 ? 1.0f : 0.0f);
    }
}

TEST(BiathlonInputMapperWbcTest, LeanAndCrouchAreTheBoardsSharesOfTheWeight) {
    BiathlonInputMapperWbc board(nullptr);
    struct Case {
        float w[4];
        float lean;
        float crouch;
    };
    const Case cases[] = {
        {{10, 10, 10, 10}, 0.0f, (0.5f - 0.25f) / 0.45f},
        {{20, 10, 10, 0}, 0.5f, 1.0f},
        {{0, 10, 0, 30}, -0.5f, 0.0f},
        // An empty board leans nowhere and crouches as the middle does.
        {{0, 0, 0, 0}, 0.0f, (0.5f - 0.25f) / 0.45f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BiathlonInputMapperWbc::Lean(c.w), c.lean, 1e-5f);
        EXPECT_NEAR(board.Crouch(c.w), c.crouch, 1e-5f);
    }
}

}  // namespace
