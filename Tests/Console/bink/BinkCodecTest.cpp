#include "Console/bink/Bink.h"
#include "Tests/Console/bink/BinkFrameBuffers.h"
#include "Console/dvd/DVD.h"
#include "Tests/Console/bink/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

OSTime fakeNow = 0;
OSTime FakeNow() {
    return fakeNow;
}

OSTime FrameTicks(u32 frames, u32 rate) {
    return OSTime(frames) * OS_TIMER_CLOCK / rate;
}

// The clips of the build (see Tools/VideoClipTool) on the disc, under a clock the test sets.
class BinkCodecTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DVDSetRoot(VIDEO_CLIP_DISC));
        DVDInit();
        fakeNow = 0;
        BinkSetClock(&FakeNow);
    }

    void TearDown() override {
        for (HBINK bink : opened) {
            BinkClose(bink);
        }
        DVDSimulateDriveStatus(DVD_STATE_END);
        BinkSetClock(nullptr);
        BinkSoundUseAX(nullptr);
    }

    HBINK Open(const char* name) {
        const std::string path = std::string("wii/Videos/") + name;
        HBINK bink = BinkOpen(path.c_str(), 0);
        if (bink != nullptr) {
            opened.push_back(bink);
        }
        return bink;
    }

    // Frame buffers for the video, registered with it.
    void Register(HBINK bink) { frames.Register(bink); }

    // The value of texel (x, y) in a plane of the newest frame.
    u8 Texel(const BINKPLANE BINKFRAMEPLANESET::*plane, u32 x, u32 y) const { return frames.Texel(plane, x, y); }

    // Decodes the current frame and steps to the next.
    static void Play(HBINK bink, int frames) {
        for (int i = 0; i < frames; ++i) {
            BinkDoFrame(bink);
            BinkNextFrame(bink);
        }
    }

    std::vector<HBINK> opened;
    BinkFrameBuffers frames;
};

struct FormatCase {
    const char* name;
    u32 width;
    u32 height;
    u32 frames;
    u32 rate;
    bool alpha;
};

TEST_F(BinkCodecTest, OpensByProbingAndReadsTheFormat) {
    const FormatCase cases[] = {
        {"Sound_PAL.bik", 320, 240, 45, 30, false},
        {"Slow_NTSC.bik", 160, 120, 20, 15, false},
        {"Alpha_PAL.bik", 64, 64, 3, 25, true},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        HBINK bink = Open(c.name);
        ASSERT_NE(bink, nullptr) << BinkGetError();
        EXPECT_EQ(bink->Width, c.width);
        EXPECT_EQ(bink->Height, c.height);
        EXPECT_EQ(bink->Frames, c.frames);
        EXPECT_EQ(bink->FrameRate / bink->FrameRateDiv, c.rate);
        EXPECT_EQ(bink->FrameNum, 1u);
        BINKFRAMEBUFFERS info{};
        BinkGetFrameBuffersInfo(bink, &info);
        EXPECT_EQ(info.Frames[0].APlane.Allocate != 0, c.alpha);
        EXPECT_EQ(info.cRcBBufferWidth, (c.width + 1) / 2);
    }
}

TEST_F(BinkCodecTest, MissingAndUndecodableFilesDoNotOpen) {
    for (const char* name : {"None_PAL.bik", "Broken_PAL.bik"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Open(name), nullptr);
        EXPECT_STRNE(BinkGetError(), "");
    }
}

TEST_F(BinkCodecTest, FramesComeDueAtTheClipsRate) {
    HBINK bink = Open("Slow_NTSC.bik");
    ASSERT_NE(bink, nullptr);
    EXPECT_EQ(BinkWait(bink), 0) << "the first frame is due at once";
    Play(bink, 1);
    EXPECT_EQ(bink->FrameNum, 2u);
    fakeNow = FrameTicks(1, 15) - 1;
    EXPECT_NE(BinkWait(bink), 0);
    fakeNow = FrameTicks(1, 15);
    EXPECT_EQ(BinkWait(bink), 0);
    EXPECT_EQ(BinkShouldSkip(bink), 0);
    fakeNow = FrameTicks(2, 15);
    EXPECT_NE(BinkShouldSkip(bink), 0) << "frame 3 is due as well: frame 2 may be skipped";
}

