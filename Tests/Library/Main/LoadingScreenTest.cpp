#include "Library/Main/LoadingScreen.h"

#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Threads/Thread.h"

#include <gtest/gtest.h>

namespace {

class LoadingScreenProgress : public testing::Test {
protected:
    void TearDown() override {
        while (loading->GetSectionCount() > 0) {
            loading->PopSection();
        }
        loading->EndLoading();
        loading->CleanUp();
        loading->SetOpacity(0.0f);
    }

    LoadingScreen* loading = LoadingScreen::Instance();
};

TEST_F(LoadingScreenProgress, NestedSectionsAddUpTheirShares) {
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    EXPECT_TRUE(loading->isActive);
    EXPECT_EQ(loading->GetSectionCount(), 1u);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.0f);
    loading->PushSection(0.5f);
    loading->SetProgress(0.5f, false);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.25f);
    loading->PopSection();
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.5f);
    loading->PushSection(0.5f);
    loading->PushSection(0.5f);
    loading->SetProgress(1.0f, false);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.75f);
    loading->PopSection();
    loading->PopSection();
    EXPECT_FLOAT_EQ(loading->GetProgress(), 1.0f);
}

TEST_F(LoadingScreenProgress, PoppingMoreThanWasPushedIsHarmless) {
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    loading->PopSection();
    loading->PopSection();
    loading->PopSection();
    EXPECT_EQ(loading->GetSectionCount(), 0u);
    loading->SetProgress(0.7f, true);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.0f);
    loading->EndLoading();
    EXPECT_FALSE(loading->isActive);
}

TEST_F(LoadingScreenProgress, ProgressOutsideALoadingChangesNothing) {
    loading->SetProgress(0.7f, true);
    EXPECT_EQ(loading->GetSectionCount(), 0u);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.0f);
}

TEST_F(LoadingScreenProgress, TheOpacityStaysBetweenZeroAndOne) {
    const float values[][2] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}};
    for (const auto& value : values) {
        loading->SetOpacity(value[0]);
        EXPECT_FLOAT_EQ(loading->GetOpacity(), value[1]);
    }
}

TEST_F(LoadingScreenProgress, TheLogoStateInAnyCaseGetsOnlyTheBlackFade) {
    const struct {
        const char* state;
        bool plain;
    } cases[] = {{"LogoState", true}, {"logostate", true}, {"LogoStateX", false}, {"StateA", false}};
    for (const auto& c : cases) {
        loading->BeginLoading(c.state, "LoadingScreen", "Progressbar");
        EXPECT_EQ(loading->IsRenderingDisabled(), c.plain) << c.state;
        loading->EndLoading();
    }
}

TEST(HomeButtonDisabledIcon, FadesInHoldsAndFadesOutAfterAPress) {
    HomeButtonDisabledElement icon;
    EXPECT_FLOAT_EQ(icon.UpdateAlpha(10.0f), 0.0f);
    icon.Trigger(10.0f);
    const float times[][2] = {{10.0f, 0.0f},  {10.125f, 0.5f}, {10.25f, 1.0f},
                              {11.0f, 1.0f},  {11.74f, 1.0f},  {11.875f, 0.5f}};
    for (const auto& time : times) {
        EXPECT_NEAR(icon.UpdateAlpha(time[0]), time[1], 1e-4f) << time[0];
    }
    // A second press while it shows does not restart it.
    icon.Trigger(11.9f);
    EXPECT_NEAR(icon.UpdateAlpha(11.95f), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(icon.UpdateAlpha(12.0f), 0.0f);
    EXPECT_LT(icon.displayTime, 0.0f);
    icon.Trigger(13.0f);
    EXPECT_NEAR(icon.UpdateAlpha(13.125f), 0.5f, 1e-4f);
}

// The draw thread on the headless graphics.
class LoadingScreenThread : public testing::Test {
protected:
    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        VIInit();
        if (!GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        GraphicsManager::Instance()->Init(nullptr);
        loading->Init();
        loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
        loading->SetOpacity(1.0f);
    }
    void TearDown() override {
        loading->EndThreadedRendering();
        loading->EndLoading();
        loading->CleanUp();
        // The pictures go before the graphics that own them, as at the program's shut-down.
        loading->Exit();
        GraphicsManager::Instance()->Exit();
    }

    // Waits (at most about two seconds) until the draw thread has made passes passes more.
    bool WaitForPasses(unsigned int start, unsigned int passes) const {
        for (int i = 0; i < 2000 && loading->GetPassCount() < start + passes; ++i) {
            Thread::Sleep(1.0f);
        }
        return loading->GetPassCount() >= start + passes;
    }

    LoadingScreen* loading = LoadingScreen::Instance();
};

TEST_F(LoadingScreenThread, TheThreadDrawsWhileItOwnsTheScreenAndStopsAfterwards) {
    const unsigned int before = loading->GetPassCount();
    loading->BeginThreadedRendering();
    EXPECT_TRUE(WaitForPasses(before, 3));
    // The main thread does not draw meanwhile: Render is refused.
    loading->EndThreadedRendering();
    const unsigned int after = loading->GetPassCount();
    Thread::Sleep(100.0f);
    EXPECT_EQ(loading->GetPassCount(), after);
    EXPECT_FALSE(loading->isThreadedRendering);
}

TEST_F(LoadingScreenThread, ProgressWhileTheThreadOwnsTheScreenIsNotDrawnByTheMainThread) {
    loading->BeginThreadedRendering();
    // Holding the render lock keeps the draw thread from drawing.
    loading->EnterRenderLock();
    const unsigned int before = loading->GetPassCount();
    loading->PushSection(0.5f);
    loading->SetProgress(1.0f, true);
    EXPECT_EQ(loading->GetPassCount(), before);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.5f);
    loading->PopSection();
    loading->LeaveRenderLock();
    EXPECT_TRUE(WaitForPasses(before, 1));
}

TEST_F(LoadingScreenThread, ManyShortLoadingsInARowLeaveTheThreadDrawingForTheNextOne) {
    // A wake-up may come just after the screen was taken back; the thread must survive it.
    for (int i = 0; i < 50; ++i) {
        loading->BeginThreadedRendering();
        loading->EndThreadedRendering();
        Thread::Sleep(static_cast<float>(i % 3) * 0.01f);
    }
    const unsigned int before = loading->GetPassCount();
    loading->BeginThreadedRendering();
    EXPECT_TRUE(WaitForPasses(before, 2));
}

TEST_F(LoadingScreenThread, ShuttingDownWhileTheThreadDrawsEndsTheThreadedDrawing) {
    const unsigned int before = loading->GetPassCount();
    loading->BeginThreadedRendering();
    EXPECT_TRUE(WaitForPasses(before, 1));
    loading->Exit();
    EXPECT_FALSE(loading->isThreadedRendering);
    EXPECT_FALSE(loading->HasDrawThread());
    const unsigned int after = loading->GetPassCount();
    Thread::Sleep(60.0f);
    EXPECT_EQ(loading->GetPassCount(), after);
    // A new start-up brings the thread back.
    loading->Init();
    EXPECT_TRUE(loading->HasDrawThread());
    const unsigned int restarted = loading->GetPassCount();
    loading->BeginThreadedRendering();
    EXPECT_TRUE(WaitForPasses(restarted, 1));
}

}  // namespace
