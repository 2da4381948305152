/*
 * Checks the speed-driven visual effects: the cosine ease shared by the motion blur and screen
 * shake settings, the keys each effect writes to its settings, the speed lines hung before the
 * active camera, and the glitter sparkles dropped ahead of a moving rider. Settings are driven
 * through KeyedSerializer, which records the keys written or supplies the values read. Draws are
 * counted by switching GXRecorder on around a single Render and reading RecordedCalls. Each
 * fixture's TearDown puts back the shared globals it touches (the recorder, the camera manager,
 * the random seed), so every test starts from the same state.
 */
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"

#include "HeadlessRendererTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Random.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Both settings objects ease every curve the same way; each case names the object's curve.
TEST(SpeedEaseTest, TheEaseLeavesAndReachesItsEndsExactlyAndPassesTheMeanHalfway) {
    // Blur and shake get the same span, speed 10..30 onto 0.2..0.9, so one table of expectations
    // serves all three curves.
    MotionBlurSettings blur;
    blur.minVelocity = 10.0f;
    blur.maxVelocity = 30.0f;
    blur.minStrength = 0.2f;
    blur.maxStrength = 0.9f;
    ScreenShakeSettings shake;
    shake.minVelocityStrength = 10.0f;
    shake.maxVelocityStrength = 30.0f;
    shake.minStrength = 0.2f;
    shake.maxStrength = 0.9f;
    shake.minVelocityOpacity = 10.0f;
    shake.maxVelocityOpacity = 30.0f;
    shake.minOpacity = 0.2f;
    shake.maxOpacity = 0.9f;
    // A tolerance of zero on the ends and on the clamped speeds requires the bounds to come out
    // exactly, not merely close.
    const struct {
        float speed;
        float expected;
        float tolerance;
    } cases[] = {{10.0f, 0.2f, 0.0f}, {30.0f, 0.9f, 0.0f}, {20.0f, 0.55f, 1e-6f},
                 {-4.0f, 0.2f, 0.0f}, {99.0f, 0.9f, 0.0f},
                 // A quarter of the way: (1 − cos(π/4)) / 2 of the span, well below linear.
                 {15.0f, 0.2f + 0.7f * (1.0f - std::sqrt(0.5f)) / 2.0f, 1e-6f}};
    // Worked case: speed 20 is halfway, (1 − cos(π/2)) / 2 = 0.5, so 0.2 + 0.7 × 0.5 = 0.55;
    // speeds −4 and 99 lie outside the range and clamp to its ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(blur.GetInterpolatedStrength(c.speed), c.expected, c.tolerance);
        EXPECT_NEAR(shake.GetInterpolatedStrength(c.speed), c.expected, c.tolerance);
        EXPECT_NEAR(shake.GetInterpolatedOpacity(c.speed), c.expected, c.tolerance);
    }
}

// Equal speed bounds used to divide zero by zero at the bound and hand NaN to the image
// effects: a range of no width is a step there, the first result below it, the second from it on.
TEST(SpeedEaseTest, EqualSpeedBoundsAreAStepAtTheBound) {
    MotionBlurSettings blur;
    blur.minVelocity = 5.0f;
    blur.maxVelocity = 5.0f;
    blur.minStrength = 0.25f;
    blur.maxStrength = 0.75f;
    const struct {
        float speed;
        float strength;
    } cases[] = {{4.99f, 0.25f}, {5.0f, 0.75f}, {5.01f, 0.75f}, {-100.0f, 0.25f}};
    // EXPECT_EQ fails on NaN, since NaN never compares equal, so these cases also prove the step
    // yields a number. 4.99 and −100 fall below 5 and take 0.25; 5.0 and above take 0.75.
    for (const auto& c : cases) {
        EXPECT_EQ(blur.GetInterpolatedStrength(c.speed), c.strength) << c.speed;
    }
}

