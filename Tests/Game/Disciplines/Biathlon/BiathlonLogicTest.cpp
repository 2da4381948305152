/*
 * Tests of the biathlon race logic, its settings files and the shooting area. Each logic test
 * builds BiathlonLogic with null arguments and sets public fields such as timer, progress,
 * shootingEvent, shootingAreas and tutorial directly, so a single rule is driven at a time. The
 * settings tests pass an object through WriteThenRead, search the written text for section and key
 * names, and compare the read copy's fields with the written ones. The editor test reaches the
 * shooting area's targets and backstop through sub-object indices.
 */
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"

#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/GameElements/Prop.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Library/Debug/Debug.h"
#include "Tests/Support/SettingsRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(BiathlonLogicTest, TheClockRunsUntilTheFinishAndEachMissAddsThePenalty) {
    BiathlonLogic logic(nullptr, nullptr, nullptr);
    logic.Update(1.5f);
    logic.AddWrongShoot();
    // The miss's penalty goes into the timer as well as into penaltyTime: 1.5 + 2.0 = 3.5.
    EXPECT_FLOAT_EQ(logic.timer, 3.5f);
    EXPECT_FLOAT_EQ(logic.penaltyTime, 2.0f);
    logic.progress = 1.0f;
    EXPECT_TRUE(logic.CheckFinishCondition());
    // With progress at 1.0 the finish condition holds, so this second is not counted and the timer
    // stays at 3.5.
    logic.Update(1.0f);
    EXPECT_FLOAT_EQ(logic.timer, 3.5f);
    logic.Reset();
    EXPECT_EQ(logic.timer, 0.0f);
    EXPECT_EQ(logic.penaltyTime, 0.0f);
    EXPECT_EQ(logic.progress, 0.0f);
}

TEST(BiathlonLogicTest, OnlyTheNextRangeOrALaterOneIsReachedAndAskingClearsIt) {
    BiathlonLogic logic(nullptr, nullptr, nullptr);
    logic.shootingEvent = 1;
    // shootingEvent is 1, so reaching range 0 is earlier than the next one and is ignored.
    logic.ReachShootingEvent(0);
    EXPECT_FALSE(logic.ShootingEventReached());
    logic.ReachShootingEvent(2);
    EXPECT_TRUE(logic.ShootingEventReached());
    // The first query consumed the flag, so asking again gives false until another range is
    // reached.
    EXPECT_FALSE(logic.ShootingEventReached());
    logic.ReachShootingEvent(1);
    EXPECT_TRUE(logic.ShootingEventReached());
    logic.Reset();
    EXPECT_EQ(logic.shootingEvent, 0);
}

TEST(BiathlonLogicTest, TheNextRangesPositionAndTheOriginWithoutOne) {
    BiathlonLogic logic(nullptr, nullptr, nullptr);
    // With no list of ranges set, the position is the origin.
    EXPECT_EQ(logic.GetShootingAreaPosition(), Vector3::ZERO);
    BiathlonShootingArea first;
    BiathlonShootingArea second;
    second.matrix.SetTranslation(5.0f, 1.0f, -40.0f);
    const std::vector<BiathlonShootingArea*> ranges{&first, &second, nullptr};
    // The logic reads the list through this pointer and indexes it with shootingEvent.
    logic.shootingAreas = &ranges;
    logic.shootingEvent = 1;
    EXPECT_EQ(logic.GetShootingAreaPosition(), Vector3(5.0f, 1.0f, -40.0f));
    // A null entry and an index past the end of the list both fall back to the origin.
    logic.shootingEvent = 2;
    EXPECT_EQ(logic.GetShootingAreaPosition(), Vector3::ZERO);
    logic.shootingEvent = 3;
    EXPECT_EQ(logic.GetShootingAreaPosition(), Vector3::ZERO);
}

