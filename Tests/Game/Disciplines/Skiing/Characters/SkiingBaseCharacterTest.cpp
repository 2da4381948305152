#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using SkiingBaseCharacterTest = RiderFixture;

TEST_F(SkiingBaseCharacterTest, TheControllersValuesAreClampedAndEased) {
    SkiingCharacter rider;
    rider.SetLeanFactor(2.5f);
    rider.SetSpeedFactor(-0.3f);
    rider.SetCurrentSpeed(1.7f);
    EXPECT_FLOAT_EQ(rider.targetLeanFactor, 1.0f);
    EXPECT_FLOAT_EQ(rider.targetSpeedFactor, 0.0f);
    EXPECT_FLOAT_EQ(rider.currentSpeed, 1.0f);
    rider.SetLeanFactor(-4.0f);
    EXPECT_FLOAT_EQ(rider.targetLeanFactor, -1.0f);
    rider.SetSpeedFactor(0.4f);
    EXPECT_FLOAT_EQ(rider.targetSpeedFactor, 0.4f);

    // The eased values follow at their tightness per second: 2.0 x 0.1 s of the way.
    rider.SetLeanFactor(1.0f);
    rider.SetSpeedFactor(1.0f);
    Frame(rider, 0.1f);
    EXPECT_FLOAT_EQ(rider.GetLeanFactor(), 0.2f);
    EXPECT_FLOAT_EQ(rider.GetSpeedFactor(), 0.2f);
    // A step longer than the easing overshoots: no clamp.
    EXPECT_FLOAT_EQ(SkiingBaseCharacter::InterpolateValue(1.0f, 0.0f, 2.0f, 0.75f), 1.5f);
}

TEST_F(SkiingBaseCharacterTest, ARiderIsBuiltDrivingWithItsBonesFound) {
    SkiingCharacter rider;
    ASSERT_NE(rider.GetModel(), nullptr);
    ASSERT_NE(rider.driveGroup, nullptr);
    EXPECT_STREQ(rider.driveGroup->GetName(), "Drive");
    EXPECT_EQ(rider.leftArmBoneIndex, -1);
    rider.Reset();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    EXPECT_EQ(Active(rider), "Drive");
    Frame(rider, 0.02f);
    EXPECT_GE(rider.leftArmBoneIndex, 0);
    EXPECT_GE(rider.rightArmBoneIndex, 0);
    EXPECT_NE(rider.leftArmBoneIndex, rider.rightArmBoneIndex);
    // The forearms hang on either side of the body, at the element's place.
    rider.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Frame(rider, 0.0f);
    EXPECT_GT(rider.GetLeftArmPosition().x, 10.0f);
    EXPECT_LT(rider.GetRightArmPosition().x, 10.0f);
    EXPECT_GT(rider.GetLeftArmPosition().y, 1.0f);
}

TEST_F(SkiingBaseCharacterTest, EachRiderWearsTheGearOfItsDiscipline) {
    struct Case {
        std::unique_ptr<SkiingBaseCharacter> rider;
        const char* gear;
        const char* notWorn;
    };
    Case cases[] = {{std::make_unique<SkiingCharacter>(), "Neutral_SkisShape", "SnowboardShape"},
                    {std::make_unique<SnowboardingCharacter>(), "SnowboardShape", "Neutral_SkisShape"},
                    {std::make_unique<SleddingCharacter>(), "sleddShape", "TireShape"},
                    {std::make_unique<TobogganCharacter>(), "TireShape", "sleddShape"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.rider->GetModel(), nullptr) << c.gear;
        EXPECT_TRUE(IsShown(*c.rider->characterModel, c.gear)) << c.gear;
        EXPECT_FALSE(IsShown(*c.rider->characterModel, c.notWorn)) << c.gear;
        ASSERT_NE(c.rider->driveGroup, nullptr) << c.gear;
    }
}

