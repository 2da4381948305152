#include "Library/Main/LoadingScreen.h"

#include "Console/dvd/DVD.h"
#include "Console/os/OSFatal.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/MainProgram.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Random.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Platform/ResetRequests.h"
#include "Library/Threads/Thread.h"
#include "Library/Util/Color.h"
#include "Library/Util/SystemTime.h"
#include "Tests/Library/File/FileTestDisc.h"

#include "Tests/Support/HeadlessGraphics.h"

#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>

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

TEST_F(LoadingScreenProgress, ALoadingBegunAgainBeforeItEndedStartsFromNothing) {
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    loading->PushSection(0.5f);
    loading->SetProgress(0.8f, false);
    loading->BeginLoading("StateB", "LoadingScreen", "Progressbar");
    EXPECT_EQ(loading->GetSectionCount(), 1u);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.0f);
    loading->SetProgress(0.5f, false);
    EXPECT_FLOAT_EQ(loading->GetProgress(), 0.5f);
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

// The draw thread reads the remotes itself.
TEST(HomeButtonDisabledIcon, AHomePressOfAnyRemoteShowsIt) {
    ScriptedPads pads("0 0 type=core\n0 2 type=core\n1 2 buttons=HOME\n");
    HomeButtonDisabledElement icon;
    IsMainThread();
    std::thread([&icon] { icon.ReadRemotes(5.0f); }).join();
    EXPECT_LT(icon.displayTime, 0.0f);
    std::thread([&icon] { icon.ReadRemotes(6.0f); }).join();
    EXPECT_FLOAT_EQ(icon.displayTime, 6.0f);
}

// On the main thread the icon sees the press the frame read, and leaves it to the game.
TEST(HomeButtonDisabledIcon, OnTheMainThreadThePressStaysTheGames) {
    ScriptedPads pads("0 0 type=core\n1 0 buttons=HOME\n");
    ASSERT_TRUE(IsMainThread());
    ScriptedPads::Frames(2);
    WiiInput* const input = WiiInput::Instance();
    HomeButtonDisabledElement icon;
    icon.ReadRemotes(6.0f);
    EXPECT_FLOAT_EQ(icon.displayTime, 6.0f);
    EXPECT_NE(input->GetButtonsTriggered(0) & KPAD_BUTTON_HOME, 0u);
}

// The picture on the headless graphics, with the loading screen's files on a disc of the test.
class LoadingScreenPicture : public testing::Test {
protected:
    static constexpr const char* MAIN = "common/menu/textures/ingamemenu/loadingscreen_main";
    static constexpr const char* MAIN_B = "common/menu/textures/ingamemenu/loadingscreen_main_b";

    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        VIInit();
        if (!GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        savedSettings = SCGetHostSettings();
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        ASSERT_TRUE(GraphicsManager::Instance()->Init());
        TextureManager::Instance()->Init();
        for (const char* background : {MAIN, MAIN_B}) {
            for (const char* tail : {".tga", "_16.tga"}) {
                disc.Write(std::string(background) + tail, Tga(8, 8, 0xFFFFFFFF));
            }
        }
        // Red, so that they show on the white background.
        disc.Write("common/menu/textures/wii_homebutton_unavailable.tga", Tga(40, 20, 0xFF0000FF));
        disc.Write("common/menu/textures/snowflake.tga", Tga(8, 8, 0xFF0000FF));
        SetAspect(SC_ASPECT_RATIO_4x3);
    }
    void TearDown() override {
        if (IsSkipped()) {
            return;
        }
        loading->EndLoading();
        loading->CleanUp();
        loading->SetOpacity(0.0f);
        loading->showLoadingDots = false;
        loading->Exit();
        SCSetHostSettings(savedSettings);
        GraphicsManager::Instance()->Exit();
        FileSystem::Instance()->RemoveShortcut("<CP>");
    }

    // An uncompressed 32-bit picture of one colour (0xRRGGBBAA), top row first.
    static std::string Tga(int width, int height, std::uint32_t rgba) {
        std::string file(18, '\0');
        file[2] = 2;
        file[12] = static_cast<char>(width & 0xFF);
        file[13] = static_cast<char>(width >> 8);
        file[14] = static_cast<char>(height & 0xFF);
        file[15] = static_cast<char>(height >> 8);
        file[16] = 32;
        file[17] = 0x28;
        for (int i = 0; i < width * height; ++i) {
            file += static_cast<char>(rgba >> 8);   // blue
            file += static_cast<char>(rgba >> 16);  // green
            file += static_cast<char>(rgba >> 24);  // red
            file += static_cast<char>(rgba);        // alpha
        }
        return file;
    }

