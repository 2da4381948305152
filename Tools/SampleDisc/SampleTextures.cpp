/*
 * Paints the sample disc's small pictures in code and saves them in the formats the game reads. A
 * picture holds a width, a height and RGBA bytes, with row y starting at y × width × 4.
 * TexturesBlank fills one, and Plot, FillRect, FillRing and Flake draw on it. LoadingBackground
 * fills a caller's picture and reports any error from drawing its title. Write encodes the other
 * pictures as TGA, TIMG or TPL and saves each under root.
 */
#include "Tools/SampleDisc/SampleTextures.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SamplePainter.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tools/Texture/TimgWriter.h"
#include "Tools/Texture/TplWriter.h"

#include <algorithm>
#include <cmath>

namespace {

using TexturesPicture = SampleTextures::Picture;

struct TexturesRgba {
    std::uint8_t r, g, b, a;
};

constexpr TexturesRgba TRANSPARENT{0, 0, 0, 0};
constexpr TexturesRgba TEXTURES_WHITE{255, 255, 255, 255};
constexpr TexturesRgba SIGN_RED{200, 30, 40, 255};
constexpr TexturesRgba SNOW_BLUE{150, 200, 240, 255};
constexpr TexturesRgba NIGHT_BLUE{20, 40, 100, 255};
constexpr TexturesRgba STRAP_GREY{90, 90, 100, 255};

TexturesPicture TexturesBlank(std::uint32_t width, std::uint32_t height, TexturesRgba colour) {
    TexturesPicture picture{width, height, {}};
    picture.rgba.reserve(std::size_t{width} * height * 4);
    for (std::uint32_t i = 0; i < width * height; ++i) {
        picture.rgba.insert(picture.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return picture;
}

// Plot has no bounds check, so x must be below width and y below height. FillRect, FillRing and
// Flake keep to that; any direct caller must too.
void Plot(TexturesPicture& picture, std::uint32_t x, std::uint32_t y, TexturesRgba colour) {
    std::uint8_t* texel = &picture.rgba[(std::size_t{y} * picture.width + x) * 4];
    texel[0] = colour.r;
    texel[1] = colour.g;
    texel[2] = colour.b;
    texel[3] = colour.a;
}

void FillRect(TexturesPicture& picture, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
              std::uint32_t y1, TexturesRgba colour) {
    // x1 and y1 are exclusive and clipped to the picture, so FillRect(p, 12, 27, 52, 37, …) covers
    // columns 12 to 51 and rows 27 to 36.
    for (std::uint32_t y = y0; y < std::min(y1, picture.height); ++y) {
        for (std::uint32_t x = x0; x < std::min(x1, picture.width); ++x) {
            Plot(picture, x, y, colour);
        }
    }
}

// A ring of the given radii around (cx, cy); the disc when inner is 0.
void FillRing(TexturesPicture& picture, float cx, float cy, float inner, float outer, TexturesRgba colour) {
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // Distances are measured from texel centres, with inner inclusive and outer exclusive.
            // Every texel of the picture is tested, so a ring that runs off the edge is clipped
            // with no further checks.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (d >= inner && d < outer) {
                Plot(picture, x, y, colour);
            }
        }
    }
}

// A six-armed snow flake of single texels.
void Flake(TexturesPicture& picture, float cx, float cy, float radius, TexturesRgba colour) {
    for (int arm = 0; arm < 6; ++arm) {
        // Arms run every 60 degrees from the +x axis. Stepping half a texel along each arm leaves
        // no gaps, and a texel hit twice is simply set again.
        const float angle = static_cast<float>(arm) * 3.14159265f / 3.0f;
        for (float r = 0.0f; r < radius; r += 0.5f) {
            const float x = cx + r * std::cos(angle);
            const float y = cy + r * std::sin(angle);
            // Points outside the picture are skipped, so a flake may run off the edge. The casts
            // truncate, so a point at 3.7 lands on texel 3.
            if (x >= 0 && y >= 0 && x < static_cast<float>(picture.width) &&
                y < static_cast<float>(picture.height)) {
                Plot(picture, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), colour);
            }
        }
    }
}

