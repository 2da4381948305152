#include "Game/GameStates/StrapReminderState.h"

#include "Console/sc/SC.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Steps a binary fraction holds exactly.
constexpr float STEP = 0.125f;

// The reminder over a disc that holds its German picture only, with remote 0's presses set by
// the test.
class StrapReminderStateTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        savedConsole = SCGetHostSettings();
        Put("common/StrapReminder/strapA_German.tga", Tga(Solid(8, 8, 0x336699FF), 8, 8));
        WiiInput::Instance()->Init();
    }
    void TearDown() override {
        WiiInput::Instance()->Exit();
        SCSetHostSettings(savedConsole);
        StrapReminderState::SetClock(nullptr);
        TextureTestSetup::TearDown();
    }

    static void Press(u32 buttons) { WiiInput::Instance()->GetKPADStatusRaw(0, 0)->trig = buttons; }

    // Steps of 0.125 s with buttons pressed at one step: the time at which the fade-out began,
    // and the time at which the reminder ended.
    struct Run {
        float fadeOutAt = -1.0f;
        float endedAt = -1.0f;
    };
    static Run Play(float pressAt, u32 buttons) {
        StrapReminderState reminder;
        Run run;
        for (int step = 1; step < 300; ++step) {
            const float now = STEP * static_cast<float>(step);
            Press(std::fabs(now - pressAt) < 0.5f * STEP ? buttons : 0u);
            const bool running = reminder.Update(STEP);
            if (run.fadeOutAt < 0.0f && reminder.GetState() == StrapReminderState::FADE_OUT) {
                run.fadeOutAt = now;
            }
            if (!running) {
                run.endedAt = now;
                break;
            }
        }
        Press(0u);
        return run;
    }

    SCHostSettings savedConsole;
};

TEST_F(StrapReminderStateTest, APressCountsOnlyAfterASecondAndAHalfAndNeverHome) {
    const struct {
        float pressAt;
        u32 buttons;
        float fadeOutAt;
    } cases[] = {
        {1.625f, KPAD_BUTTON_A, 1.625f},
        {3.0f, KPAD_BUTTON_LEFT, 3.0f},
        {2.0f, KPAD_BUTTON_MINUS | KPAD_BUTTON_HOME, 2.0f},
        {1.375f, KPAD_BUTTON_A, 20.5f},
        {1.5f, KPAD_BUTTON_B, 20.5f},
        {2.0f, KPAD_BUTTON_HOME, 20.5f},
        {2.0f, KPAD_BUTTON_Z | KPAD_BUTTON_C, 20.5f},
        {-1.0f, 0u, 20.5f},
    };
    for (const auto& c : cases) {
        const Run run = Play(c.pressAt, c.buttons);
        EXPECT_NEAR(run.fadeOutAt, c.fadeOutAt, 0.01f) << c.pressAt << " " << c.buttons;
        // The fade-out takes half a second, then the reminder is done.
        EXPECT_NEAR(run.endedAt, c.fadeOutAt + 0.5f, 0.01f) << c.pressAt << " " << c.buttons;
    }
}

TEST_F(StrapReminderStateTest, FadesInOverHalfASecondThenShowsThePictureFully) {
    StrapReminderState reminder;
    EXPECT_EQ(reminder.GetState(), StrapReminderState::FADE_IN);
    EXPECT_TRUE(reminder.Update(0.25f));
    EXPECT_FLOAT_EQ(reminder.GetFadeFactor(), 0.5f);
    EXPECT_TRUE(reminder.Update(0.5f));
    EXPECT_FLOAT_EQ(reminder.GetFadeFactor(), 1.0f);
    EXPECT_EQ(reminder.GetState(), StrapReminderState::SHOW_STRAPREMINDER);
}

TEST_F(StrapReminderStateTest, ShowsThePictureOfTheConsolesLanguageOrTheMissingPicture) {
    SCHostSettings console = savedConsole;
    console.language = SC_LANG_GERMAN;
    SCSetHostSettings(console);
    {
        StrapReminderState reminder;
        ASSERT_NE(reminder.GetTexture(), nullptr);
        EXPECT_EQ(reminder.GetTexture()->GetWidth(), 8);
    }
    console.language = SC_LANG_FRENCH;
    SCSetHostSettings(console);
    StrapReminderState reminder;
    ASSERT_NE(reminder.GetTexture(), nullptr);
    // The generated four-by-four picture.
    EXPECT_EQ(reminder.GetTexture()->GetWidth(), 4);
}

TEST_F(StrapReminderStateTest, NamesEachConsoleLanguageAndTakesEnglishForTheRest) {
    const struct {
        u8 code;
        const char* word;
    } cases[] = {{SC_LANG_ENGLISH, "English"}, {SC_LANG_GERMAN, "German"},   {SC_LANG_FRENCH, "French"},
                 {SC_LANG_SPANISH, "Spanish"}, {SC_LANG_ITALIAN, "Italian"}, {SC_LANG_DUTCH, "Dutch"},
                 {0, "English"},               {7, "English"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(StrapReminderState::LanguageWord(c.code), c.word) << int(c.code);
    }
}

// The loop on a clock that moves an eighth of a second a pass: remote 0 presses A too early
// (pass 10), then again at pass 25; the fade-out ends the loop four passes later.
OSTime fakeNow = 0;
OSTime FakeClock() {
    const OSTime now = fakeNow;
    fakeNow += OSSecondsToTicks(STEP);
    return now;
}

TEST_F(StrapReminderStateTest, TheLoopTimesItsPassesByTheClockAndEndsAfterThePressHasFadedOut) {
    ASSERT_TRUE(Render2d::Instance()->Init());
    ScriptedPads pads("0 0 type=core\n10 0 buttons=A\n11 0 buttons=-\n25 0 buttons=A\n26 0 buttons=-\n");
    WiiInput::Instance()->Init();
    fakeNow = OSSecondsToTicks(100.0);
    StrapReminderState::SetClock(&FakeClock);
    MainProgram* const program = MainProgram::Instance();
    program->fadeTime = 0.25f;
    StrapReminderState::DoStrapReminder();
    // Passes 0 to 25 up to the press that counts, four of the fade-out after it.
    EXPECT_EQ(StrapReminderState::GetPassCount(), 30u);
    EXPECT_FLOAT_EQ(program->fadeTime, 1.0f);
    Render2d::Instance()->Exit();
}

}  // namespace
