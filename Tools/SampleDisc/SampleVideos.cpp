#include "Tools/SampleDisc/SampleVideos.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SamplePainter.h"
#include "Tools/Video/VideoClipWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Picture = SamplePainter::Picture;
using Rgb = SamplePainter::Rgb;

constexpr Rgb WHITE{1.0f, 1.0f, 1.0f};
constexpr Rgb ICE{0.80f, 0.90f, 1.0f};

// How far a frame is into its clip's fade: in over the first frames. A clip does not fade out:
// the slide show holds a video's last frame until the slide has faded out itself, and a clip
// that ended in black left the screen black from its end to the next picture, which after the
// intro looked like a hang.
float Fade(int frame) {
    constexpr float FADE_FRAMES = 6.0f;
    return std::clamp(static_cast<float>(frame) / FADE_FRAMES, 0.0f, 1.0f);
}

// A ridge of snowy peaks across the picture, from its row `base` down.
void Ridge(Picture& picture, int base, float height, float phase, const Rgb& colour) {
    for (int x = 0; x < static_cast<int>(picture.width); ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(picture.width);
        // One minus a folded sine: sharp summits, rounded valleys.
        const float peaks = (1.0f - std::abs(std::sin(u * 5.0f + phase))) * 0.75f +
                            (1.0f - std::abs(std::sin(u * 13.0f + phase * 2.0f))) * 0.25f;
        const int top = base - static_cast<int>(height * peaks);
        for (int y = std::max(top, 0); y < static_cast<int>(picture.height); ++y) {
            SamplePainter::Blend(picture, x, y, colour, 1.0f);
        }
    }
}

// The frame copied out as the writer wants it; the painting darkened by the fade.
void Deliver(const Picture& picture, float fade, std::vector<std::uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < picture.rgba.size() && i + 3 < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>(static_cast<float>(picture.rgba[i + c]) * fade + 0.5f);
        }
        rgba[i + 3] = 255;
    }
}

// A clip painted as a still, once, and what moves drawn over a copy of it each frame: the
// disc is written by every test program, so its clips must cost little to make.
struct PaintedClip {
    Picture still;
    void (*moving)(Picture& frame, int index) = nullptr;
};

// A centred line of a clip's text: its size and top in texels, and its colour.
struct Caption {
    const char* text;
    int size;
    int top;
    Rgb colour;
};

// A title and the line under it, centred on the still.
bool Titles(Picture& still, const Caption& title, const Caption& under, std::string& error) {
    const float middle = static_cast<float>(still.width) * 0.5f;
    return SamplePainter::Text(still, title.text, title.size, middle, title.top, title.colour, error) &&
           SamplePainter::Text(still, under.text, under.size, middle, under.top, under.colour, error);
}

// A clip whose still starts as a sky from the top colour down to the bottom one.
PaintedClip Sky(int width, int height, const Rgb& top, const Rgb& bottom) {
    PaintedClip clip;
    clip.still = SamplePainter::Blank(std::uint32_t(width), std::uint32_t(height));
    SamplePainter::Gradient(clip.still, 0, height, top, bottom);
    return clip;
}

VideoClipSpec Clip(int width, int height, int frames, PaintedClip clip) {
    VideoClipSpec layout;
    layout.width = width;
    layout.height = height;
    layout.frames = frames;
    layout.sound = true;
    layout.chime = true;
    const auto shared = std::make_shared<const PaintedClip>(std::move(clip));
    layout.paint = [shared](int index, std::vector<std::uint8_t>& rgba) {
        Picture frame = shared->still;
        if (shared->moving != nullptr) {
            shared->moving(frame, index);
        }
        Deliver(frame, Fade(index), rgba);
    };
    return layout;
}

