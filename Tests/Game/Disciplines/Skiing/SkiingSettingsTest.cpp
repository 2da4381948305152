/*
 * Checks SkiingSettings' text form. The keys are written in a fixed order, including the nested
 * LeanFunction and Freestyle blocks. Every float value written is read back unchanged, and keys
 * missing from the text leave their defaults in place.
 */
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Library/Math/Math.h"
#include "Tests/Game/Disciplines/Skiing/SettingsText.h"

#include <gtest/gtest.h>

namespace {

TEST(SkiingSettingsTest, WritesItsKeysInTheFileOrder) {
    SkiingSettings settings;
    settings.SetName("Settings");
    // The outline keeps only section headers, key names and closing braces.
    const std::vector<std::string> outline = SettingsOutline(WriteSettings(settings));
    const std::vector<std::string> expected = {"[SkiingSettings] \"Settings\"",
                                               "balanceBoardBrake",
                                               "balanceBoardAccelerate",
                                               "[TweakableFunction] \"LeanFunction\"",
                                               "}",
                                               "wiimoteMaxAngle",
                                               "[Freestyle] \"Settings\"",
                                               "fsPerfectScoreMultiplicator",
                                               "fsGoodScoreMultiplicator",
                                               "fsBadScoreMultiplicator",
                                               "fsCrashScoreMultiplicator",
                                               "fsGoodTimeFactor",
                                               "fsBadTimeFactor",
                                               "fsCrashTimeFactor",
                                               "}",
                                               "}"};
    // WithoutBodies drops the contents of the TweakableFunction block, leaving its header and
    // closing brace, so changes inside the function do not affect this order check.
    EXPECT_EQ(WithoutBodies(outline, "[TweakableFunction]"), expected);
}

TEST(SkiingSettingsTest, RoundTripsEveryValueAndKeepsDefaultsForMissingKeys) {
    // Pointers to all ten float members let one loop set every value and another loop check every
    // value.
    constexpr float SkiingSettings::*FIELDS[] = {
        &SkiingSettings::balanceBoardBrake,         &SkiingSettings::balanceBoardAccelerate,
        &SkiingSettings::wiimoteMaxAngle,           &SkiingSettings::fsPerfectScoreMultiplicator,
        &SkiingSettings::fsGoodScoreMultiplicator,  &SkiingSettings::fsBadScoreMultiplicator,
        &SkiingSettings::fsCrashScoreMultiplicator, &SkiingSettings::fsGoodTimeFactor,
        &SkiingSettings::fsBadTimeFactor,           &SkiingSettings::fsCrashTimeFactor};
    SkiingSettings written;
    written.SetName("Settings");
    // The values are 0.125, 0.375, 0.625 and so on, each different and each exact in binary. Exact
    // equality must therefore hold, and two keys swapped on reading would fail the check.
    float value = 0.125f;
    for (float SkiingSettings::*field : FIELDS) {
        written.*field = value;
        value += 0.25f;
    }
    SkiingSettings read;
    read.SetName("Settings");
    ReadSettings(read, WriteSettings(written));
    for (float SkiingSettings::*field : FIELDS) {
        EXPECT_EQ(read.*field, written.*field);
    }

    SkiingSettings partial;
    partial.SetName("Settings");
    // Only the brake key is present. The other keys keep their defaults: accelerate stays at 0.7,
    // and the maximum remote angle stays at 75 degrees, stored in radians.
    ReadSettings(partial, "[SkiingSettings] \"Settings\"\n{\n\"balanceBoardBrake\" 0.5\n}\n");
    EXPECT_EQ(partial.balanceBoardBrake, 0.5f);
    EXPECT_EQ(partial.balanceBoardAccelerate, 0.7f);
    EXPECT_NEAR(partial.wiimoteMaxAngle, 75.0f * Math::DEG_TO_RAD, 1e-6f);
}

}  // namespace
