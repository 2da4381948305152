/*
 * Checks the tube rider's reverse turn, which turns at 360 degrees a second and can overshoot its
 * end angles. It also checks that the rider's bones turn with it, that it ignores jumps and hops,
 * that bounces and crashes pick animations by the riding direction, and that its overlay and drive
 * group weights follow the direction and speed. The fixture switches to the toboggan competition
 * before each test, and each test builds its own rider and calls Reset before using it.
 */
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Library/Math/Matrix4.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"

#include <gtest/gtest.h>

namespace {

class TobogganCharacterTest : public RiderFixture {
protected:
    void SetUp() override {
        RiderFixture::SetUp();
        // Runs after the base fixture's own set-up, so every test in this suite starts in the
        // toboggan competition.
        Ride(SLEDDING_TOBOGGAN);
    }
    // An overlay counts as playing exactly when the rider returns a non-null animation for that
    // name.
    static bool Plays(const SkiingBaseCharacter& rider, const char* overlay) {
        return rider.GetOverlayAnimation(overlay) != nullptr;
    }
};

TEST_F(TobogganCharacterTest, TheTubeTurnsAboutAtThreeHundredSixtyDegreesASecond) {
    TobogganCharacter rider;
    rider.Reset();
    rider.Reverse();
    EXPECT_TRUE(rider.IsReversed());
    // At 360 degrees a second each 0.1 s frame adds 36 degrees: five frames reach 180, and the
    // sixth holds there because 180 is the reversed end.
    const float turned[] = {36.0f, 72.0f, 108.0f, 144.0f, 180.0f, 180.0f};
    for (float angle : turned) {
        Frame(rider, 0.1f);
        EXPECT_NEAR(rider.currentAngle, angle, 1e-3f);
    }
    // Turning back passes 0 by the last step's rest rather than stopping on it.
    rider.Reverse();
    // Back from 180 for 0.25 s: 180 - 90 = 90.
    Frame(rider, 0.25f);
    EXPECT_NEAR(rider.currentAngle, 90.0f, 1e-3f);
    // A 0.3 s step would turn 108 degrees from 90, ending at -18; the next frame leaves that angle
    // alone.
    Frame(rider, 0.3f);
    EXPECT_NEAR(rider.currentAngle, -18.0f, 1e-3f);
    Frame(rider, 0.1f);
    EXPECT_NEAR(rider.currentAngle, -18.0f, 1e-3f);

    rider.Reverse();
    Frame(rider, 0.1f);
    // ResetReversed clears the flag mid-turn and snaps the angle straight to 0 instead of turning
    // back.
    rider.ResetReversed();
    EXPECT_FALSE(rider.IsReversed());
    EXPECT_EQ(rider.currentAngle, 0.0f);
    // Nor does it stop on 180 degrees.
    rider.Reverse();
    // From 0, two 0.3 s frames turn 108 degrees each, giving 216, which is 36 past 180; a third
    // frame keeps 216.
    Frame(rider, 0.3f);
    Frame(rider, 0.3f);
    EXPECT_NEAR(rider.currentAngle, 216.0f, 1e-3f);
    Frame(rider, 0.3f);
    EXPECT_NEAR(rider.currentAngle, 216.0f, 1e-3f);
    // Reset clears the reversal and the angle and also puts the rider back into the drive state.
    rider.Reset();
    EXPECT_FALSE(rider.IsReversed());
    EXPECT_EQ(rider.currentAngle, 0.0f);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
}

TEST_F(TobogganCharacterTest, ItsBonesTurnWithTheTube) {
    TobogganCharacter rider;
    rider.Reset();
    // The rider sits at x = 10, so the mirrored arm is measured relative to that centre rather
    // than the origin.
    rider.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    rider.Reverse();
    for (int i = 0; i < 5; ++i) {
        Frame(rider, 0.1f);
    }
    const Vector3 turned = rider.GetLeftArmPosition();
    Matrix4 bone;
    // Read while still turned, so the bone's translation must match the turned arm's x below.
    rider.GetBoneMatrix(rider.leftArmBoneIndex, bone, true);
    rider.ResetReversed();
    const Vector3 straight = rider.GetLeftArmPosition();
    // Ensures the arm really is off the rider's centre; otherwise the mirroring checks below would
    // pass trivially.
    ASSERT_GT(straight.x, 10.1f);
    // Half a turn about y puts the left arm on the other side, at the same height.
    EXPECT_NEAR(turned.x - 10.0f, -(straight.x - 10.0f), 1e-3f);
    EXPECT_NEAR(turned.z, -straight.z, 1e-3f);
    EXPECT_NEAR(turned.y, straight.y, 1e-3f);
    EXPECT_NEAR(bone.GetTranslation().x, turned.x, 1e-3f);
}

TEST_F(TobogganCharacterTest, ItNeitherJumpsNorHopsButHearsItsLanding) {
    TobogganCharacter rider;
    rider.Reset();
    rider.StartJump(SkiingBaseCharacter::JUMPTYPE_LARGE_PASSIVE);
    rider.Hop();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    EXPECT_EQ(Active(rider), "Drive");
    // No sound is queued for the ignored jump or hop.
    EXPECT_EQ(TakeSound(), "");
    rider.Land();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    // Only the prefix is checked: rfind at position 0 returns 0 exactly when the sound name starts
    // with it.
    EXPECT_EQ(TakeSound().rfind("WSD_TOB_JUMP_LAND_0", 0), 0u);
}

TEST_F(TobogganCharacterTest, BouncesAndCrashesFaceTheWayItRides) {
    TobogganCharacter rider;
    rider.Reset();
    rider.Bounce(1.0f);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_BOUNCING);
    EXPECT_EQ(Active(rider), "bounceFront");
    EXPECT_EQ(TakeSound().rfind("WSD_TOBBOGAN_CRASH_OBSTACLE_0", 0), 0u);
    // Reversed, the same bounce picks the rear animation instead.
    rider.Reverse();
    rider.Bounce(1.0f);
    EXPECT_EQ(Active(rider), "bounceRear");
    ExpectDrivingAfterIt(rider);