    void SetAspect(std::uint8_t aspect) {
        SCHostSettings settings = savedSettings;
        settings.aspectRatio = aspect;
        SCSetHostSettings(settings);
        // The icon takes its size at start-up.
        loading->Init();
    }

    // The pixel (0xAARRGGBB) at x, y after the loading screen drew over a white frame.
    u32 PixelAfterDrawing(float opacity, float x, float y) {
        GraphicsManager* const graphics = GraphicsManager::Instance();
        EXPECT_TRUE(graphics->BeginRender());
        Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::WHITE);
        loading->SetOpacity(opacity);
        loading->Render(false);
        GXFlush();
        u32 argb = 0;
        GXPeekARGB(static_cast<u16>(x), static_cast<u16>(y), &argb);
        graphics->EndRender();
        return argb;
    }

    // The red level of the screen's centre.
    int CentreAfterDrawing(float opacity) {
        const FRect& screen = Align2d::fullscreenRect;
        const u32 argb =
            PixelAfterDrawing(opacity, screen.x + screen.width / 2.0f, screen.y + screen.height / 2.0f);
        return static_cast<int>((argb >> 16) & 0xFF);
    }

    static int Green(u32 argb) { return static_cast<int>((argb >> 8) & 0xFF); }

    // The centre of the first flake, (580, 642) on the 1024 x 768 picture, on the screen.
    static FRect Picture() {
        return Align2d::ConvertRect(FRect(0.0f, 0.0f, 1024.0f, 768.0f), Align2d::COORD_ALIGN_CENTER,
                                    Align2d::COORD_ALIGN_CENTER, Align2d::SIZE_SCALE_UNIFORM,
                                    Align2d::SIZE_SCALE_UNIFORM);
    }
    static float FlakeX() { return Picture().x + 580.0f * Picture().width / 1024.0f; }
    static float FlakeY() { return Picture().y + 642.0f * Picture().height / 768.0f; }

    // The backgrounds a number of loadings chose.
    std::set<std::string> Backgrounds() {
        std::set<std::string> chosen;
        Random::Seed(7);
        for (int i = 0; i < 16; ++i) {
            loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
            if (Texture* const background = loading->GetBackground()) {
                chosen.insert(background->GetName().c_str());
            }
            loading->EndLoading();
        }
        return chosen;
    }

    SCHostSettings savedSettings;
    FileTestDisc disc;
    LoadingScreen* loading = LoadingScreen::Instance();
};

TEST_F(LoadingScreenPicture, TheFirstHalfOfTheOpacityDarkensTheSecondBringsUpTheBackground) {
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    ASSERT_NE(loading->GetBackground(), nullptr);
    const struct {
        float opacity;
        int red;
    } cases[] = {{0.0f, 255}, {0.25f, 128}, {0.5f, 0}, {0.75f, 128}, {1.0f, 255}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CentreAfterDrawing(c.opacity), c.red, 3) << c.opacity;
    }
}

TEST_F(LoadingScreenPicture, TheFlakesAndTheHomeIconAreDrawnOverTheBackground) {
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    // The centre of the first flake and of the icon.
    const float flakeX = FlakeX();
    const float flakeY = FlakeY();
    HomeButtonDisabledElement& icon = loading->GetHomeButtonDisabledElement();
    const float iconX = icon.area.x + icon.area.width / 2.0f;
    const float iconY = icon.area.y + icon.area.height / 2.0f;

    EXPECT_EQ(Green(PixelAfterDrawing(1.0f, flakeX, flakeY)), 255);
    loading->showLoadingDots = true;
    EXPECT_NEAR(Green(PixelAfterDrawing(1.0f, flakeX, flakeY)), 0, 3);

    EXPECT_EQ(Green(PixelAfterDrawing(1.0f, iconX, iconY)), 255);
    // Pressed a second ago, in the middle of its hold: fully shown, and faded with the first half
    // of the opacity. Pressed again before each picture, as a loaded machine may take longer
    // than the rest of the hold between two pictures. (The timing takes the absolute difference;
    // early in the run the press lies ahead.)
    const auto pressedASecondAgo = [&icon] {
        const float now = SystemTime::Instance()->GetCurrentTick();
        icon.displayTime = -1.0f;
        icon.Trigger(now > 1.5f ? now - 1.0f : now + 1.0f);
    };
    pressedASecondAgo();
    EXPECT_NEAR(Green(PixelAfterDrawing(1.0f, iconX, iconY)), 0, 3);
    pressedASecondAgo();
    const u32 halfFaded = PixelAfterDrawing(0.25f, iconX, iconY);
    EXPECT_FLOAT_EQ(icon.fadeOpacity, 0.5f);
    // White darkened to half, then the red icon at half over it.
    EXPECT_NEAR(Green(halfFaded), 64, 3);
    EXPECT_NEAR(static_cast<int>((halfFaded >> 16) & 0xFF), 191, 3);
    icon.displayTime = -1.0f;
}

