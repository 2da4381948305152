#include "Game/Disciplines/Skiing/SkiingSpeedEffects.h"

#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Main/Cast.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The speed effects of a race with a rider whose speed and boost the test sets, the
// image-space parameters up, and the boost's ease starting from rest. Blur grows from 0.1 to
// 0.5 over the curve's speeds 0 to 60 (the rider's speed times 1.5), the boost blurs at 0.9;
// the shake likewise from 0.2 to 0.6 in strength and 0.3 to 0.7 in opacity, boosting 1.0 and 0.8.
class SkiingSpeedEffectsTest : public testing::Test {
protected:
    static constexpr float FADE = 0.2f;
    static constexpr float DT = 0.02f;

    void SetUp() override {
        VisualFxImageSpace::Instance()->Init();
        SkiingSpeedEffects::boostFade = {};
        previousEvent = EventLogic::Instance()->GetCurrentEvent();
        EventLogic::Instance()->SetCurrentEvent(&event);
        controller = std::make_unique<SkiingCharacterController>(&logic, &skiingSettings);
        effects = std::make_unique<SkiingSpeedEffects>();
        Configure(*effects);
    }
    void TearDown() override {
        effects.reset();
        controller.reset();
        EventLogic::Instance()->SetCurrentEvent(previousEvent);
        SkiingSpeedEffects::boostFade = {};
        VisualFxImageSpace::Instance()->Exit();
    }

    static void Configure(SkiingSpeedEffects& fx) {
        MotionBlurSettings& blur = fx.GetMotionBlurSettings();
        blur.minVelocity = 0.0f;
        blur.maxVelocity = 60.0f;
        blur.minStrength = 0.1f;
        blur.maxStrength = 0.5f;
        blur.boostStrength = 0.9f;
        blur.boostFadeTime = FADE;
        blur.maskSize = 0.4f;
        blur.boostMaskSize = 0.8f;
        ScreenShakeSettings& shake = fx.GetScreenShakeSettings();
        shake.isEnabled = true;
        shake.minVelocityStrength = shake.minVelocityOpacity = 0.0f;
        shake.maxVelocityStrength = shake.maxVelocityOpacity = 60.0f;
        shake.minStrength = 0.2f;
        shake.maxStrength = 0.6f;
        shake.minOpacity = 0.3f;
        shake.maxOpacity = 0.7f;
        shake.boostStrength = 1.0f;
        shake.boostOpacity = 0.8f;
        shake.boostFadeTime = FADE;
    }

    // The rider at this speed, boosting or not, for one frame of the running race.
    void Frame(float speed, bool boosting, float dt = DT) {
        controller->speedSmoother.Fill(speed);
        controller->isBoosting = boosting;
        effects->UpdateImageSpaceFx(dt, *controller, speedLine);
    }
    static ImageSpaceParameters::LocalParameters& Local() { return *VisualFxImageSpace::Instance()->params->local; }
    static float Blur() { return Local().motionBlurIntensity.GetFadeValue(); }
    static float Mask() { return Local().motionBlurMaskSize; }
    static float ShakeStrength() { return Local().shakeStrength.GetFadeValue(); }
    static float ShakeOpacity() { return Local().shakeOpacity.GetFadeValue(); }
    // Where the ease stands: 1 - e(t) of the boost's look and e(t) of the speed's.
    static float Mix(float boostValue, float speedValue, float t) {
        const float e = SkiingSpeedEffects::Ease(t);
        return boostValue * (1.0f - e) + speedValue * e;
    }

    DisciplineEvent event{DISCIPLINE_SKIING, SKIING_SLALOM, 1, "Slope"};
    DisciplineEvent* previousEvent = nullptr;
    TestLogic logic;
    SkiingSettings skiingSettings;
    std::unique_ptr<SkiingCharacterController> controller;
    std::unique_ptr<SkiingSpeedEffects> effects;
    SpeedLine speedLine;
};