// Only "Enabled" is read; every other value keeps what the constructor set, and those defaults
// must give zero opacity even at negative or very high speeds.
TEST(SpeedEaseTest, AShakeOnlySwitchedOnStaysTransparentAtAnySpeed) {
    ScreenShakeSettings shake;
    // Constructed with false it reads, answering each key from its maps; the writers below pass
    // true and collect the keys in order.
    KeyedSerializer reader(false);
    reader.bools["Enabled"] = true;
    shake.Serialize(&reader, "shake");
    EXPECT_TRUE(shake.isEnabled);
    for (const float speed : {-1.0f, 0.0f, 0.5f, 1.0f, 250.0f}) {
        EXPECT_EQ(shake.GetInterpolatedOpacity(speed), 0.0f) << speed;
    }
    EXPECT_EQ(shake.GetInterpolatedStrength(1.0f), 1.0f);
}

// Each "[Name" opens a group and "]" closes it, so these lists fix both the nesting and the order.
// The shake writes its group under the same opening key as the blur, and capitalises its own keys.
TEST(SpeedEaseTest, SettingsKeysKeepTheirFilesSpellingAndOrder) {
    const std::vector<std::string> blurKeys = {"[MotionBlurSettings", "maskFilename", "boostStrength",
                                               "boostFadeTime", "maskSize", "boostMaskSize", "[Min", "minVelocity",
                                               "minStrength", "]", "[Max", "maxVelocity", "maxStrength", "]", "]"};
    const std::vector<std::string> shakeKeys = {
        "[MotionBlurSettings", "Enabled", "[Strength", "MinVelocity", "MaxVelocity", "MinStrength", "MaxStrength",
        "]", "[Opacity", "MinVelocity", "MaxVelocity", "MinOpacity", "MaxOpacity", "]", "[Boost", "Strength",
        "Opacity", "FadeTime", "]", "]"};
    const std::vector<std::string> glitterKeys = {"[GlitterFx", "Glitter Texture", "LeftRight Extent",
                                                  "Front Distance", "SpawnInterval", "ParticleSize", "FadeSpeed",
                                                  "Alpha Jitter", "BrightnessMulti", "]"};
    KeyedSerializer blurWriter(true);
    MotionBlurSettings().Serialize(&blurWriter, "blur");
    EXPECT_EQ(blurWriter.keys, blurKeys);
    KeyedSerializer shakeWriter(true);
    ScreenShakeSettings().Serialize(&shakeWriter, "shake");
    EXPECT_EQ(shakeWriter.keys, shakeKeys);
    KeyedSerializer glitterWriter(true);
    GlitterFx().Serialize(&glitterWriter, "glitter");
    EXPECT_EQ(glitterWriter.keys, glitterKeys);
    KeyedSerializer lineWriter(true);
    SpeedLine().Serialize(&lineWriter, "lines");
    const std::vector<std::string> instanceKeys = {"modelName", "MinSpeed", "MaxSpeed", "MinTextureSpeed",
                                                   "MaxTextureSpeed", "MinAlpha", "MaxAlpha"};
    std::vector<std::string> lineKeys = {"[SpeedLine", "[BaseSettings", "modelName", "Offset"};
    // Skipping modelName, which is already pushed ahead of the offset key, leaves the six speed,
    // texture-speed and alpha keys the base and boost groups share; only the offset key's case
    // differs between them.
    lineKeys.insert(lineKeys.end(), instanceKeys.begin() + 1, instanceKeys.end());
    lineKeys.insert(lineKeys.end(), {"]", "[BoostSettings", "modelName", "offset"});
    lineKeys.insert(lineKeys.end(), instanceKeys.begin() + 1, instanceKeys.end());
    lineKeys.insert(lineKeys.end(), {"]", "]"});
    EXPECT_EQ(lineWriter.keys, lineKeys);
}

