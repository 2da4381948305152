/*
 * Checks MainProgram's Render and Present on headless graphics. With no state, both return false.
 * With states, the 3D pass over the game, each overlay and the error state comes before the 2D
 * pass over the same states. Render returns false while the loading screen's thread is drawing.
 */
#include "StateTestSupport.h"

#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Main/LoadingScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace StateTest;

// Drawing on the headless graphics.
class MainProgramRender : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The base SetUp runs first, so TearDown has a set-up base fixture to tear down even when
        // the test is skipped.
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
    }
    void TearDown() override {
        ProgramTest::TearDown();
        StopHeadlessGraphics();
    }
};

TEST_F(MainProgramRender, NothingIsDrawnOrShownWithoutAState) {
    EXPECT_FALSE(program->Render());
    EXPECT_FALSE(program->Present());
}

TEST_F(MainProgramRender, StatesAreDrawnIn3dThenIn2dFromTheGameUpToTheErrorState) {
    program->SwitchImmediately("StateA", noParams);
    program->PushOverlay("OverlayA", noParams);
    program->PushOverlay("OverlayB", noParams);
    program->SetErrorState("ErrorState", noParams);
    Log().clear();
    RecordingState::logDrawing = true;
    EXPECT_TRUE(program->Render());
    EXPECT_TRUE(program->Present());
    const std::vector<std::string> expected = {
        "StateA render",     "OverlayA render",   "OverlayB render",   "ErrorState render",
        "StateA render2d",   "OverlayA render2d", "OverlayB render2d", "ErrorState render2d",
    };
    EXPECT_EQ(Log(), expected);
    // After Render and Present, no render pass is left open.
    EXPECT_FALSE(GraphicsManager::Instance()->IsInBeginRender());
}

TEST_F(MainProgramRender, TheProgramDoesNotDrawWhileTheLoadingScreensThreadDoes) {
    program->SwitchImmediately("StateA", noParams);
    LoadingScreen* const loading = LoadingScreen::Instance();
    loading->Init();
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    loading->BeginThreadedRendering();
    // The loading screen's thread owns drawing between BeginThreadedRendering and
    // EndThreadedRendering.
    EXPECT_FALSE(program->Render());
    loading->EndThreadedRendering();
    EXPECT_TRUE(program->Render());
    loading->EndLoading();
}

}  // namespace