    // The rider is still reversed here, so the crash picks the reverse crash animation.
    rider.Crash(SkiingBaseCharacter::CRASH_SLOW);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_CRASH);
    EXPECT_EQ(Active(rider), "crashReverse");
    EXPECT_EQ(TakeSound().rfind("WSD_TOBBOGAN_CRASH_GENERIC_0", 0), 0u);
    // A crashed rider neither bounces nor crashes again.
    rider.Bounce(1.0f);
    rider.Crash(SkiingBaseCharacter::CRASH_FAST);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_CRASH);
    EXPECT_EQ(Active(rider), "crashReverse");
    // An empty sound shows that the ignored bounce and crash queued nothing.
    EXPECT_EQ(TakeSound(), "");

    rider.StandUp();
    rider.ResetReversed();
    RunUntilChange(rider, 0.05f, 2.0f);
    rider.Crash(SkiingBaseCharacter::CRASH_SLOW);
    // Facing forward again, a slow crash plays the forward crash animation here, so the direction
    // and not the requested crash type picks it.
    EXPECT_EQ(Active(rider), "crashFast");
}

TEST_F(TobogganCharacterTest, ItsOverlayAndDriveGroupFollowTheDirection) {
    TobogganCharacter rider;
    rider.Reset();
    // At speed 0.5 forward, the forward overlay plays and part 0 of the drive group carries all
    // the weight.
    rider.SetCurrentSpeed(0.5f);
    Frame(rider, 0.0f);
    EXPECT_TRUE(Plays(rider, "rideHard"));
    EXPECT_FALSE(Plays(rider, "rideHardReverse"));
    EXPECT_FLOAT_EQ(rider.driveGroup->GetAnimationPartWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(rider.driveGroup->GetAnimationPartWeight(1), 0.0f);
    // Reversing swaps both: the reverse overlay plays and part 1 takes the full weight.
    rider.Reverse();
    Frame(rider, 0.0f);
    EXPECT_FALSE(Plays(rider, "rideHard"));
    EXPECT_TRUE(Plays(rider, "rideHardReverse"));
    EXPECT_FLOAT_EQ(rider.driveGroup->GetAnimationPartWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(rider.driveGroup->GetAnimationPartWeight(1), 1.0f);
    // The tube's overlays need more speed than the other riders'.
    rider.SetCurrentSpeed(0.19f);
    Frame(rider, 0.0f);
    EXPECT_FALSE(Plays(rider, "rideHard"));
    EXPECT_FALSE(Plays(rider, "rideHardReverse"));
    rider.SetCurrentSpeed(0.2f);
    Frame(rider, 0.0f);
    EXPECT_TRUE(Plays(rider, "rideHardReverse"));
}

}  // namespace
