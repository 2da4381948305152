/*
 * Checks the rumble patterns read from a settings section. The fixture loads three patterns in
 * whole quarter seconds, stops the rumble alarm and steps the rumble by hand with DoUpdate, so
 * every motor state follows from the test's own steps alone. Warnings and refusals are checked
 * through a log file that each fixture points into its own temporary folder and reads back whole.
 * The one test without the fixture keeps the alarm and waits for it to start a motor.
 */
#include "ScriptedPads.h"
#include "Tests/Support/TempFolder.h"

#include "Console/os/OSInterrupt.h"
#include "Library/Debug/Debug.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds the five keys of pattern n with the number in two columns, so n = 1 gives "name  1";
// "time %2dd" takes the length of a set and "time %2d" the length of the whole pattern.
std::string Pattern(int n, const char* name, float pulse, float pause, float setTime, float time) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "\"name %2d\" \"%s\"\n\"pulse %2d\" %g\n\"pause %2d\" %g\n\"time %2dd\" %g\n\"time %2d\" %g\n", n, name,
                  n, pulse, n, pause, n, setTime, n, time);
    return text;
}

// Patterns in whole quarters of a second, so that the steps add up exactly.
const std::string PATTERNS = "[Rumble] \"Force Feedback\"\n{\n\"Count\" 3\n" +
                             Pattern(1, "SkiingCrash", 0.5f, 0.5f, 2.0f, 3.0f) +
                             Pattern(2, "Shoot", 0.25f, 0.0f, 1.0f, 1.0f) +
                             Pattern(3, "MenuHover", 0.25f, 0.25f, 1.0f, 1.0f) + "}\n";

// Handed to the reader as its source name, so a warning about a missing pattern can name this
// file.
constexpr const char* SETTINGS_FILE = "common/Settings/global.txt";

