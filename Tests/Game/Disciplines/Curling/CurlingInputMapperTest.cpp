/*
 * Tests of CurlingInputMapper. UpdateDetection takes one frame's accelerometer samples, stores
 * each sample's x in accXHistory, counts every sample in currentFrame and moves a swing state from
 * FRONT through SWING_BACK and BACK to SWING_FORWARD, where force builds up. ReadInput answers an
 * action for a controller from that state and from the buttons that WiiInput reports. Tests that
 * write a remote's button fields in WiiInput put hold back to 0 at the end, since that status is
 * shared by the later tests.
 */
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Library/Input/wii/WiiInput.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Mapper = CurlingInputMapper;

// One frame at 60 frames a second, the default frame time the helpers pass.
constexpr float FRAME = 1.0f / 60.0f;
const Vector3 FRONT(0.0f, -1.0f, 0.0f);     // held forward, at rest
const Vector3 BACK(0.0f, 0.0f, 1.0f);       // held back, at rest
const Vector3 SWING_BACK(0.0f, -0.3f, 2.0f);
const Vector3 SWING_FORWARD(0.0f, -1.0f, 2.0f);

// Frames of the same reading, several samples each, with the buttons held.
void Hold(Mapper& mapper, const Vector3& reading, int frames, int samplesPerFrame = 4, unsigned int buttons = 0,
          float frameTime = FRAME) {
    // The same reading repeated, so each frame feeds samplesPerFrame samples to the history.
    const std::vector<Vector3> samples(samplesPerFrame, reading);
    for (int i = 0; i < frames; ++i) {
        mapper.UpdateDetection(samples.data(), samplesPerFrame, frameTime, buttons);
    }
}

TEST(CurlingInputMapperTest, SaturatedReadingsFollowTheTrendAndKeepTheirSign) {
    Mapper mapper;
    struct Step {
        float reading, stored;
    };
    const Step steps[] = {
        {5.0f, 5.0f},    // the first two are stored as read
        {-6.0f, -6.0f},
        {0.0f, 0.0f},    // within the range: as read
        {2.0f, 2.0f},
        {-3.4f, -3.4f},  // the trend 0.85 (2·2 − 0) = 3.4 points up: the reading keeps its sign
        {-3.5f, -7.48f}, // the trend 0.85 (2·−3.4 − 2) is beyond the limit
        {3.4f, 3.4f},
    };
    // One sample per call, so sample i lands at history index i and currentFrame counts the calls.
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Vector3 sample(steps[i].reading, 0.0f, 0.0f);
        mapper.UpdateDetection(&sample, 1, FRAME, 0);
        EXPECT_NEAR(mapper.accXHistory[i], steps[i].stored, 1e-5f) << i;
    }
    // Seven samples fed, one per call, so the sample count stands at 7.
    EXPECT_EQ(mapper.currentFrame, 7);
}

TEST(CurlingInputMapperTest, EverySampleOfAFrameEntersTheHistoryInOrder) {
    Mapper mapper;
    const Vector3 samples[] = {{0.1f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}};
    // Three samples in one frame advance the count by three.
    mapper.UpdateDetection(samples, 3, FRAME, 0);
    EXPECT_EQ(mapper.currentFrame, 3);
    EXPECT_FLOAT_EQ(mapper.accXHistory[0], 0.1f);
    EXPECT_FLOAT_EQ(mapper.accXHistory[2], 0.3f);
    // A frame with no samples changes nothing.
    mapper.UpdateDetection(samples, 0, FRAME, 0);
    EXPECT_EQ(mapper.currentFrame, 3);
    // Choosing a pad clears the stored history.
    mapper.SetPad(2);
    EXPECT_EQ(mapper.accXHistory[0], 0.0f);
}

// Forward at rest, swung back and held still, then swung forward: the force builds while the
// forward swing lasts; B while it builds releases.
class CurlingSwingTest : public ::testing::Test {
protected:
    // Reaches the held-back state every swing test starts from: 20 frames forward, 4 swinging
    // back, 20 held back; there the mapper reports HELD_BACK and accumulates.
    void SetUp() override {
        mapper.EnableThrow(true);
        Hold(mapper, FRONT, 20);
        ASSERT_EQ(mapper.state, Mapper::STATE_FRONT);
        Hold(mapper, SWING_BACK, 4);
        ASSERT_EQ(mapper.state, Mapper::STATE_SWING_BACK);
        Hold(mapper, BACK, 20);
        ASSERT_EQ(mapper.state, Mapper::STATE_BACK);
        EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_HELD_BACK, -1), 1.0f);
        EXPECT_TRUE(mapper.doAccumulation);
    }

    Mapper mapper;
};

