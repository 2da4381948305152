/*
 * Checks how the skier, snowboarder and sled rider blend their drive group while driving. The
 * speed factor sets the weights of the group's three parts, the lean sets the one clock those
 * parts share, and the speed factor also picks one of three ride-hard overlays. Each case builds a
 * fresh rider with Make, resets it, and pins its inputs with Hold so that one frame of no time
 * shows their effect. Further tests check that the overlays stop at low speed or outside driving,
 * advance at the rider's speed plus an addend, and make no heap allocation once running.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class DriveBlendTest : public RiderFixture {
protected:
    // The rider driving with its eased values at these, after one frame without time.
    static void Hold(SkiingBaseCharacter& rider, float speedFactor, float lean, float speed) {
        // Setting target and current alike leaves the easing nothing to close, so the zero-time
        // frame shows these values exactly as given.
        rider.targetSpeedFactor = rider.currentSpeedFactor = speedFactor;
        rider.targetLeanFactor = rider.currentLeanFactor = lean;
        rider.SetCurrentSpeed(speed);
        Frame(rider, 0.0f);
    }
    static std::array<float, 3> Weights(const SkiingBaseCharacter& rider) {
        return {rider.driveGroup->GetAnimationPartWeight(0), rider.driveGroup->GetAnimationPartWeight(1),
                rider.driveGroup->GetAnimationPartWeight(2)};
    }
    static bool Plays(const SkiingBaseCharacter& rider, const char* overlay) {
        return rider.GetOverlayAnimation(overlay) != nullptr;
    }
};

enum RiderKind { SKIER, BOARDER, SLEDDER };

// Toboggan riders are never built here; any kind other than SKIER and BOARDER gives a sled rider.
std::unique_ptr<SkiingBaseCharacter> Make(RiderKind kind) {
    switch (kind) {
    case SKIER:
        return std::make_unique<SkiingCharacter>();
    case BOARDER:
        return std::make_unique<SnowboardingCharacter>();
    default:
        return std::make_unique<SleddingCharacter>();
    }
}

TEST_F(DriveBlendTest, TheSpeedFactorWeighsTheDriveGroupsParts) {
    struct Case {
        RiderKind kind;
        float speedFactor;
        std::array<float, 3> weights;
    };
    // Above half, part 0 gets twice the excess and part 1 the rest: 0.65 gives 2 x 0.15 = 0.3 and
    // 0.7. Below half, part 1 gets twice the factor and part 2 the rest: 0.2 gives 0.4 and 0.6.
    const Case cases[] = {
        {SKIER, 0.65f, {0.3f, 0.7f, 0.0f}},   {BOARDER, 0.65f, {0.3f, 0.7f, 0.0f}},
        // The sled rider's weights snap: 0.3 is below its soft band.
        {SLEDDER, 0.65f, {0.0f, 1.0f, 0.0f}}, {SKIER, 0.85f, {0.7f, 0.3f, 0.0f}},
        {SLEDDER, 0.85f, {1.0f, 0.0f, 0.0f}}, {SKIER, 0.75f, {0.5f, 0.5f, 0.0f}},
        {BOARDER, 0.75f, {0.5f, 0.5f, 0.0f}}, {SLEDDER, 0.75f, {0.5f, 0.5f, 0.0f}},
        // Exactly half rides the middle part alone.
        {SKIER, 0.5f, {0.0f, 1.0f, 0.0f}},    {SKIER, 0.2f, {0.0f, 0.4f, 0.6f}},
        {SLEDDER, 0.25f, {0.0f, 0.5f, 0.5f}}, {SKIER, 0.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SkiingBaseCharacter> rider = Make(c.kind);
        rider->Reset();
        Hold(*rider, c.speedFactor, 0.0f, 0.5f);
        const std::array<float, 3> weights = Weights(*rider);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(weights[i], c.weights[i], 1e-5f) << c.kind << " at " << c.speedFactor << " part " << i;
        }
    }
}

TEST_F(DriveBlendTest, TheLeanScrubsTheDriveGroupsTimeline) {
    struct Case {
        RiderKind kind;
        float lean;
        // Of the group's total time.
        float clock;
    };
    // The skier's clock is (1 - lean) / 2 of the total, so lean 1 sits at the start, -1 at the end
    // and the sled's 0.5 at 0.25; the snowboarder's lean of ±1 only reaches 0.15 to 0.85.
    const Case cases[] = {{SKIER, 1.0f, 0.0f},   {SKIER, -1.0f, 1.0f},   {SKIER, 0.0f, 0.5f},
                          {BOARDER, 1.0f, 0.15f}, {BOARDER, -1.0f, 0.85f}, {SLEDDER, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        std::unique_ptr<SkiingBaseCharacter> rider = Make(c.kind);
        rider->Reset();
        Hold(*rider, 0.5f, c.lean, 0.5f);
        const float total = rider->driveGroup->GetTotalTime();
        // The expected clocks are fractions of this total, so a library with another drive
        // duration fails here first.
        ASSERT_NEAR(total, SampleRiderAnimations::DRIVE_DURATION, 1e-4f);
        for (int part = 0; part < 3; ++part) {
            EXPECT_NEAR(rider->driveGroup->GetAnimationPart(part)->GetClock(), c.clock * total, 1e-3f)
                << c.kind << " lean " << c.lean;
        }
    }
}

TEST_F(DriveBlendTest, TheOverlayFollowsTheSpeedFactorWhileDriving) {
    struct Case {
        float speedFactor;
        const char* overlay;
    };
    // All cases run on one rider in this order, so each also checks the switch away from the
    // previous overlay, such as 0.29 after 0.9 going back to the slow one.
    const Case cases[] = {{0.1f, "rideHardSlow"}, {0.45f, "rideHardMid"}, {0.9f, "rideHardFast"}, {0.29f, "rideHardSlow"},
                          {0.6f, "rideHardFast"}};
    const char* const all[] = {"rideHardSlow", "rideHardMid", "rideHardFast"};
    SkiingCharacter rider;
    rider.Reset();
    for (const Case& c : cases) {
        Hold(rider, c.speedFactor, 0.0f, 0.5f);
        for (const char* overlay : all) {
            EXPECT_EQ(Plays(rider, overlay), std::string(overlay) == c.overlay) << c.speedFactor << " " << overlay;
        }
    }
}

TEST_F(DriveBlendTest, OverlaysStopBelowTheSpeedFloorAndOutsideDriving) {
    struct Case {
        RiderKind kind;
        float speed;
        bool plays;
    };
    const Case cases[] = {{SKIER, 0.005f, false}, {SKIER, 0.02f, true}, {BOARDER, 0.005f, false}, {SLEDDER, 0.01f, true}};
    for (const Case& c : cases) {
        std::unique_ptr<SkiingBaseCharacter> rider = Make(c.kind);
        rider->Reset();
        // The overlay is first shown playing at speed 0.5, so its absence after the second Hold
        // comes from the lower speed alone.
        Hold(*rider, 0.9f, 0.0f, 0.5f);
        ASSERT_TRUE(Plays(*rider, "rideHardFast"));
        Hold(*rider, 0.9f, 0.0f, c.speed);
        EXPECT_EQ(Plays(*rider, "rideHardFast"), c.plays) << c.kind << " at " << c.speed;
    }
    SkiingCharacter rider;
    rider.Reset();
    Hold(rider, 0.1f, 0.0f, 0.5f);
    ASSERT_TRUE(Plays(rider, "rideHardSlow"));
    // A hop leaves the driving state, so the next frame must drop the overlay even though the
    // speed factor is unchanged.
    rider.Hop();
    Frame(rider, 0.0f);
    EXPECT_FALSE(Plays(rider, "rideHardSlow"));
}

TEST_F(DriveBlendTest, TheOverlaySpeedAddsTheRidersAddendToItsSpeed) {
    struct Case {
        RiderKind kind;
        float speed;
        float overlaySpeed;
    };
    // The expected rate is the rider's speed plus its addend: the skier's 0.5 gives 0.7, an addend
    // of 0.2. At 0.95 the skier expects 1.0 rather than 1.15, so the sum goes no higher than one.
    const Case cases[] = {{SKIER, 0.5f, 0.7f}, {BOARDER, 0.5f, 0.5f + 2.0f / 7.0f}, {SKIER, 0.95f, 1.0f}};
    for (const Case& c : cases) {
        std::unique_ptr<SkiingBaseCharacter> rider = Make(c.kind);
        rider->Reset();
        Hold(*rider, 0.45f, 0.0f, c.speed);
        Animation* const overlay = rider->GetOverlayAnimation("rideHardMid");
        ASSERT_NE(overlay, nullptr);
        // Over a 0.1 s frame, the clock's gain divided by 0.1 is the overlay's playing rate.
        const float before = overlay->GetClock();
        Frame(*rider, 0.1f);
        EXPECT_NEAR(overlay->GetClock() - before, 0.1f * c.overlaySpeed, 1e-3f) << c.kind << " at " << c.speed;
    }
}

TEST_F(DriveBlendTest, ASteadyRideAllocatesNothing) {
    for (RiderKind kind : {SKIER, BOARDER, SLEDDER}) {
        std::unique_ptr<SkiingBaseCharacter> rider = Make(kind);
        rider->Reset();
        rider->SetCurrentSpeed(0.6f);
        rider->SetSpeedFactor(0.9f);
        // Past the overlays' start, riding hard.
        for (int i = 0; i < 60; ++i) {
            Frame(*rider, 1.0f / 60.0f);
        }
        ASSERT_NE(rider->GetOverlayAnimation("rideHardFast"), nullptr) << kind;
        // Counting starts only once the overlay runs, so its start-up in the first 60 frames is
        // left out. The lean then flips sign each frame to keep the group's clock moving.
        const u64 before = GetHeapAllocationCount();
        for (int i = 0; i < 30; ++i) {
            rider->SetLeanFactor(i % 2 == 0 ? 0.8f : -0.8f);
            Frame(*rider, 1.0f / 60.0f);
        }
        EXPECT_EQ(GetHeapAllocationCount() - before, 0u) << kind;
    }
}

}  // namespace