TEST(BiathlonLogicTest, TheSettingsFileSetsPenaltyRegenerationAndSpeed) {
    BiathlonLogic::Settings written;
    EXPECT_FLOAT_EQ(written.regenerationAfterShooting, 0.7f);
    written.shootTimePenalty = 3.0f;
    written.regenerationAfterShooting = 0.5f;
    written.maxSpeed = 10.0f;
    BiathlonLogic::Settings read;
    // WriteThenRead returns the text it wrote under the given name, so the key names can be
    // searched in it.
    const std::string text = WriteThenRead(written, read, "BiathlonSettings");
    for (const char* key : {"[Settings] \"BiathlonSettings\"", "\"shootTimePenalty\"", "\"regenerationAfterShooting\"",
                            "\"maxSpeed\""}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    EXPECT_FLOAT_EQ(read.shootTimePenalty, 3.0f);
    EXPECT_FLOAT_EQ(read.regenerationAfterShooting, 0.5f);
    EXPECT_FLOAT_EQ(read.maxSpeed, 10.0f);
}

// A speed that is not a number, or none forward, would leave a race without an end.
TEST(BiathlonLogicTest, ASettingsMaxSpeedThatMovesNoSkierForwardGetsTheDefault) {
    // NaN fails every comparison, so it is checked alongside the negative and zero speeds, which
    // move the skier backwards or not at all.
    for (const float spoilt : {std::numeric_limits<float>::quiet_NaN(), -5.0f, 0.0f}) {
        SCOPED_TRACE(spoilt);
        BiathlonLogic::Settings written;
        written.maxSpeed = spoilt;
        BiathlonLogic::Settings read;
        // The Debug instance keeps its count across tests, so only the difference made by this
        // read is checked.
        const int warnings = Debug::Instance()->GetWarningCount();
        WriteThenRead(written, read, "BiathlonSettings");
        EXPECT_EQ(read.maxSpeed, BiathlonLogic::Settings::DEFAULT_MAX_SPEED);
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1);
    }
}