TEST_F(LoadingScreenPicture, TheSimplePictureShowsTheFlakesOnlyWhenNoLoadingRuns) {
    const u16 flakeX = static_cast<u16>(FlakeX());
    const u16 flakeY = static_cast<u16>(FlakeY());
    const auto flakeGreen = [&] {
        GraphicsManager* const graphics = GraphicsManager::Instance();
        EXPECT_TRUE(graphics->BeginRender());
        Render2d::Instance()->RenderQuad(Align2d::fullscreenRect, Color::WHITE);
        loading->RenderSimple();
        GXFlush();
        u32 argb = 0;
        GXPeekARGB(flakeX, flakeY, &argb);
        graphics->EndRender();
        return Green(argb);
    };
    EXPECT_NEAR(flakeGreen(), 0, 3);
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    EXPECT_EQ(flakeGreen(), 255);
}

TEST_F(LoadingScreenPicture, OutsideAFrameOnlyForcedDrawingIsNotHeldToTheInterval) {
    loading->renderInterval = 1000.0f;
    const unsigned int before = loading->GetPassCount();
    // Nothing while no loading runs.
    loading->Render(true);
    EXPECT_EQ(loading->GetPassCount(), before);
    loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
    loading->Render(true);
    EXPECT_EQ(loading->GetPassCount(), before + 1);
    loading->Render(false);
    loading->SetProgress(0.5f, false);
    EXPECT_EQ(loading->GetPassCount(), before + 1);
    loading->SetProgress(0.6f, true);
    EXPECT_EQ(loading->GetPassCount(), before + 2);
    // Inside the program's frame there is no such limit.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    ASSERT_TRUE(graphics->BeginRender());
    loading->Render(false);
    graphics->EndRender();
    EXPECT_EQ(loading->GetPassCount(), before + 3);
    loading->renderInterval = 1.0f;
}

TEST_F(LoadingScreenPicture, TheFirstPictureOfALoadingIsDrawnAtOnce) {
    // However soon after the program's start (or the last picture) a loading begins, its
    // first picture is drawn; the interval counts from there.
    loading->renderInterval = 1000.0f;
    for (int loadingRun = 0; loadingRun < 2; ++loadingRun) {
        loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
        const unsigned int before = loading->GetPassCount();
        loading->Render(false);
        EXPECT_EQ(loading->GetPassCount(), before + 1) << loadingRun;
        loading->Render(false);
        EXPECT_EQ(loading->GetPassCount(), before + 1) << loadingRun;
        loading->EndLoading();
    }
    loading->renderInterval = 1.0f;
}

TEST_F(LoadingScreenPicture, TheLogoStateGetsOnlyTheBlackFade) {
    loading->BeginLoading("LOGOSTATE", "LoadingScreen", "Progressbar");
    loading->showLoadingDots = true;
    const struct {
        float opacity;
        int red;
    } cases[] = {{0.25f, 191}, {0.75f, 64}, {1.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CentreAfterDrawing(c.opacity), c.red, 3) << c.opacity;
    }
}

TEST_F(LoadingScreenPicture, BothBackgroundsAreChosenAndA16To9ScreenGetsTheirWidePictures) {
    const std::set<std::string> narrow = {std::string(MAIN) + ".tga", std::string(MAIN_B) + ".tga"};
    EXPECT_EQ(Backgrounds(), narrow);
    SetAspect(SC_ASPECT_RATIO_16x9);
    const std::set<std::string> wide = {std::string(MAIN) + "_16.tga", std::string(MAIN_B) + "_16.tga"};
    EXPECT_EQ(Backgrounds(), wide);
}