class ForceFeedbackTest : public testing::Test {
protected:
    ForceFeedbackTest() : pads("0 0 type=core\n0 1 type=core\n") {
        rumble->Init();
        // The steps below are the test's own; the alarm would add its own in between.
        rumble->EndRumbleAlarm();
        // The patterns pass through an in-memory file that is rewound before reading, and "Force
        // Feedback" matches the section PATTERNS opens.
        TextBufferFile file;
        file.Write(PATTERNS.data(), static_cast<unsigned int>(PATTERNS.size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        reader.SetSourceName(SETTINGS_FILE);
        rumble->Serialize(&reader, "Force Feedback");
        // A folder of its own: the tests run side by side, each in its own process.
        logPath = (folder.Path() / "rumble.log").string();
        Debug::Instance()->SetLogFilename(logPath.c_str());
    }
    ~ForceFeedbackTest() override {
        Debug::Instance()->SetLogFilename("");
        rumble->Exit();
    }

    // Reads the whole log on every call, so a check before and after a call sees what that call
    // added.
    std::string Log() const {
        std::ifstream file(logPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder folder;
    ScriptedPads pads;
    ForceFeedback* rumble = ForceFeedback::Instance();
    std::string logPath;
};

TEST_F(ForceFeedbackTest, ReadsThePatternsOfTheSettings) {
    EXPECT_EQ(rumble->GetConfigCount(), 3);
    // The settings say "Shoot", so the lower-case lookup shows that names match without regard to
    // case.
    const RumbleConfig* shoot = rumble->FindRumbleConfig("shoot");
    ASSERT_NE(shoot, nullptr);
    EXPECT_FLOAT_EQ(shoot->pulseSet.pulse, 0.25f);
    EXPECT_FLOAT_EQ(shoot->pulseSet.time, 1.0f);
    EXPECT_FLOAT_EQ(shoot->time, 1.0f);
}

TEST_F(ForceFeedbackTest, APatternPulsesWithinEachSetAndEnds) {
    rumble->PlayRumble("skiingcrash", 1, false);
    // Quarter-second steps: on for the pulse, off for the pause, the rhythm anew at each set of
    // 2 s, the end after 3 s.
    const char* expected = "1001100111000";
    // 13 steps of 0.25 s cover 3.25 s, past the 3 s end, so the slot is gone after the loop;
    // player 0's motor is never asked for.
    std::string motor;
    for (size_t step = 0; expected[step] != '\0'; ++step) {
        rumble->DoUpdate(0.25f);
        motor += WiiInput::Instance()->IsMotorStarted(1) ? '1' : '0';
    }
    EXPECT_EQ(motor, expected);
    EXPECT_EQ(rumble->FindActiveRumble("SkiingCrash", 1), nullptr);
    EXPECT_FALSE(WiiInput::Instance()->IsMotorStarted(0));
}

TEST_F(ForceFeedbackTest, ALoopedPatternStartsOverInsteadOfEnding) {
    rumble->PlayRumble("Shoot", 0, true);
    // 12 steps of 0.25 s make 3 s, three times Shoot's 1 s length.
    for (int step = 0; step < 12; ++step) {
        rumble->DoUpdate(0.25f);
    }
    EXPECT_NE(rumble->FindActiveRumble("Shoot", 0), nullptr);
}

TEST_F(ForceFeedbackTest, TheEleventhPatternIsRefused) {
    const char* names[] = {"SkiingCrash", "Shoot", "MenuHover"};
    // request / 3 gives players 0,0,0,1,1,1,2,2,2,3, so the ten requests are ten different pairs
    // of pattern and player; MenuHover for player 3 is then an eleventh pair.
    for (int request = 0; request < 10; ++request) {
        rumble->PlayRumble(names[request % 3], request / 3, false);
    }
    EXPECT_EQ(Log().find("RumbleConfig buffer is full!!"), std::string::npos);
    rumble->PlayRumble("MenuHover", 3, false);
    EXPECT_NE(Log().find("RumbleConfig buffer is full!!"), std::string::npos);
    EXPECT_EQ(rumble->FindActiveRumble("MenuHover", 3), nullptr);
    // The same pattern for the same player takes its own slot again.
    rumble->PlayRumble("shoot", 0, false);
    EXPECT_NE(rumble->FindActiveRumble("Shoot", 0), nullptr);
}

// The game asks for a pattern every frame it rides over ice: one the settings lack is reported
// once, naming the file it should come from, however many frames ask.
TEST_F(ForceFeedbackTest, AnUnknownPatternIsReportedOnceNamingTheSettingsFile) {
    const int warnings = Debug::Instance()->GetWarningCount();
    // Two requests a frame, the singular one alternating between players 0 and 1: 200 requests
    // share the single warning.
    for (int frame = 0; frame < 100; ++frame) {
        rumble->PlaySingularRumble("Nothing", frame % 2, false);
        rumble->PlayRumble("Nothing", 0, false);
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << Log();
    const std::string log = Log();
    const std::size_t report = log.find("RumbleConfig 'Nothing' not found!");
    ASSERT_NE(report, std::string::npos) << log;
    // Cuts the report's own line, up to the next newline, so the file name must appear on that
    // line.
    EXPECT_NE(log.substr(report, log.find('\n', report) - report).find(SETTINGS_FILE), std::string::npos) << log;
}

TEST_F(ForceFeedbackTest, PlayingAgainRestartsTheTimeButNotTheRhythm) {
    rumble->PlayRumble("MenuHover", 0, false);
    rumble->DoUpdate(0.25f);
    rumble->DoUpdate(0.25f);
    // After two 0.25 s steps both clocks stand at 0.5 s; playing again sets the pattern's time
    // back to 0 while the set's clock keeps 0.5 s.
    rumble->PlayRumble("MenuHover", 0, false);
    const ActiveRumble* slot = rumble->FindActiveRumble("menuhover", 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(slot->currentTime, 0.0f);
    EXPECT_FLOAT_EQ(slot->currentSetTime, 0.5f);
    rumble->PlaySingularRumble("MenuHover", 0, false);
    rumble->DoUpdate(0.25f);
    EXPECT_FLOAT_EQ(slot->currentTime, 0.25f);
}

TEST_F(ForceFeedbackTest, TheMasterSwitchStopsTheMotorsUntilTheNextUpdate) {
    rumble->PlayRumble("Shoot", 0, true);
    rumble->DoUpdate(0.25f);
    ASSERT_TRUE(WiiInput::Instance()->IsMotorStarted(0));
    // Stops the motor at once; EnableMasterFlag(true) alone does not turn the master switch back
    // on until an update runs.
    rumble->DisableUntilUpdate();
    EXPECT_FALSE(WiiInput::Instance()->IsMotorStarted(0));
    rumble->EnableMasterFlag(true);
    EXPECT_FALSE(rumble->IsMasterEnabled());
    rumble->Update(0.0f);
    EXPECT_TRUE(rumble->IsMasterEnabled());
}

TEST_F(ForceFeedbackTest, WritesTheKeysWithTwoDigitNumbers) {
    TextBufferFile file;
    // true makes this serializer write, where the fixture's false reads.
    AsciiSerializer writer(&file, true);
    rumble->Serialize(&writer, "Force Feedback");
    const std::string text = file.GetText();
    EXPECT_NE(text.find("\"name  1\""), std::string::npos);
    EXPECT_NE(text.find("\"time  3d\""), std::string::npos);
}

TEST(ForceFeedbackAlarm, TheAlarmDrivesThePatterns) {
    ScriptedPads pads("0 0 type=core\n");
    ForceFeedback* rumble = ForceFeedback::Instance();
    // No EndRumbleAlarm and no settings here, so the alarm steps the fresh start's "Unknown"
    // pattern by itself.
    rumble->Init();
    rumble->PlayRumble("Unknown", 0, true);
    // Bounded far beyond the first 0.02 s step; the alarm records under the interrupt lock.
    for (int wait = 0; wait < 5000; ++wait) {
        const BOOL level = OSDisableInterrupts();
        const bool started = !pads.motors.empty();
        OSRestoreInterrupts(level);
        if (started) {
            break;
        }
        // 5000 tries of 1 ms bound the wait to about 5 s.
        OSSleepTicks(OSMillisecondsToTicks(1));
    }
    // Exit comes before the asserts, so the alarm is stopped even when ASSERT_FALSE ends the test.
    rumble->Exit();
    ASSERT_FALSE(pads.motors.empty());
    EXPECT_EQ(pads.motors.front(), std::make_pair(0, true));
}

}  // namespace
