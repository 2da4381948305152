/*
 * Tests FreeStyleSettings and the pose clock that uses it. Settings are written with WriteSettings
 * and compared against the section and key outline, or read back with ReadSettings to check the
 * values. Zero divisors read from a file must raise exactly one debug warning each and be replaced
 * by minimum constants. The pose-scoring rule TickPoints is checked against a table of hold times,
 * and FreeStylePoseClock is stepped frame by frame to show that points depend on time held, not on
 * frame rate.
 */
#include "Game/Disciplines/Skiing/FreeStylePoseClock.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/Disciplines/Skiing/SettingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Every section header carries the settings' name, so the expected outlines and hand-written files
// below all use "Settings".
FreeStyleSettings NamedSettings() {
    FreeStyleSettings settings;
    settings.SetName("Settings");
    return settings;
}

TEST(FreeStyleSettingsTest, WritesTheFileLayoutInItsOrder) {
    FreeStyleSettings settings = NamedSettings();
    const std::vector<std::string> outline = SettingsOutline(WriteSettings(settings));
    std::vector<std::string> expected = {"[FreeStyleSettings] \"Settings\""};
    // Pose sections come first, one for each shortcut index below POSE_COUNT, then trick sections
    // for the remaining shortcuts up to SHORTCUT_COUNT. The fixed sound, audience and misc
    // sections follow, and the final brace closes the root section.
    for (int i = 0; i < FreeStyleSettings::POSE_COUNT; ++i) {
        expected.push_back(std::string("[Pose ") + FreeStyleSettings::TRICK_SHORTCUTS[i] + "] \"Settings\"");
        for (const char* key : {"Points/Unit", "Fulltime", "Drop/Unit", "Text ID", "Animation Speed", "Pose Unit"}) {
            expected.push_back(key);
        }
        expected.push_back("}");
    }
    for (int i = FreeStyleSettings::POSE_COUNT; i < FreeStyleSettings::SHORTCUT_COUNT; ++i) {
        expected.push_back(std::string("[Trick ") + FreeStyleSettings::TRICK_SHORTCUTS[i] + "] \"Settings\"");
        for (const char* key : {"Trick Points", "Text ID", "Animation Speed", "Lead In", "Lead Out", "FadeBack Time",
                                "Blend Lead In", "Blend Lead Out"}) {
            expected.push_back(key);
        }
        expected.push_back("}");
    }
    for (const char* line : {"[Sound Config] \"Settings\"", "DriveLoop Start", "DriveLoop Fade", "}",
                             "[Audience] \"Settings\"", "Audience Sounds 1", "Audience Sounds 2", "}",
                             "[Misc] \"Settings\"", "Min Input Time", "CheerThreshold", "PrewindMulti", "}", "}"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(outline, expected);
}

TEST(FreeStyleSettingsTest, RoundTripsAndKeepsDefaultsForMissingKeys) {
    FreeStyleSettings written = NamedSettings();
    // Non-default values are set in pose, trick, sound-free and misc fields alike, so the round
    // trip covers every kind of section.
    written.poses[3].pointsPerUnit = 7.0f;
    written.poses[7].tick = 0.02f;
    written.tricks[2].trickPoints = 250.0f;
    written.tricks[3].blendLeadout = 0.4f;
    written.fadeBackTime = 0.75f;
    written.audienceThresholds[1] = Vector2(300.0f, 4000.0f);
    written.cheerThreshold = 90;
    written.prewindMulitplicator = 1.5f;
    FreeStyleSettings read = NamedSettings();
    ReadSettings(read, WriteSettings(written));
    EXPECT_EQ(read.poses[3].pointsPerUnit, 7.0f);
    EXPECT_EQ(read.poses[7].tick, 0.02f);
    // tricks[2] is read back through GetTrickInfo(10) and tricks[3] through 11, so the trick
    // lookups here take a shortcut index, not an index into tricks.
    EXPECT_EQ(read.GetTrickInfo(10).trickPoints, 250.0f);
    EXPECT_EQ(read.GetTrickInfo(11).blendLeadout, 0.4f);
    EXPECT_EQ(read.fadeBackTime, 0.75f);
    EXPECT_EQ(read.cheerThreshold, 90);
    EXPECT_EQ(read.prewindMulitplicator, 1.5f);
    // The highest threshold is the 4000 written as the second component of the second audience
    // pair.
    EXPECT_EQ(read.GetHighestThreshold(), 4000.0f);

    FreeStyleSettings partial = NamedSettings();
    // fadeBackTime is written in every trick section, so reading two sections leaves whichever
    // came last.
    ReadSettings(partial, "[FreeStyleSettings] \"Settings\"\n{\n[Trick (1+Left)] \"Settings\"\n{\n"
                          "\"FadeBack Time\" 0.3\n}\n[Trick (1+Down)] \"Settings\"\n{\n\"FadeBack Time\" 0.9\n}\n}\n");
    EXPECT_EQ(partial.fadeBackTime, 0.9f) << "the last trick section's value stays";
    // Keys absent from the file keep their constructor defaults: a full time of 2, animation
    // speeds of 4 and 1, and a threshold of 1000.
    EXPECT_EQ(partial.GetPoseInfo(0).fullTime, 2.0f);
    EXPECT_EQ(partial.GetAnmiationSpeed(2), 4.0f);
    EXPECT_EQ(partial.GetAnmiationSpeed(9), 1.0f);
    EXPECT_EQ(partial.GetHighestThreshold(), 1000.0f);
}

// Every divided value given as 0 is reported once and read as the smallest sound one.
TEST(FreeStyleSettingsTest, DivisorsOfZeroAreReportedAndReadAsTheSmallestSoundValue) {
    struct Case {
        const char* section;
        const char* key;
        float FreeStyleSettings::*field;  // null: read through the accessor below
        float (*read)(const FreeStyleSettings&);
        float expected;
    };
    const Case cases[] = {
        {"Pose (Up)", "Fulltime", nullptr, [](const FreeStyleSettings& s) { return s.poses[2].fullTime; },
         FreeStyleSettings::MIN_TIME},
        {"Pose (2+Down)", "Pose Unit", nullptr, [](const FreeStyleSettings& s) { return s.poses[7].tick; },
         FreeStyleSettings::MIN_TIME},
        {"Trick (1+Right)", "Blend Lead In", nullptr,
         [](const FreeStyleSettings& s) { return s.tricks[1].blendLeadin; }, FreeStyleSettings::MIN_TIME},
        {"Trick (1+Up)", "Blend Lead Out", nullptr,
         [](const FreeStyleSettings& s) { return s.tricks[2].blendLeadout; }, FreeStyleSettings::MIN_TIME},
        {"Trick (1+Down)", "FadeBack Time", nullptr, [](const FreeStyleSettings& s) { return s.fadeBackTime; },
         FreeStyleSettings::MIN_TIME},
        {"Sound Config", "DriveLoop Fade", nullptr, [](const FreeStyleSettings& s) { return s.driveLoopFade; },
         FreeStyleSettings::MIN_TIME},
    };
    // Each case writes a file with just one key set to 0. It then expects the warning count to
    // rise by exactly one and the value to read back as MIN_TIME.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key);
        FreeStyleSettings settings = NamedSettings();
        const int warnings = Debug::Instance()->GetWarningCount();
        ReadSettings(settings, std::string("[FreeStyleSettings] \"Settings\"\n{\n[") + c.section +
                                   "] \"Settings\"\n{\n\"" + c.key + "\" 0\n}\n}\n");
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1);
        EXPECT_EQ(c.read(settings), c.expected);
    }

    FreeStyleSettings silent = NamedSettings();
    const int warnings = Debug::Instance()->GetWarningCount();
    // Both audience pairs have 0 as their second value, which leaves no positive reference.
    ReadSettings(silent, "[FreeStyleSettings] \"Settings\"\n{\n[Audience] \"Settings\"\n{\n"
                         "\"Audience Sounds 1\" 0 0\n\"Audience Sounds 2\" -5 0\n}\n}\n");
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << "no threshold above 0";
    EXPECT_EQ(silent.GetHighestThreshold(), FreeStyleSettings::MIN_REFERENCE_POINTS);
    EXPECT_EQ(static_cast<int>(silent.GetHighestThreshold()), 1) << "a reference a crowd may divide by";
}