// Line models on a fresh disc, and a camera at (1, 2, 3) looking along +z on stack 0.
class SpeedLineTest : public GrannyFileSetup {
protected:
    // With the setup skipped, no model file is written, so nothing here may run. The camera
    // manager is reset before the eye is added so that cameras left by earlier tests are dropped,
    // and the recorder is cleared so counts start empty.
    void SetUp() override {
        GrannyFileSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        Put("common/Models/Lines.gr2", Write(GeometryOnly()));
        cameras->Exit();
        cameras->Init();
        cameras->AddCamera(&eye.camera, "lines", 0);
        cameras->SetActiveCamera(&eye.camera, false, 0.0f, 0);
        GXRecorder::Clear();
    }
    // The recorder is switched off before clearing so nothing drawn during teardown is kept;
    // cameras are reset before the file teardown.
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        cameras->Exit();
        cameras->Init();
        GrannyFileSetup::TearDown();
    }

    // The tests use index 0 as the base lines and index 1 as the boost lines; Create gives a model
    // only to the instances named here.
    static void Name(SpeedLine& line, unsigned int idx) {
        line.instances[idx].modelName = "<CP>/Models/Lines.gr2";
    }

    // The models drawn by one draw of the lines (each line model is one display list).
    static size_t DrawCalls(SpeedLine& line) {
        // Clearing before rendering limits the count to this draw, and clearing afterwards keeps
        // it out of later counts.
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        line.Render();
        GXRecorder::SetOn(false);
        const size_t count = RecordedCalls::Count(GXCall::CallDisplayList);
        GXRecorder::Clear();
        return count;
    }

    CameraManager* const cameras = CameraManager::Instance();
    // At (1, 2, 3) looking at (1, 2, 13), the view runs straight along +z.
    LookingCamera eye{Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 13.0f)};
};

TEST_F(SpeedLineTest, TheLinesHangAtTheirOffsetBeforeTheCameraFacingTheLookAtPoint) {
    SpeedLine line;
    Name(line, 0);
    line.Create();
    ASSERT_NE(line.instances[0].model, nullptr);
    line.instances[0].offset = Vector3(0.0f, 0.0f, 5.0f);
    // The look-at point is set on every instance; it is checked here on the boost instance, which
    // was never named.
    line.UpdateAtLookPosition(Vector3(4.0f, 2.0f, 7.0f));
    EXPECT_EQ(line.instances[1].lookAtPosition, Vector3(4.0f, 2.0f, 7.0f));
    line.Update(0.1f);
    const Matrix4& placed = line.instances[0].model->GetMatrix();
    const Vector3 at = placed.GetTranslation();
    // The camera position (1, 2, 3) plus the offset (0, 0, 5) gives (1, 2, 8).
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 8.0f, 1e-4f);
    const Vector3 facing = placed.GetDir();
    // The facing is the unit vector from the camera (1, 2, 3) to the look-at point (4, 2, 7): (3,
    // 0, 4) / 5.
    EXPECT_NEAR(facing.x, 0.6f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.8f, 1e-4f);
}

TEST_F(SpeedLineTest, TheTextureScrollsAndTheAlphaRisesWithTheEasedSpeed) {
    SpeedLine line;
    Name(line, 0);
    line.Create();
    SpeedLine::SpeedLineSettings& base = line.instances[0];
    base.minSpeed = 0.0f;
    base.maxSpeed = 10.0f;
    base.minTextureSpeed = 0.0f;
    base.maxTextureSpeed = 2.0f;
    base.minAlpha = 0.0f;
    base.maxAlpha = 0.8f;
    line.speed = 10.0f;
    line.Update(0.5f);
    // At the top speed the texture speed is 2, and 2 × 0.5 s moves the matrix's translation by −1;
    // the scroll is negative and builds up across updates.
    EXPECT_FLOAT_EQ(base.textureMatrix[2][0], -1.0f);
    line.speed = 5.0f;
    line.Update(0.5f);
    // Speed 5 is halfway, where the ease gives 0.5, so the texture speed is 1 and another 0.5 s
    // adds −0.5; the alpha is 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(base.textureMatrix[2][0], -1.5f);
    EXPECT_NEAR(line.Alpha(0), 0.4f, 1e-6f);
    // SetBaseAlpha clamps to [0, 1], and once the base alpha is 0, Alpha answers 0 whatever the
    // speed.
    line.SetBaseAlpha(3.0f, 0);
    EXPECT_EQ(base.baseAlpha, 1.0f);
    line.SetBaseAlpha(-1.0f, 0);
    EXPECT_EQ(base.baseAlpha, 0.0f);
    EXPECT_EQ(line.Alpha(0), 0.0f);
}