bool Save(const std::filesystem::path& root, const std::string& path,
          const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::filesystem::path file = root / path;
    return HostFile::Write(file, bytes, error);
}

// Linear blend that adds 0.5 and then truncates: from 20 to 120 at 0.25 gives 20 + 25 + 0.5 =
// 45.5, stored as 45. An amount of 0 returns from and 1 returns to.
std::uint8_t TexturesMix(std::uint8_t from, std::uint8_t to, float amount) {
    return static_cast<std::uint8_t>(static_cast<float>(from) +
                                     (static_cast<float>(to) - static_cast<float>(from)) * amount + 0.5f);
}

// A TIMG of one packed image; the colour-index formats carry their palette.
bool WriteTimg(const std::filesystem::path& root, const char* path, const TexturesPicture& picture,
               TexelFormat format, std::string& error) {
    TimgWriter::Image image;
    std::vector<std::uint8_t> bytes;
    // Packs one image, wraps it alone in a TIMG and then saves it. Each step runs only if the one
    // before it succeeded, and any failing step leaves its message in error.
    return TimgWriter::Packed(picture.rgba, picture.width, picture.height, format,
                              TlutFormat::RGB565, image, error) &&
           TimgWriter::Write({{image}}, 2, bytes, error) && Save(root, path, bytes, error);
}

bool EncodeTpl(const TexturesPicture& picture, std::vector<std::uint8_t>& bytes, std::string& error) {
    TplWriter::Texture texture;
    return TplWriter::Encode(picture.rgba, picture.width, picture.height, TexelFormat::RGB5A3,
                             TlutFormat::RGB565, texture, error) &&
           TplWriter::Write({texture}, bytes, error);
}

bool WriteTpl(const std::filesystem::path& root, const std::string& path, const TexturesPicture& picture,
              std::string& error) {
    std::vector<std::uint8_t> bytes;
    return EncodeTpl(picture, bytes, error) && Save(root, path, bytes, error);
}

}  // namespace

// A red disc of radius 30 centred at (32, 32) on a transparent square, crossed by a white bar 40
// texels wide and 10 tall across its middle.
TexturesPicture SampleTextures::HomeButtonUnavailable() {
    TexturesPicture picture = TexturesBlank(64, 64, TRANSPARENT);
    FillRing(picture, 32, 32, 0, 30, SIGN_RED);
    FillRect(picture, 12, 27, 52, 37, TEXTURES_WHITE);
    return picture;
}

