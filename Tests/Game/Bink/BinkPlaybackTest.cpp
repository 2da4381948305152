/*
 * Drives the singleton video player with the fixture's clock, disc and recording sound output, and
 * checks frame timing, end detection, placement and colour on screen, texture allocation, volume
 * and muting, and recovery from disc errors. A test sets `now` with FrameTicks and then calls
 * Update, which decodes the frames due by then. Drawing tests call StartDrawing first and skip
 * when there is no GL context. Frame then draws over a blue clear, so ExpectPixel can read the EFB
 * back. Mixer tests switch AX to loopback and must restore device output afterwards. Disc-error
 * tests set a simulated drive state, and a DriveBack thread restores it after the error screen has
 * rendered, so the call that met the error can go on.
 */
#include "Console/ax/AX.h"
#include "Game/Bink/BinkOpenRetry.h"
#include "Game/Bink/Wii/wiitextures.h"
#include "Library/Debug/Debug.h"
#include "Library/File/StdFile.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Tests/Game/Bink/BinkPlayerTestSetup.h"

#include <cmath>
#include <thread>
#include <vector>

namespace {

// The flat clips' colour (Y 126, Cb 100, Cr 150) after BT.601's video-range matrix.
constexpr int FLAT_R = 163;
constexpr int FLAT_G = 121;
constexpr int FLAT_B = 71;

using BinkPlaybackTest = BinkPlayerTestSetup;

// The clip runs at 15 frames a second and has 20 frames, so each step of FrameTicks(n, 15) puts
// the clock one picture further on.
TEST_F(BinkPlaybackTest, OpensAVideoAndDecodesAtItsRateSkippingWhenLate) {
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Slow_NTSC.bik");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FLOAT_EQ(handle->GetFrameRate(), 15.0f);
    EXPECT_FLOAT_EQ(handle->GetNumFrames(), 20.0f);
    EXPECT_FALSE(handle->ready);
    // At time 0 the first update both readies the handle and moves FrameNum on to 2.
    player->Update(0.0f);
    EXPECT_TRUE(handle->ready);
    EXPECT_EQ(handle->binkHandle->FrameNum, 2u);
    // One tick before the second frame's time, nothing may advance. This shows that Update
    // compares against the clock and does not step once per call.
    now = FrameTicks(1, 15) - 1;
    player->Update(0.0f);
    EXPECT_EQ(handle->binkHandle->FrameNum, 2u) << "frame 2 is not due yet";
    now = FrameTicks(1, 15);
    player->Update(0.0f);
    EXPECT_EQ(handle->binkHandle->FrameNum, 3u);
    // Three frames late: frames 3 to 5 are skipped over, frame 6 (due now) is the one shown.
    now = FrameTicks(5, 15);
    player->Update(0.0f);
    EXPECT_EQ(handle->binkHandle->FrameNum, 7u);
    // ReleaseBinkFile clears the caller's pointer as well as stopping playback, which is why the
    // handle is expected to be null afterwards.
    EXPECT_TRUE(player->ReleaseBinkFile(handle));
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(player->isPlaying);
}

// With 20 frames, HasEnded turns true once FrameNum reaches 19, not 20.
TEST_F(BinkPlaybackTest, HasEndedFromTheFrameCountLessOne) {
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Slow_NTSC.bik");
    ASSERT_NE(handle, nullptr);
    // The loop advances one frame time per update until FrameNum is 18. The ASSERT_LT bound stops
    // the loop if FrameNum never gets there.
    for (u32 frame = 0; handle->binkHandle->FrameNum < 18; ++frame) {
        now = FrameTicks(frame, 15);
        player->Update(0.0f);
        ASSERT_LT(frame, 40u);
    }
    EXPECT_FALSE(handle->HasEnded());
    // This update is one frame later, which moves FrameNum from 18 to 19 and so reaches the ended
    // state.
    now += FrameTicks(1, 15);
    player->Update(0.0f);
    EXPECT_EQ(handle->binkHandle->FrameNum, 19u);
    EXPECT_TRUE(handle->HasEnded());
    // Ten frame times later, FrameNum stays at 20 and does not run past the clip's end.
    now += FrameTicks(10, 15);
    player->Update(0.0f);
    EXPECT_EQ(handle->binkHandle->FrameNum, 20u) << "playback stops at the last frame";
}

// A null handle was never opened by the player, so it is refused and the player stays stopped.
TEST_F(BinkPlaybackTest, ReleasingAHandleNotOpenHereFails) {
    BinkHandle* stranger = nullptr;
    EXPECT_FALSE(player->ReleaseBinkFile(stranger));
    EXPECT_FALSE(player->isPlaying);
}

// The 640 x 360 clip keeps its shape on a 4:3 screen: (480 - 360) / 2 = 60 lines of black above
// it, and the same below.
TEST_F(BinkPlaybackTest, OnFourByThreeAWideVideoIsLetterboxed) {
    if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    ASSERT_NE(player->OpenBinkFile("<PP>/Videos/Letterbox_PAL.bik"), nullptr);
    Frame();
    EXPECT_TRUE(player->HasRendered());
    // 640 x 360 on 640 x 480: drawn from line 60, black bars of 60 lines above and below.
    for (u16 x : {0, 320, 639}) {
        ExpectPixel(x, 59, 0, 0, 0);
        ExpectPixel(x, 60, FLAT_R, FLAT_G, FLAT_B);
        ExpectPixel(x, 419, FLAT_R, FLAT_G, FLAT_B);
        ExpectPixel(x, 420, 0, 0, 0);
    }
    ExpectPixel(320, 0, 0, 0, 0);
    ExpectPixel(320, 479, 0, 0, 0);
}

TEST_F(BinkPlaybackTest, OnWidescreenAVideoIsStretchedToTheHeight) {
    if (!StartDrawing(SC_ASPECT_RATIO_16x9)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    ASSERT_NE(player->OpenBinkFile("<PP>/Videos/Letterbox_PAL.bik"), nullptr);
    Frame();
    for (u16 y : {0, 59, 240, 420, 479}) {
        ExpectPixel(320, y, FLAT_R, FLAT_G, FLAT_B);
    }
}

// A 32 x 32 flat clip is centred: (640 - 32) / 2 = 304 and (480 - 32) / 2 = 224. That makes (304,
// 224) and (335, 255) its corner pixels.
TEST_F(BinkPlaybackTest, ColoursComeFromTheVideoRangeConversion) {
    if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    ASSERT_NE(player->OpenBinkFile("<PP>/Videos/Colour_PAL.bik"), nullptr);
    Frame();
    // 32 x 32 in the middle of 640 x 480: from (304, 224).
    ExpectPixel(304, 224, FLAT_R, FLAT_G, FLAT_B);
    ExpectPixel(335, 255, FLAT_R, FLAT_G, FLAT_B);
    // Beside the picture, between the bars, the background stays.
    ExpectPixel(303, 240, 0, 0, 255);
}

// The expected value is the clip's colour weighted 128 / 255 plus the blue clear weighted 127 /
// 255. The red and green backgrounds are 0.
TEST_F(BinkPlaybackTest, AnAlphaPlaneBlendsThePicture) {
    if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    ASSERT_NE(player->OpenBinkFile("<PP>/Videos/Alpha_PAL.bik"), nullptr);
    Frame();
    // Alpha 128 over the blue background.
    ExpectPixel(320, 240, (FLAT_R * 128 + 0 * 127) / 255, (FLAT_G * 128) / 255, (FLAT_B * 128 + 255 * 127) / 255);
}

// A video without an alpha plane still fades: below full opacity it blends at the handle's
// alpha.
TEST_F(BinkPlaybackTest, AVideoWithoutAnAlphaPlaneBlendsAtItsAlpha) {
    if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Colour_PAL.bik");
    ASSERT_NE(handle, nullptr);
    // 0.5 gives the same 128-over-127 blend as the alpha plane in the test above.
    handle->alpha = 0.5f;
    Frame();
    // Alpha 128 over the blue background.
    ExpectPixel(320, 240, (FLAT_R * 128) / 255, (FLAT_G * 128) / 255, (FLAT_B * 128 + 255 * 127) / 255);
}

TEST_F(BinkPlaybackTest, OfTwoOpenVideosOnlyTheFirstIsDrawn) {
    if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    BinkHandle* first = player->OpenBinkFile("<PP>/Videos/Colour_PAL.bik");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(player->OpenBinkFile("<PP>/Videos/Letterbox_PAL.bik"), nullptr);
    Frame();
    // The small first video with its bars down to line 224; the second would fill line 100.
    ExpectPixel(320, 240, FLAT_R, FLAT_G, FLAT_B);
    ExpectPixel(320, 100, 0, 0, 0);
    player->ReleaseBinkFile(first);
    Frame();
    ExpectPixel(320, 100, FLAT_R, FLAT_G, FLAT_B);
}

// The player logs exactly one error and still returns a handle, but its texture set has no memory.
TEST_F(BinkPlaybackTest, AVideoWiderThan1024PixelsGetsNoTextures) {
    const int errors = Debug::Instance()->GetErrorCount();
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Wide_PAL.bik");
    ASSERT_NE(handle, nullptr) << "the video still opens";
    EXPECT_EQ(handle->texture_set->base_ptr, nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
}

// Creation succeeds up to a width of 1024 and fails at 1025, with or without an alpha plane. This
// runs directly on a texture set, with no player or fixture.
TEST(BinkTextures, FramesUpTo1024PixelsWideGetTextures) {
    const struct {
        u32 width;
        bool alpha;
        bool made;
    } cases[] = {{1024, false, true}, {1024, true, true}, {1025, false, false}, {1025, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.alpha ? " with alpha" : ""));
        BINKTEXTURESET set;
        // The test builds two frames of a 4-line picture, with chroma at half width (rounded up)
        // and half height.
        set.bink_buffers.TotalFrames = 2;
        set.bink_buffers.YABufferWidth = c.width;
        set.bink_buffers.YABufferHeight = 4;
        set.bink_buffers.cRcBBufferWidth = (c.width + 1) / 2;
        set.bink_buffers.cRcBBufferHeight = 2;
        for (BINKFRAMEPLANESET& planes : set.bink_buffers.Frames) {
            // Y, cR and cB are always allocated. A is allocated only in the alpha cases.
            planes.YPlane.Allocate = planes.cRPlane.Allocate = planes.cBPlane.Allocate = 1;
            planes.APlane.Allocate = c.alpha ? 1 : 0;
        }
        EXPECT_EQ(Create_Bink_textures(&set), c.made);
        if (c.made) {
            // Y, A (when there), cR and cB, each a multiple of 128 bytes, one after the other.
            const BINKFRAMEPLANESET& frame = set.bink_buffers.Frames[1];
            // The frames sit one after another, each framesize bytes long, so frame 1's Y plane
            // starts exactly one framesize past base_ptr.
            EXPECT_EQ(frame.YPlane.Buffer, static_cast<u8*>(set.base_ptr) + set.framesize);
            EXPECT_EQ(set.framesize % 128, 0u);
            EXPECT_LT(static_cast<u8*>(frame.cRPlane.Buffer), static_cast<u8*>(frame.cBPlane.Buffer));
        }
        Free_Bink_textures(&set);
    }
}

// Volumes reach the recording track as 0 to 32768, where 32768 is full, so SetVolume(0.5f) gives
// 16384.
TEST_F(BinkPlaybackTest, VolumeAndMuteReachTheVideoSound) {
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Sound_PAL.bik");
    ASSERT_NE(handle, nullptr);
    RecordingSoundOutput::Track* track = sound.Last();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->volumes.back(), 32768);
    player->SetVolume(0.5f);
    EXPECT_EQ(track->volumes.back(), 16384);
    player->MuteAllAudio(true);
    EXPECT_EQ(track->volumes.back(), 0);
    // While muted, the track stays at 0 whatever the volume. The value 2.0 only shows up after
    // unmuting, as 32768, because it is clamped to 1.
    player->SetVolume(2.0f);
    EXPECT_EQ(track->volumes.back(), 0) << "muted whatever the volume";
    player->MuteAllAudio(false);
    EXPECT_EQ(track->volumes.back(), 32768) << "the volume is clamped to 1";
    // Ten frames at 30 a second are enough for decoded sound to reach the track.
    for (u32 frame = 0; frame < 10; ++frame) {
        now = FrameTicks(frame, 30);
        player->Update(0.0f);
    }
    EXPECT_FALSE(track->samples.empty());
}

// The root mean square of the second half of a stretch of the mix: gain changes settle in
// its first half.
float SettledLevel(const std::vector<float>& mix) {
    double sum = 0.0;
    // The loop starts at size / 2, so for an odd size the second half is the larger part. The
    // divisor size - size / 2 counts exactly those samples.
    for (size_t i = mix.size() / 2; i < mix.size(); ++i) {
        sum += double(mix[i]) * mix[i];
    }
    return float(std::sqrt(sum / double(mix.size() - mix.size() / 2)));
}

TEST_F(BinkPlaybackTest, TheVideoSoundPlaysInTheMixAtTheVolumeAndMuted) {
    // The mix is rendered into a buffer instead of a device. The player is given the AX output and
    // then initialised again with it.
    AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 2);
    AXInit();
    player->SetSoundOutput(BinkAXOutput::Get());
    player->Init();
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Sound_PAL.bik");
    ASSERT_NE(handle, nullptr);
    // One second of frames at 30 a second fills the mixer before the first measurement is taken.
    for (u32 frame = 0; frame < 30; ++frame) {
        now = FrameTicks(frame, 30);
        player->Update(0.0f);
    }
    // A tenth of a second of stereo mix at each setting.
    std::vector<float> mix(2 * AX_OUTPUT_RATE / 10);
    const auto render = [&mix] {
        // The argument counts stereo frames, which is half the number of floats in the buffer.
        EXPECT_TRUE(AXRenderLoopback(mix.data(), u32(mix.size() / 2)));
        return SettledLevel(mix);
    };
    // The clip's tone peaks at 8000 / 32768: its level is that over the root of two.
    const float full = render();
    // The root mean square of a sine is its peak over the root of two: 8000 / 32768 / 1.414 ≈
    // 0.173.
    EXPECT_NEAR(full, 8000.0f / 32768.0f / std::sqrt(2.0f), 0.02f);
    player->SetVolume(0.5f);
    EXPECT_NEAR(render() / full, 0.5f, 0.05f);
    // Muted, the level falls below 0.001. After unmuting, it comes back at the volume set before
    // muting, which is 0.5.
    player->MuteAllAudio(true);
    EXPECT_LT(render(), 0.001f);
    player->MuteAllAudio(false);
    EXPECT_NEAR(render() / full, 0.5f, 0.05f);
    player->ReleaseBinkFile(handle);
    AXQuit();
    AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
}

