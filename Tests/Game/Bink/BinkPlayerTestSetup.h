#pragma once
#include "Console/bink/Bink.h"
#include "Console/bink/BinkAXOutput.h"
#include "Console/gx/GX.h"
#include "Console/sc/SC.h"
#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkPlayer.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Tests/Console/bink/RecordingSoundOutput.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The video player on a disc holding the clips of the build (see Tools/VideoClipTool) and the
// drive's probe file, with "<PP>" as "wii", a clock the test sets, a recording sound output,
// and, for the tests that draw, the graphics manager on the headless device with a 640 x 480
// target.
class BinkPlayerTestSetup : public testing::Test {
protected:
    static inline OSTime now = 0;
    static OSTime Now() { return now; }

    void SetUp() override {
        std::filesystem::copy(std::filesystem::path(VIDEO_CLIP_DISC) / "wii", disc.Root() / "wii",
                              std::filesystem::copy_options::recursive);
        disc.Write("wii/Sound/SoundArchive.rsid", FileTestDisc::Pattern(64));
        DVDInit();
        FileSystem::Instance()->SetShortcut("<PP>", "wii", false);
        now = 0;
        BinkSetClock(&Now);
        savedScreen = SCGetHostSettings();
        player->SetSoundOutput(&sound);
        player->Init();
    }

    void TearDown() override {
        while (!player->GetActiveHandles().empty()) {
            BinkHandle* handle = player->GetActiveHandles().front();
            player->ReleaseBinkFile(handle);
        }
        player->SetVolume(1.0f);
        player->MuteAllAudio(false);
        player->Exit();
        player->SetSoundOutput(BinkAXOutput::Get());
        BinkSoundUseAX(nullptr);
        BinkSetClock(nullptr);
        FileSystem::Instance()->RemoveShortcut("<PP>");
        SCSetHostSettings(savedScreen);
        if (drawing) {
            Render2d::Instance()->Exit();
            GraphicsManager::Instance()->Sync();
            GraphicsManager::Instance()->Exit();
        }
    }

    // False (the test skips) without a GL context.
    bool StartDrawing(u8 aspectRatio) {
        // Progressive output, so that the frame buffer has all 480 lines.
        SCHostSettings screen = savedScreen;
        screen.aspectRatio = aspectRatio;
        screen.progressiveMode = 1;
        SCSetHostSettings(screen);
        if (!StartHeadlessGraphics()) {
            return false;
        }
        drawing = true;
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->GetRenderTarget()->SetSize(640, 480);
        graphics->SetViewPort(IRect(0, 0, 640, 480));
        graphics->SetScissorRect(IRect(0, 0, 640, 480));
        Align2d::SetReferenceScreen(1024, 576, 640, 480);
        Render2d::Instance()->Init();
        return true;
    }

    // One frame: the update at the current time, the EFB cleared to blue, the player's
    // drawing, and everything drawn.
    void Frame() {
        player->Update(1.0f / 60.0f);
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetCopyClear(GXColor{0, 0, 255, 255}, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        GraphicsManager::Instance()->ForceStates();
        player->Render();
        GXDrawDone();
    }

    static void ExpectPixel(u16 x, u16 y, int r, int g, int b, int tolerance = 3) {
        u32 argb = 0;
        GXPeekARGB(x, y, &argb);
        EXPECT_LE(std::abs(int(argb >> 16 & 0xFF) - r), tolerance) << "red at " << x << ", " << y;
        EXPECT_LE(std::abs(int(argb >> 8 & 0xFF) - g), tolerance) << "green at " << x << ", " << y;
        EXPECT_LE(std::abs(int(argb & 0xFF) - b), tolerance) << "blue at " << x << ", " << y;
    }

    static OSTime FrameTicks(u32 frames, u32 rate) { return OSTime(frames) * OS_TIMER_CLOCK / rate; }

    FileTestDisc disc;
    RecordingSoundOutput sound{32000};
    BinkPlayer* player = BinkPlayer::Instance();
    SCHostSettings savedScreen;
    bool drawing = false;
    alignas(32) u8 scratch[32] = {};
};