TEST_F(SkiingBaseCharacterTest, TheStartReachesItsSyncPointWhenTheRaceTimeReachesZero) {
    SkiingCharacter rider;
    rider.Reset();
    rider.Start(-1.25f);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_START);
    ASSERT_EQ(Active(rider), "rideStart");
    Animation* const start = rider.GetAnimation("rideStart");
    EXPECT_NEAR(start->GetPlayTime(), SampleRiderAnimations::START_SYNC_TIME - 1.25f, 1e-4f);
    // A second start while starting leaves the animation where it is.
    rider.Start(-2.5f);
    EXPECT_NEAR(start->GetPlayTime(), SampleRiderAnimations::START_SYNC_TIME - 1.25f, 1e-4f);
    // Confirming the player holds it three seconds ahead, whatever the state.
    rider.PlayerConfirm();
    EXPECT_NEAR(start->GetPlayTime(), SampleRiderAnimations::START_SYNC_TIME - 3.0f, 1e-4f);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_START);
    // At its end the rider rides on.
    RunUntilChange(rider, 0.05f, SampleRiderAnimations::START_DURATION);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    EXPECT_EQ(Active(rider), "Drive");
}

TEST_F(SkiingBaseCharacterTest, AJumpChainsToItsMiddleUntilTheLandingLeadsBackToDriving) {
    Ride(SKIING_DOWNHILL);
    SkiingCharacter rider;
    rider.Reset();
    rider.StartJump(SkiingBaseCharacter::JUMPTYPE_LARGE_ACTIVE);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_JUMP);
    EXPECT_EQ(Active(rider), "jumpStartLargeActive");
    // Another jump while jumping starts over with its own type.
    rider.StartJump(SkiingBaseCharacter::JUMPTYPE_SMALL);
    EXPECT_EQ(Active(rider), "jumpStartSmall");
    RunUntilChange(rider, 0.05f, 2.0f);
    EXPECT_EQ(Active(rider), "jumpMiddleSmall");
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_JUMP);
    // The middle loops for as long as the rider flies.
    for (int i = 0; i < 40; ++i) {
        Frame(rider, 0.05f);
    }
    EXPECT_EQ(Active(rider), "jumpMiddleSmall");
    rider.Land();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_LANDING);
    EXPECT_EQ(Active(rider), "jumpEndSmall");
    EXPECT_EQ(TakeSound().rfind("WSD_SKI_JUMP_LAND_0", 0), 0u);
    ExpectDrivingAfterIt(rider);
}

TEST_F(SkiingBaseCharacterTest, HopsAndStandUpsEndInDriving) {
    SkiingCharacter rider;
    rider.Reset();
    rider.Hop();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_HOP);
    EXPECT_EQ(Active(rider), "bunnyHop");
    ExpectDrivingAfterIt(rider);

    rider.Crash(SkiingBaseCharacter::CRASH_SLOW);
    EXPECT_EQ(Active(rider), "crashSlow");
    // A crash lasts until the rider stands up, however long its animation.
    for (int i = 0; i < 60; ++i) {
        Frame(rider, 0.05f);
    }
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_CRASH);
    rider.StandUp();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_STANDUP);
    EXPECT_EQ(Active(rider), "reset");
    ExpectDrivingAfterIt(rider);

    // Finishing keeps whatever plays.
    rider.Finish();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DONE);
    EXPECT_EQ(Active(rider), "Drive");
}

TEST_F(SkiingBaseCharacterTest, DrivingWhileDrivingPlaysNothing) {
    SkiingCharacter rider;
    rider.Reset();
    // Something else plays while the rider counts as driving: the state alone decides.
    rider.ForceAnimation("bunnyHop");
    rider.Drive();
    EXPECT_EQ(Active(rider), "bunnyHop");
    rider.state = SkiingBaseCharacter::STATE_DONE;
    rider.Drive();
    EXPECT_EQ(Active(rider), "Drive");
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    // A reset starts driving afresh whatever the state said.
    rider.ForceAnimation("bunnyHop");
    rider.Reset();
    EXPECT_EQ(Active(rider), "Drive");
}

TEST_F(SkiingBaseCharacterTest, DressingARiderTakesTheLookAndRidesOn) {
    SkiingCharacter rider;
    rider.Reset();
    rider.targetSpeedFactor = rider.currentSpeedFactor = 0.9f;
    rider.SetCurrentSpeed(0.5f);
    Frame(rider, 0.0f);
    ASSERT_NE(rider.GetOverlayAnimation("rideHardFast"), nullptr);
    rider.StartJump(SkiingBaseCharacter::JUMPTYPE_SMALL);

    look.gender = CustomizationOptions::GENDER_FEMALE;
    look.hairStyle = 1;
    rider.SetCustomizationOptions(look);
    EXPECT_EQ(rider.characterModel->GetOptions().gender, CustomizationOptions::GENDER_FEMALE);
    EXPECT_EQ(rider.characterModel->GetOptions().hairStyle, 1);
    EXPECT_TRUE(rider.characterModel->IsHeadGearVisible());
    EXPECT_EQ(rider.GetOverlayAnimation("rideHardFast"), nullptr);
    // The library was loaded again for the new look: the group is the new library's.
    ASSERT_NE(rider.animLib, nullptr);
    EXPECT_EQ(rider.driveGroup, rider.GetAnimationSequence("Drive"));
    EXPECT_EQ(Active(rider), "Drive");
}

