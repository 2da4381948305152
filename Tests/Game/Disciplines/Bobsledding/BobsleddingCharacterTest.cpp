#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"

#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/Math/Matrix4.h"
#include "Tests/Game/Disciplines/Player/CharacterModelFixture.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

Technique* NoTechnique(TechniqueManager::TechniqueType) { return nullptr; }

using Rider = BobsleddingCharacter;

// The bobsledder of the sample disc with its library, dressed and driving.
class BobsleddingCharacterTest : public CharacterModelFixture {
protected:
    BobsleddingCharacterTest() : CharacterModelFixture(NoTechnique) {}
    void SetUp() override {
        CharacterModelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleAnimationLibraries::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleRiderAnimations::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleBobsled::Write(disc.Root(), error)) << error;
        rider = std::make_unique<Rider>();
        rider->SetCustomizationOptions(look);
        ASSERT_NE(rider->driveGroup, nullptr);
    }
    void TearDown() override {
        rider.reset();
        CharacterModelFixture::TearDown();
    }

    // The overlay's playing speed, by how far its clock runs in a short frame; 0 when it does not
    // play.
    float OverlaySpeed(const char* name) const {
        const Animation* const overlay = rider->GetOverlayAnimation(name);
        if (overlay == nullptr) {
            return 0.0f;
        }
        const float before = overlay->GetClock();
        rider->Update(FRAME);
        return (overlay->GetClock() - before) / FRAME;
    }

    static constexpr float FRAME = 0.05f;

    std::unique_ptr<Rider> rider;
};

TEST_F(BobsleddingCharacterTest, TheHardRidingOverlaysFollowTheSpeed) {
    struct Case {
        float speed;
        float slow;
        float fast;
    };
    const Case cases[] = {{0.5f, 0.0f, 1.25f}, {0.49f, 1.235f, 0.0f}, {0.05f, 0.0f, 0.0f}, {1.0f, 0.0f, 2.0f}};
    for (const Case& c : cases) {
        rider->currentSpeedFactor = rider->targetSpeedFactor = c.speed;
        rider->UpdatePose();
        EXPECT_NEAR(OverlaySpeed(Rider::HARD_SLOW_OVERLAY), c.slow, 1e-3f) << c.speed;
        EXPECT_NEAR(OverlaySpeed(Rider::HARD_FAST_OVERLAY), c.fast, 1e-3f) << c.speed;
    }
}

TEST_F(BobsleddingCharacterTest, SpeedBlendsTheFastAndSlowPartsOfTheDrive) {
    struct Case {
        float speed;
        float fast;
        float slow;
    };
    const Case cases[] = {{0.5f, 0.5f, 0.5f}, {0.3f, 0.0f, 1.0f}, {0.7f, 1.0f, 0.0f}, {0.45f, 0.25f, 0.75f}};
    for (const Case& c : cases) {
        rider->currentSpeedFactor = c.speed;
        rider->UpdatePose();
        EXPECT_NEAR(rider->driveGroup->GetAnimationPartWeight(Rider::FAST_PART), c.fast, 1e-5f) << c.speed;
        EXPECT_NEAR(rider->driveGroup->GetAnimationPartWeight(Rider::SLOW_PART), c.slow, 1e-5f) << c.speed;
    }
}

// The lean runs the group's clock from 0 to the end of its one sweep.
TEST_F(BobsleddingCharacterTest, TheLeanSetsTheDriveClock) {
    const float total = rider->driveGroup->GetTotalTime();
    ASSERT_FLOAT_EQ(total, SampleRiderAnimations::DRIVE_DURATION);
    for (const float lean : {-1.0f, 0.0f, 0.5f}) {
        rider->currentLeanFactor = lean;
        rider->UpdatePose();
        EXPECT_NEAR(rider->driveGroup->GetAnimationPart(Rider::SLOW_PART)->GetClock(), 0.5f * (1.0f + lean) * total,
                    1e-4f)
            << lean;
    }
}

TEST_F(BobsleddingCharacterTest, LeanAndSpeedFollowTheirTargetsAtFivePerSecond) {
    rider->currentLeanFactor = -1.0f;
    rider->SetLeanFactor(3.0f);
    rider->SetSpeedFactor(-2.0f);
    EXPECT_EQ(rider->targetLeanFactor, 1.0f);
    EXPECT_EQ(rider->targetSpeedFactor, 0.0f);
    rider->currentSpeedFactor = 0.3f;
    for (int frame = 0; frame < 3; ++frame) {
        rider->Update(0.1f);
    }
    EXPECT_NEAR(rider->currentLeanFactor, 0.5f, 1e-5f);
    EXPECT_EQ(rider->currentSpeedFactor, 0.0f);
    rider->Update(0.1f);
    EXPECT_NEAR(rider->currentLeanFactor, 1.0f, 1e-5f);
    rider->Update(0.1f);
    EXPECT_EQ(rider->currentLeanFactor, 1.0f);
}

TEST_F(BobsleddingCharacterTest, ThePushStartsAtItsSyncPointAndGivesWayToDrivingNearItsEnd) {
    rider->Start(0.0f);
    EXPECT_EQ(rider->state, Rider::STATE_START);
    const Animation* const push = rider->GetActiveAnimation();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push, rider->GetAnimation(Rider::START_ANIMATION));
    EXPECT_NEAR(push->GetPlayTime(), SampleBobsled::PUSH_TIME, 1e-4f);
    // The push has a second left from its sync point: driving starts once less than 0.15 s are.
    rider->Update(0.8f);
    EXPECT_EQ(rider->state, Rider::STATE_START);
    rider->Update(0.1f);
    EXPECT_EQ(rider->state, Rider::STATE_DRIVE);
}

// The rider sits in the sled through the push, the drive and riding hard: its hips, which carry
// the sled, stay down on the seat.
TEST_F(BobsleddingCharacterTest, TheRiderSitsInTheSledWhateverItPlays) {
    const float seat = SampleCharacter::Bones()[0].position[1] - SampleRiderAnimations::SEAT_DROP;
    const auto hips = [this] {
        Matrix4 pelvis;
        rider->GetBoneMatrix(0, pelvis, true);
        return pelvis.GetTranslation().y;
    };
    rider->Start(0.0f);
    rider->Update(FRAME);
    ASSERT_EQ(rider->state, Rider::STATE_START);
    EXPECT_NEAR(hips(), seat, 1e-3f);
    rider->Drive();
    for (const float speed : {0.0f, 0.3f, 0.8f}) {
        rider->currentSpeedFactor = rider->targetSpeedFactor = speed;
        rider->Update(FRAME);
        EXPECT_NEAR(hips(), seat, 1e-3f) << speed;
    }
}

// Every sequence the bobsledder is asked for by name is in its library on the sample disc: its
// push, drive group and overlays, and the post-race scene's two poses of how the race went.
TEST_F(BobsleddingCharacterTest, EverySequenceTheRiderIsAskedForIsInItsLibrary) {
    const CutsceneMoodAction mood;
    for (const char* name : {Rider::START_ANIMATION, Rider::DRIVE_ANIMATION, Rider::HARD_SLOW_OVERLAY,
                             Rider::HARD_FAST_OVERLAY, mood.doneWell.c_str(), mood.donePoorly.c_str()}) {
        EXPECT_TRUE(rider->HasAnimation(String(name))) << name;
    }
}

}  // namespace
