/*
 * Draws onto RGBA pictures by coverage. Each shape works out, for every texel in its bounding box,
 * how much of the texel it covers, and hands that to Blend, which mixes the colour in and raises
 * alpha to at least that coverage. Disc, Line and Text work this way, Snowflake is built from
 * Lines, and Gradient blends whole rows at full coverage. Text gets its glyphs from a per-size
 * cache that lasts for the whole run, so each size is rasterized only once.
 */
#include "Tools/SampleDisc/SamplePainter.h"

#include "Tools/FontMaker/FontRasterizer.h"
#include "Tools/FontMaker/SampleFonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Rounds to the nearest byte after clamping, so 0.5 gives 128 (127.5 + 0.5) and values outside
// 0..1 give 0 or 255.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The face rendered once a size: a clip's frames draw the same lines again and again.
struct Face {
    std::vector<FontRasterizer::Glyph> glyphs;
    int spaceWidth = 0;
};

// The cache is a static std::map, whose nodes never move on insert, so pointers handed out earlier
// stay valid. It is keyed by size alone, so a later call with another set still gets the glyphs
// first rendered. A failed render caches nothing, so the next call tries again.
const Face* FaceOf(int pixelHeight, const std::string& set, std::string& error) {
    static std::map<int, Face> faces;
    const auto found = faces.find(pixelHeight);
    if (found != faces.end()) {
        return &found->second;
    }
    Face face;
    face.spaceWidth = pixelHeight / 3;
    if (!FontRasterizer::Render(SampleFonts::DEJAVU_SANS, pixelHeight, set, face.glyphs, face.spaceWidth, error)) {
        return nullptr;
    }
    return &faces.emplace(pixelHeight, std::move(face)).first->second;
}

}  // namespace

SamplePainter::Picture SamplePainter::Blank(std::uint32_t width, std::uint32_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return picture;
}

void SamplePainter::Blend(Picture& picture, int x, int y, const Rgb& colour, float coverage) {
    // Shapes may reach past the picture's edges; those texels are simply dropped.
    if (x < 0 || y < 0 || x >= static_cast<int>(picture.width) || y >= static_cast<int>(picture.height)) {
        return;
    }
    std::uint8_t* const texel = &picture.rgba[(static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)) * 4];
    // Colour is a linear mix, but alpha only ever grows. A faint stroke never makes an opaque
    // texel clearer, and a Blank texel blended at coverage 0.5 gets alpha 128.
    const float keep = 1.0f - coverage;
    texel[0] = Byte(texel[0] / 255.0f * keep + colour.r * coverage);
    texel[1] = Byte(texel[1] / 255.0f * keep + colour.g * coverage);
    texel[2] = Byte(texel[2] / 255.0f * keep + colour.b * coverage);
    texel[3] = std::max(texel[3], Byte(coverage));
}

void SamplePainter::Gradient(Picture& picture, int top, int bottom, const Rgb& high, const Rgb& low) {
    for (int y = top; y < bottom; ++y) {
        // t runs from 0 on the top row to 1 on row bottom - 1. For rows 0..4 the divisor is 4, so
        // row 2 gets t = 0.5. The floor of 1 stops a single-row span from dividing by zero; that
        // row gets the high colour.
        const float t = static_cast<float>(y - top) / static_cast<float>(std::max(bottom - top - 1, 1));
        const Rgb colour{high.r + (low.r - high.r) * t, high.g + (low.g - high.g) * t, high.b + (low.b - high.b) * t};
        for (int x = 0; x < static_cast<int>(picture.width); ++x) {
            Blend(picture, x, y, colour, 1.0f);
        }
    }
}

void SamplePainter::Disc(Picture& picture, float cx, float cy, float radius, const Rgb& colour, float opacity) {
    // Scans the bounding square with a one-texel margin. Coverage is radius - d + 0.5: a texel
    // centre on the rim gets 0.5, and one half a texel inside gets 1.
    for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
        for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            Blend(picture, x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * opacity);
        }
    }
}