// Brings the drive back once the error screen has been shown, as a player would.
class DriveBack {
public:
    // The thread spins until the error screen's render count reaches `renders`, then sets the
    // drive to DVD_STATE_END.
    explicit DriveBack(u32 renders)
        : thread([renders] {
              while (FatalErrorScreen::Instance()->GetRenderCount() < renders) {
                  std::this_thread::yield();
              }
              DVDSimulateDriveStatus(DVD_STATE_END);
          }) {}
    // Joining here keeps the thread from outliving the test that waits on it. Because the object
    // owns a thread, it cannot be copied.
    ~DriveBack() { thread.join(); }
    DriveBack(const DriveBack&) = delete;
    DriveBack& operator=(const DriveBack&) = delete;

private:
    std::thread thread;
};

// A read error mutes the first track and closes it, then opens the video again on a second track
// at the frame that failed. The handle object stays the same.
TEST_F(BinkPlaybackTest, AReadErrorMutesReopensTheVideoAndGoesOnOneFrameBack) {
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Sound_PAL.bik");
    ASSERT_NE(handle, nullptr);
    RecordingSoundOutput::Track* firstTrack = sound.Last();
    for (u32 frame = 0; frame < 3; ++frame) {
        now = FrameTicks(frame, 30);
        player->Update(0.0f);
    }
    const u32 renders = FatalErrorScreen::Instance()->GetRenderCount();
    // Frames decoded before the error have already read their data. The retry state only affects
    // the next frame that needs the disc.
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_RETRY));
    DriveBack drive(renders + 1);
    // Frames go on until one needs the disc; that frame is the one played again.
    u32 failedFrame = 0;
    // The loop ends as soon as a second track appears, which marks the reopen. The bound of 45
    // frames catches a reopen that never happens.
    for (u32 frame = 3; frame < 45 && sound.tracks.size() == 1; ++frame) {
        // This is read before each update, so when the loop exits it holds FrameNum from before
        // the update that met the error.
        failedFrame = handle->binkHandle->FrameNum;
        now = FrameTicks(frame, 30);
        player->Update(0.0f);
    }
    ASSERT_EQ(sound.tracks.size(), 2u) << "the video was opened again";
    EXPECT_EQ(firstTrack->volumes.back(), 0) << "muted while the disc was away";
    EXPECT_FALSE(firstTrack->open);
    ASSERT_NE(handle->binkHandle, nullptr);
    EXPECT_EQ(handle->binkHandle->FrameNum, failedFrame);
    EXPECT_EQ(player->GetActiveHandles().back(), handle);
    EXPECT_TRUE(player->IsMuted());
    // The frame loop clears the error screen's flag once the screen has gone; half a frame
    // later the frame played again is decoded and the next one is up.
    FatalErrorScreen::Instance()->wasError = false;
    // Half a frame time is enough, because the frame played again is due at once.
    now += FrameTicks(1, 30) / 2;
    player->Update(0.0f);
    EXPECT_FALSE(player->IsMuted()) << "sound is back at the next frame read without error";
    EXPECT_EQ(sound.Last()->volumes.back(), 32768);
    EXPECT_EQ(handle->binkHandle->FrameNum, failedFrame + 1);
}