TEST_F(CurlingSwingTest, BWhileTheForceBuildsReleasesTheThrow) {
    // B is held from the first forward frame, well inside the release window.
    Hold(mapper, SWING_FORWARD, 3, 4, Mapper::BUTTON_B);
    ASSERT_EQ(mapper.state, Mapper::STATE_SWING_FORWARD);
    EXPECT_GT(mapper.accumulatedForce, 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_RELEASE, 0), 1.0f);
    const float strength = mapper.ReadInput(Mapper::ACTION_STRENGTH, 0);
    EXPECT_GT(strength, 0.0f);
    // Strength is the built-up force as a fraction of FULL_FORCE.
    EXPECT_FLOAT_EQ(strength, mapper.accumulatedForce / Mapper::FULL_FORCE);
    // With the throw disabled, neither release nor strength is reported.
    mapper.EnableThrow(false);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_RELEASE, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_STRENGTH, 0), 0.0f);
}

// Eleven forward frames put the force past RELEASE_FRAMES before B comes.
TEST_F(CurlingSwingTest, BAfterTenFramesOfForceGivesNoReleaseButTheStrengthStands) {
    Hold(mapper, SWING_FORWARD, 11);
    ASSERT_EQ(mapper.state, Mapper::STATE_SWING_FORWARD);
    Hold(mapper, SWING_FORWARD, 1, 4, Mapper::BUTTON_B);
    EXPECT_TRUE(mapper.throwButtonPressed);
    EXPECT_GE(mapper.accumulatedFrames, Mapper::RELEASE_FRAMES);
    // The press registers, but outside the window it does not release.
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_RELEASE, 0), 0.0f);
    EXPECT_GT(mapper.ReadInput(Mapper::ACTION_STRENGTH, 0), 0.0f);
}

// The release window counts the console's frames, 60 a second, at any frame rate: B pressed
// 0.1 s into the force (6 of them) releases, 0.2 s in (12) does not.
TEST_F(CurlingSwingTest, TheReleaseWindowLastsTheSameTimeAtEveryFrameRate) {
    struct Case {
        float frameTime;
        float forceSeconds;
        bool releases;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 0.1f, true}, {1.0f / 60.0f, 0.2f, false}, {1.0f / 30.0f, 0.1f, true},
        {1.0f / 30.0f, 0.2f, false}, {1.0f / 20.0f, 0.1f, true},  {1.0f / 20.0f, 0.2f, false},
    };
    for (const Case& c : cases) {
        // A copy of the held-back mapper, so every case starts from the same state.
        Mapper swung = mapper;
        // The force begins in the second frame of the forward swing and counts from the next.
        Hold(swung, SWING_FORWARD, 1 + static_cast<int>(std::lround(c.forceSeconds / c.frameTime)), 4, 0, c.frameTime);
        ASSERT_EQ(swung.state, Mapper::STATE_SWING_FORWARD);
        Hold(swung, SWING_FORWARD, 1, 4, Mapper::BUTTON_B, c.frameTime);
        EXPECT_EQ(swung.ReadInput(Mapper::ACTION_RELEASE, 0), c.releases ? 1.0f : 0.0f)
            << c.forceSeconds << " s at " << c.frameTime;
    }
}

// Works on remote 1 to keep clear of remote 0, which the sweeping test drives.
TEST(CurlingInputMapperTest, TheConfirmPressIsConsumedForLaterReaders) {
    Mapper mapper;
    KPADStatus* const remote = WiiInput::Instance()->GetKPADStatusRaw(1, 0);
    remote->trig = Mapper::BUTTON_A;
    remote->hold = Mapper::BUTTON_A;
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_CONFIRM, 1), 2048.0f);
    // Reading the consumed action takes the press, so the next CONFIRM on that remote reads 0
    // while A_HELD still follows hold.
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_CONFIRM_CONSUMED, 1), 1.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_CONFIRM, 1), 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_A_HELD, 1), 2048.0f);
    // Releases the button in the shared status for the tests that follow.
    remote->hold = 0;
}

