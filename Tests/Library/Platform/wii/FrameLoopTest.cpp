/*
 * Runs FrameLoop::RunFrame against the real main program on a headless GL context, with LoopState
 * as the game state. LoopState is registered by name so SetUp can switch to it. It records the
 * frame time it is given and can raise the fatal error screen's mark during its update.
 * BlackVerticesOfAFrame records the GX vertex colours of one frame and counts the opaque black
 * ones, which shows whether the loop painted an extra black quad. SetUp and TearDown both clear
 * the reset and power requests, because that state is shared across tests.
 */
#include "Library/Platform/wii/FrameLoop.h"

#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/wii/MainWii.h"
#include "Tests/Support/HeadlessGraphics.h"
#include "Tests/Support/RecordedColours.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A state whose update can stand for a fatal error screen drawn during the frame, and that
// counts the frames the program presents.
class LoopState : public GameState {
public:
    bool Init() override {
        isInitialized = true;
        return true;
    }
    bool Exit() override { return true; }
    bool Update(float frameTime) override {
        lastFrameTime = frameTime;
        // Raising wasError inside the update is how the loop learns that the error screen drew
        // during this frame.
        if (showErrorScreen) {
            FatalErrorScreen::Instance()->wasError = true;
        }
        return true;
    }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "LoopState"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }

    // Static, so the test body can steer and read the instance the program built through the
    // factory without holding a pointer to it.
    static inline bool showErrorScreen = false;
    static inline float lastFrameTime = 0.0f;
};

// Registers LoopState under the name that SetUp passes to SwitchImmediately.
const FactoryRegister<GameState, LoopState> loopStateRegister("LoopState");

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        Render2d::Instance()->Init();
        GameHooks::Instance()->Clear();
        ClearResetAndPowerRequests();
        LoopState::showErrorScreen = false;
        program = MainProgram::Instance();
        program->SwitchImmediately("LoopState", {});
        // Past the fade-in, so that only the frame's own drawing is left.
        for (int i = 0; i < 40; ++i) {
            // 40 updates of 0.05 seconds each run two seconds of program time.
            program->Update(0.05f);
        }
        // Set last, so a skipped test leaves TearDown nothing to undo.
        drawing = true;
    }
    void TearDown() override {
        if (!drawing) {
            return;
        }
        // Recording is switched off and emptied so no vertices carry over into the next test.
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        LoopState::showErrorScreen = false;
        FatalErrorScreen::Instance()->wasError = false;
        ClearResetAndPowerRequests();
        program->Exit();
        Render2d::Instance()->Exit();
        LoadingScreen::Instance()->Exit();
        GraphicsManager::Instance()->Sync();
        GraphicsManager::Instance()->Exit();
    }

    // The opaque black vertices sent during one frame of the loop.
    int BlackVerticesOfAFrame(FrameLoop& loop) {
        // Clear drops vertices from earlier frames, and recording is on only around this RunFrame,
        // so the count covers just this frame.
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        EXPECT_TRUE(loop.RunFrame());
        GXRecorder::SetOn(false);
        int black = 0;
        for (const std::array<int, 4>& colour : TakeRecordedVertexColours()) {
            // Only fully opaque, pure black counts; a black with any transparency does not.
            black += colour == std::array<int, 4>{0, 0, 0, 255} ? 1 : 0;
        }
        return black;
    }

    MainProgram* program = nullptr;
    bool drawing = false;
};

TEST_F(FrameLoopTest, AFrameTheFatalErrorScreenDrewOverIsPaintedBlack) {
    FrameLoop loop(10);
    const int plain = BlackVerticesOfAFrame(loop);
    LoopState::showErrorScreen = true;
    // One full-screen quad more, and the mark is gone afterwards.
    EXPECT_EQ(BlackVerticesOfAFrame(loop), plain + 4);
    // The loop clears the mark once it has painted the frame, so one error frame does not darken
    // the frames after it.
    EXPECT_FALSE(FatalErrorScreen::Instance()->wasError);
    LoopState::showErrorScreen = false;
    // With the flag off again, the count drops back to the plain frame's count.
    EXPECT_EQ(BlackVerticesOfAFrame(loop), plain);
}

TEST_F(FrameLoopTest, AResetPressEndsTheRunAtThatFrame) {
    FrameLoop loop(10);
    EXPECT_TRUE(loop.RunFrame());
    // Calls the reset callback directly. The frame already run is unaffected, and the next
    // RunFrame returns false to end the run.
    ResetCallback();
    EXPECT_FALSE(loop.RunFrame());
}

TEST_F(FrameLoopTest, AFixedFrameTimeIsWhatTheGameIsGivenWhateverTheHostTook) {
    // The second argument fixes the time passed to Update; 0.05 must arrive unchanged on each of
    // three frames, however long the host frame took.
    FrameLoop loop(10, 0.05f);
    for (int frame = 0; frame < 3; ++frame) {
        // Zeroed first, so a frame that skipped Update cannot pass with the value left from the
        // frame before.
        LoopState::lastFrameTime = 0.0f;
        ASSERT_TRUE(loop.RunFrame());
        EXPECT_EQ(LoopState::lastFrameTime, 0.05f) << frame;
    }
}

}  // namespace