// White throughout, with alpha rising as the square of the distance from the centre. Alpha is 0 at
// the middle; a texel 16 away gets 0.25 × 255 + 0.5, stored as 64. From 32 outward, corners
// included, alpha clamps to 255.
TexturesPicture SampleTextures::MotionBlurMask() {
    TexturesPicture picture = TexturesBlank(64, 64, TEXTURES_WHITE);
    for (std::uint32_t y = 0; y < 64; ++y) {
        for (std::uint32_t x = 0; x < 64; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            const float alpha = std::clamp(d * d, 0.0f, 1.0f);
            Plot(picture, x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    }
    return picture;
}

TexturesPicture SampleTextures::StrapReminder() {
    // A remote on its wrist strap, drawn at the screen's own 4:3 shape in square texels and
    // large enough to stay sharp over the full height: a small picture stretched that far turned
    // to mush. White all round, as the reminder's screen is filled white beside the picture,
    // so that on a wide screen the sides read as one card rather than bars. Few colours, as a
    // colour-index texture.
    constexpr TexturesRgba OUTLINE{20, 40, 100, 255};
    // With white, grey, red and snow blue this makes seven colours in all, within the 16 palette
    // entries of the C4 format that Write uses for this picture.
    constexpr TexturesRgba BODY{225, 230, 240, 255};
    constexpr TexturesRgba BUTTON_BLUE{60, 110, 200, 255};
    TexturesPicture picture = TexturesBlank(STRAP_WIDTH, STRAP_HEIGHT, TEXTURES_WHITE);
    // The remote upright in the middle, outlined, its power button and its A button.
    FillRect(picture, 216, 40, 296, 280, OUTLINE);
    // The body is the outline rectangle inset by 8 on every side, leaving an 8-texel border.
    FillRect(picture, 224, 48, 288, 272, BODY);
    FillRing(picture, 256, 76, 0, 10, SIGN_RED);
    FillRing(picture, 256, 140, 0, 16, BUTTON_BLUE);
    FillRect(picture, 236, 100, 276, 112, OUTLINE);
    FillRect(picture, 250, 86, 262, 126, OUTLINE);
    // The strap from its foot, looped round the wrist below.
    FillRect(picture, 250, 280, 262, 300, STRAP_GREY);
    // The loop has inner radius 22 and outer radius 34, so its top edge at y 296 overlaps the
    // strap's last rows, which end at 299.
    FillRing(picture, 256, 330, 22, 34, STRAP_GREY);
    // Flakes two texels thick, so that they do not thin to threads when the picture is drawn
    // smaller than it is.
    for (const float offset : {0.0f, 1.0f}) {
        Flake(picture, 90 + offset, 100, 40, SNOW_BLUE);
        Flake(picture, 420 + offset, 250, 48, SNOW_BLUE);
        Flake(picture, 400, 70 + offset, 24, SNOW_BLUE);
        Flake(picture, 110, 300 + offset, 28, SNOW_BLUE);
    }
    return picture;
}

TexturesPicture SampleTextures::Banner() {
    // A 192 × 64 night sky with its bottom 20 rows white as snow. Six flakes of radius 7 sit 32
    // apart, from x 16 to 176, alternating between heights 20 and 30.
    TexturesPicture picture = TexturesBlank(192, 64, NIGHT_BLUE);
    FillRect(picture, 0, 44, 192, 64, TEXTURES_WHITE);
    for (std::uint32_t i = 0; i < 6; ++i) {
        Flake(picture, 16.0f + static_cast<float>(i) * 32.0f,
              20.0f + static_cast<float>(i % 2) * 10.0f, 7, SNOW_BLUE);
    }
    return picture;
}

TexturesPicture SampleTextures::Icon() {
    TexturesPicture picture = TexturesBlank(48, 48, NIGHT_BLUE);
    Flake(picture, 24, 24, 20, TEXTURES_WHITE);
    return picture;
}

TexturesPicture SampleTextures::LoadingFlake() {
    TexturesPicture picture = TexturesBlank(32, 32, TRANSPARENT);
    Flake(picture, 16, 16, 15, TEXTURES_WHITE);
    FillRing(picture, 16, 16, 0, 3, TEXTURES_WHITE);
    return picture;
}

bool SampleTextures::LoadingBackground(bool variantB, bool wide, TexturesPicture& picture, std::string& error) {
    const TexturesRgba skyTop = variantB ? TexturesRgba{40, 20, 70, 255} : NIGHT_BLUE;
    const TexturesRgba skyLow = variantB ? TexturesRgba{230, 140, 110, 255} : TexturesRgba{120, 170, 220, 255};
    const TexturesRgba slope = variantB ? TexturesRgba{225, 215, 235, 255} : TexturesRgba{240, 245, 255, 255};
    constexpr std::uint32_t height = LOADING_HEIGHT;
    // Uses integer arithmetic: a height of 480, for example, would give a width of 853 (16:9) or
    // 640 (4:3).
    const std::uint32_t width = wide ? height * 16 / 9 : height * 4 / 3;
    picture = TexturesBlank(width, height, skyTop);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const float down = static_cast<float>(y) / static_cast<float>(picture.height);
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // A ridge across the picture, lower towards the side the wide frame leaves open.
            const float across = static_cast<float>(x) / static_cast<float>(picture.width);
            // Texels whose row fraction exceeds ridge are slope, the rest are sky. In the narrow
            // frame at across 0 the ridge sits at 0.55, so the lowest 45% of that column is snow.
            // The wide frame's extra 0.05 × across lowers the ridge towards the right edge.
            const float ridge =
                0.55f + 0.12f * std::sin(across * (wide ? 9.0f : 6.0f)) + (wide ? 0.05f * across : 0.0f);
            // The sky blends from skyTop to skyLow by the row fraction over the full height, and
            // the slope covers the lower end of that gradient.
            const TexturesRgba sky{TexturesMix(skyTop.r, skyLow.r, down), TexturesMix(skyTop.g, skyLow.g, down),
                                   TexturesMix(skyTop.b, skyLow.b, down), 255};
            Plot(picture, x, y, down > ridge ? slope : sky);
        }
    }
    // The flakes in the sky below the title, strokes two texels thick so that they keep their
    // weight at this size.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const float offset : {0.0f, 1.0f}) {
        Flake(picture, 0.14f * w + offset, 0.34f * h, 0.07f * h, TEXTURES_WHITE);
        Flake(picture, 0.86f * w + offset, 0.33f * h, 0.08f * h, TEXTURES_WHITE);
    }
    // The title in the dark top of the sky, where white reads best.
    return SamplePainter::Text(picture, LOADING_TITLE, static_cast<int>(height / 8), 0.5f * w,
                               static_cast<int>(0.07f * h), {1.0f, 1.0f, 1.0f}, error);
}

