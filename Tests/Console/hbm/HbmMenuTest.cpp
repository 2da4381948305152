/*
 * Drives the HOME-button menu through its C entry points and checks both the answers and the state
 * that HbmMenu::Get() exposes. The fixture creates and opens the menu before each test, with a
 * frameDelta of 1 and the 4:3 picture, and it deletes the menu and clears the labels afterwards.
 * Step turns a Press into remote 0's KPADStatus and position and returns what HBMCalc answers. The
 * parameterized outcomes feed press sequences in which only the last press may choose. The other
 * tests cover pointer mapping, focus, reopening, black-out timing and labels.
 */
#include "Console/hbm/HBM.h"
#include "Console/hbm/HbmMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hbm::HbmMenu;

// One remote's sample for a step of the menu.
struct Press {
    // Goes into trig, the buttons newly pressed on this step.
    u32 buttons = 0;
    bool pointing = false;
    float x = 0.0f;  // -1..1, as the remote reports
    float y = 0.0f;
};

// The remote's pointer over the middle of a button.
Press PointAt(int button, u32 buttons = 0) {
    const HbmMenu::Box box = HbmMenu::ButtonBox(button);
    // Converts the button's centre from menu units into the remote's -1..1 range. It divides by
    // the 4:3 half width because the fixture turns the adjust flag off, and it flips the sign of y
    // because the remote's y runs opposite to the menu's.
    return {buttons, true, box.centerX / HbmMenu::HALF_WIDTH_4_3, -box.centerY / HbmMenu::HALF_HEIGHT};
}

class HbmMenuTest : public testing::Test {
protected:
    void SetUp() override {
        info.frameDelta = 1.0f;
        // Create must come before init: one of the tests shows that init without a created menu
        // opens nothing.
        HBMCreate(&info);
        HBMSetAdjustFlag(FALSE);
        HBMInit();
    }
    void TearDown() override {
        HBMDelete();
        // Clears the labels so that one test's labels cannot leak into the next test's defaults.
        HBMSetLabels(nullptr);
    }

    // One step with remote 0 (the others absent); the menu's answer.
    HBMSelectBtnNum Step(const Press& press) {
        // The status lives in Step's frame, so the pointer that data holds is only good for this
        // one HBMCalc call.
        KPADStatus status{};
        status.trig = press.buttons;
        status.dpd_valid_fg = press.pointing ? 1 : 0;
        HBMControllerData data;
        data.wiiCon[0].kpad = &status;
        data.wiiCon[0].pos = Vec2{press.x, press.y};
        return HBMCalc(&data);
    }
    HBMDataInfo info;
};

struct Outcome {
    const char* name;
    std::vector<Press> presses;
    HBMSelectBtnNum chosen;
};

class HbmMenuOutcomes : public HbmMenuTest, public testing::WithParamInterface<Outcome> {};

// Each way of working the menu ends in one of its three outcomes, at the last press.
TEST_P(HbmMenuOutcomes, TheLastPressChooses) {
    const std::vector<Press>& presses = GetParam().presses;
    // Every press except the last must answer HBM_SELECT_NULL.
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        EXPECT_EQ(Step(presses[i]), HBM_SELECT_NULL) << "press " << i;
    }
    EXPECT_EQ(Step(presses.back()), GetParam().chosen);
    // The menu keeps the choice for HBMGetSelectBtnNum and closes itself, so a further A is not
    // answered.
    EXPECT_EQ(HBMGetSelectBtnNum(), GetParam().chosen);
    EXPECT_FALSE(HbmMenu::Get().IsOpen());
    EXPECT_EQ(Step({KPAD_BUTTON_A}), HBM_SELECT_NULL) << "a closed menu answers nothing";
}