TEST(BiathlonInputSettingsTest, TheBoardAndTheRemoteHaveSectionsOfTheirOwn) {
    BiathlonInputSettings written;
    written.stepThreshold = 0.6f;
    written.steerThreshold = 0.5f;
    written.balanceBoardBrake = 0.2f;
    written.balanceBoardAccelerate = 0.8f;
    BiathlonInputSettings read;
    const std::string text = WriteThenRead(written, read, "BiathlonInputSettings");
    EXPECT_NE(text.find("[BalanceBoardSettings] \"BiathlonInputSettings\""), std::string::npos) << text;
    EXPECT_NE(text.find("[RemoteSettings] \"BiathlonInputSettings\""), std::string::npos) << text;
    // The key is written as SteerThreshold with a capital, under the remote's section.
    EXPECT_NE(text.find("\"SteerThreshold\" 0.5"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(read.steerThreshold, 0.5f);
    EXPECT_FLOAT_EQ(read.stepThreshold, 0.6f);
    EXPECT_FLOAT_EQ(read.balanceBoardBrake, 0.2f);
    EXPECT_FLOAT_EQ(read.balanceBoardAccelerate, 0.8f);
}

TEST(BiathlonShootingAreaSettingsTest, TheLevelFileSetsTargetsBackstopAndPlates) {
    BiathlonShootingArea written;
    written.matrix.SetTranslation(1.0f, 2.0f, 3.0f);
    written.targetRadius = 0.2f;
    written.shootingAreaBox.Set(Matrix4::CreateTranslation(1.0f, 2.5f, -1.0f), Vector3(1.5f, 0.75f, 0.1f));
    // Each target gets a distinct x, so a swapped or dropped index would show up in the read copy.
    for (int i = 0; i < BiathlonShootingArea::TARGET_COUNT; ++i) {
        written.targets[i].position = Vector3(static_cast<float>(i), 2.0f, -0.5f);
    }
    // clapOffset is added to a target's position to place its plate: target 3 at (3, 2, -0.5)
    // gives (3, 1.5, -0.5).
    written.clapOffset = Vector3(0.0f, -0.5f, 0.0f);
    BiathlonShootingArea read;
    const std::string text = WriteThenRead(written, read, "ShootingArea0");
    // The list includes the fifth target and plate, numbered from zero, and the wheel.
    for (const char* key : {"\"ShootingAreaExtend\"", "\"ShootingAreaMatrix\"", "\"Target4\"", "\"ClapProp4\"",
                            "\"Wheel\""}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(read.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(read.targetRadius, 0.2f);
    // The depth comes back as BACKSTOP_DEPTH, not the written 0.1; only the width and height come
    // from the file.
    EXPECT_EQ(read.shootingAreaBox.extent, Vector3(1.5f, 0.75f, BiathlonShootingArea::BACKSTOP_DEPTH));
    EXPECT_EQ(read.shootingAreaBox.matrix.GetTranslation(), Vector3(1.0f, 2.5f, -1.0f));
    EXPECT_EQ(read.targets[3].position, Vector3(3.0f, 2.0f, -0.5f));
    // The plates hang under their targets as soon as the file is read.
    EXPECT_EQ(read.shootingClap[3]->GetMatrix().GetTranslation(), Vector3(3.0f, 1.5f, -0.5f));
}

TEST(BiathlonShootingAreaSettingsTest, TheEditorMovesTheAreaItsTargetsAndItsBackstop) {
    BiathlonShootingArea area;
    // There are eight sub-objects: index 0 is the area itself, the backstop is SUB_BACKSTOP, and
    // the rest are targets.
    EXPECT_EQ(area.GetNumPositionableSubObjects(), 8u);
    // Target indices are offset by one, so sub-object 2 moves targets[1].
    area.SetSubPosition(Vector3(0.0f, 1.0f, 2.0f), 2);
    EXPECT_EQ(area.targets[1].position, Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(area.GetSubPosition(2), Vector3(0.0f, 1.0f, 2.0f));
    area.SetSubPosition(Vector3(4.0f, 0.0f, 0.0f), BiathlonShootingArea::SUB_BACKSTOP);
    EXPECT_EQ(area.shootingAreaBox.matrix.GetTranslation(), Vector3(4.0f, 0.0f, 0.0f));
    area.SetSubPosition(Vector3(7.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(area.GetPosition(), Vector3(7.0f, 0.0f, 0.0f));
    // Sub-objects report a unit scale.
    EXPECT_EQ(area.GetSubScale(3), Vector3::ONE);
}

}  // namespace

namespace {

TEST(BiathlonLogicTest, TheSlidesShowForFiveSecondsAndHidingClearsThem) {
    HudIngameTutorial tutorial(nullptr, String("Tutorial"), false);
    BiathlonLogic logic(nullptr, nullptr, nullptr);
    // Without a tutorial item nothing is shown, and nothing fails.
    logic.ShowReloadInfo();
    // The tutorial is set only after the null case above, so that call runs with no tutorial item.
    logic.tutorial = &tutorial;
    struct Case {
        // A pointer to a const member function lets the table hold each Show method next to the
        // slide it should select.
        void (BiathlonLogic::*show)() const;
        HudIngameTutorial::Slide slide;
    };
    // No state: the remote's slides.
    const Case cases[] = {{&BiathlonLogic::ShowSlidingInfo, HudIngameTutorial::SLIDE_SLIDE_REMOTE},
                          {&BiathlonLogic::ShowBalacingInfo, HudIngameTutorial::SLIDE_BALANCING_REMOTE},
                          {&BiathlonLogic::ShowReloadInfo, HudIngameTutorial::SLIDE_RELOAD},
                          {&BiathlonLogic::ShowShootingInfo, HudIngameTutorial::SLIDE_SHOOTING},
                          {&BiathlonLogic::ShowSprintingInfo, HudIngameTutorial::SLIDE_SPRITING}};
    for (const Case& c : cases) {
        (logic.*c.show)();
        EXPECT_EQ(tutorial.slide, c.slide);
        // Each slide is given five seconds of display time, whichever method shows it.
        EXPECT_FLOAT_EQ(tutorial.displayTime, 5.0f);
    }
    // Hiding sets the slide back to SLIDE_NONE.
    logic.HideTutorialInfo();
    EXPECT_EQ(tutorial.slide, HudIngameTutorial::SLIDE_NONE);
}

}  // namespace