TEST_F(SkiingBaseCharacterTest, ACrashPlaysOnceWithTheSoundOfTheDiscipline) {
    struct Case {
        CompetitionType competition;
        const char* sound;
    };
    const Case cases[] = {
        {SKIING_SLALOM, "WSD_SKI_CRASH_0"},
        {SNOWBOARDING_SUPER_G, "WSD_SNOWBOARD_CRASH_0"},
        {SLEDDING_OBSTACLE_RACE, "WSD_SLED_CRASH_0"},
        // The tube rider plays its own.
        {SLEDDING_TOBOGGAN, ""},
    };
    for (const Case& c : cases) {
        Ride(c.competition);
        SkiingCharacter rider;
        rider.Reset();
        rider.Crash(SkiingBaseCharacter::CRASH_FAST);
        EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_CRASH);
        EXPECT_EQ(Active(rider), "crashFast") << c.competition;
        const std::string sound = TakeSound();
        EXPECT_EQ(sound.rfind(c.sound, 0), 0u) << c.competition << " " << sound;
        EXPECT_EQ(sound.empty(), *c.sound == '\0') << c.competition;
        // A second crash changes nothing, not even to the other kind, and is not heard.
        rider.Crash(SkiingBaseCharacter::CRASH_SLOW);
        EXPECT_EQ(Active(rider), "crashFast");
        EXPECT_EQ(TakeSound(), "");
    }
    // No event, no sound.
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    SkiingCharacter rider;
    rider.Crash(SkiingBaseCharacter::CRASH_SLOW);
    EXPECT_EQ(Active(rider), "crashSlow");
    EXPECT_EQ(TakeSound(), "");
}

TEST_F(SkiingBaseCharacterTest, LandingSoundsBelongToSkiingAndSnowboarding) {
    struct Case {
        CompetitionType competition;
        const char* sound;
    };
    const Case cases[] = {{SKIING_SUPER_G, "WSD_SKI_JUMP_LAND_0"},
                          {SNOWBOARDING_DOWNHILL, "WSD_SB_JUMP_LAND_0"},
                          {SLEDDING_OBSTACLE_RACE, ""}};
    for (const Case& c : cases) {
        Ride(c.competition);
        SnowboardingCharacter rider;
        rider.Land();
        EXPECT_EQ(Active(rider), "jumpEndSmall");
        const std::string sound = TakeSound();
        EXPECT_EQ(sound.rfind(c.sound, 0), 0u) << sound;
        EXPECT_EQ(sound.empty(), *c.sound == '\0') << c.competition;
    }
}

TEST_F(SkiingBaseCharacterTest, TheSledRiderJumpsPassivelyAndBouncesBackToDriving) {
    Ride(SLEDDING_OBSTACLE_RACE);
    SleddingCharacter rider;
    rider.Reset();
    rider.StartJump(SkiingBaseCharacter::JUMPTYPE_LARGE_ACTIVE);
    EXPECT_EQ(rider.jumpType, SkiingBaseCharacter::JUMPTYPE_LARGE_ACTIVE);
    EXPECT_EQ(Active(rider), "jumpStartLargePassive");
    rider.Land();
    EXPECT_EQ(Active(rider), "jumpEndLargePassive");
    EXPECT_EQ(TakeSound().rfind("WSD_SLED_JUMP_LAND_0", 0), 0u);
    rider.Drive();
    rider.Hop();
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_DRIVE);
    EXPECT_EQ(Active(rider), "Drive");

    rider.Bounce(3.0f);
    EXPECT_EQ(rider.state, SkiingBaseCharacter::STATE_BOUNCING);
    EXPECT_EQ(Active(rider), "bounce");
    EXPECT_EQ(TakeSound().rfind("WSD_SLED_CRASH_OBSTACLE_0", 0), 0u);
    ExpectDrivingAfterIt(rider);
}