TEST_F(SkiingSpeedEffectsTest, TheEaseRunsFromNothingToAllAlongHalfACosine) {
    EXPECT_FLOAT_EQ(SkiingSpeedEffects::Ease(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SkiingSpeedEffects::Ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SkiingSpeedEffects::Ease(1.0f), 1.0f);
    EXPECT_NEAR(SkiingSpeedEffects::Ease(0.25f), 0.5f * (1.0f - std::sqrt(0.5f)), 1e-6f);
}

// Without a boost the blur and shake follow the speed curves at 1.5 times the rider's speed,
// the mask has its normal size and only the normal speed lines show.
TEST_F(SkiingSpeedEffectsTest, WithoutABoostBlurAndShakeFollowTheSpeed) {
    const struct {
        float riderSpeed;
        float blur;
        float strength;
        float opacity;
    } cases[] = {{0.0f, 0.1f, 0.2f, 0.3f}, {20.0f, 0.3f, 0.4f, 0.5f}, {40.0f, 0.5f, 0.6f, 0.7f}, {90.0f, 0.5f, 0.6f, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.riderSpeed);
        Frame(c.riderSpeed, false);
        EXPECT_NEAR(Blur(), c.blur, 1e-5f);
        EXPECT_NEAR(ShakeStrength(), c.strength, 1e-5f);
        EXPECT_NEAR(ShakeOpacity(), c.opacity, 1e-5f);
        EXPECT_FLOAT_EQ(Mask(), 0.4f);
        EXPECT_FLOAT_EQ(speedLine.instances[0].baseAlpha, 1.0f);
        EXPECT_FLOAT_EQ(speedLine.instances[1].baseAlpha, 0.0f);
    }
}

// A boost eases over from the speed's look to its own within the fade time: on its first
// frame t = 1 - dt / fade, so the look is still almost the speed's.
TEST_F(SkiingSpeedEffectsTest, ABoostEasesFromTheSpeedsLookToItsOwnOverTheFadeTime) {
    Frame(20.0f, false);
    Frame(20.0f, true);
    const float t = 1.0f - DT / FADE;
    EXPECT_NEAR(Blur(), Mix(0.9f, 0.3f, t), 1e-5f);
    EXPECT_NEAR(Mask(), Mix(0.8f, 0.4f, t), 1e-5f);
    EXPECT_NEAR(ShakeStrength(), Mix(1.0f, 0.4f, t), 1e-5f);
    EXPECT_NEAR(ShakeOpacity(), Mix(0.8f, 0.5f, t), 1e-5f);
    EXPECT_NEAR(speedLine.instances[0].baseAlpha, t, 1e-5f);
    EXPECT_NEAR(speedLine.instances[1].baseAlpha, 1.0f - t, 1e-5f);
    EXPECT_LT(Blur() - 0.3f, 0.05f);
    for (int i = 0; i < 9; ++i) {
        Frame(20.0f, true);
    }
    EXPECT_NEAR(Blur(), 0.9f, 1e-5f);
    EXPECT_NEAR(Mask(), 0.8f, 1e-5f);
    EXPECT_NEAR(ShakeStrength(), 1.0f, 1e-5f);
    EXPECT_NEAR(ShakeOpacity(), 0.8f, 1e-5f);
    EXPECT_NEAR(speedLine.instances[0].baseAlpha, 0.0f, 1e-6f);
    EXPECT_NEAR(speedLine.instances[1].baseAlpha, 1.0f, 1e-6f);
    // Boosting on, the speed no longer matters.
    Frame(0.0f, true);
    EXPECT_FLOAT_EQ(Blur(), 0.9f);
}

// A boost that ends half-way through its fade restarts the fade at full length, back from
// the boost's look.
TEST_F(SkiingSpeedEffectsTest, ABoostEndingHalfWayFadesBackFromTheBoostsLook) {
    Frame(20.0f, false);
    for (int i = 0; i < 5; ++i) {
        Frame(20.0f, true);
    }
    Frame(20.0f, false);
    const float t = DT / FADE;
    EXPECT_NEAR(Blur(), Mix(0.9f, 0.3f, t), 1e-5f);
    EXPECT_GT(Blur(), 0.85f);
    EXPECT_NEAR(speedLine.instances[1].baseAlpha, 1.0f - t, 1e-5f);
    for (int i = 0; i < 9; ++i) {
        Frame(20.0f, false);
    }
    EXPECT_NEAR(Blur(), 0.3f, 1e-5f);
    EXPECT_NEAR(Mask(), 0.4f, 1e-5f);
}

// The ease outlives the race: a run that ends while boosting starts the next one easing back.
TEST_F(SkiingSpeedEffectsTest, ARunEndingInABoostMakesTheNextRunEaseBack) {
    for (int i = 0; i < 20; ++i) {
        Frame(20.0f, true);
    }
    effects = std::make_unique<SkiingSpeedEffects>();
    Configure(*effects);
    Frame(20.0f, false);
    EXPECT_NEAR(Blur(), Mix(0.9f, 0.3f, DT / FADE), 1e-5f);
}

TEST_F(SkiingSpeedEffectsTest, WithTheShakeOffItsFadersStayAtNothingWhateverTheSpeed) {
    effects->GetScreenShakeSettings().isEnabled = false;
    Local().shakeStrength.FadeTo(0.5f, 0.0f);
    Local().shakeOpacity.FadeTo(0.5f, 0.0f);
    for (const bool boosting : {false, true}) {
        for (const float speed : {0.0f, 30.0f, 90.0f}) {
            Frame(speed, boosting);
            EXPECT_EQ(ShakeStrength(), 0.0f);
            EXPECT_EQ(ShakeOpacity(), 0.0f);
        }
    }
    EXPECT_NEAR(Blur(), Mix(0.9f, 0.5f, 1.0f - 3.0f * DT / FADE), 1e-5f) << "the blur goes on";
}

TEST_F(SkiingSpeedEffectsTest, SwitchingOffStopsBlurAndShakeAtOnce) {
    Frame(40.0f, true);
    SkiingSpeedEffects::SwitchOff();
    EXPECT_EQ(Blur(), 0.0f);
    EXPECT_EQ(ShakeStrength(), 0.0f);
    EXPECT_EQ(ShakeOpacity(), 0.0f);
}

// The glitter of slow riding below 0.4 of its range (70), both from 0.4, the fast one alone
// from 0.6.
TEST_F(SkiingSpeedEffectsTest, TheGlitterSwitchesFromSlowToFastWithTheSpeed) {
    const struct {
        float speed;
        float slow;
        float fast;
    } cases[] = {{0.0f, 1, 0}, {27.9f, 1, 0}, {28.0f, 1, 1}, {35.0f, 1, 1}, {42.0f, 0, 1}, {100.0f, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        controller->speedSmoother.Fill(c.speed);
        effects->UpdateGlitter(DT, *controller);
        EXPECT_EQ(effects->GetGlitter().additionalAlpha, c.slow);
        EXPECT_EQ(effects->GetFastGlitter().additionalAlpha, c.fast);
    }
}

TEST_F(SkiingSpeedEffectsTest, TheGlitterSpawnsAheadOfTheRider) {
    Matrix4 pose = Matrix4::CreateTranslation(3.0f, 1.0f, -7.0f);
    controller->SetMatrix(pose);
    effects->UpdateGlitter(DT, *controller);
    for (GlitterFx* glitter : {&effects->GetGlitter(), &effects->GetFastGlitter()}) {
        EXPECT_EQ(glitter->origin.x, 3.0f);
        EXPECT_EQ(glitter->origin.z, -7.0f);
        // The element faces along its -z axis.
        EXPECT_EQ(glitter->direction.z, -1.0f);
    }
}

TEST_F(SkiingSpeedEffectsTest, TheSettingsJoinTheCastUnderTheirNamesWithoutBeingHandedOver) {
    Cast cast("Skiing", "", Cast::GROUP_GAMESTATE);
    effects->AddToCast(cast);
    const char* const names[] = {"MotionBlurSettings", "ScreenShakeSettings", "GlitterFx", "GlitterFxFast"};
    const Object* const objects[] = {&effects->GetMotionBlurSettings(), &effects->GetScreenShakeSettings(),
                                     &effects->GetGlitter(), &effects->GetFastGlitter()};
    for (int i = 0; i < 4; ++i) {
        const CastMember* const member = cast.FindMember(names[i], 0);
        ASSERT_NE(member, nullptr) << names[i];
        EXPECT_EQ(member->object, objects[i]) << names[i];
        EXPECT_FALSE(member->dynamic) << names[i];
    }
    cast.Clear(false);
}

TEST_F(SkiingSpeedEffectsTest, ASteadyFrameAllocatesNothing) {
    Frame(20.0f, false);
    effects->UpdateGlitter(DT, *controller);
    const u64 before = GetHeapAllocationCount();
    for (int i = 0; i < 30; ++i) {
        Frame(20.0f + i, i % 10 < 5);
        effects->UpdateGlitter(DT, *controller);
    }
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
}

}  // namespace
