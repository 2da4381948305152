/*
 * Checks that the program object advances the screen fader on game time and draws it last in the
 * frame. The fixture sets the fader to alpha 1 and black and saves the game speed, restoring all
 * three after each test. The drawing fixture adds a headless GL context and records the vertex
 * colours that one Render call sends.
 */
#include "Tests/Library/Main/StateTestSupport.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/vi/VI.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/CommonSettings.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Main/LoadingScreen.h"
#include "Tests/Support/RecordedColours.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace StateTest;

// The screen fader as the program object drives it: advanced on game time every frame and
// drawn last in the frame's 2D pass.
class MainProgramScreenFader : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fader = ScreenFader::Instance();
        fader->SetAlpha(1.0f);
        fader->SetFadeColor(Color::BLACK);
        speed = CommonSettings::Instance()->gameSpeedFactor;
    }
    void TearDown() override {
        CommonSettings::Instance()->gameSpeedFactor = speed;
        fader->SetAlpha(1.0f);
        fader->SetFadeColor(Color::BLACK);
        ProgramTest::TearDown();
    }

    ScreenFader* fader = nullptr;
    float speed = 1.0f;
};

TEST_F(MainProgramScreenFader, TheFaderRunsOnGameTime) {
    program->SwitchImmediately("StateA", noParams);
    CommonSettings::Instance()->gameSpeedFactor = 0.5f;
    // Fades toward 0 at one unit per game second, going by the numbers below. 0.5 s of real time
    // at speed 0.5 is 0.25 s of game time, taking alpha from 1 to 0.75.
    fader->Fade(0.0f, 1.0f);
    program->Update(0.5f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.75f);
    // It runs during a switch's fades as well.
    program->Switch("StateB", noParams);
    // Another 0.25 s of game time during the switch takes alpha from 0.75 to 0.5.
    program->Update(0.5f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.5f);
}

class MainProgramScreenFaderDrawing : public MainProgramScreenFader {
protected:
    void SetUp() override {
        MainProgramScreenFader::SetUp();
        // Skips the test when no context can be made; drawing then stays false, so TearDown does
        // not take down graphics it never started.
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        Render2d::Instance()->Init();
        drawing = true;
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        MainProgramScreenFader::TearDown();
        if (drawing) {
            Render2d::Instance()->Exit();
            LoadingScreen::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
            GraphicsManager::Instance()->Exit();
        }
    }

    // The vertex colours of one frame, in the order they were sent.
    static std::vector<std::array<int, 4>> FrameColours(MainProgram* program) {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        EXPECT_TRUE(program->Render());
        GXRecorder::SetOn(false);
        return TakeRecordedVertexColours();
    }

    bool drawing = false;
};

TEST_F(MainProgramScreenFaderDrawing, TheFaderIsTheLastQuadOfTheFrame) {
    program->SwitchImmediately("StateA", noParams);
    // At alpha 1 the frame sends no vertex colours at all, so no fader quad is drawn.
    EXPECT_TRUE(FrameColours(program).empty());
    fader->SetFadeColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    fader->SetAlpha(0.5f);
    const auto colours = FrameColours(program);
    // The last four vertices, one quad, carry the fade colour: red 1.0 becomes 255 and alpha 0.5
    // becomes 127.
    ASSERT_GE(colours.size(), 4u);
    for (size_t i = colours.size() - 4; i < colours.size(); ++i) {
        EXPECT_EQ(colours[i], (std::array<int, 4>{255, 0, 0, 127}));
    }
}

}  // namespace