TEST(CurlingInputMapperTest, StrengthIsFullFromTheFullForceOn) {
    Mapper mapper;
    mapper.EnableThrow(true);
    struct Case {
        float force, strength;
    };
    // Strength is force / FULL_FORCE capped at 1; the cases put FULL_FORCE at 2.8, so 1.4 gives
    // 0.5 and 5.0 gives 1.
    const Case cases[] = {{0.0f, 0.0f}, {1.4f, 0.5f}, {2.8f, 1.0f}, {5.0f, 1.0f}};
    for (const Case& c : cases) {
        mapper.accumulatedForce = c.force;
        EXPECT_FLOAT_EQ(mapper.ReadInput(Mapper::ACTION_STRENGTH, 0), c.strength) << c.force;
    }
}

TEST(CurlingInputMapperTest, ShakingSweepsAndTheOtherDirectionAloneLeavesASweeperOut) {
    Mapper mapper;
    // Z alternates between +0.5 and −0.5, two samples a frame, for 8 frames: a shake.
    const Vector3 shake[] = {{0.0f, -1.0f, 0.5f}, {0.0f, -1.0f, -0.5f}};
    for (int i = 0; i < 8; ++i) {
        mapper.UpdateDetection(shake, 2, FRAME, 0);
    }
    EXPECT_EQ(mapper.sweepSpeed, 1.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_SWEEP_0, 0), 1.0f);  // no buttons held: both sweep
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_SWEEP_1, 0), 1.0f);
    KPADStatus* const remote = WiiInput::Instance()->GetKPADStatusRaw(0, 0);
    struct Case {
        unsigned int held;
        float sweeper0, sweeper1;
    };
    // LEFT held keeps sweeper 0 alone, RIGHT sweeper 1 alone, both keep both.
    const Case cases[] = {{Mapper::BUTTON_LEFT, 1.0f, 0.0f},
                          {Mapper::BUTTON_RIGHT, 0.0f, 1.0f},
                          {Mapper::BUTTON_LEFT | Mapper::BUTTON_RIGHT, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        remote->hold = c.held;
        EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_SWEEP_0, 0), c.sweeper0) << c.held;
        EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_SWEEP_1, 0), c.sweeper1) << c.held;
    }
    // With both held, LEFT reads 1 and RIGHT reads 2.
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_LEFT, 0), 1.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_RIGHT, 0), 2.0f);
    remote->hold = 0;
    // Eight steady frames with no shake bring the sweep speed back to 0.
    Hold(mapper, FRONT, 8);
    EXPECT_EQ(mapper.sweepSpeed, 0.0f);
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_SWEEP_0, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(150, 0), 0.0f);
    EXPECT_EQ(mapper.ReadInput(400, 0), 0.0f);  // every action has an answer
    EXPECT_EQ(mapper.ReadInput(Mapper::ACTION_A_HELD, WiiInput::MAX_CONTROLLERS), 0.0f);  // no such remote
}

TEST(CurlingInputMapperTest, AScriptedSwingWithSeveralReadingsAFrameReleasesTheThrow) {
    // The script holds forward from frame 0, swings back at 20, holds back at 24 and swings
    // forward with B at 44.
    const std::string script = "0 0 type=core accs=" + ScriptedPads::HeldReadings("0,-1,0") + "\n" +
                               "20 0 accs=" + ScriptedPads::HeldReadings("0,-0.3,2") + "\n" +
                               "24 0 accs=" + ScriptedPads::HeldReadings("0,0,1") + "\n" +
                               "44 0 buttons=B accs=" + ScriptedPads::HeldReadings("0,-1,2") + "\n";
    ScriptedPads pads(script.c_str());
    Mapper mapper;
    mapper.EnableThrow(true);
    float released = 0.0f;
    for (int frame = 0; frame < 47; ++frame) {
        ScriptedPads::Frames(1);
        mapper.Update(FRAME);
        released = std::max(released, mapper.ReadInput(Mapper::ACTION_RELEASE, 0));
    }
    // Every scripted frame gave four readings: 4 × 47 samples.
    EXPECT_EQ(mapper.currentFrame, 4 * 47);
    EXPECT_EQ(mapper.state, Mapper::STATE_SWING_FORWARD);
    EXPECT_EQ(released, 1.0f);
    EXPECT_GT(mapper.ReadInput(Mapper::ACTION_STRENGTH, 0), 0.0f);
}

} // namespace