TEST_F(LoadingScreenPicture, TheHomeIconSitsTopLeftAndIsNarrowedOnA16To9Screen) {
    const struct {
        std::uint8_t aspect;
        float width;
    } cases[] = {{SC_ASPECT_RATIO_4x3, 40.0f}, {SC_ASPECT_RATIO_16x9, 30.0f}};
    for (const auto& c : cases) {
        SetAspect(c.aspect);
        const FRect& area = loading->GetHomeButtonDisabledElement().area;
        EXPECT_FLOAT_EQ(area.x, 45.0f);
        EXPECT_FLOAT_EQ(area.y, 40.0f);
        EXPECT_NEAR(area.width, c.width, 1e-4f) << int(c.aspect);
        EXPECT_FLOAT_EQ(area.height, 20.0f);
    }
}

// The draw thread on the headless graphics.
class LoadingScreenThread : public testing::Test {
protected:
    void SetUp() override {
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        loading->Init();
        loading->BeginLoading("StateA", "LoadingScreen", "Progressbar");
        loading->SetOpacity(1.0f);
    }
    void TearDown() override {
        // A draw thread held on the disc error screen would never end.
        DVDSimulateDriveStatus(DVD_STATE_END);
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

TEST_F(LoadingScreenThread, ADiscErrorHoldsTheThreadOnTheErrorScreenAndSkipsItsPicture) {
    FatalErrorScreen* const errors = FatalErrorScreen::Instance();
    loading->BeginThreadedRendering();
    EXPECT_FALSE(errors->isEnabled);
    const u32 shown = errors->GetRenderCount();
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_NO_DISK));
    for (int i = 0; i < 2000 && errors->GetRenderCount() == shown; ++i) {
        Thread::Sleep(1.0f);
    }
    ASSERT_GT(errors->GetRenderCount(), shown);
    // The thread waits in the disc probe: no picture of its own meanwhile.
    const unsigned int passes = loading->GetPassCount();
    Thread::Sleep(60.0f);
    EXPECT_EQ(loading->GetPassCount(), passes);
    DVDSimulateDriveStatus(DVD_STATE_END);
    EXPECT_TRUE(WaitForPasses(passes, 1));
    loading->EndThreadedRendering();
    EXPECT_TRUE(errors->isEnabled);
}

// The main thread may not reach its frame loop for a long time while a state loads: a press
// during a loading is carried out by the loading screen's own drawing, on either thread.
TEST_F(LoadingScreenThread, AResetOrPowerPressDuringALoadingIsCarriedOutByItsDrawing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        void (*press)();
        bool threaded;
        int exitCode;
    } cases[] = {
        {&ResetCallback, true, OS_EXIT_RESTART},
        {&PowerCallback, true, OS_EXIT_SHUTDOWN},
        {&ResetCallback, false, OS_EXIT_RESTART},
        {&PowerCallback, false, OS_EXIT_SHUTDOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                c.press();
                if (c.threaded) {
                    loading->BeginThreadedRendering();
                    // Many passes of the draw thread; the first one should end the process.
                    for (int wait = 0; wait < 200; ++wait) {
                        Thread::Sleep(10.0f);
                    }
                } else {
                    loading->Render(true);
                }
                OSReport("not carried out\n");
                std::_Exit(0);
            },
            testing::ExitedWithCode(c.exitCode), "")
            << c.threaded;
    }
}

TEST_F(LoadingScreenThread, AResetOrPowerOffDuringASaveIsHeldOffAndTheThreadDrawsOn) {
    // The game answers through its hook whether a save runs.
    GameHooks::Instance()->isSaving = [] { return true; };
    for (void (*press)() : {&ResetCallback, &PowerCallback}) {
        press();
        const unsigned int before = loading->GetPassCount();
        loading->BeginThreadedRendering();
        // Carrying the request out would have ended this process.
        EXPECT_TRUE(WaitForPasses(before, 3));
        loading->EndThreadedRendering();
        EXPECT_TRUE(IsResetRequested() || IsShutDownRequested());
        ClearResetAndPowerRequests();
    }
    GameHooks::Instance()->isSaving = nullptr;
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
