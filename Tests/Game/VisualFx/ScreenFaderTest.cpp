/*
 * Tests the ScreenFader singleton, whose alpha is how much of the picture shows: 1 is fully
 * visible and 0 is fully covered by the fade colour. The first fixture checks the defaults, timed
 * fades stepped by Update, and SetAlpha. The second draws through Render2d on a headless device
 * and inspects the recorded vertex colours. The fader and both popup flags are global, so each
 * fixture sets them in SetUp and restores them in TearDown so that no test leaks state into the
 * next.
 */
#include "Game/VisualFx/ScreenFader.h"

#include "HeadlessRendererTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Tests/Support/RecordedColours.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The fader starts each test fully visible, black, with no message up.
class ScreenFaderTest : public testing::Test {
protected:
    void SetUp() override {
        fader = ScreenFader::Instance();
        fader->SetAlpha(1.0f);
        fader->SetFadeColor(Color::BLACK);
        PopupMessage::popupMessageShown = false;
        SystemPopupMessage::systemMessageShow = false;
    }
    void TearDown() override {
        fader->SetAlpha(1.0f);
        fader->SetFadeColor(Color::BLACK);
        PopupMessage::popupMessageShown = false;
        SystemPopupMessage::systemMessageShow = false;
    }

    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderTest, StartsShowingThePictureInBlack) {
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 1.0f);
    EXPECT_EQ(fader->GetFadeColor().red, 0.0f);
    EXPECT_EQ(fader->GetFadeColor().alpha, 1.0f);
    // Fade falls back to this duration when given -1, as the next test shows.
    EXPECT_FLOAT_EQ(fader->GetDefaultFadeDuration(), 0.5f);
}

TEST_F(ScreenFaderTest, MinusOneFadesOverTheDefaultDuration) {
    // Target 0 over the default 0.5 s: each 0.25 s step removes half, from 1 to 0.5 to 0, and the
    // fade then stays at its target.
    fader->Fade(0.0f, -1.0f);
    fader->Update(0.25f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.5f);
    fader->Update(0.25f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f);
    fader->Update(0.25f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f);
}

TEST_F(ScreenFaderTest, FadeDurations) {
    struct Case {
        float duration;
        float afterQuarterSecond;
    };
    // 0 covers at once; any other duration, even negative ones other than -1, is its own.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 0.75f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        fader->SetAlpha(1.0f);
        // Alpha is reset to 1 each time so every case starts alike; a quarter second of a 1 s fade
        // leaves 0.75, and of a 0.5 s fade leaves 0.5.
        fader->Fade(0.0f, c.duration);
        fader->Update(0.25f);
        EXPECT_FLOAT_EQ(fader->GetAlpha(), c.afterQuarterSecond) << c.duration;
    }
}

TEST_F(ScreenFaderTest, SetAlphaIsImmediate) {
    fader->Fade(0.0f, 10.0f);
    // Replaces the running 10 s fade at once instead of waiting for it.
    fader->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.25f);
}

TEST_F(ScreenFaderTest, AFadeRunsOnWhileAMessageIsUp) {
    SystemPopupMessage::systemMessageShow = true;
    fader->Fade(0.0f, 0.5f);
    // The message flag does not pause the fade: after its full duration alpha has reached 0.
    fader->Update(0.5f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.0f);
}

// Drawing on the headless device, with the quads recorded.
class ScreenFaderDrawTest : public HeadlessRender2dTest {
protected:
    void SetUp() override {
        HeadlessRender2dTest::SetUp();
        // Without a started device the fader stays null, which TearDown checks before touching the
        // global state.
        if (!started) {
            return;
        }
        fader = ScreenFader::Instance();
        fader->SetFadeColor(Color::BLACK);
        PopupMessage::popupMessageShown = false;
        SystemPopupMessage::systemMessageShow = false;
    }
    void TearDown() override {
        if (fader != nullptr) {
            fader->SetAlpha(1.0f);
            fader->SetFadeColor(Color::BLACK);
            PopupMessage::popupMessageShown = false;
            SystemPopupMessage::systemMessageShow = false;
        }
        HeadlessRender2dTest::TearDown();
    }

    // The colours of the vertices Render2d sent, as the device received them.
    std::vector<std::array<int, 4>> DrawnColours() {
        // Recording is on only around this one draw, so the vertex colours come from the fader's
        // quad alone.
        GXRecorder::SetOn(true);
        Render2d* const render = Render2d::Instance();
        render->Begin(true, true);
        fader->Render2d();
        render->End();
        GXRecorder::SetOn(false);
        return TakeRecordedVertexColours();
    }

    ScreenFader* fader = nullptr;
};

TEST_F(ScreenFaderDrawTest, AFullyVisiblePictureGetsNoQuad) {
    fader->SetAlpha(1.0f);
    // Alpha 1 means nothing covers the picture, so no quad is sent at all.
    EXPECT_TRUE(DrawnColours().empty());
}

TEST_F(ScreenFaderDrawTest, TheQuadCoversWithOneMinusTheValue) {
    fader->SetAlpha(0.25f);
    const auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 4u);
    for (const auto& colour : colours) {
        // Alpha 0.25 covers with 0.75: 0.75 * 255 = 191.25, received as 191.
        EXPECT_EQ(colour, (std::array<int, 4>{0, 0, 0, 191}));
    }
}

TEST_F(ScreenFaderDrawTest, TheColoursOwnAlphaIsReplaced) {
    fader->SetFadeColor(Color(1.0f, 0.5f, 0.0f, 0.3f));
    // A duration of 0 jumps straight to alpha 0, so the quad covers fully.
    fader->Fade(0.0f, 0.0f);
    const auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 4u);
    // The colour's own 0.3 alpha is ignored: red 1 gives 255, green 0.5 gives 127 (127.5
    // truncated), and alpha is 255 because the fader's alpha is 0.
    EXPECT_EQ(colours[0], (std::array<int, 4>{255, 127, 0, 255}));
}

TEST_F(ScreenFaderDrawTest, NothingIsDrawnOverAMessage) {
    fader->SetAlpha(0.0f);
    SystemPopupMessage::systemMessageShow = true;
    // Either popup flag on its own suppresses the quad; with both cleared the four vertices
    // return.
    EXPECT_TRUE(DrawnColours().empty());
    SystemPopupMessage::systemMessageShow = false;
    PopupMessage::popupMessageShown = true;
    EXPECT_TRUE(DrawnColours().empty());
    PopupMessage::popupMessageShown = false;
    EXPECT_EQ(DrawnColours().size(), 4u);
}

}  // namespace