// The lines' speed range is empty until settings give it one: standing still at its bound
// used to scroll the texture matrix to NaN.
TEST_F(SpeedLineTest, UnsetLinesOfAStandingRiderKeepAFiniteTextureAndAlpha) {
    // minSpeed and maxSpeed stay at their constructed values, and speed 0 sits at that bound. The
    // step rule then takes the upper values: 3 × 0.1 s gives −0.3, and the alpha is 0.5.
    SpeedLine line;
    Name(line, 0);
    line.Create();
    line.instances[0].maxTextureSpeed = 3.0f;
    line.instances[0].maxAlpha = 0.5f;
    line.speed = 0.0f;
    line.Update(0.1f);
    EXPECT_FLOAT_EQ(line.instances[0].textureMatrix[2][0], -0.3f);
    EXPECT_EQ(line.Alpha(0), 0.5f);
}

// Each model is one display list, so the counts 0, 1 and 2 say the boost lines draw only alongside
// the base lines.
TEST_F(SpeedLineTest, BoostLinesWithoutBaseLinesDrawNothing) {
    SpeedLine boostOnly;
    Name(boostOnly, 1);
    boostOnly.Create();
    ASSERT_NE(boostOnly.instances[1].model, nullptr);
    boostOnly.Update(0.1f);
    EXPECT_EQ(DrawCalls(boostOnly), 0u);

    SpeedLine baseOnly;
    Name(baseOnly, 0);
    baseOnly.Create();
    baseOnly.Update(0.1f);
    EXPECT_EQ(DrawCalls(baseOnly), 1u);

    SpeedLine both;
    Name(both, 0);
    Name(both, 1);
    both.Create();
    both.Update(0.1f);
    EXPECT_EQ(DrawCalls(both), 2u);
}

// Without a level there is no terrain: sparkles lie where they are placed, lifted.
class GlitterFxTest : public HeadlessRendererTest {
protected:
    // Reseeding to 1 hands the next test a known random sequence, since several tests here seed
    // their own.
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        Random::Seed(1);
        HeadlessRendererTest::TearDown();
    }

    // Moves the rider by step along +x, one frame.
    void Move(float step, float deltaTime = 0.02f) {
        // The new origin is the old one plus step, so each frame travels exactly step along +x and
        // heads +x.
        glitter.UpdateParams(glitter.origin + Vector3(step, 0.0f, 0.0f), Vector3::X_AXIS);
        glitter.Update(deltaTime);
    }

    GlitterFx glitter;
};

// Distance builds up between spawns: 0.05 alone spawns nothing, while a further 0.01 does. After a
// spawn, 0.04 does not, and a jump of 10 still spawns only one.
TEST_F(GlitterFxTest, ASparkleIsSpawnedOnlyAfterMovingBeyondTheSpawnDistanceAndOnePerFrame) {
    const struct {
        float step;
        int spawned;
    } frames[] = {{0.0f, 0}, {0.05f, 0}, {0.01f, 1}, {0.04f, 1}, {10.0f, 2}, {0.0f, 2}};
    for (const auto& frame : frames) {
        Move(frame.step);
        EXPECT_EQ(glitter.particleCount, frame.spawned) << frame.step;
    }
}

// Fifty steps of 1 each spawn once, filling the buffer of MAX_PARTICLES.
TEST_F(GlitterFxTest, TheRingHoldsFiftyAndTheFiftyFirstReplacesTheFirst) {
    Random::Seed(3);
    for (int i = 0; i < GlitterFx::MAX_PARTICLES; ++i) {
        Move(1.0f);
    }
    EXPECT_EQ(glitter.particleCount, 50);
    // After the fiftieth spawn the index is left at 50 rather than wrapped; the wrap happens on
    // the next spawn, which writes slot 0 and leaves the index at 1.
    EXPECT_EQ(glitter.nextParticleIndex, 50);
    const Vector3 second = glitter.particlesBuffer[1].position;
    Move(1.0f);
    EXPECT_EQ(glitter.particleCount, 50);
    EXPECT_EQ(glitter.nextParticleIndex, 1);
    // Spawned at 0 and faded in by one frame already.
    EXPECT_FLOAT_EQ(glitter.particlesBuffer[0].alpha, 0.02f * 4.0f);
    // After 51 steps the rider stands at x = 51, and a new sparkle lands ahead of it; slot 1 keeps
    // its old position.
    EXPECT_GT(glitter.particlesBuffer[0].position.x, 50.0f);
    EXPECT_EQ(glitter.particlesBuffer[1].position, second);
}