// The first logo: a turning snowflake over a night sky, the game's name under it.
bool SnowflakeLogo(VideoClipSpec& layout, std::string& error) {
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    PaintedClip clip = Sky(WIDTH, HEIGHT, {0.02f, 0.04f, 0.14f}, {0.10f, 0.20f, 0.42f});
    SamplePainter::Disc(clip.still, WIDTH * 0.5f, HEIGHT * 0.4f, HEIGHT * 0.24f, {0.25f, 0.45f, 0.80f}, 0.35f);
    const bool ok =
        Titles(clip.still, {"WINTER GAMES", 48, 326, WHITE}, {"a sample disc of our own", 24, 390, ICE}, error);
    clip.moving = [](Picture& frame, int index) {
        SamplePainter::Snowflake(frame, WIDTH * 0.5f, HEIGHT * 0.4f, HEIGHT * 0.2f, static_cast<float>(index) * 0.02f,
                                 WHITE);
    };
    layout = Clip(WIDTH, HEIGHT, 30, std::move(clip));
    return ok;
}

// The second logo: mountains at dawn and the tools that made the disc.
bool MountainLogo(VideoClipSpec& layout, std::string& error) {
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    PaintedClip clip = Sky(WIDTH, HEIGHT, {0.30f, 0.25f, 0.50f}, {0.95f, 0.65f, 0.55f});
    SamplePainter::Disc(clip.still, WIDTH * 0.7f, HEIGHT * 0.52f, HEIGHT * 0.08f, {1.0f, 0.90f, 0.70f});
    Ridge(clip.still, int(HEIGHT * 0.78f), HEIGHT * 0.22f, 0.4f, {0.55f, 0.55f, 0.72f});
    Ridge(clip.still, int(HEIGHT * 0.9f), HEIGHT * 0.14f, 2.1f, {0.92f, 0.95f, 1.0f});
    const bool ok = Titles(clip.still, {"Made with our own tools", 38, 77, WHITE},
                           {"pictures, sounds and menus drawn by code", 22, 139, {1.0f, 0.95f, 0.90f}}, error);
    layout = Clip(WIDTH, HEIGHT, 30, std::move(clip));
    return ok;
}

// The intro: the title over a snowy valley while snowflakes drift down.
bool Intro(VideoClipSpec& layout, std::string& error) {
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 360;
    PaintedClip clip = Sky(WIDTH, HEIGHT, {0.12f, 0.30f, 0.62f}, {0.62f, 0.78f, 0.95f});
    Ridge(clip.still, int(HEIGHT * 0.72f), HEIGHT * 0.3f, 1.3f, {0.70f, 0.76f, 0.90f});
    Ridge(clip.still, int(HEIGHT * 0.88f), HEIGHT * 0.16f, 0.2f, {0.95f, 0.97f, 1.0f});
    const bool ok = Titles(clip.still, {"WINTER GAMES", 50, 79, WHITE},
                           {"Ski - Snowboard - Sled - Bobsled - Curling - Biathlon", 17, 151, WHITE}, error);
    clip.moving = [](Picture& frame, int index) {
        for (int i = 0; i < 14; ++i) {
            const std::uint32_t hash = std::uint32_t(i + 1) * 2654435761u;
            const float x = static_cast<float>(hash % WIDTH);
            const float fall = static_cast<float>(index) * (1.5f + static_cast<float>(i % 3));
            const float y = std::fmod(static_cast<float>((hash >> 8) % HEIGHT) + fall, static_cast<float>(HEIGHT));
            SamplePainter::Snowflake(frame, x, y, 5.0f + static_cast<float>(i % 4) * 2.0f,
                                     static_cast<float>(index) * 0.05f, WHITE, 0.8f);
        }
    };
    layout = Clip(WIDTH, HEIGHT, 45, std::move(clip));
    return ok;
}

}  // namespace

bool SampleVideos::Write(const std::filesystem::path& root, std::string& error) {
    VideoClipSpec clips[3];
    if (!SnowflakeLogo(clips[0], error) || !MountainLogo(clips[1], error) || !Intro(clips[2], error)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (const char* region : REGIONS) {
            const std::filesystem::path file = root / FOLDER / (std::string(NAMES[i]) + region + ".bik");
            if (!HostFile::MakeParent(file, error) || !VideoClipWriter::Write(file, clips[i], error)) {
                error = file.string() + ": " + error;
                return false;
            }
        }
    }
    return true;
}