// Frames read without error bring the sound back, but not while the error screen shows.
TEST_F(BinkPlaybackTest, NoUnmuteWhileTheErrorScreenShows) {
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Sound_PAL.bik");
    ASSERT_NE(handle, nullptr);
    player->MuteAllAudio(true);
    // The flag is set by hand here, so frames read without error come while the screen counts as
    // shown.
    FatalErrorScreen::Instance()->wasError = true;
    for (u32 frame = 0; frame < 3; ++frame) {
        now = FrameTicks(frame, 30);
        player->Update(0.0f);
    }
    // The state is captured while the flag is still set. The flag is then cleared before the
    // expectation is checked.
    const bool mutedWhileShown = player->IsMuted();
    FatalErrorScreen::Instance()->wasError = false;
    EXPECT_TRUE(mutedWhileShown);
    now = FrameTicks(3, 30);
    player->Update(0.0f);
    EXPECT_FALSE(player->IsMuted());
}

// Each file logs one error, a file that does not decode and a missing file alike. Neither shows
// the error screen, because its render count is unchanged.
TEST_F(BinkPlaybackTest, AFileThatDoesNotDecodeIsOpenedOnceAndReported) {
    const int errors = Debug::Instance()->GetErrorCount();
    const u32 renders = FatalErrorScreen::Instance()->GetRenderCount();
    EXPECT_EQ(player->OpenBinkFile("<PP>/Videos/Broken_PAL.bik"), nullptr);
    EXPECT_EQ(player->OpenBinkFile("<PP>/Videos/Missing_PAL.bik"), nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
    EXPECT_EQ(FatalErrorScreen::Instance()->GetRenderCount(), renders);
    EXPECT_FALSE(player->isPlaying);
}

// With no disc, the open waits through the error screen until DriveBack restores the drive, and
// then succeeds.
TEST_F(BinkPlaybackTest, AnOpenThatMeetsADiscErrorIsTriedAgainOnceTheDiscIsBack) {
    const u32 renders = FatalErrorScreen::Instance()->GetRenderCount();
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_NO_DISK));
    DriveBack drive(renders + 1);
    BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Slow_NTSC.bik");
    EXPECT_NE(handle, nullptr);
    EXPECT_GT(FatalErrorScreen::Instance()->GetRenderCount(), renders);
}

