#include "Console/bink/Bink.h"
#include "Tests/Console/bink/BinkFrameBuffers.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleVideos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One of the disc's clips opened through the console's video calls, with frame buffers of its
// own, to look at the brightness of single frames.
class SampleVideoFrames {
public:
    explicit SampleVideoFrames(const std::string& path) : bink(BinkOpen(path.c_str(), 0)) {
        if (bink != nullptr) {
            frames.Register(bink);
        }
    }
    ~SampleVideoFrames() { BinkClose(bink); }
    SampleVideoFrames(const SampleVideoFrames&) = delete;
    SampleVideoFrames& operator=(const SampleVideoFrames&) = delete;

    bool IsOpen() const { return bink != nullptr; }
    u32 Frames() const { return bink->Frames; }

    // The mean luma of frame `frame` (1 to Frames) over the picture's texels.
    double MeanLuma(u32 frame) {
        BinkGoto(bink, frame, 0);
        BinkDoFrame(bink);
        double sum = 0.0;
        for (u32 y = 0; y < bink->Height; ++y) {
            for (u32 x = 0; x < bink->Width; ++x) {
                sum += frames.Texel(&BINKFRAMEPLANESET::YPlane, x, y);
            }
        }
        return sum / (static_cast<double>(bink->Width) * bink->Height);
    }

private:
    HBINK bink;
    BinkFrameBuffers frames;
};

// The slide show holds a video's last frame until its slide has faded out: a clip that ends
// on its picture, not faded to black in its own frames, leaves no black screen behind it.
TEST(SampleVideosTest, EveryClipEndsOnItsPictureRatherThanInBlack) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    for (const char* name : SampleVideos::NAMES) {
        for (const char* region : SampleVideos::REGIONS) {
            const std::string path = std::string(SampleVideos::FOLDER) + "/" + name + region + ".bik";
            SCOPED_TRACE(path);
            SampleVideoFrames clip(path);
            ASSERT_TRUE(clip.IsOpen()) << BinkGetError();
            const double middle = clip.MeanLuma(clip.Frames() / 2);
            EXPECT_GT(middle, 30.0);
            EXPECT_GT(clip.MeanLuma(clip.Frames()), 0.9 * middle);
        }
    }
}

}  // namespace