bool SampleTextures::WriteTga(const std::filesystem::path& root, const std::string& path, const TexturesPicture& picture,
                              std::uint8_t type, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return EncodeTga(picture, type, bytes, error) && Save(root, path, bytes, error);
}

// type becomes the TGA image type. Write uses 2 (uncompressed true colour), 9 (run-length
// colour-mapped) and 10 (run-length true colour).
bool SampleTextures::EncodeTga(const TexturesPicture& picture, std::uint8_t type, std::vector<std::uint8_t>& bytes,
                               std::string& error) {
    TgaWriter::Options options;
    options.imageType = type;
    return TgaWriter::Write(picture.rgba, picture.width, picture.height, options, bytes, error);
}

// Writes in a fixed order and stops at the first failure, leaving files already written in place.
// The home-button picture goes out as a TGA and an RGB5A3 TIMG, and the strap reminder as a
// colour-mapped TGA and a C4 TIMG, each picture built once for both.
bool SampleTextures::Write(const std::filesystem::path& root, std::string& error) {
    const TexturesPicture homeButton = HomeButtonUnavailable();
    const TexturesPicture strap = StrapReminder();
    if (!WriteTga(root, HOME_BUTTON_TGA, homeButton, 10, error) ||
        !WriteTimg(root, HOME_BUTTON_TIMG, homeButton, TexelFormat::RGB5A3, error) ||
        !WriteTga(root, MOTION_BLUR_MASK_TGA, MotionBlurMask(), 2, error) ||
        !WriteTga(root, STRAP_REMINDER_TGA, strap, 9, error) ||
        !WriteTimg(root, STRAP_REMINDER_TIMG, strap, TexelFormat::C4, error) ||
        !WriteTpl(root, ICON_TPL, Icon(), error) ||
        !WriteTga(root, LOADING_FLAKE_TGA, LoadingFlake(), 10, error)) {
        return false;
    }
    // Every language's banner is the same picture: encoded once, saved under each name.
    std::vector<std::uint8_t> banner;
    if (!EncodeTpl(Banner(), banner, error)) {
        return false;
    }
    const std::string pattern = BANNER_TPL;
    // BANNER_TPL must contain %s, and each name replaces those two characters with the language
    // string. For example, a pattern x_%s.tpl with a language string de would give x_de.tpl.
    const size_t at = pattern.find("%s");
    for (const char* language : BANNER_LANGUAGES) {
        const std::string path = pattern.substr(0, at) + language + pattern.substr(at + 2);
        if (!Save(root, path, banner, error)) {
            return false;
        }
    }
    return true;
}