TEST_F(BinkCodecTest, APauseHoldsTheClock) {
    HBINK bink = Open("Slow_NTSC.bik");
    ASSERT_NE(bink, nullptr);
    Play(bink, 1);
    BinkPause(bink, 1);
    fakeNow = OS_TIMER_CLOCK;
    EXPECT_NE(BinkWait(bink), 0);
    BinkPause(bink, 0);
    EXPECT_NE(BinkWait(bink), 0);
    fakeNow += FrameTicks(1, 15);
    EXPECT_EQ(BinkWait(bink), 0);
}

// The same picture coded in 4:2:0 and in 4:4:4, which comes out converted to 4:2:0: Y flat,
// Cb and Cr swapped in the lower half.
TEST_F(BinkCodecTest, DecodedPlanesLieInTextureTiles) {
    for (const char* name : {"Split_PAL.bik", "Split444_PAL.bik"}) {
        SCOPED_TRACE(name);
        HBINK bink = Open(name);
        ASSERT_NE(bink, nullptr);
        Register(bink);
        Play(bink, 1);
        for (u32 y : {0u, 5u, 31u}) {
            for (u32 x : {0u, 9u, 31u}) {
                EXPECT_EQ(Texel(&BINKFRAMEPLANESET::YPlane, x, y), 126);
            }
        }
        EXPECT_EQ(frames.Info().cRcBBufferWidth, 16u);
        EXPECT_EQ(Texel(&BINKFRAMEPLANESET::cBPlane, 9, 3), 100);
        EXPECT_EQ(Texel(&BINKFRAMEPLANESET::cRPlane, 9, 3), 150);
        EXPECT_EQ(Texel(&BINKFRAMEPLANESET::cBPlane, 9, 12), 150);
        EXPECT_EQ(Texel(&BINKFRAMEPLANESET::cRPlane, 9, 12), 100);
    }
}

// A painted clip's colours reach the planes as video-range BT.601: red on the left half, blue
// on the right.
TEST_F(BinkCodecTest, APaintedClipCarriesItsColours) {
    HBINK bink = Open("Painted_PAL.bik");
    ASSERT_NE(bink, nullptr);
    Register(bink);
    Play(bink, 1);
    struct Expected {
        u32 x;
        int y;
        int cb;
        int cr;
    };
    for (const Expected& side : {Expected{3, 82, 90, 240}, Expected{28, 41, 240, 110}}) {
        SCOPED_TRACE(side.x);
        EXPECT_NEAR(Texel(&BINKFRAMEPLANESET::YPlane, side.x, 7), side.y, 1);
        EXPECT_NEAR(Texel(&BINKFRAMEPLANESET::cBPlane, side.x / 2, 3), side.cb, 1);
        EXPECT_NEAR(Texel(&BINKFRAMEPLANESET::cRPlane, side.x / 2, 3), side.cr, 1);
    }
}

TEST_F(BinkCodecTest, GotoSeeksBackAndDecodesForwardToTheFrame) {
    HBINK bink = Open("Sound_PAL.bik");
    ASSERT_NE(bink, nullptr);
    Register(bink);
    Play(bink, 30);
    fakeNow = OS_TIMER_CLOCK * 5;
    BinkGoto(bink, 20, 1);
    EXPECT_EQ(bink->FrameNum, 20u);
    EXPECT_EQ(BinkWait(bink), 0) << "the frame sought is due at once";
    BinkDoFrame(bink);
    // Frame 20 shows the bar from x = 19 * 40 mod 320 = 120, a quarter of the width wide.
    EXPECT_GT(Texel(&BINKFRAMEPLANESET::YPlane, 130, 100), 200);
    EXPECT_GT(Texel(&BINKFRAMEPLANESET::YPlane, 195, 100), 200);
    EXPECT_LT(Texel(&BINKFRAMEPLANESET::YPlane, 100, 100), 100);
    EXPECT_LT(Texel(&BINKFRAMEPLANESET::YPlane, 205, 100), 100);
}

