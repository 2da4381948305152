/*
 * Drives BiathlonCharacter (Skier) and its stroke animation (Legs) frame by frame through
 * SkierFixture's Frame and Run, checking the name of the playing animation with Active and the
 * sounds it starts with TakeSound. The character's state machine covers even ground, uphill, the
 * downhill tuck, the crash, shooting and the finish. Legs runs its own stroke machine of starts,
 * waits, side-to-side strokes and ends, which queues kicks and raises the pace. A second fixture
 * puts step sounds in a sound archive and reads the loopback volume of a kick.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"

#include "Game/Disciplines/Biathlon/BiathlonDownhillAnimation.h"
#include "Game/Disciplines/Biathlon/BiathlonMovementAnimation.h"
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Math/Random.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Game/Disciplines/Biathlon/SkierFixture.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using Skier = BiathlonCharacter;
using Legs = BiathlonMovementAnimation;

// Each test starts on even ground after one frame, which leaves "Stand" playing and moveAnimation
// current.
class BiathlonCharacterTest : public SkierFixture {
protected:
    // On even ground, standing.
    void SetUp() override {
        SkierFixture::SetUp();
        skier->GotoState(Skier::STATE_EVEN);
        Frame(FRAME);
    }
    // Frames until the skier's stroke state changes; the frame's impulse is then in kickForce.
    void RunUntilStroke(Legs::State wanted, float limit = 2.0f) {
        // The limit is in seconds of frames; if the state is never reached the assert below fails
        // rather than looping forever.
        for (float t = 0.0f; t < limit && Legs().state != wanted; t += FRAME) {
            Frame(FRAME);
        }
        ASSERT_EQ(Legs().state, wanted);
    }
};

// The downhill slot holds the tuck's blend group, animGroups[0], rather than a single animation.
TEST_F(BiathlonCharacterTest, EveryAnimationAndTheTuckGroupComeFromTheLibrary) {
    for (int i = 0; i < Skier::ANIM_COUNT; ++i) {
        EXPECT_NE(skier->animations[i], nullptr) << Skier::ANIM_NAMES[i];
    }
    EXPECT_EQ(skier->animations[Skier::ANIM_DOWN_HILL], skier->animGroups[0]);
    EXPECT_EQ(skier->currentAnimation, skier->moveAnimation);
    EXPECT_EQ(Active(), "Stand");
}

// The post-race scene plays its two poses of how the race went on the biathlete by name.
TEST_F(BiathlonCharacterTest, ThePostRacePosesAreInTheLibrary) {
    const CutsceneMoodAction mood;
    for (const String& name : {mood.doneWell, mood.donePoorly}) {
        EXPECT_TRUE(skier->HasAnimation(name)) << name.c_str();
    }
}

// MakeKick(-1) kicks on the left. The impulse of 0.5 is present for the first frame of the stroke
// only and is 0 on the next.
TEST_F(BiathlonCharacterTest, AKickStartsAStrokeWhoseImpulseLastsOneUpdate) {
    skier->MakeKick(-1);
    Frame(FRAME);
    EXPECT_EQ(Legs().state, Legs::STATE_LEFT_START);
    EXPECT_EQ(Active(), "IdleToLeft");
    EXPECT_FLOAT_EQ(skier->kickForce, 0.5f);
    Frame(FRAME);
    EXPECT_EQ(skier->kickForce, 0.0f);
    // Without a further kick the stroke waits at its side, then goes back to idle.
    RunUntilStroke(Legs::STATE_LEFT_WAIT);
    EXPECT_EQ(Active(), "LeftWait");
    RunUntilStroke(Legs::STATE_LEFT_END);
    EXPECT_EQ(Active(), "LeftToIdle");
    RunUntilStroke(Legs::STATE_IDLE);
}

// Once a left stroke is under way, further left kicks leave kickCount at 0. Right kicks queue, and
// three calls stop at 2. Reaching the left-to-right stroke uses up one of them, leaving 1, and
// gives that frame a positive impulse.
TEST_F(BiathlonCharacterTest, KicksToTheSideOfTheStrokeUnderWayAreIgnoredAndTheOthersQueueUpToTwo) {
    skier->MakeKick(-1);
    Frame(FRAME);
    skier->MakeKick(-1);
    skier->MakeKick(-1);
    EXPECT_EQ(Legs().kickCount, 0);
    for (int i = 0; i < 3; ++i) {
        skier->MakeKick(1);
    }
    EXPECT_EQ(Legs().kickCount, 2);
    EXPECT_EQ(Legs().desiredSide, 1);
    // The queued kick turns the stroke at the left side straight into the next.
    RunUntilStroke(Legs::STATE_LEFT_TO_RIGHT);
    EXPECT_EQ(Legs().kickCount, 1);
    EXPECT_GT(skier->kickForce, 0.0f);
}

// With kickCount 1 the pace aims at 2, capped at 1.75, and climbs by one per second: from 1.0 it
// is 1.5 after 0.5 s and would be 2.0 after 1 s, so it stops at 1.75. Only a pace strictly above
// 1.25 picks the fast stroke with force 1.0; 1.25 itself and 1.0 give the plain stroke with 0.8.
TEST_F(BiathlonCharacterTest, QueuedKicksRaiseThePaceTo175AndFromPast125TheStrokesGoFast) {
    Legs().SwitchState(Legs::STATE_COUNT);
    Legs().movement = true;
    Legs().kickCount = 1;
    // Target kickCount + 1 = 2, at most 1.75, at a rate of one per second.
    Run(0.5f);
    EXPECT_NEAR(Legs().speedModifier, 1.5f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Legs().speedModifier, 1.75f);
    struct Case {
        float pace;
        float force;
        const char* animation;
    };
    const Case cases[] = {{1.3f, 1.0f, "LeftFastToRightFast"}, {1.25f, 0.8f, "LeftToRight"}, {1.0f, 0.8f, "LeftToRight"}};
    for (const Case& c : cases) {
        Legs().SwitchState(Legs::STATE_LEFT_START);
        Legs().kickCount = 1;
        Legs().speedModifier = c.pace;
        Legs().TriggerEvent(Legs::EVENT_LEFT);
        EXPECT_EQ(Legs().state, Legs::STATE_LEFT_TO_RIGHT) << c.pace;
        EXPECT_FLOAT_EQ(Legs().kickForce, c.force) << c.pace;
        EXPECT_EQ(Active(), c.animation) << c.pace;
    }
    // The fast stroke back keeps its mode, and after it the right wait is the fast run-out,
    // which a kick cannot cut short.
    Legs().kickCount = 1;
    // With fastMode already set, the stroke back is fast regardless of the pace; entering the
    // right wait then clears fastMode and makes the wait unskippable.
    Legs().fastMode = true;
    Legs().TriggerEvent(Legs::EVENT_RIGHT);
    EXPECT_EQ(Active(), "RightFastToLeftFast");
    EXPECT_FLOAT_EQ(Legs().kickForce, 1.0f);
    Legs().SwitchState(Legs::STATE_RIGHT_WAIT);
    EXPECT_EQ(Active(), "RightFastToRight");
    EXPECT_FALSE(Legs().waitSkipable);
    EXPECT_FALSE(Legs().fastMode);
}

// The character passes through EVEN_TO_UPHILL for one frame before reaching UPHILL, and it sets
// wantUphill on the legs so the next stroke uses the uphill animations.
TEST_F(BiathlonCharacterTest, UphillStrokesAndTheChangeBetweenEvenAndUphill) {
    skier->GotoState(Skier::STATE_UPHILL);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN_TO_UPHILL);
    Frame(FRAME);
    EXPECT_EQ(skier->state, Skier::STATE_UPHILL);
    EXPECT_TRUE(Legs().wantUphill);
    skier->MakeKick(-1);
    Frame(FRAME);
    EXPECT_EQ(Active(), "IdleToLeftUphill");
    // Back on even ground: the next left-to-right stroke leaves the uphill variants.
    skier->GotoState(Skier::STATE_EVEN);
    Frame(FRAME);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN);
    skier->MakeKick(1);
    RunUntilStroke(Legs::STATE_LEFT_TO_RIGHT);
    EXPECT_EQ(Active(), "LeftToRight");
    EXPECT_FALSE(Legs().uphill);
}

// While a stroke is under way, asking for downhill holds the character in EVEN_TO_DOWNHILL; asking
// again neither restarts nor skips that wait. It is still waiting at 0.3 s, and by 1.8 s the
// stroke has returned to idle and the tuck plays.
TEST_F(BiathlonCharacterTest, TheWayDownhillWaitsForTheKickRhythmToComeBackToIdle) {
    skier->MakeKick(-1);
    Frame(FRAME);
    skier->GotoState(Skier::STATE_DOWNHILL);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN_TO_DOWNHILL);
    skier->GotoState(Skier::STATE_DOWNHILL);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN_TO_DOWNHILL);
    Run(0.3f);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN_TO_DOWNHILL);
    Run(1.5f);
    EXPECT_EQ(skier->state, Skier::STATE_DOWNHILL);
    EXPECT_EQ(skier->currentAnimation, skier->downhillAnimation);
    EXPECT_EQ(Active(), "DownHill");
}

TEST_F(BiathlonCharacterTest, FromUphillTheTuckComesAtOnce) {
    skier->GotoState(Skier::STATE_UPHILL);
    Frame(FRAME);
    skier->GotoState(Skier::STATE_DOWNHILL);
    EXPECT_EQ(skier->state, Skier::STATE_DOWNHILL);
}

// Gives -1 when the slot is not an Animation or has no tracker, so a missing tracker fails the
// weight checks instead of crashing.
float Weight(const BiathlonCharacter& skier, Skier::Anim anim) {
    const auto* const animation = dynamic_cast<const Animation*>(skier.animations[anim]);
    const AnimationTracker* const tracker = animation != nullptr ? animation->GetTracker(0) : nullptr;
    return tracker != nullptr ? tracker->GetWeight() : -1.0f;
}

// Judging by the cases, the side lean takes |lean| of the weight, on the left for a negative lean,
// and the remainder is split by crouch between fast and slow. For lean 0.25 and crouch 0.2: right
// 0.25, fast 0.75 × 0.2 = 0.15, slow 0.75 × 0.8 = 0.6, which sums to 1.
TEST_F(BiathlonCharacterTest, TheTuckIsWeightedByLeanAndCrouch) {
    skier->GotoState(Skier::STATE_UPHILL);
    Frame(FRAME);
    skier->GotoState(Skier::STATE_DOWNHILL);
    struct Case {
        float lean;
        float crouch;
        float slow;
        float left;
        float fast;
        float right;
    };
    const Case cases[] = {{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f},
                          {-0.5f, 0.5f, 0.25f, 0.5f, 0.25f, 0.0f},
                          {0.25f, 0.2f, 0.6f, 0.0f, 0.15f, 0.25f}};
    for (const Case& c : cases) {
        skier->leanFactor = c.lean;
        skier->accelerateFactor = c.crouch;
        // The character hands the factors over, the tuck weighs in the next update.
        Frame(FRAME);
        Frame(FRAME);
        EXPECT_NEAR(Weight(*skier, Skier::ANIM_DOWN_SLOW), c.slow, 1e-5f) << c.lean << " " << c.crouch;
        EXPECT_NEAR(Weight(*skier, Skier::ANIM_DOWN_UNBALANCE_LEFT), c.left, 1e-5f) << c.lean;
        EXPECT_NEAR(Weight(*skier, Skier::ANIM_DOWN_FAST), c.fast, 1e-5f) << c.crouch;
        EXPECT_NEAR(Weight(*skier, Skier::ANIM_DOWN_UNBALANCE_RIGHT), c.right, 1e-5f) << c.lean;
    }
    // Leaving, the skier stands up out of the tuck.
    skier->GotoState(Skier::STATE_EVEN);
    // Leaving downhill passes through DOWNHILL_TO_EVEN for one frame, the stand-up out of the
    // tuck.
    EXPECT_EQ(skier->state, Skier::STATE_DOWNHILL_TO_EVEN);
    Frame(FRAME);
    EXPECT_EQ(skier->state, Skier::STATE_EVEN);
}

// A negative lean slams to the left, and zero or a positive lean to the right. The first TakeSound
// drains earlier sounds so that the silence to 0.46 s and the gasp by 0.52 s belong to this crash,
// and stateFinished turns true only once the slam has played out.
TEST_F(BiathlonCharacterTest, ACrashFallsToTheLeanAndItsSoundsComeHalfASecondLater) {
    struct Case {
        float lean;
        const char* slam;
    };
    for (const Case& c : {Case{0.0f, "SlamRight"}, Case{-0.1f, "SlamLeft"}, Case{0.3f, "SlamRight"}}) {
        skier->Clear();
        skier->GotoState(Skier::STATE_UPHILL);
        skier->GotoState(Skier::STATE_DOWNHILL);
        skier->leanFactor = c.lean;
        TakeSound();
        skier->GotoState(Skier::STATE_DOWNHILL_CRASH);
        EXPECT_EQ(Active(), c.slam) << c.lean;
        EXPECT_EQ(skier->currentAnimation, nullptr);
        Run(0.46f);
        EXPECT_EQ(TakeSound(), "") << c.lean;
        Run(0.06f);
        EXPECT_EQ(TakeSound().rfind("WSD_CROWD_2D_GASP_", 0), 0u) << c.lean;
        EXPECT_FALSE(skier->stateFinished);
        Run(SampleBiathlonAnimations::SLAM_DURATION);
        EXPECT_TRUE(skier->stateFinished) << c.lean;
    }
}

// A stroke on even ground starts a "WSD_BA_STEP_0…" sound, and an uphill right-to-left stroke
// starts a "WSD_BA_STEP_UPHILL_B_" one; reaching idle is given 3 s because the stroke has to run
// out first.
TEST_F(BiathlonCharacterTest, StepSoundsFollowTheGround) {
    skier->MakeKick(-1);
    Frame(FRAME);
    skier->MakeKick(1);
    TakeSound();
    RunUntilStroke(Legs::STATE_LEFT_TO_RIGHT);
    EXPECT_EQ(TakeSound().rfind("WSD_BA_STEP_0", 0), 0u);
    RunUntilStroke(Legs::STATE_IDLE, 3.0f);
    skier->GotoState(Skier::STATE_UPHILL);
    Frame(FRAME);
    skier->MakeKick(1);
    Frame(FRAME);
    skier->MakeKick(-1);
    RunUntilStroke(Legs::STATE_RIGHT_TO_LEFT);
    EXPECT_EQ(Active(), "RightUphillToLeftUphill");
    EXPECT_EQ(TakeSound().rfind("WSD_BA_STEP_UPHILL_B_", 0), 0u);
}

// A stroke under way finishes before the rifle comes up. After that no move animation is current,
// "IdleToShoot" plays, and the state finishes after SHOULDER_DURATION. FINISH_SHOOTING resets
// stateFinished and plays "ShootToIdle".
TEST_F(BiathlonCharacterTest, StoppingToShootWaitsForTheBasePoseThenShouldersTheRifle) {
    skier->MakeKick(-1);
    Frame(FRAME);
    skier->GotoState(Skier::STATE_PREPARE_FOR_SHOOTING);
    EXPECT_EQ(skier->state, Skier::STATE_PREPARE_FOR_SHOOTING);
    Frame(FRAME);
    // The stroke under way ends first.
    EXPECT_EQ(skier->currentAnimation, skier->moveAnimation);
    EXPECT_EQ(Active(), "IdleToLeft");
    Run(1.5f);
    EXPECT_EQ(skier->currentAnimation, nullptr);
    EXPECT_EQ(Active(), "IdleToShoot");
    Run(SampleBiathlonAnimations::SHOULDER_DURATION);
    EXPECT_TRUE(skier->stateFinished);
    skier->GotoState(Skier::STATE_FINISH_SHOOTING);
    EXPECT_FALSE(skier->stateFinished);
    EXPECT_EQ(Active(), "ShootToIdle");
}

// Once StopAnimation leaves nothing playing, the active animation counts as finished, so the
// waiting state ends on the next frame.
TEST_F(BiathlonCharacterTest, WithNoActiveAnimationAWaitingStateEndsAtOnce) {
    skier->GotoState(Skier::STATE_PREPARE_FOR_SHOOTING);
    Frame(FRAME);
    skier->GotoState(Skier::STATE_FINISH_SHOOTING);
    skier->StopAnimation();
    EXPECT_TRUE(skier->IsActiveAnimationFinished());
    Frame(FRAME);
    EXPECT_TRUE(skier->stateFinished);
}

// Both moods start with "FinishLineNeutral"; only after it does isHappyMood choose "DoneGood" or
// "DoneBad".
TEST_F(BiathlonCharacterTest, AtTheFinishTheMoodChoosesTheLastAnimation) {
    for (const bool happy : {true, false}) {
        skier->Clear();
        skier->isHappyMood = happy;
        skier->GotoState(Skier::STATE_FINISHED);
        EXPECT_EQ(Active(), "FinishLineNeutral");
        Run(1.2f);
        EXPECT_EQ(Active(), happy ? "DoneGood" : "DoneBad");
    }
}

// The step sounds in a sound archive on the skier's disc and in the engine's events, mixed into
// the loopback output: the test reads the loudness a kick gives its sample slot.
class BiathlonKickSoundTest : public SkierFixture {
protected:
    // Each step variant becomes a sample of RATE / 10 frames in the "Steps" group and gets an
    // audio event and sound effect of the same label, with output requested to loopback so that
    // slot volumes can be read.
    void SetUp() override {
        SkierFixture::SetUp();
        SoundArchiveSource source;
        SoundArchiveSource::Group group{"Steps", {}};
        for (int variant = 1; variant <= Skier::STEP_VARIANTS; ++variant) {
            const std::string label = Variant(variant);
            source.sounds.push_back(SoundTestDisc::MakeSample(label, SoundTestDisc::RATE / 10));
            group.sounds.push_back(label);
        }
        source.groups.push_back(group);
        SoundTestDisc::WriteArchive(disc, source);
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
        SampleManager::Instance()->Init(nullptr);
        SampleManager::Instance()->LoadGroup("Steps");
        AudioEventList* const events = new AudioEventList();
        SoundEngine::Instance()->AddAudioEventList(events);
        for (int variant = 1; variant <= Skier::STEP_VARIANTS; ++variant) {
            const std::string label = Variant(variant);
            events->AddAudioEvent(label.c_str());
            SoundEngine::Instance()->LoadSfx(String(label.c_str()), String(label.c_str()), 7);
        }
    }
    // Restores output to the device after the sample manager has exited, so later tests do not run
    // on loopback.
    void TearDown() override {
        SkierFixture::TearDown();
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
    }

    // Variant numbers are zero-padded to two digits, so 3 gives "WSD_BA_STEP_03", which also
    // matches the "WSD_BA_STEP_0" prefix checked for even-ground steps.
    static std::string Variant(int variant) {
        char label[32];
        std::snprintf(label, sizeof(label), "WSD_BA_STEP_%02d", variant);
        return label;
    }
    // The loudness of the kick's sample slot over its sound group's, or -1 when no step sounds.
    static float KickLoudness() {
        // Update(0) starts the pending kick sound. Its volume is divided by the SFX group volume
        // so the result is relative to full loudness, and if several slots play, the last one read
        // wins.
        SoundEngine* const engine = SoundEngine::Instance();
        engine->Update(0.0f);
        float loudness = -1.0f;
        for (int variant = 1; variant <= Skier::STEP_VARIANTS; ++variant) {
            for (Sample* const slot : SoundTestDisc::SlotsPlaying(Variant(variant).c_str())) {
                loudness = slot->GetVolume() / engine->GetGroupSettings(SoundEngine::SG_SFX).volume;
            }
        }
        // Stopping every sample means only the next kick's slot can be found playing.
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            WiiSound::Instance()->GetSample(index)->Stop();
        }
        // Past the least time between two steps.
        engine->Update(1.0f);
        return loudness;
    }
};

// A kick sounds at three quarters of full loudness and up to full, drawn anew for each kick.
TEST_F(BiathlonKickSoundTest, AKickSoundsBetweenThreeQuartersAndFullLoudness) {
    // The fixed seed makes the drawn volumes repeatable, and the kicks alternate sides. The final
    // bounds show the volume really varies within [0.75, 1] rather than sitting at one value.
    Random::Seed(11);
    float quietest = 1.0f;
    float loudest = 0.0f;
    for (int kick = 0; kick < 20; ++kick) {
        skier->PlayKickSound(kick % 2 == 0 ? -1 : 1);
        const float loudness = KickLoudness();
        ASSERT_GE(loudness, 0.75f - 1e-5f) << kick;
        ASSERT_LE(loudness, 1.0f + 1e-5f) << kick;
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_LT(quietest, 0.85f);
    EXPECT_GT(loudest, 0.9f);
}

}  // namespace
