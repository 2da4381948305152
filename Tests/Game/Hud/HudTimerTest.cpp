/*
 * Checks HudTimer and HudScore against a fixture item that holds a Time and a FreeStyleScore text,
 * with clock text 20500 and checkpoint texts 20501 to 20503 loaded. The clock fills its pattern's
 * tokens and cuts to hundredths as Highscore does. A checkpoint picks its text by trigger type and
 * starts a five-second flash, which is read back through GetCheckPointLook. HudScore takes over
 * the Time text, and an item without its texts yields warnings and no effect.
 */
#include "Game/Hud/HudTimer.h"

#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Hud/HudScore.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"

namespace {

using hudtest::AddChild;

class HudTimerTest : public hudtest::HudElementTest {
protected:
    void SetUp() override {
        HudElementTest::SetUp();
        // AddChild puts a named text under timer and hands back its pointer, so the tests can read
        // what the elements write.
        time = AddChild<MenuText>(timer, "Time");
        score = AddChild<MenuText>(timer, "FreeStyleScore");
        // A non-empty score lets the first test see HudTimer clear it.
        score->text = "9999";
        // The clock text mixes the tokens' case and repeats *minutes* to show that only the first
        // match is filled; the checkpoint texts start with n, p and m to tell which trigger type
        // chose them.
        AddTexts("20500;*Minutes* min *SECONDS* s *minutes*\n20501;n %d:%02d.%02d\n20502;p %d:%02d.%02d\n"
                 "20503;m %d:%02d.%02d\n");
    }