TEST_F(BinkCodecTest, SoundGoesToATrackOfTheOutputAtItsRate) {
    RecordingSoundOutput output(32000);
    BinkSoundUseAX(&output);
    HBINK bink = Open("Sound_PAL.bik");
    ASSERT_NE(bink, nullptr);
    ASSERT_NE(output.Last(), nullptr);
    Play(bink, 30);
    // A second of frames brings about a second of sound (the demuxer reads a little ahead).
    const double seconds = double(output.Last()->samples.size() / 2) / 32000.0;
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 1.5);
    BinkSetVolume(bink, 0, 16384);
    BinkSetVolume(bink, 0, 40000);
    EXPECT_EQ(output.Last()->volumes, (std::vector<s32>{16384, 32768}));
    BinkPause(bink, 1);
    EXPECT_TRUE(output.Last()->paused);
    BinkGoto(bink, 2, 1);
    EXPECT_EQ(output.Last()->flushes, 1);
    RecordingSoundOutput::Track* track = output.Last();
    BinkClose(bink);
    opened.clear();
    EXPECT_FALSE(track->open);
}

TEST_F(BinkCodecTest, TheWholeSoundTrackReachesTheTrackItsEndIncluded) {
    // The clip's sound: packets of 1024 frames at 48 kHz up to the end of its 45th picture at
    // 30 a second, 71 of them; at another rate the converter holds some back until the end.
    const double soundFrames = 71.0 * 1024.0;
    for (const u32 rate : {48000u, 32000u, 44100u}) {
        SCOPED_TRACE(rate);
        RecordingSoundOutput output(rate);
        BinkSoundUseAX(&output);
        HBINK bink = Open("Sound_PAL.bik");
        ASSERT_NE(bink, nullptr);
        ASSERT_NE(output.Last(), nullptr);
        Play(bink, 50);
        const double expected = soundFrames * rate / 48000.0;
        EXPECT_NEAR(double(output.Last()->samples.size() / 2), expected, 2.0);
        BinkClose(bink);
        opened.clear();
    }
}

TEST_F(BinkCodecTest, AReadTheDriveRefusesSetsTheReadError) {
    HBINK bink = Open("Sound_PAL.bik");
    ASSERT_NE(bink, nullptr);
    Register(bink);
    Play(bink, 2);
    EXPECT_EQ(bink->ReadError, 0);
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_RETRY));
    for (int i = 0; i < 45 && bink->ReadError == 0; ++i) {
        Play(bink, 1);
    }
    EXPECT_NE(bink->ReadError, 0);
    EXPECT_LT(bink->FrameNum, 45u) << "the disc stopped before the end of the clip";
}

// A clip cut to half its bytes still opens with the frame count of its header; its picture
// runs out before that count, and then the video is marked damaged and a report names the file,
// so the caller does not hold the last picture for the length the header claims. A whole clip
// plays to its last frame without either.
TEST_F(BinkCodecTest, APictureEndingBeforeTheHeadersCountMarksTheVideoDamaged) {
    const struct {
        const char* name;
        bool damaged;
    } cases[] = {{"Slow_NTSC.bik", false}, {"Sound_PAL.bik", false}, {"Cut_PAL.bik", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HBINK bink = Open(c.name);
        ASSERT_NE(bink, nullptr) << BinkGetError();
        EXPECT_EQ(bink->Frames, c.damaged ? 20u : bink->Frames);
        Register(bink);
        testing::internal::CaptureStderr();
        Play(bink, int(bink->Frames) + 2);
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bink->Damaged != 0, c.damaged);
        EXPECT_EQ(reports.find(c.name) != std::string::npos, c.damaged) << reports;
        EXPECT_EQ(bink->ReadError, 0);
    }
}

}  // namespace
