/*
 * Tests SkiingCharacterController: which rider it builds with and without a logic, and how control
 * types select a tuning set from the regular and balance-board banks. It also covers the boost
 * factor and the controller's full section written and read back. GetSettings picks the bank from
 * the global BalanceBoardInput state on each call, so a test that activates the board deactivates
 * it before ending.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Library/Debug/Debug.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Tests/Game/Disciplines/Skiing/RiderTestSupport.h"
#include "Tests/Game/Disciplines/Skiing/SettingsText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ControllerTest, TheLogicMakesTheRiderAndWithoutOneItIsAPlainSkier) {
    SkiingSettings skiingSettings;
    TestLogic logic;
    SkiingCharacterController withLogic(&logic, &skiingSettings);
    // With a logic, the character is the logic's TestRider; without one, it is a plain
    // SkiingCharacter.
    EXPECT_NE(dynamic_cast<TestRider*>(withLogic.character), nullptr);
    EXPECT_EQ(withLogic.skiingSettings, &skiingSettings);
    SkiingCharacterController withoutLogic(nullptr, &skiingSettings);
    EXPECT_NE(dynamic_cast<SkiingCharacter*>(withoutLogic.character), nullptr);
    EXPECT_FALSE(withoutLogic.crashStarFx->isEnabled);
    std::vector<RenderAble*> transparent;
    withoutLogic.FillTransparentObjects(transparent);
    // Six transparent objects in all: the spray system first and the fifth hit particle system
    // last.
    ASSERT_EQ(transparent.size(), 6u);
    EXPECT_EQ(transparent[0], static_cast<RenderAble*>(withoutLogic.particleSystem));
    EXPECT_EQ(transparent[5], static_cast<RenderAble*>(withoutLogic.hitParticleSystem[4]));
}

TEST(ControllerTest, AControlTypeOutsideTheBankIsReportedAndReadAsTheFirstSet) {
    SkiingSettings skiingSettings;
    TestLogic logic;
    SkiingCharacterController controller(&logic, &skiingSettings);
    const int warnings = Debug::Instance()->GetWarningCount();
    // Each bank holds ten sets, one per competition as the written section below lists, so 9 and 3
    // are in range and raise no warning.
    controller.SetControlTypes(9, 3);
    EXPECT_EQ(controller.controlSettings, 9u);
    EXPECT_EQ(controller.controlSettingsWbc, 3u);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    // Both indices lie outside the ten sets: each one is reported as a warning (two in all) and
    // falls back to 0.
    controller.SetControlTypes(13, 10);
    EXPECT_EQ(controller.controlSettings, 0u);
    EXPECT_EQ(controller.controlSettingsWbc, 0u);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
    EXPECT_EQ(&controller.GetSettings(), &controller.settings[0]);
    // Written past the bank directly, the index still reads the first set.
    controller.controlSettings = 12;
    EXPECT_EQ(&controller.GetSettings(), &controller.settings[0]);
}

TEST(ControllerTest, TheBoardSelectsItsOwnBankOnEveryCall) {
    SkiingSettings skiingSettings;
    TestLogic logic;
    SkiingCharacterController controller(&logic, &skiingSettings);
    controller.SetControlTypes(4, 7);
    EXPECT_EQ(&controller.GetSettings(), &controller.settings[4]);
    BalanceBoardInput::Instance()->Activate();
    // With the board active, the board bank and its own index are used instead of the regular
    // ones.
    EXPECT_EQ(&controller.GetSettings(), &controller.settingsWbc[7]);
    controller.controlSettingsWbc = 2;
    // A direct change of the board index takes effect on the very next call, with no
    // SetControlTypes needed.
    EXPECT_EQ(&controller.GetSettings(), &controller.settingsWbc[2]);
    // Deactivates the global board so later tests see the regular bank again.
    BalanceBoardInput::Instance()->Deactivate();
    EXPECT_EQ(&controller.GetSettings(), &controller.settings[4]);
}

TEST(ControllerTest, TheBoostFactorIsTheShareOfTheWayToTheMultiplier) {
    SkiingSettings skiingSettings;
    TestLogic logic;
    SkiingCharacterController controller(&logic, &skiingSettings);
    controller.currentBoostFactor = 2.0f;
    // Relies on the default boostMultiplier, which is not set here.
    EXPECT_FLOAT_EQ(controller.GetBoostFactor(), 0.5f);
    controller.boostMultiplier = 1.0f;
    // A multiplier of 1 yields exactly 0, so the equality check is exact rather than near.
    EXPECT_EQ(controller.GetBoostFactor(), 0.0f);
}

TEST(ControllerTest, WritesItsSectionWithTheExactKeysAndReadsItBack) {
    SkiingSettings skiingSettings;
    TestLogic logic;
    SkiingCharacterController written(&logic, &skiingSettings);
    written.SetName("CharacterController");
    written.contactPointOffsets[0] = Vector3(0.0f, 0.0f, -0.75f);
    written.contactPointOffsets[1] = Vector3(0.0f, 0.0f, 0.75f);
    // Sets 8 and 9 are the two sledding sets in the order listed below.
    written.settings[8].baseGrip = 0.125f;
    written.settingsWbc[9].steepGrade = 0.5f;
    written.manualJumpBoostPoints = 0.25f;
    written.boostMultiplier = 2.5f;
    written.powerStartEnd = -0.25f;
    written.crashBounceCount = 3;
    written.bounceCountInterval = 2.5f;
    written.snowOffset = Vector3(0.0f, 0.5f, 1.0f);
    const std::string text = WriteSettings(written);

    // WithoutBodies strips the body of each nested section of these types but keeps its header and
    // closing brace. This leaves only the controller's own structure in the outline.
    std::vector<std::string> outline = SettingsOutline(text);
    for (const char* nested : {"[CharacterControllerSettings]", "[SkiingCharacter]", "[FastParticleSystem]",
                               "[CrashStarFx]", "[CharacterShadow]", "[TestRider]", "[SkiingBaseCharacter]"}) {
        outline = WithoutBodies(outline, nested);
    }
    std::vector<std::string> expected = {"[SkiingCharacterController] \"CharacterController\"",
                                         "[ContactPoints] \"CharacterController\"", "ContactOffset1", "ContactOffset2",
                                         "}", "[Regular] \"CharacterController\""};
    // The order of the sets within each bank, which is also their index: settings[8] is written as
    // SleddingObstacle.
    const char* const competitions[] = {"SkiSlalom",         "SkiSuperG",          "SkiFreestyle",
                                        "SkiDownhill",       "SnowboardSlalom",    "SnowboardSuperG",
                                        "SnowboardFreestyle", "SnowboardDownhill", "SleddingObstacle",
                                        "SleddingToboggan"};
    for (const char* bank : {"Regular", "BalanceBoard"}) {
        // The Regular header is already in the expected list; the BalanceBoard header opens the
        // second bank.
        if (std::string(bank) == "BalanceBoard") {
            expected.push_back("[BalanceBoard] \"CharacterController\"");
        }
        for (const char* competition : competitions) {
            expected.push_back(std::string("[CharacterControllerSettings] \"") + competition + "\"");
            expected.push_back("}");
        }
        expected.push_back("}");
    }
    // The character's section comes from its own class; the effects follow it.
    const auto effects = std::find(outline.begin(), outline.end(), "BackOffset");
    // Asserted first, because the checks below slice and step back from this iterator.
    ASSERT_NE(effects, outline.end());
    // Only the prefix up to the end of both banks is pinned; the character's section after it is
    // left unchecked.
    EXPECT_EQ(std::vector<std::string>(outline.begin(), outline.begin() + static_cast<long>(expected.size())),
              expected);
    const std::vector<std::string> tail = {
        "BackOffset",
        "[FastParticleSystem] \"HitParticleSystem1\"", "}", "[FastParticleSystem] \"HitParticleSystem2\"", "}",
        "[FastParticleSystem] \"HitParticleSystem3\"", "}", "[FastParticleSystem] \"HitParticleSystem4\"", "}",
        "[FastParticleSystem] \"LandParticleSystem\"", "}", "[CrashStarFx] \"CrashStarFx\"", "}",
        "[CharacterShadow] \"CharacterShadow\"", "}",
        "[Boosting] \"CharacterController\"", "jumpForce", "jumpGravity", "boost Points", "Boost Speed Multiplier",
        "Boost Depletion Rate", "Power Start Duration", "Power Start Start", "Power Start End",
        "Boost Start Tightness", "Boost End Tightness", "}",
        "InvisibleWallBounceFactor", "BounceDampening", "CrashBounceCount", "CrashBounceInterval", "}"};
    EXPECT_EQ(std::vector<std::string>(effects, outline.end()), tail);
    // Two entries before BackOffset are the spray system's header and its closing brace, so the
    // spray system is written just ahead of BackOffset.
    EXPECT_EQ(*(effects - 2), "[FastParticleSystem] \"ParticleSystem\"");

    SkiingCharacterController read(&logic, &skiingSettings);
    read.SetName("CharacterController");
    ReadSettings(read, text);
    EXPECT_EQ(read.contactPointOffsets[0].z, -0.75f);
    EXPECT_EQ(read.contactPointOffsets[1].z, 0.75f);
    EXPECT_EQ(read.settings[8].baseGrip, 0.125f);
    // The set that was never changed reads back its own default, so one set's value does not leak
    // into its neighbours.
    EXPECT_EQ(read.settings[7].baseGrip, 0.002f);
    EXPECT_EQ(read.settingsWbc[9].steepGrade, 0.5f);
    EXPECT_EQ(read.manualJumpBoostPoints, 0.25f);
    EXPECT_EQ(read.boostMultiplier, 2.5f);
    EXPECT_EQ(read.powerStartEnd, -0.25f);
    EXPECT_EQ(read.crashBounceCount, 3);
    EXPECT_EQ(read.bounceCountInterval, 2.5f);
    EXPECT_EQ(read.snowOffset.z, 1.0f);
}

}  // namespace