// One scenario for BinkOpenRetry::Run, with fake open and probe callbacks.
struct RetryCase {
    const char* what;
    int failingOpens;  // opens that fail before one works
    // Whether the probe reports that its own open worked.
    bool probeOpens;
    // What the probe reports through sawDiscError.
    bool probeSeesError;
    // Calls to the open callback that Run is expected to make.
    int expectedOpens;
    bool opened;
};

// Run tries again only when the probe both opens and reports a disc error. Any other failure stops
// after one open. A failure every time stops after 1 + retries opens.
TEST(BinkOpenRetry, TriesAgainOnlyAfterADiscErrorAndOnlyAFewTimes) {
    const int retries = BinkPlayer::MAX_OPEN_RETRIES;
    const RetryCase cases[] = {
        {"works at once", 0, true, false, 1, true},
        {"does not decode", 100, true, false, 1, false},
        {"not on the disc", 100, false, true, 1, false},
        {"disc error, then works", 1, true, true, 2, true},
        {"disc error every time", 100, true, true, 1 + retries, false},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.what);
        BINK video{};
        int opens = 0;
        // `opens` counts every call. The first failingOpens calls return null, and later calls
        // return the local BINK.
        const auto open = [&]() -> HBINK { return opens++ < c.failingOpens ? nullptr : &video; };
        const auto probe = [&](bool& sawDiscError) {
            sawDiscError = c.probeSeesError;
            return c.probeOpens;
        };
        EXPECT_EQ(BinkOpenRetry::Run(open, probe, retries) != nullptr, c.opened);
        EXPECT_EQ(opens, c.expectedOpens);
    }
}

}  // namespace