TEST(FreeStyleSettingsTest, APoseTickEarnsFullPointsUpToTheFullTimeAndLessForEveryFullTimeOver) {
    FreeStyleSettings::PoseInfo info;
    struct Case {
        float held;
        float factor;
        int gain;
        int drop;
    };
    // The table implies a full time of 2 s with 10 points a tick. Holding 4 s is one full time
    // over and drops 1, and 12 s is five over and drops 5. 30 s would be fourteen over, but the
    // drop stops at 10, leaving no gain. A factor of 1.2 scales the 10 to 12.
    const Case cases[] = {{0.5f, 1.0f, 10, 0}, {2.0f, 1.0f, 10, 0}, {4.0f, 1.0f, 9, 1},
                          {12.0f, 1.0f, 5, 5}, {30.0f, 1.0f, 0, 10}, {1.0f, 1.2f, 12, 0}};
    for (const Case& c : cases) {
        const FreeStyleSettings::PoseTick tick = FreeStyleSettings::TickPoints(info, c.held, c.factor);
        EXPECT_EQ(tick.gain, c.gain) << c.held;
        EXPECT_EQ(tick.drop, c.drop) << c.held;
    }
    info.fullTime = 0.0f;
    // Once the full time is 0, even a zero hold must still give the whole 10 points.
    const FreeStyleSettings::PoseTick tick = FreeStyleSettings::TickPoints(info, 0.0f, 1.0f);
    EXPECT_EQ(tick.gain, 10) << "a full time of 0 divides by the smallest time, no NaN";
}

