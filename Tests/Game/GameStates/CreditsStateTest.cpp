#include "Game/GameStates/CreditsState.h"

#include "Library/Main/MainProgram.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tests/Game/GameStates/CreditTexts.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The credits state over the sample disc's credits menu and a database of n credit lines, the
// remotes pressed by the test.
class CreditsStateTest : public OverlayTestSetup {
protected:
    void SetUp() override {
        OverlayTestSetup::SetUp();
        std::string error;
        ASSERT_TRUE(SampleFrontEndScreens::Write(disc.Root(), error)) << error;
    }
    void TearDown() override {
        if (credits.IsInitialized()) {
            credits.Exit();
        }
        MainProgram::Instance()->Switch("", {});
        OverlayTestSetup::TearDown();
    }

    void Start(int lines) {
        UseCreditTexts(lines);
        ASSERT_TRUE(credits.Init());
    }
    // Frames of a tenth of a second until the scrolling stops: the time it took.
    float RunUntilStill() {
        float time = 0.0f;
        while (credits.IsScrolling() && time < 60.0f) {
            credits.Update(0.1f);
            time += 0.1f;
        }
        return time;
    }
    static bool Visible(const MenuImage* image) { return image->GetBoolState(MenuItem::STATE_VISIBLE); }
    static std::string Next() { return MainProgram::Instance()->GetNextGame().c_str(); }

    CreditsState credits;
};

TEST_F(CreditsStateTest, StartsWithTheFirstLinesBelowTheScreenAndStopsWhenTheyRunOut) {
    Start(20);
    EXPECT_FLOAT_EQ(credits.GetWholeTime(), 20.0f);
    for (int i = 0; i < CreditsState::TEXT_FIELDS; ++i) {
        const MenuText* const line = credits.GetTextField(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->textId, CreditLines::FIRST_CREDIT_TEXT + i);
        EXPECT_FLOAT_EQ(line->rect.rect.y, 576.0f + 50.0f * static_cast<float>(i));
    }
    // Lines 14 to 19 follow as the first six leave the top; the seventh wrap finds none.
    EXPECT_NEAR(RunUntilStill(), 12.52f + 6.0f, 0.11f);
    EXPECT_EQ(credits.GetCurrentTextLine(), 20u);
    // Nothing moves any more.
    const float lineY = credits.GetTextField(10)->rect.rect.y;
    const float pictureY = credits.GetScrollImage(3)->rect.rect.y;
    credits.Update(1.0f);
    EXPECT_FLOAT_EQ(credits.GetTextField(10)->rect.rect.y, lineY);
    EXPECT_FLOAT_EQ(credits.GetScrollImage(3)->rect.rect.y, pictureY);
}

TEST_F(CreditsStateTest, WithoutCreditLinesTheFirstBackgroundStaysStill) {
    Start(0);
    EXPECT_EQ(credits.GetWholeTime(), 0.0f);
    // Lines without a credit show nothing, not the database's placeholder for a missing text.
    EXPECT_EQ(credits.GetTextField(0)->textId, -1);
    EXPECT_STREQ(credits.GetTextField(0)->text.c_str(), "");
    for (float time : {0.1f, 5.0f, 30.0f}) {
        credits.Update(time);
        EXPECT_TRUE(Visible(credits.GetBackground(0)));
        EXPECT_FLOAT_EQ(credits.GetBackground(0)->color.alpha, 1.0f);
        for (int b = 1; b < CreditsState::BACKGROUNDS; ++b) {
            EXPECT_FALSE(Visible(credits.GetBackground(b))) << b;
        }
    }
    // The first line to leave the top stops the scrolling.
    EXPECT_FALSE(credits.IsScrolling());
}

TEST_F(CreditsStateTest, TheBackgroundsCrossFadeFourTimesOverTheCredits) {
    Start(8);
    // A period of two seconds: at 2.25 s the second sky is up and the third fades in on top.
    credits.Update(2.25f);
    EXPECT_TRUE(Visible(credits.GetBackground(1)));
    EXPECT_FLOAT_EQ(credits.GetBackground(1)->color.alpha, 1.0f);
    EXPECT_EQ(credits.GetBackground(1)->zLayer, -11);
    EXPECT_TRUE(Visible(credits.GetBackground(2)));
    EXPECT_FLOAT_EQ(credits.GetBackground(2)->color.alpha, 0.5f);
    EXPECT_EQ(credits.GetBackground(2)->zLayer, -10);
    EXPECT_FALSE(Visible(credits.GetBackground(0)));
    EXPECT_FALSE(Visible(credits.GetBackground(3)));
}

TEST_F(CreditsStateTest, AOnAnyRemoteOrBackLeavesForTheMainMenu) {
    for (int pad = 0; pad < 4; ++pad) {
        Start(3);
        credits.Update(0.1f);
        EXPECT_EQ(Next(), "") << pad;
        remotes.Press(pad, CreditsState::LEAVE_ACTION);
        credits.Update(0.1f);
        remotes.ReleaseAll();
        EXPECT_EQ(Next(), "MainMenuState") << pad;
        MainProgram::Instance()->Switch("", {});
        credits.Exit();
    }
    Start(3);
    EXPECT_TRUE(credits.OnMessage(MessageServer::Instance()->GetMessageId("Back"), nullptr));
    EXPECT_EQ(Next(), "MainMenuState");
}

}  // namespace