// Focus starts on the HOME button (0), and the pad moves it one button at a time, stopping at 2
// and at 0. HomeWinsOverA shows that HOME chooses the HOME button even while the pointer is over
// button 2 and A is pressed.
INSTANTIATE_TEST_SUITE_P(
    Ways, HbmMenuOutcomes,
    testing::Values(
        Outcome{"HomeAgain", {{}, {KPAD_BUTTON_HOME}}, HBM_SELECT_HOMEBTN},
        Outcome{"AOnTheFirstButton", {{}, {KPAD_BUTTON_A}}, HBM_SELECT_HOMEBTN},
        Outcome{"PointAtTheConsolesMenu", {PointAt(1), PointAt(1, KPAD_BUTTON_A)}, HBM_SELECT_BTN1},
        Outcome{"PointAtReset", {PointAt(2, KPAD_BUTTON_A)}, HBM_SELECT_BTN2},
        Outcome{"DownOnce", {{KPAD_BUTTON_DOWN}, {KPAD_BUTTON_A}}, HBM_SELECT_BTN1},
        Outcome{"DownPastTheEnd", {{KPAD_BUTTON_DOWN}, {KPAD_BUTTON_DOWN}, {KPAD_BUTTON_DOWN}, {KPAD_BUTTON_A}},
                HBM_SELECT_BTN2},
        Outcome{"UpPastTheTop", {{KPAD_BUTTON_DOWN}, {KPAD_BUTTON_UP}, {KPAD_BUTTON_UP}, {KPAD_BUTTON_A}},
                HBM_SELECT_HOMEBTN},
        Outcome{"HomeWinsOverA", {PointAt(2, KPAD_BUTTON_A | KPAD_BUTTON_HOME)}, HBM_SELECT_HOMEBTN}),
    [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

// DOWN puts the focus on button 1. The point (0.95, 0.95) lies off every button, so the focus
// stays on 1, while the cursor is still stored in menu units with y negated.
TEST_F(HbmMenuTest, APointerOffTheButtonsKeepsTheFocus) {
    Step({KPAD_BUTTON_DOWN});
    Step({0, true, 0.95f, 0.95f});
    EXPECT_EQ(HbmMenu::Get().GetFocus(), 1);
    const HbmMenu::Cursor& cursor = HbmMenu::Get().GetCursor(0);
    EXPECT_TRUE(cursor.seen);
    EXPECT_FLOAT_EQ(cursor.x, 0.95f * HbmMenu::HALF_WIDTH_4_3);
    EXPECT_FLOAT_EQ(cursor.y, -0.95f * HbmMenu::HALF_HEIGHT);
}

// The pointer over button 1 takes the focus, DOWN then moves it to 2, and the unmoved pointer does
// not take it back.
TEST_F(HbmMenuTest, APointerHeldStillLeavesTheFocusToThePad) {
    Step(PointAt(1));
    Step(PointAt(1, KPAD_BUTTON_DOWN));
    EXPECT_EQ(HbmMenu::Get().GetFocus(), 2);
    Step(PointAt(1));
    EXPECT_EQ(HbmMenu::Get().GetFocus(), 2);
}

// With the adjust flag on, x scales by the 16:9 half width instead of the 4:3 one.
TEST_F(HbmMenuTest, TheWidePictureSpreadsThePointerOverTheWiderUnits) {
    HBMSetAdjustFlag(TRUE);
    Step({0, true, 0.5f, 0.0f});
    EXPECT_FLOAT_EQ(HbmMenu::Get().GetCursor(0).x, 0.5f * HbmMenu::HALF_WIDTH_16_9);
}

TEST_F(HbmMenuTest, ARemoteWithoutASampleIsLeftOut) {
    // This first step puts the cursor at x = 0.5 × the 4:3 half width. The second call's remote
    // has no kpad set, so its position of -0.5 must not move the cursor.
    Step({0, true, 0.5f, 0.5f});
    HBMControllerData data;
    data.wiiCon[0].pos = Vec2{-0.5f, -0.5f};
    EXPECT_EQ(HBMCalc(&data), HBM_SELECT_NULL);
    EXPECT_FLOAT_EQ(HbmMenu::Get().GetCursor(0).x, 0.5f * HbmMenu::HALF_WIDTH_4_3) << "the cursor stays";
    EXPECT_EQ(HBMCalc(nullptr), HBM_SELECT_NULL);
}

// The DOWN press is there to show that the re-created and reopened menu starts again with focus 0
// and no choice.
TEST_F(HbmMenuTest, NothingOpensBeforeInitAndInitStartsAfresh) {
    Step({KPAD_BUTTON_DOWN});
    HBMDelete();
    HBMInit();
    EXPECT_FALSE(HbmMenu::Get().IsOpen()) << "deleted: nothing to open";
    HBMCreate(&info);
    HBMInit();
    EXPECT_TRUE(HbmMenu::Get().IsOpen());
    EXPECT_EQ(HbmMenu::Get().GetFocus(), 0);
    EXPECT_EQ(HBMGetSelectBtnNum(), HBM_SELECT_NULL);
}

// A pointer resting where it was when the menu last closed still points in the new one.
TEST_F(HbmMenuTest, AReopenedMenuFollowsAPointerThatStayedStill) {
    // In contrast with the pad test above, the reopened menu takes the focus from the still
    // pointer at once. The first A therefore chooses button 1, not the HOME button on which the
    // focus starts.
    EXPECT_EQ(Step(PointAt(1, KPAD_BUTTON_A)), HBM_SELECT_BTN1);
    HBMInit();
    EXPECT_EQ(Step(PointAt(1, KPAD_BUTTON_A)), HBM_SELECT_BTN1);
}

struct BlackOutCase {
    float frameDelta;
    int frames;
};

class HbmBlackOut : public HbmMenuTest, public testing::WithParamInterface<BlackOutCase> {};

// A button pressed on the console fades the menu out, and it then answers the way out.
TEST_P(HbmBlackOut, FadesToBlackThenAnswersTheWayOut) {
    // The fixture's menu is created again with this case's frameDelta and opened again before the
    // black-out starts.
    info.frameDelta = GetParam().frameDelta;
    HBMCreate(&info);
    HBMInit();
    HBMStartBlackOut();
    // Every step before the last answers null even with A held. Only once the fade is nearly full
    // does an empty step answer button 2.
    for (int frame = 1; frame < GetParam().frames; ++frame) {
        ASSERT_EQ(Step({KPAD_BUTTON_A}), HBM_SELECT_NULL) << "frame " << frame << ": the remotes no longer count";
    }
    EXPECT_GT(HbmMenu::Get().GetBlackOut(), 0.9f);
    EXPECT_EQ(Step({}), HBM_SELECT_BTN2);
}

// 30 frames at a delta of 1.0 and 25 at 1.2 both come to a total of 30, so the fade is measured in
// summed frameDelta. A delta of 0 also takes 30 steps.
INSTANTIATE_TEST_SUITE_P(FrameDeltas, HbmBlackOut,
                         testing::Values(BlackOutCase{1.0f, 30}, BlackOutCase{1.2f, 25}, BlackOutCase{0.0f, 30}));

// The title's non-ASCII byte is passed through as given. An empty back label keeps the English
// default, while a label that is not empty replaces it.
TEST_F(HbmMenuTest, TextsDefaultToEnglishAndTakeTheGivenOnes) {
    const HbmMenu& menu = HbmMenu::Get();
    EXPECT_EQ(menu.Title(), "HOME Menu");
    EXPECT_EQ(menu.Label(HBM_SELECT_BTN1), "Wii Menu");
    HBMLabels labels;
    labels.title = "HOME-Men\xFC";
    labels.back = "";
    labels.reset = "Neu starten";
    HBMSetLabels(&labels);
    EXPECT_EQ(menu.Title(), "HOME-Men\xFC");
    EXPECT_EQ(menu.Label(HBM_SELECT_HOMEBTN), "Back to the game");
    EXPECT_EQ(menu.Label(HBM_SELECT_BTN1), "Wii Menu");
    EXPECT_EQ(menu.Label(HBM_SELECT_BTN2), "Neu starten");
}

}  // namespace
