/*
 * Checks how a competition's tuning set is written to and read from settings text. One test pins
 * the order of the keys and subsections, one round-trips every float and both flags, and one shows
 * that keys absent from the input keep their defaults. SERIALISED_FLOATS lists the carried floats
 * as pointers to members, so both the round trip and the missing-key check loop over the same
 * fields.
 */
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Tests/Game/Disciplines/Skiing/SettingsText.h"

#include <gtest/gtest.h>

namespace {

using Settings = SkiingCharacterController::Settings;

// Every float of a tuning set that the file carries.
constexpr float Settings::*SERIALISED_FLOATS[] = {
    &Settings::accelerationFactor,    &Settings::accelerationFactorBrake,    &Settings::accelerationFactorCrashing,
    &Settings::jumpFactor,            &Settings::steerFastSpeed,             &Settings::steerFactorFast,
    &Settings::steerFactorSlow,       &Settings::dampingFactorBrake,         &Settings::dampingFactorAccelerate,
    &Settings::dampingFactorCrashing, &Settings::cantDampingFactor,          &Settings::rotationBlendSpeed,
    &Settings::reverseAccelerationFactor, &Settings::baseGrip,               &Settings::additionalGrip,
    &Settings::maxRotation,           &Settings::maxRotationZ,               &Settings::crashStopSpeed,
    &Settings::crashMinSpeed,         &Settings::crashSpeedChangeFactor,     &Settings::wiiFitMaxSteer,
    &Settings::wiiFitRotationBlendSpeed, &Settings::collisionDamping,        &Settings::freeStyleJumpFactor,
    &Settings::maxCurvature,          &Settings::balanceDamping,             &Settings::steerDamping,
    &Settings::crashDelta,            &Settings::crashTimeout,               &Settings::minVelocity,
    &Settings::evenMinSpeed,          &Settings::evenGrade,                  &Settings::steepMinSpeed,
    &Settings::steepGrade,
};

// The outline keeps each section header with its name, each key name and each closing brace.
// Top-level keys come first, then the subsections in a fixed order, and the outer section closes
// last.
TEST(ControllerSettingsTest, WritesItsKeysAndSubSectionsInTheFileOrder) {
    Settings settings;
    settings.SetName("SkiSlalom");
    const std::vector<std::string> expected = {
        "[CharacterControllerSettings] \"SkiSlalom\"",
        "accelerationFactor", "accelerationFactorBrake", "dampingFactorBrake", "dampingFactorAccelerate",
        "cantDampingFactor", "reverseAccelerationFactor", "baseGrip", "additionalGrip", "jumpFactor",
        "collisionDamping", "maxRotationZ",
        "[Crashing] \"SkiSlalom\"",
        "accelerationFactorCrashing", "dampingFactorCrashing", "crashStopSpeed", "crashMinSpeed",
        "crashSpeedChangeFactor", "}",
        "[SkiChallenge] \"SkiSlalom\"",
        "steerFastSpeed", "steerFactorSlow", "steerFactorFast", "rotationBlendSpeed", "maxRotation", "}",
        "[WiiFit] \"SkiSlalom\"",
        "useWiiFitSteering", "wiiFitMaxSteer", "wiiFitRotationBlendSpeed", "}",
        "[FreeStyle] \"SkiSlalom\"",
        "freeStyleJumpFactor", "}",
        "[Toboggan] \"SkiSlalom\"",
        "maxCurvature", "balanceDamping", "steerDamping", "crashDelta", "crashTimeout", "minVelocity", "}",
        "[MinSpeed] \"SkiSlalom\"",
        "useMinSpeed", "evenMinSpeed", "evenGrade", "steepMinSpeed", "steepGrade", "}",
        "}"};
    EXPECT_EQ(SettingsOutline(WriteSettings(settings)), expected);
}

TEST(ControllerSettingsTest, RoundTripsEveryValue) {
    Settings written;
    written.SetName("SnowboardDownhill");
    // Each field gets a distinct value (1.5, 2.25, 3.0, and so on), so a key read into the wrong
    // field fails. All values are multiples of 0.25, so they survive the text form exactly and can
    // be compared with EXPECT_EQ.
    float value = 1.5f;
    for (float Settings::*field : SERIALISED_FLOATS) {
        written.*field = value;
        value += 0.75f;
    }
    // The two flags are not floats, so they are set and checked apart from the table.
    written.useWiiFitSteering = true;
    written.useMinSpeed = true;
    Settings read;
    // The reader is given the writer's name, matching the name carried in every section header.
    read.SetName("SnowboardDownhill");
    ReadSettings(read, WriteSettings(written));
    for (float Settings::*field : SERIALISED_FLOATS) {
        EXPECT_EQ(read.*field, written.*field);
    }
    EXPECT_TRUE(read.useWiiFitSteering);
    EXPECT_TRUE(read.useMinSpeed);
    // The board's lean reduction is built in, not read.
    EXPECT_EQ(read.wiiFitPoseReduceFactor, 0.66f);
}

TEST(ControllerSettingsTest, AMissingKeyKeepsItsDefault) {
    Settings read;
    read.SetName("SkiSlalom");
    // Only two keys are present: baseGrip at the top level and steepGrade inside MinSpeed. Every
    // other subsection is absent entirely.
    ReadSettings(read, "[CharacterControllerSettings] \"SkiSlalom\"\n{\n\"baseGrip\" 0.5\n"
                       "[MinSpeed] \"SkiSlalom\"\n{\n\"steepGrade\" 0.25\n}\n}\n");
    // A default-constructed set provides the reference values for every key that was not given.
    const Settings defaults;
    EXPECT_EQ(read.baseGrip, 0.5f);
    EXPECT_EQ(read.steepGrade, 0.25f);
    for (float Settings::*field : SERIALISED_FLOATS) {
        // Skips the two fields that the input did set.
        if (field != &Settings::baseGrip && field != &Settings::steepGrade) {
            EXPECT_EQ(read.*field, defaults.*field);
        }
    }
}

}  // namespace
