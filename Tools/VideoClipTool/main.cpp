#include "Tools/Video/VideoClipWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct NamedClip {
    const char* name;
    VideoClipSpec spec;
};

VideoClipSpec Clip(int width, int height, int rate, int frames) {
    VideoClipSpec spec;
    spec.width = width;
    spec.height = height;
    spec.rate = rate;
    spec.frames = frames;
    return spec;
}

VideoClipSpec WithSound(VideoClipSpec spec) {
    spec.sound = true;
    return spec;
}

// One flat colour coded losslessly: its value after the colour conversion is known exactly.
VideoClipSpec Flat(VideoClipSpec spec, std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    spec.movingBar = false;
    spec.lossless = true;
    spec.y = y;
    spec.cb = cb;
    spec.cr = cr;
    return spec;
}

// Cb and Cr swapped in the lower half, in 4:2:0 or in 4:4:4.
VideoClipSpec SplitChroma(VideoClipSpec spec, bool fullChroma) {
    spec.splitChroma = true;
    spec.fullChroma = fullChroma;
    return spec;
}

VideoClipSpec WithAlpha(VideoClipSpec spec, std::uint8_t alpha) {
    spec.withAlpha = true;
    spec.alpha = alpha;
    return spec;
}

}  // namespace

// make-video-clips <disc folder>: writes the clips of the tests and benchmarks under
// "wii/Videos" of the folder, named as the game names its videos, and a file of the same
// kind of name that is no video at all.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-video-clips <disc folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "wii" / "Videos";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const NamedClip clips[] = {
        {"Sound_PAL.bik", WithSound(Clip(320, 240, 30, 45))},
        {"Slow_NTSC.bik", Clip(160, 120, 15, 20)},
        {"Letterbox_PAL.bik", Flat(Clip(640, 360, 25, 4), 126, 100, 150)},
        {"Colour_PAL.bik", Flat(Clip(32, 32, 25, 3), 126, 100, 150)},
        {"Split_PAL.bik", SplitChroma(Flat(Clip(32, 32, 25, 3), 126, 100, 150), false)},
        {"Split444_PAL.bik", SplitChroma(Flat(Clip(32, 32, 25, 3), 126, 100, 150), true)},
        {"Alpha_PAL.bik", WithAlpha(Flat(Clip(64, 64, 25, 3), 126, 100, 150), 128)},
        {"Wide_PAL.bik", Flat(Clip(1025, 8, 25, 2), 126, 128, 128)},
        {"Bench_PAL.bik", WithSound(Clip(640, 480, 30, 90))},
    };
    // Written last: the build's output names the first clip, so a failed run leaves it
    // missing and the next build tries again.
    for (int i = int(std::size(clips)) - 1; i >= 0; --i) {
        std::string error;
        if (!VideoClipWriter::Write(folder / clips[i].name, clips[i].spec, error)) {
            std::fprintf(stderr, "make-video-clips: %s: %s\n", clips[i].name, error.c_str());
            return 1;
        }
    }
    std::ofstream broken(folder / "Broken_PAL.bik", std::ios::binary);
    broken << "This file exists on the disc but holds no video.\n";
    return broken ? 0 : 1;
}