    MenuItem timer;
    MenuText* time = nullptr;
    MenuText* score = nullptr;
};

TEST_F(HudTimerTest, TheTimeFillsTheFirstMinutesAndSecondsOfItsTextIgnoringCase) {
    HudTimer element(&timer, String("Timer"), false);
    EXPECT_STREQ(score->text.c_str(), "");
    // 125.5 s is 2 min 5.50 s: the minutes take two digits and the seconds two decimals.
    element.SetTime(125.5f);
    EXPECT_STREQ(time->text.c_str(), "02 min 05.50 s *minutes*");
    EXPECT_FLOAT_EQ(element.GetTime(), 125.5f);
    element.SetBestTime(10.0f);
    EXPECT_FLOAT_EQ(element.GetTime(), 125.5f);
}

// The clock cuts the hundredths off as the results and highscores do: at the finish it reads
// the time the tables will show, and the last hundredth of a minute is still that minute.
TEST_F(HudTimerTest, TheClockShowsTheHundredthsTheResultsShow) {
    // Loaded for the Highscore::FormatString call below.
    AddTexts("75002;%d:%02d.%02d\n");
    HudTimer element(&timer, String("Timer"), false);
    const struct {
        float time;
        const char* shown;
        const char* table;
    } cases[] = {
        {26.666f, "00 min 26.66 s *minutes*", "0:26.66"},
        {59.999f, "00 min 59.99 s *minutes*", "0:59.99"},
        {61.005f, "01 min 01.00 s *minutes*", "1:01.00"},
        {0.456f, "00 min 00.45 s *minutes*", "0:00.45"},
    };
    // For example, 59.999 s must read 59.99 rather than roll over to 1:00.00, and 26.666 s reads
    // 26.66, not 26.67.
    for (const auto& c : cases) {
        element.SetTime(c.time);
        EXPECT_STREQ(time->text.c_str(), c.shown) << c.time;
        EXPECT_STREQ(Highscore::FormatString(c.time, Highscore::DISPLAYFORMAT_TIME).c_str(), c.table) << c.time;
    }
}

struct TriggerCase {
    HudTimer::TriggerType type;
    const char* shown;
};

// 7 is no trigger type and falls back to the neutral text.
const TriggerCase TRIGGER_CASES[] = {
    {HudTimer::TRIGGER_NEUTRAL, "n 1:01.23"},
    {HudTimer::TRIGGER_POSITIVE, "p 1:01.23"},
    {HudTimer::TRIGGER_NEGATIVE, "m 1:01.23"},
    {static_cast<HudTimer::TriggerType>(7), "n 1:01.23"},
};

TEST_F(HudTimerTest, ACheckpointShowsTheTimeInTheTypesText) {
    for (const TriggerCase& c : TRIGGER_CASES) {
        SCOPED_TRACE(static_cast<int>(c.type));
        HudTimer element(&timer, String("Timer"), false);
        // 61.239 s gives 1:01.23 in each text's %d:%02d.%02d.
        element.SetTime(61.239f);
        element.TriggerCheckPoint(c.type);
        EXPECT_STREQ(element.GetCheckPointTime().c_str(), c.shown);
        EXPECT_TRUE(element.IsCheckPointDisplayed());
        EXPECT_FLOAT_EQ(element.GetCheckPointTimeValue(), 61.239f);
    }
}

// The damaged text is reported once, by its number. Only that report is counted: measuring the
// flash's width reports a font missing here once in the process, whichever test asks first.
TEST_F(HudTimerTest, ACheckpointTextIsNeverUsedAsAFormatBeyondItsNumbers) {
    // The three values, 1, 1 and 23, fill the first three %d; the other conversions stay as
    // written and %% becomes %.
    AddTexts("20501;%s%n %d %d %d %d %x 100%%\n");
    HudTimer element(&timer, String("Timer"), false);
    element.SetTime(61.239f);
    // Capture starts before the echo is turned on, so the report lands in the captured text.
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    element.TriggerCheckPoint(HudTimer::TRIGGER_NEUTRAL);
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(element.GetCheckPointTime().c_str(), "%s%n 1 1 23 %d %x 100%");
    const std::string report = "checkpoint text 20501 is no format of three whole numbers";
    const size_t first = reports.find(report);
    EXPECT_NE(first, std::string::npos) << reports;
    // A second search from just past the first match must fail, so the report appears once.
    EXPECT_EQ(reports.find(report, first + 1), std::string::npos) << reports;
}

struct LookCase {
    float time;
    // How far along from the top-left corner to below the timer.
    float along;
    float scale;
    float alpha;
};

// Out in a second, three seconds there, a second back.
const LookCase LOOK_CASES[] = {
    {0.0f, 0.0f, 0.8f, 0.0f}, {0.5f, 0.5f, 0.9f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f},
    {3.9f, 1.0f, 1.0f, 1.0f}, {4.5f, 0.5f, 0.9f, 0.5f}, {4.75f, 0.25f, 0.85f, 0.25f},
};

TEST_F(HudTimerTest, TheCheckpointFlashFadesInStaysAndFadesOutOverFiveSeconds) {
    // The flash moves from the top-left anchor to 90 units below the top-centre anchor.
    const Vector2 start = Align2d::anchorPositions[Align2d::ANCHOR_TOP_LEFT];
    const Vector2 target = Align2d::anchorPositions[Align2d::ANCHOR_TOP_CENTER] + Vector2(0.0f, 90.0f);
    for (const LookCase& c : LOOK_CASES) {
        SCOPED_TRACE(c.time);
        HudTimer element(&timer, String("Timer"), false);
        element.TriggerCheckPoint(HudTimer::TRIGGER_POSITIVE);
        // For example, at 4.75 s the fade-out has 0.25 s left, so along and alpha are 0.25 and
        // scale is 0.8 + 0.2 × 0.25 = 0.85.
        element.Update(c.time);
        ASSERT_TRUE(element.IsCheckPointDisplayed());
        Vector2 position;
        float scale = 0.0f;
        float alpha = 0.0f;
        element.GetCheckPointLook(position, scale, alpha);
        EXPECT_NEAR(position.x, start.x + (target.x - start.x) * c.along, 1e-3f);
        EXPECT_NEAR(position.y, start.y + (target.y - start.y) * c.along, 1e-3f);
        EXPECT_NEAR(scale, c.scale, 1e-5f);
        EXPECT_NEAR(alpha, c.alpha, 1e-5f);
    }
    // The anchors lie far enough apart that a wrong along would fail the x check.
    EXPECT_GT(target.x - start.x, 100.0f);
    HudTimer element(&timer, String("Timer"), false);
    element.TriggerCheckPoint(HudTimer::TRIGGER_POSITIVE);
    element.Update(2.5f);
    // Updates add up: 2.5 + 2.5 reaches the five seconds and the flash still shows, and 0.01 s
    // more ends it.
    element.Update(2.5f);
    EXPECT_TRUE(element.IsCheckPointDisplayed());
    element.Update(0.01f);
    EXPECT_FALSE(element.IsCheckPointDisplayed());
}

TEST_F(HudTimerTest, TheScoreReplacesTheTimeWithFourDigits) {
    time->text = "01:00.00";
    HudScore element(&timer, String("Timer"), false);
    EXPECT_STREQ(time->text.c_str(), "");
    element.SetScore(42);
    // The score is shown with at least four digits; longer scores are shown whole.
    EXPECT_STREQ(score->text.c_str(), "0042");
    EXPECT_EQ(element.GetScore(), 42);
    element.SetScore(123456);
    EXPECT_STREQ(score->text.c_str(), "123456");
    element.SetBestScore(7);
    EXPECT_EQ(element.GetBestScore(), 7);
    EXPECT_STREQ(score->text.c_str(), "123456");
}

TEST_F(HudTimerTest, ATimerWithoutItsTextsIsInertAndReported) {
    MenuItem bare;
    const int warnings = Debug::Instance()->GetWarningCount();
    // The bare item has neither text, and the two constructions add four warnings between them.
    HudTimer element(&bare, String("Timer"), false);
    HudScore scoreElement(&bare, String("Timer"), false);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 4);
    // On the inert elements these calls have no item to write to, yet the time is still kept.
    element.SetTime(3.0f);
    element.TriggerCheckPoint(HudTimer::TRIGGER_NEGATIVE);
    element.Update(0.1f);
    scoreElement.SetScore(3);
    EXPECT_FLOAT_EQ(element.GetTime(), 3.0f);
}

}  // namespace