// Seeding 7, drawing two ints and then reseeding 7 makes the effect draw the same two values that
// the expectations below are computed from.
TEST_F(GlitterFxTest, ASparkleLiesAheadOnTheTerrainAndFadesInOverAQuarterSecond) {
    Random::Seed(7);
    const int first = Random::Int();
    const int second = Random::Int();
    Random::Seed(7);
    const float across = 2.0f * (first * Random::INV_RAND_MAX_FLOAT - 0.5f);
    const float ahead = 2.0f * (second * Random::INV_RAND_MAX_FLOAT - 0.5f);
    Move(1.0f, 0.0f);
    const GlitterFx::GlitterParticle& sparkle = glitter.particlesBuffer[0];
    // The rider at (1, 0, 0) heading +x: the side is +x × +y = +z.
    const Vector3 expected(1.0f + 6.0f + ahead, 0.0f, 7.0f * across);
    EXPECT_NEAR(sparkle.position.x, expected.x, 1e-5f);
    EXPECT_NEAR(sparkle.position.z, expected.z, 1e-5f);
    // The quad's corners lie ±3 on x and z around the sparkle and 0.01 above it.
    const Vector3 corner0 = expected + Vector3(3.0f, 0.01f, 3.0f);
    EXPECT_NEAR((sparkle.vertices[0] - corner0).Length(), 0.0f, 1e-4f);
    const Vector3 corner2 = expected + Vector3(-3.0f, 0.01f, -3.0f);
    EXPECT_NEAR((sparkle.vertices[2] - corner2).Length(), 0.0f, 1e-4f);
    // The spawning move ran with a time step of 0, so the sparkle starts fully transparent.
    EXPECT_EQ(sparkle.alpha, 0.0f);
    // The alpha rises 4 per second: 0.1 s gives 0.4, another 0.1 s gives 0.8, and 0.05 s more
    // reaches 1.0, a quarter second in all.
    const float steps[] = {0.1f, 0.1f, 0.05f};
    const float alphas[] = {0.4f, 0.8f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Move(0.0f, steps[i]);
        EXPECT_NEAR(sparkle.alpha, alphas[i], 1e-6f);
    }
}

TEST_F(GlitterFxTest, OneBatchOfQuadsDrawsEverySparkleUnlessTheOverallAlphaIsTooLow) {
    // Without a started renderer, Render cannot be recorded, so the test ends early.
    if (!started) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        Move(1.0f, 1.0f);
    }
    // Three steps of 1 unit with 1 s frames spawn three sparkles and fade them fully in. With no
    // jitter every vertex shares one colour, so the first vertex stands for them all.
    glitter.alphaJitter = 0.0f;
    glitter.currentAlpha = 0.5f;
    const struct {
        float additional;
        size_t batches;
    } cases[] = {{1.0f, 1}, {0.009f, 0}};
    // With additional alpha 1 the overall alpha is 0.5 and one batch is drawn; with 0.009 nothing
    // is drawn at all.
    for (const auto& c : cases) {
        glitter.additionalAlpha = c.additional;
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        glitter.Render();
        GXRecorder::SetOn(false);
        const std::vector<size_t> begins = RecordedCalls::Of(GXCall::Begin);
        ASSERT_EQ(begins.size(), c.batches);
        if (c.batches == 0) {
            continue;
        }
        // Argument 2 of Begin is the vertex count: three quads of four vertices.
        EXPECT_EQ(GXRecorder::ArgsAt(begins[0])[2].Int(), 12);
        const std::vector<size_t> colours = RecordedCalls::Of(GXCall::Color4u8);
        ASSERT_EQ(colours.size(), 12u);
        // White at half alpha: 255 × 0.5 truncated.
        const auto args = GXRecorder::ArgsAt(colours[0]);
        // Argument 3 is alpha and argument 0 red.
        EXPECT_EQ(args[3].Int(), 127);
        EXPECT_EQ(args[0].Int(), 255);
    }
}

}  // namespace