// Points of a pose held for the time at the frame rate.
int PosePoints(float seconds, int framesPerSecond, const FreeStyleSettings::PoseInfo& info) {
    FreeStylePoseClock clock;
    clock.Start();
    int points = 0;
    // lround avoids truncation from float error; 0.1 s at 60 frames a second is 6 frames and 2 s
    // at 60 is 120.
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(framesPerSecond)));
    for (int i = 0; i < frames; ++i) {
        // Each frame advances the clock by one frame's length at factor 1, and every tick it fires
        // adds its gain to the total.
        clock.Advance(1.0f / static_cast<float>(framesPerSecond), info, 1.0f,
                      [&points](FreeStyleSettings::PoseTick tick) { points += tick.gain; });
    }
    return points;
}

TEST(FreeStyleSettingsTest, APoseHeldForTheSameTimeEarnsTheSamePointsAtAnyFrameRate) {
    const FreeStyleSettings::PoseInfo info;
    // At 60 and 30 frames a second a frame is not a whole number of hundredths, so getting near
    // 2,000 means leftover time carries from frame to frame.
    for (int fps : {50, 60, 30}) {
        // Ten points a hundredth of a second: 2,000 for two seconds, give or take the last tick.
        EXPECT_NEAR(PosePoints(2.0f, fps, info), 2000, 10) << fps << " frames a second";
    }
    FreeStyleSettings::PoseInfo noTick;
    noTick.tick = 0.0f;
    // Expecting 1,000 points over six frames means a zero tick is replaced by a short positive
    // one, firing about a hundred 10-point ticks rather than looping forever.
    EXPECT_NEAR(PosePoints(0.1f, 60, noTick), 1000, 10) << "a tick of 0 is the smallest time, never endless";
}

}  // namespace
