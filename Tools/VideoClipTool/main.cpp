#include "Tools/Video/VideoClipWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct NamedClip {
    const char* name;
    VideoClipSpec layout;
};

VideoClipSpec Clip(int width, int height, int rate, int frames) {
    VideoClipSpec layout;
    layout.width = width;
    layout.height = height;
    layout.rate = rate;
    layout.frames = frames;
    return layout;
}

VideoClipSpec WithSound(VideoClipSpec layout) {
    layout.sound = true;
    return layout;
}

// One flat colour coded losslessly: its value after the colour conversion is known exactly.
VideoClipSpec Flat(VideoClipSpec layout, std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    layout.movingBar = false;
    layout.lossless = true;
    layout.y = y;
    layout.cb = cb;
    layout.cr = cr;
    return layout;
}

// Cb and Cr swapped in the lower half, in 4:2:0 or in 4:4:4.
VideoClipSpec SplitChroma(VideoClipSpec layout, bool fullChroma) {
    layout.splitChroma = true;
    layout.fullChroma = fullChroma;
    return layout;
}

VideoClipSpec WithAlpha(VideoClipSpec layout, std::uint8_t alpha) {
    layout.withAlpha = true;
    layout.alpha = alpha;
    return layout;
}

// Painted: the left half red, the right half blue, coded losslessly, so the conversion from
// the painted colours is all that sets the planes.
VideoClipSpec Painted(VideoClipSpec layout) {
    layout.lossless = true;
    const int width = layout.width;
    layout.paint = [width](int, std::vector<std::uint8_t>& rgba) {
        for (size_t texel = 0; texel * 4 + 3 < rgba.size(); ++texel) {
            const bool left = int(texel % size_t(width)) < width / 2;
            rgba[texel * 4 + 0] = left ? 255 : 0;
            rgba[texel * 4 + 2] = left ? 0 : 255;
            rgba[texel * 4 + 3] = 255;
        }
    };
    return layout;
}

}  // namespace

// make-video-clips <disc folder>: writes the clips of the tests and benchmarks under
// "wii/Videos" of the folder, named as the game names its videos, a clip cut to half its bytes
// (its header still counting every frame), and a file of the same kind of name that is no
// video at all.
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
        {"Painted_PAL.bik", Painted(Clip(32, 32, 25, 2))},
        {"Bench_PAL.bik", WithSound(Clip(640, 480, 30, 90))},
    };
    // Written last: the build's output names the first clip, so a failed run leaves it
    // missing and the next build tries again.
    for (int i = int(std::size(clips)) - 1; i >= 0; --i) {
        std::string error;
        if (!VideoClipWriter::Write(folder / clips[i].name, clips[i].layout, error)) {
            std::fprintf(stderr, "make-video-clips: %s: %s\n", clips[i].name, error.c_str());
            return 1;
        }
    }
    const std::filesystem::path cut = folder / "Cut_PAL.bik";
    std::string error;
    if (!VideoClipWriter::Write(cut, WithSound(Clip(160, 120, 15, 20)), error)) {
        std::fprintf(stderr, "make-video-clips: %s: %s\n", cut.c_str(), error.c_str());
        return 1;
    }
    std::error_code cutting;
    const std::uintmax_t whole = std::filesystem::file_size(cut, cutting);
    if (!cutting) {
        std::filesystem::resize_file(cut, whole / 2, cutting);
    }
    if (cutting) {
        std::fprintf(stderr, "make-video-clips: %s: %s\n", cut.c_str(), cutting.message().c_str());
        return 1;
    }
    std::ofstream broken(folder / "Broken_PAL.bik", std::ios::binary);
    broken << "This file exists on the disc but holds no video.\n";
    return broken ? 0 : 1;
}
