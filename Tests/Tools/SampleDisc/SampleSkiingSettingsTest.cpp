#include "Tools/SampleDisc/SampleSkiingSettings.h"

#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/CompetitionType.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/SampleDisc/SampleSlopeCast.h"
#include "Tools/SampleDisc/SampleSlopeEffects.h"
#include "Tools/SampleDisc/SampleSlopeGlitter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The race's cast reads the file into the settings and the controller it made, as the race
// state does.
TEST(SampleSkiingSettings, TheRaceCastReadsTheSettingsAndTheRiderTuning) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleSkiingSettings::Write(disc.Path(), error)) << error;
    std::ifstream in(disc.Path() / SampleSkiingSettings::FILE, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());

    SampleSlopeCast cast;
    cast.Read(text);
    SkiingSettings& settings = cast.settings;
    SkiingCharacterController& controller = cast.controller;
    MotionBlurSettings& blur = cast.blur;
    GlitterFx& slowGlitter = cast.slowGlitter;
    GlitterFx& fastGlitter = cast.fastGlitter;
    TrailFx& trail = cast.trail;
    CarvingFx& carving = cast.carving;
    SpeedLine& lines = cast.lines;
    // Every key of the file found its field: written again, the objects give the same file.
    TextSettingsWriter again;
    settings.SetName(SampleSkiingSettings::SETTINGS_MEMBER);
    controller.SetName(SampleSkiingSettings::CONTROLLER_MEMBER);
    again.AddObject(&settings, false);
    again.AddObject(&controller, false);
    blur.SetName(SampleSkiingSettings::BLUR_MEMBER);
    again.AddObject(&blur, false);
    slowGlitter.SetName(SampleSlopeGlitter::SLOW_MEMBER);
    fastGlitter.SetName(SampleSlopeGlitter::FAST_MEMBER);
    again.AddObject(&slowGlitter, false);
    again.AddObject(&fastGlitter, false);
    trail.SetName(SampleSlopeEffects::TRAIL_MEMBER);
    carving.SetName(SampleSlopeEffects::CARVING_MEMBER);
    lines.SetName(SampleSlopeEffects::SPEED_LINE_MEMBER);
    again.AddObject(&trail, false);
    again.AddObject(&carving, false);
    again.AddObject(&lines, false);
    // The particle systems' and stars' pictures and colours only feed their making: they are
    // set again as the disc sets them.
    std::string rewritten = again.GetText();
    EXPECT_TRUE(SampleSlopeEffects::Dress(rewritten));
    EXPECT_EQ(rewritten, text);

    EXPECT_EQ(controller.contactPointOffsets[0].z, -SampleSkiingSettings::CONTACT_REACH);
    EXPECT_EQ(controller.contactPointOffsets[1].z, SampleSkiingSettings::CONTACT_REACH);
    EXPECT_TRUE(controller.settings[SLEDDING_TOBOGGAN].useMinSpeed);
    EXPECT_TRUE(controller.settingsWbc[SLEDDING_OBSTACLE_RACE].useMinSpeed);
    EXPECT_FALSE(controller.settings[SKIING_DOWNHILL].useMinSpeed);
    // The board's lean curve: a dead zone, then full steering.
    EXPECT_EQ(settings.leanFunction.EvaluateInternal(0.0f), 0.0f);
    EXPECT_NEAR(settings.leanFunction.EvaluateInternal(0.8f), 1.0f, 1e-5f);

    // The blur: none at rest, a trace at speed, the sharp middle spanning the screen. At full
    // strength each frame would be only the last one again.
    EXPECT_EQ(blur.GetInterpolatedStrength(0.0f), 0.0f);
    EXPECT_EQ(blur.GetInterpolatedStrength(SampleSkiingSettings::BLUR_FROM_SPEED), 0.0f);
    EXPECT_GT(blur.GetInterpolatedStrength(1000.0f), 0.0f);
    EXPECT_LE(blur.GetInterpolatedStrength(1000.0f), 0.5f);
    EXPECT_LE(blur.boostStrength, 0.5f);
    EXPECT_GE(blur.maskSize, 1.0f);
    EXPECT_GE(blur.boostMaskSize, 0.75f);
}

// The race's cast is named by the discipline of the race; each finds the rider's settings and
// tuning, the same in all of them, ahead of its own rider's section and effects. A rider reads
// the section of its own class alone: another's would be passed over as damage.
TEST(SampleSkiingSettings, EveryRacesCastHasTheSettingsAndItsRidersSection) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleSkiingSettings::Write(disc.Path(), error)) << error;
    // The rider's section is the controller's member "SkiingCharacter", whatever its class.
    const auto shared = [](const std::string& text) {
        return text.substr(0, text.rfind("class type:", text.find("] \"SkiingCharacter\"")));
    };
    std::ifstream skiing(disc.Path() / SampleSkiingSettings::FILE, std::ios::binary);
    const std::string expected =
        shared(std::string((std::istreambuf_iterator<char>(skiing)), std::istreambuf_iterator<char>()));
    EXPECT_NE(expected.find("[SkiChallenge]"), std::string::npos);
    const struct {
        const char* cast;
        const char* rider;
    } casts[] = {{"Skiing", "SkiingCharacter"},
                 {"Snowboarding", "SnowboardingCharacter"},
                 {"Sledding", "SleddingCharacter"},
                 {"Tuberacing", "TobogganCharacter"}};
    for (const auto& c : casts) {
        std::ifstream in(disc.Path() / "common/Settings" / (std::string(c.cast) + ".txt"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(text.empty()) << c.cast;
        EXPECT_EQ(shared(text), expected) << c.cast;
        EXPECT_NE(text.find("[" + std::string(c.rider) + "] \"SkiingCharacter\""), std::string::npos) << c.cast;
    }
}

}  // namespace