TEST_F(SkiingBaseCharacterTest, TheSledRiderIsCarriedByItsAnimationsRootMotion) {
    Ride(SLEDDING_OBSTACLE_RACE);
    struct Case {
        bool dressed;
        float heading;
        Vector3 thrown;
    };
    const float back = SampleRiderAnimations::KNOCK_BACK_DISTANCE;
    // A rider not yet dressed for the race takes no root motion.
    const Case cases[] = {{false, 0.0f, Vector3(0, 0, 0)},
                          {true, 0.0f, Vector3(0, 0, back)},
                          {true, Math::HALF_PI, Vector3(back, 0, 0)}};
    for (const Case& c : cases) {
        SleddingCharacter rider;
        if (c.dressed) {
            rider.SetCustomizationOptions(look);
        }
        rider.Reset();
        rider.SetRotation(Quaternion(Vector3(0, 1, 0), c.heading));
        rider.SetPosition(Vector3(5.0f, 0.0f, 0.0f));
        Frame(rider, 0.0f);
        rider.Bounce(0.0f);
        RunUntilChange(rider, 0.05f, 2.0f);
        const Vector3 moved = rider.GetPosition() - Vector3(5.0f, 0.0f, 0.0f);
        EXPECT_NEAR(moved.x, c.thrown.x, 0.05f) << c.dressed << " " << c.heading;
        EXPECT_NEAR(moved.y, c.thrown.y, 0.05f) << c.dressed << " " << c.heading;
        EXPECT_NEAR(moved.z, c.thrown.z, 0.05f) << c.dressed << " " << c.heading;
    }
}

TEST_F(SkiingBaseCharacterTest, TheSnowboardSlalomRidesItsOwnDriveGroup) {
    struct Case {
        bool withEvent;
        CompetitionType competition;
        const char* group;
    };
    const Case cases[] = {{true, SNOWBOARDING_SLALOM, "Drive_slalom"},
                          {true, SNOWBOARDING_DOWNHILL, "Drive"},
                          {false, SNOWBOARDING_SLALOM, "Drive"}};
    for (const Case& c : cases) {
        if (c.withEvent) {
            Ride(c.competition);
        } else {
            EventLogic::Instance()->SetCurrentEvent(nullptr);
        }
        SnowboardingCharacter rider;
        EXPECT_STREQ(rider.driveGroupName.c_str(), c.group);
        ASSERT_NE(rider.driveGroup, nullptr) << c.group;
        EXPECT_STREQ(rider.driveGroup->GetName(), c.group);
        rider.Reset();
        EXPECT_EQ(Active(rider), c.group);
    }
}

TEST_F(SkiingBaseCharacterTest, TheSnowboardersCentreIsItsBoardOnceFound) {
    SnowboardingCharacter rider;
    // Drawn even where culling would hide it, also after a reset.
    EXPECT_FALSE(rider.GetStatus(GameElement::STATUS_HIDE_WHEN_CULLED));
    EXPECT_EQ(rider.startStatusFlags & GameElement::STATUS_HIDE_WHEN_CULLED, 0);
    rider.SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_FLOAT_EQ(rider.GetCenterPosition().y, 5.0f);
    rider.Reset();
    Frame(rider, 0.0f);
    ASSERT_GE(rider.boardBoneIndex, 0);
    // The board lies under the feet, below the element's origin at the hips' height.
    EXPECT_NEAR(rider.GetCenterPosition().y, 5.0f + 1.0f - 0.97f, 1e-3f);
}

// The trails find the rider's bones by their full names in its own model.
TEST_F(SkiingBaseCharacterTest, ABoneIsFoundByItsFullNameInTheWorld) {
    SkiingCharacter rider;
    rider.Reset();
    rider.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Frame(rider, 0.0f);
    Matrix4 left = Matrix4::ZERO;
    Matrix4 right = Matrix4::ZERO;
    ASSERT_TRUE(rider.FindBoneMatrix("bindRig1:bjLeftToes", left));
    ASSERT_TRUE(rider.FindBoneMatrix("bindRig1:bjRightToes", right));
    // The feet at the element's place, the left one on the left arm's side, both on the snow.
    EXPECT_GT(left.GetTranslation().x, 10.0f);
    EXPECT_LT(right.GetTranslation().x, 10.0f);
    EXPECT_NEAR(left.GetTranslation().y, 1.0f - 0.97f, 1e-3f);
    Matrix4 untouched = Matrix4::ZERO;
    EXPECT_FALSE(rider.FindBoneMatrix("bjLeftToes", untouched));
    EXPECT_FALSE(rider.FindBoneMatrix(nullptr, untouched));
    EXPECT_EQ(untouched.entry[15], 0.0f);
}