void SamplePainter::Line(Picture& picture, float x0, float y0, float x1, float y1, float halfWidth, const Rgb& colour,
                         float opacity) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    // The floor stops a zero-length line from dividing by zero. Such a line draws as a round dot,
    // since t then clamps to 0.
    const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - halfWidth)) - 1;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + halfWidth)) + 1;
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - halfWidth)) - 1;
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + halfWidth)) + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = static_cast<float>(x) + 0.5f - x0;
            const float py = static_cast<float>(y) + 0.5f - y0;
            // t projects the texel centre onto the segment and is clamped to its ends. Past an
            // end, the distance is measured to the endpoint, which gives the round caps.
            const float t = std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f);
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float coverage = std::clamp(halfWidth - std::sqrt(ex * ex + ey * ey) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(picture, x, y, colour, coverage * opacity);
            }
        }
    }
}

void SamplePainter::Snowflake(Picture& picture, float cx, float cy, float radius, float angle, const Rgb& colour,
                              float opacity) {
    // The strokes thicken with the radius but never go below 0.9 texels. Radius 10 gives 0.9 (0.64
    // is raised), while radius 50 gives 3.2.
    const float halfWidth = std::max(radius * 0.064f, 0.9f);
    // A stroke from a point along a direction.
    const auto stroke = [&](float x, float y, float direction, float length) {
        Line(picture, x, y, x + length * std::cos(direction), y + length * std::sin(direction), halfWidth, colour,
             opacity);
    };
    for (int arm = 0; arm < 6; ++arm) {
        // The arms are a sixth of a turn apart, starting at angle (in radians).
        const float direction = angle + static_cast<float>(arm) * 3.14159265f / 3.0f;
        stroke(cx, cy, direction, radius);
        // Two pairs of branches, the inner ones longer, leaning out towards the tip.
        for (const float at : {0.45f, 0.7f}) {
            const float bx = cx + radius * at * std::cos(direction);
            const float by = cy + radius * at * std::sin(direction);
            const float length = radius * (at < 0.5f ? 0.32f : 0.22f);
            // Each branch leaves the arm at 0.8 rad to either side.
            stroke(bx, by, direction + 0.8f, length);
            stroke(bx, by, direction - 0.8f, length);
        }
    }
}

bool SamplePainter::Text(Picture& picture, const std::string& text, int pixelHeight, float cx, int y,
                         const Rgb& colour, std::string& error, float opacity) {
    const std::string set = SampleFonts::EuropeanSet();
    const Face* const face = FaceOf(pixelHeight, set, error);
    if (face == nullptr) {
        return false;
    }
    // A glyph is found by the character's position in set. Spaces, characters missing from set and
    // positions past the rendered glyphs get no glyph and advance by spaceWidth.
    const auto glyphOf = [&](char c) -> const FontRasterizer::Glyph* {
        const size_t at = set.find(c);
        return c != ' ' && at != std::string::npos && at < face->glyphs.size() ? &face->glyphs[at] : nullptr;
    };
    // The line's width is measured first so it can be centred on cx. Each glyph adds its width
    // plus a one-texel gap, including after the last one: two glyphs 5 wide give 12, so drawing
    // starts at cx - 6.
    int width = 0;
    for (const char c : text) {
        const FontRasterizer::Glyph* glyph = glyphOf(c);
        width += glyph != nullptr ? glyph->width + 1 : face->spaceWidth;
    }
    int x = static_cast<int>(cx) - width / 2;
    for (const char c : text) {
        const FontRasterizer::Glyph* glyph = glyphOf(c);
        if (glyph == nullptr) {
            x += face->spaceWidth;
            continue;
        }
        for (int gy = 0; gy < glyph->height; ++gy) {
            for (int gx = 0; gx < glyph->width; ++gx) {
                // The coverage bytes are stored row by row, glyph->width to a row.
                const float coverage = glyph->coverage[static_cast<size_t>(gy * glyph->width + gx)] / 255.0f;
                if (coverage > 0.0f) {
                    Blend(picture, x + gx, y + gy, colour, coverage * opacity);
                }
            }
        }
        x += glyph->width + 1;
    }
    return true;
}
