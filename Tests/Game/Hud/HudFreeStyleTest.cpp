/*
 * Checks three freestyle HUD elements against plain menu items: the score counter's sum, text and
 * yellow fade, the multiplier's one-decimal text and pop-in scale, and the trick status's score
 * bar angle and score-result animation. Each test builds the items it needs and constructs the
 * element on them. It then drives the element only through AddPoints, ShowMultiplicator,
 * SetScoreBarValue, StartDisplayScoreResult and Update with explicit seconds, and reads the item
 * fields back. The last test gives the trick status an item without its background and bar, and
 * all three elements a null item, and requires every call to run through while warnings are raised
 * and the counter keeps counting.
 */
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"

namespace {

using hudtest::AddChild;
using FreeStyleTest = hudtest::HudElementTest;

TEST_F(FreeStyleTest, TheCounterAddsPointsAndTurnsYellowOverASecondForAMoveOfNone) {
    MenuText text;
    // The leftover text shows that the constructor clears it.
    text.text = "99";
    HudFreeStyleCounter counter(&text, String("Score"), false);
    EXPECT_STREQ(text.text.c_str(), "");
    EXPECT_FLOAT_EQ(text.fontScale.x, 1.2f);
    counter.AddPoints(0, 0);
    EXPECT_STREQ(text.text.c_str(), "");
    counter.AddPoints(250, 0);
    counter.AddPoints(50, 3);
    // The one-argument call leaves the sum at 250 + 50 = 300, so it adds nothing here.
    counter.AddPoints(999);
    EXPECT_EQ(counter.GetPoints(), 300);
    EXPECT_STREQ(text.text.c_str(), "300");
    EXPECT_FALSE(counter.IsFading());

    // A zero-point call with a move of 5 starts the fade without changing the sum.
    counter.AddPoints(0, 5);
    EXPECT_EQ(counter.GetPoints(), 300);
    EXPECT_TRUE(counter.IsFading());
    // Blue falls linearly over one second, so after 0.5 s it is 0.5 while red stays at 1.
    counter.Update(0.5f);
    EXPECT_FLOAT_EQ(text.textColor.red, 1.0f);
    EXPECT_FLOAT_EQ(text.textColor.blue, 0.5f);
    // 0.5 + 0.75 = 1.25 s passes the second, so the fade ends with blue clamped at 0.
    counter.Update(0.75f);
    EXPECT_FALSE(counter.IsFading());
    EXPECT_FLOAT_EQ(text.textColor.blue, 0.0f);
    // Already yellow: no fade again.
    counter.AddPoints(-3, 1);
    EXPECT_FALSE(counter.IsFading());

    // Reset also restores blue to 1, the colour the counter started with.
    counter.Reset();
    EXPECT_EQ(counter.GetPoints(), 0);
    EXPECT_STREQ(text.text.c_str(), "");
    EXPECT_FLOAT_EQ(text.textColor.blue, 1.0f);
}

struct MultiCase {
    float multiplicator;
    const char* shown;
};

// 3.25 is expected as x3.2, so the tenth is not rounded up; 10.0 keeps its decimal as x10.0.
const MultiCase MULTI_CASES[] = {{1.5f, "x1.5"}, {2.0f, "x2.0"}, {3.25f, "x3.2"}, {10.0f, "x10.0"}};

TEST_F(FreeStyleTest, TheMultiplierShowsOneDecimalAndPopsInHalfASecond) {
    MenuText text;
    HudFreeStyleMulti multi(&text, String("FreeStyleMulti"), false);
    EXPECT_FALSE(text.GetBoolState(MenuItem::STATE_VISIBLE));
    // Updating before any multiplier is shown leaves the timer at 0.
    multi.Update(0.1f);
    EXPECT_FLOAT_EQ(multi.GetTimer(), 0.0f);
    for (const MultiCase& c : MULTI_CASES) {
        multi.ShowMultiplicator(c.multiplicator);
        EXPECT_STREQ(text.text.c_str(), c.shown);
    }
    EXPECT_TRUE(text.GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_FLOAT_EQ(text.fontScale.x, 0.1f);
    // The scale runs linearly from 0.1 to 1.4 over half a second: at 0.25 s it is 0.1 + 0.5 * 1.3
    // = 0.75.
    multi.Update(0.25f);
    EXPECT_FLOAT_EQ(text.fontScale.y, 0.75f);
    // Past half a second the scale stays at its end value, 1.4.
    multi.Update(1.0f);
    EXPECT_FLOAT_EQ(text.fontScale.x, 1.4f);
    multi.Reset();
    EXPECT_FALSE(text.GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_FLOAT_EQ(multi.GetTimer(), 0.0f);
}

class TrickStatusTest : public FreeStyleTest {
protected:
    // Builds status > FreeStyleBg > FreeStyleBar, the children the trick status looks up, and sets
    // a text the constructor must clear.
    void SetUp() override {
        FreeStyleTest::SetUp();
        background = AddChild<MenuItem>(status, "FreeStyleBg");
        bar = AddChild<MenuCircleImage>(*background, "FreeStyleBar");
        status.text = "old";
    }

    MenuText status;
    MenuItem* background = nullptr;
    MenuCircleImage* bar = nullptr;
};

TEST_F(TrickStatusTest, TheBarTurnsWithItsClampedValue) {
    HudTrickStatus trick(&status, String("TrickStatus"), false);
    EXPECT_STREQ(status.text.c_str(), "");
    // The angles for values 0 and 1 bound the bar; values outside 0..1 clamp to them, and 0.5
    // gives their midpoint 3.1328655.
    const float cases[][2] = {{0.0f, 3.4208450f}, {1.0f, 2.8448860f}, {2.0f, 2.8448860f}, {-1.0f, 3.4208450f},
                              {0.5f, 3.1328655f}};
    for (const auto& c : cases) {
        trick.SetScoreBarValue(c[0]);
        EXPECT_NEAR(bar->startAngle, c[1], 1e-5f) << c[0];
    }
    trick.SetText(String("Backflip"));
    EXPECT_STREQ(status.text.c_str(), "Backflip");
    EXPECT_EQ(trick.GetState(), HudTrickStatus::STATE_READY_IN);
}

TEST_F(TrickStatusTest, TheBarMakesWayForAScoreThatRisesGrowsAndFadesOverASecond) {
    HudTrickStatus trick(&status, String("TrickStatus"), false);
    trick.SetDisplayScoreBar(true);
    trick.Update(0.1f);
    EXPECT_TRUE(background->GetBoolState(MenuItem::STATE_VISIBLE));
    // The result takes one second: at 0.5 s it has risen to y 50, grown to scale 1 and faded to
    // alpha 0.5, while the bar's background stays hidden.
    trick.StartDisplayScoreResult(1200);
    trick.Update(0.5f);
    EXPECT_FALSE(background->GetBoolState(MenuItem::STATE_VISIBLE));
    Vector2 position;
    float scale = 0.0f;
    float alpha = 0.0f;
    trick.GetResultLook(position, scale, alpha);
    EXPECT_NEAR(position.y, 50.0f, 1e-4f);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    // 0.5 + 0.6 = 1.1 s ends the result and brings the background back.
    trick.Update(0.6f);
    EXPECT_TRUE(background->GetBoolState(MenuItem::STATE_VISIBLE));

    // Reset hides the bar, marks the result time as unset with -1 and returns the bar to the
    // value-0 angle.
    trick.Reset();
    EXPECT_FALSE(background->GetBoolState(MenuItem::STATE_VISIBLE));
    EXPECT_EQ(trick.GetState(), HudTrickStatus::STATE_READY_OUT);
    EXPECT_FLOAT_EQ(trick.GetResultDisplayTime(), -1.0f);
    EXPECT_NEAR(bar->startAngle, 3.4208450f, 1e-6f);
}

TEST_F(TrickStatusTest, MissingPartsLeaveTheStatusInert) {
    MenuText bare;
    // A bare MenuText lacks both children and a null item lacks everything, so constructing either
    // must add warnings.
    const int warnings = Debug::Instance()->GetWarningCount();
    HudTrickStatus trick(&bare, String("TrickStatus"), false);
    HudTrickStatus none(nullptr, String("TrickStatus"), false);
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
    for (HudTrickStatus* element : {&trick, &none}) {
        element->SetText(String("Spin"));
        element->SetDisplayScoreBar(true);
        element->SetScoreBarValue(0.5f);
        element->StartDisplayScoreResult(10);
        element->Update(0.1f);
        element->Reset();
    }
    MenuText* const noText = nullptr;
    // With no text the counter still sums its points: 5 + 0 = 5.
    HudFreeStyleCounter counter(noText, String("Score"), false);
    counter.AddPoints(5, 0);
    counter.AddPoints(0, 5);
    counter.Update(0.5f);
    HudFreeStyleMulti multi(noText, String("FreeStyleMulti"), false);
    multi.ShowMultiplicator(2.0f);
    multi.Update(0.1f);
    EXPECT_EQ(counter.GetPoints(), 5);
}

}  // namespace