// Every sequence a rider is asked for by name is in the library the sample disc writes for it:
// the riders' own (start, crashes, stand-up, hops, jumps, drive groups, overlays) and the
// post-race scene's two poses of how the race went, which it plays on the rider by name.
TEST_F(SkiingBaseCharacterTest, EverySequenceARiderIsAskedForIsInItsLibrary) {
    const CutsceneMoodAction mood;
    const std::vector<std::string> finish{mood.doneWell.c_str(), mood.donePoorly.c_str()};
    const std::vector<std::string> standing{"Drive", "rideStart",    "crashSlow",   "crashFast",   "reset",
                                            "bunnyHop", "rideHardSlow", "rideHardMid", "rideHardFast"};
    std::vector<std::string> jumps;
    for (const char* part : {"jumpStart", "jumpMiddle", "jumpEnd"}) {
        for (const char* suffix : SkiingBaseCharacter::jumpSuffixes) {
            jumps.push_back(std::string(part) + suffix);
        }
    }
    struct Case {
        CompetitionType competition;
        std::function<std::unique_ptr<SkiingBaseCharacter>()> make;
        std::vector<std::vector<std::string>> names;
    };
    const Case cases[] = {
        {SKIING_DOWNHILL, [] { return std::make_unique<SkiingCharacter>(); }, {standing, jumps, finish}},
        {SNOWBOARDING_SLALOM, [] { return std::make_unique<SnowboardingCharacter>(); },
         {standing, jumps, finish, {"Drive_slalom"}}},
        {SLEDDING_OBSTACLE_RACE, [] { return std::make_unique<SleddingCharacter>(); },
         {standing, finish, {"jumpStartLargePassive", "jumpEndLargePassive", "bounce"}}},
        {SLEDDING_TOBOGGAN, [] { return std::make_unique<TobogganCharacter>(); },
         {finish,
          {"Drive", "rideStart", "crashFast", "crashReverse", "reset", "bounceFront", "bounceRear", "rideHard",
           "rideHardReverse"}}},
    };
    for (const Case& c : cases) {
        Ride(c.competition);
        const std::unique_ptr<SkiingBaseCharacter> rider = c.make();
        for (const std::vector<std::string>& group : c.names) {
            for (const std::string& name : group) {
                EXPECT_TRUE(rider->HasAnimation(String(name.c_str()))) << name << " of the rider of competition " << c.competition;
            }
        }
    }
}

}  // namespace

// Both seated riders stretch their legs out ahead; the tube's lies back in the ring, its head
// well behind its hips (along the way its legs point, on the snow's plane), while the sled's
// sits up. Sat upright in the tube, the rider read from behind as a figure standing on a disc.
TEST_F(SkiingBaseCharacterTest, TheTubesRiderLiesBackWhileTheSledsSitsUp) {
    struct Case {
        std::unique_ptr<SkiingBaseCharacter> rider;
        CompetitionType race;
        bool liesBack;
    };
    Case cases[] = {{std::make_unique<TobogganCharacter>(), SLEDDING_TOBOGGAN, true},
                    {std::make_unique<SleddingCharacter>(), SLEDDING_OBSTACLE_RACE, false}};
    for (Case& c : cases) {
        Ride(c.race);
        SkiingBaseCharacter& rider = *c.rider;
        rider.Reset();
        Frame(rider, 0.0f);
        Matrix4 head = Matrix4::ZERO;
        Matrix4 hips = Matrix4::ZERO;
        Matrix4 toes = Matrix4::ZERO;
        ASSERT_TRUE(rider.FindBoneMatrix("head", head));
        ASSERT_TRUE(rider.FindBoneMatrix("pelvis", hips));
        ASSERT_TRUE(rider.FindBoneMatrix("bindRig1:bjLeftToes", toes));
        Vector3 ahead = toes.GetTranslation() - hips.GetTranslation();
        ahead.y = 0.0f;
        ahead.Normalize();
        Vector3 lean = head.GetTranslation() - hips.GetTranslation();
        lean.y = 0.0f;
        const float headAhead = lean.DotProduct(ahead);
        const char* const race = DisciplineEvent::StringFromCompetition(c.race);
        if (c.liesBack) {
            EXPECT_LT(headAhead, -0.15f) << race;
        } else {
            EXPECT_GT(headAhead, -0.1f) << race;
        }
    }
}
