/*
 * Paints the discipline HUD textures in code and writes the menu screens that use them: the
 * biathlon HUD, the curling HUD and a showcase of gauges and sliders, along with the texts those
 * screens look up by ID in five languages. Each picture comes from a shader lambda passed to
 * DisciplineHudMenusPaint, which supersamples it into an RGBA picture. The shape tests and colour
 * helpers in the anonymous namespace work in the picture's unit square. The XML builders open a
 * root and a Menu element, nest elements through SampleMenuXml::Element and end with
 * SampleMenuXml::Finish. Write puts the three screens, the pictures from Pictures and the two
 * slider strips under root, stopping at the first failure; the texture file names the XML asks for
 * are the names Pictures gives.
 */
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"

#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using DisciplineHudMenusPicture = SampleTextures::Picture;
using DisciplineHudMenusAttribute = SampleMenuXml::Attribute;

// Pi as a float; DEG turns degrees into radians, so 122.0f * DEG is about 2.129.
constexpr float DISCIPLINE_HUD_MENUS_PI = 3.14159265f;
constexpr float DEG = DISCIPLINE_HUD_MENUS_PI / 180.0f;

// A straight colour, not premultiplied, with each channel and alpha meant to lie in 0..1; the
// default is fully transparent black, which the shaders return for "nothing here".
struct DisciplineHudMenusRgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// A linear blend with t clamped first, so a shader may pass a ramp that runs past its ends: t =
// 1.4 gives to, and t = -0.2 gives from.
DisciplineHudMenusRgba Mix(const DisciplineHudMenusRgba& from, const DisciplineHudMenusRgba& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// to laid over from by its alpha.
DisciplineHudMenusRgba Over(const DisciplineHudMenusRgba& from, const DisciplineHudMenusRgba& to) {
    // Source-over with straight colours: the result's alpha is to.a + from.a(1 − to.a), and each
    // channel is weighted by its layer's share of that alpha. White at 0.9 over opaque navy gives
    // alpha 1, with each channel 0.9 white plus 0.1 navy.
    const float a = to.a + from.a * (1.0f - to.a);
    // When both layers are transparent the result is transparent black, rather than a division by
    // zero.
    if (a <= 0.0f) {
        return {};
    }
    const auto channel = [&](float under, float over) { return (over * to.a + under * from.a * (1.0f - to.a)) / a; };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), a};
}

// Scales the colour's existing alpha, so a half-transparent colour scaled by 0.5 ends at 0.25; the
// factor is clamped, which lets the glow pass 1 − d and get 0 beyond its rim.
DisciplineHudMenusRgba WithAlpha(DisciplineHudMenusRgba colour, float alpha) {
    colour.a *= std::clamp(alpha, 0.0f, 1.0f);
    return colour;
}

std::uint8_t DisciplineHudMenusByte(float value) {
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f) + 0.5f);
}

// A picture shaded at 4 x 4 points a texel, so that hard shapes get smooth edges; the shader
// takes x and y from 0 to 1 across the picture. Colours are averaged by their alpha.
DisciplineHudMenusPicture DisciplineHudMenusPaint(std::uint32_t width, std::uint32_t height, const std::function<DisciplineHudMenusRgba(float, float)>& shader) {
    // Sixteen samples per texel, each at the centre of a quarter-texel cell. For texel x = 0 of a
    // 128-wide picture, sx = 0 samples u = 0.125 / 128 ≈ 0.00098 and sx = 3 samples u = 0.875 /
    // 128, so u never reaches 0 or 1.
    constexpr int SAMPLES = 4;
    DisciplineHudMenusPicture picture{width, height, {}};
    // Four bytes per texel in R, G, B, A order as inserted below, rows from the top.
    picture.rgba.reserve(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            DisciplineHudMenusRgba sum;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const float u = (float(x) + (float(sx) + 0.5f) / SAMPLES) / float(width);
                    const float v = (float(y) + (float(sy) + 0.5f) / SAMPLES) / float(height);
                    const DisciplineHudMenusRgba c = shader(u, v);
                    // Colour is summed premultiplied by each sample's alpha, so transparent
                    // samples add no colour; without this, the black of empty samples would darken
                    // every edge.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            // Dividing by the summed alpha undoes the premultiplication; with no covered sample
            // the weight is 0 and the texel is transparent black. Example: 8 of 16 samples opaque
            // white give rgb 8 / 8 = 1 and alpha 8 / 16 = 0.5, which is byte 128.
            const float weight = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;
            picture.rgba.insert(picture.rgba.end(), {DisciplineHudMenusByte(sum.r * weight), DisciplineHudMenusByte(sum.g * weight), DisciplineHudMenusByte(sum.b * weight),
                                                     DisciplineHudMenusByte(sum.a / (SAMPLES * SAMPLES))});
        }
    }
    return picture;
}

// ---- shapes, in the unit square ----

// The angle of a point about the centre as the circle images count it: 0 at the top,
// growing clockwise, in 0 .. 2π.
float AngleOf(float u, float v) {
    // atan2 takes the rightward offset first and the upward offset second, which puts 0 at the
    // top: (0.5, 0) gives 0, (1, 0.5) gives π/2, (0.5, 1) gives π, and (0, 0.5) gives −π/2, which
    // is lifted to 3π/2 below.
    const float angle = std::atan2(u - 0.5f, 0.5f - v);
    return angle < 0.0f ? angle + 2.0f * DISCIPLINE_HUD_MENUS_PI : angle;
}

// Distance from the picture's centre, so 0.5 reaches the middle of each edge.
float RadiusOf(float u, float v) {
    return std::hypot(u - 0.5f, v - 0.5f);
}

// Inside a box of half sizes (hw, hh) about (cx, cy), its corners rounded by radius.
bool InBox(float u, float v, float cx, float cy, float hw, float hh, float radius) {
    // q is how far the point lies beyond the box shrunk by the radius; in a corner region both
    // parts are positive and the point must fall within the corner circle. Example: hw = 0.49, hh
    // = 0.47 and radius 0.08, with a point 0.49 and 0.47 off centre, gives q = (0.08, 0.08) of
    // length 0.113, so the point is outside.
    const float qx = std::max(std::fabs(u - cx) - hw + radius, 0.0f);
    const float qy = std::max(std::fabs(v - cy) - hh + radius, 0.0f);
    return std::hypot(qx, qy) <= radius && std::fabs(u - cx) <= hw && std::fabs(v - cy) <= hh;
}

bool InCircle(float u, float v, float cx, float cy, float radius) {
    return std::hypot(u - cx, v - cy) <= radius;
}

// Within half a width of the segment.
bool OnSegment(float u, float v, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // t is the point's projection onto the segment as a share of its length, clamped to 0..1 so
    // that points beyond an end measure to that end; the two ends must differ, as they do in every
    // call here, or the division has no length.
    const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(u - ax - t * dx, v - ay - t * dy) <= halfWidth;
}

bool InTriangle(float u, float v, const std::array<float, 6>& p) {
    // The cross product of the edge from corner a to corner b with the point's offset from a. p
    // holds the three corners as x, y pairs, so a and b index an x and a + 1 the matching y.
    const auto side = [&](int a, int b) {
        return (p[b] - p[a]) * (v - p[a + 1]) - (p[b + 1] - p[a + 1]) * (u - p[a]);
    };
    const float s0 = side(0, 2);
    const float s1 = side(2, 4);
    const float s2 = side(4, 0);
    // The point is inside when all three signs agree, whichever winding the corners are given in;
    // points on an edge count as inside.
    return (s0 >= 0.0f && s1 >= 0.0f && s2 >= 0.0f) || (s0 <= 0.0f && s1 <= 0.0f && s2 <= 0.0f);
}

// Turns a point about (cx, cy) by the angle (clockwise on the screen).
void DisciplineHudMenusTurn(float& u, float& v, float cx, float cy, float angle) {
    // Rotates the sample point by −angle, which shows the drawn shape turned by +angle; because v
    // grows downwards, that turn reads clockwise on the screen.
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);
    const float x = u - cx;
    const float y = v - cy;
    u = cx + c * x - s * y;
    v = cy + s * x + c * y;
}

// The opaque palette shared by the shaders; WithAlpha makes the translucent variants.
const DisciplineHudMenusRgba DISCIPLINE_HUD_MENUS_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const DisciplineHudMenusRgba NAVY{0.06f, 0.1f, 0.24f, 1.0f};
const DisciplineHudMenusRgba DISCIPLINE_HUD_MENUS_ICE{0.75f, 0.9f, 1.0f, 1.0f};
const DisciplineHudMenusRgba BRASS{0.86f, 0.66f, 0.25f, 1.0f};
const DisciplineHudMenusRgba COPPER{0.78f, 0.42f, 0.2f, 1.0f};
const DisciplineHudMenusRgba TEAM_RED{0.9f, 0.18f, 0.16f, 1.0f};
const DisciplineHudMenusRgba TEAM_BLUE{0.16f, 0.38f, 0.92f, 1.0f};
const DisciplineHudMenusRgba SILVER{0.8f, 0.82f, 0.86f, 1.0f};

// ---- the biathlon's pictures ----

// The balance dial's backdrop: a dark ring around the bottom of the circle, where the bar
// grows, with a tick at the middle.
DisciplineHudMenusPicture BalanceDial() {
    return DisciplineHudMenusPaint(128, 128, [](float u, float v) {
        const float r = RadiusOf(u, v);
        const float a = AngleOf(u, v);
        // Everything outside the 116° band centred on the bottom (π ± 58°), or outside radii 0.28
        // to 0.49, stays transparent.
        if (a < 122.0f * DEG || a > 238.0f * DEG || r < 0.28f || r > 0.49f) {
            return DisciplineHudMenusRgba{};
        }
        if (r < 0.295f || r > 0.475f || std::fabs(a - DISCIPLINE_HUD_MENUS_PI) < 1.2f * DEG) {
            return WithAlpha(DISCIPLINE_HUD_MENUS_WHITE, 0.85f);
        }
        return WithAlpha(NAVY, 0.6f);
    });
}

// The balance bar: a ring green at the bottom, yellow and then red towards a full lean.
DisciplineHudMenusPicture BalanceBar() {
    return DisciplineHudMenusPaint(128, 128, [](float u, float v) {
        const float r = RadiusOf(u, v);
        // The ring is painted all the way round; the circle image that uses it decides how much of
        // it shows.
        if (r < 0.31f || r > 0.46f) {
            return DisciplineHudMenusRgba{};
        }
        // lean is the angle away from the bottom in units of 55°: it is 0 (green) at the bottom,
        // 0.5 (yellow) at 27.5° off and 1 (red) at 55° off; Mix clamps, so everything past 55°
        // stays red.
        const float lean = std::fabs(AngleOf(u, v) - DISCIPLINE_HUD_MENUS_PI) / (55.0f * DEG);
        const DisciplineHudMenusRgba green{0.3f, 0.9f, 0.35f, 1.0f};
        const DisciplineHudMenusRgba yellow{1.0f, 0.86f, 0.2f, 1.0f};
        const DisciplineHudMenusRgba red{1.0f, 0.28f, 0.2f, 1.0f};
        return lean < 0.5f ? Mix(green, yellow, lean * 2.0f) : Mix(yellow, red, lean * 2.0f - 1.0f);
    });
}

// A round of the rifle: loaded (brass), the next to fire (lit, with a glow) or spent (an
// outline).
DisciplineHudMenusPicture Bullet(int frame) {
    // Frame 0 is loaded, 1 next and 2 spent, as Pictures names them; the picture is 24 by 64
    // texels.
    return DisciplineHudMenusPaint(24, 64, [frame](float u, float v) {
        const bool body = InBox(u, v, 0.5f, 0.66f, 0.22f, 0.28f, 0.04f);
        // Halving v stretches the circle to twice its height, an ellipse from v = 0 to 0.8; only
        // its upper half (v < 0.4) is kept as the pointed tip, which meets the body starting at v
        // = 0.38.
        const bool tip = InCircle(u, v * 0.5f, 0.5f, 0.2f, 0.2f) && v < 0.4f;
        const bool rim = InBox(u, v, 0.5f, 0.93f, 0.27f, 0.03f, 0.01f);
        const bool shape = body || tip || rim;
        if (frame == 2) {
            // Frame 2 draws only the band between the shape and a smaller copy of it, giving an
            // outline with a hollow middle.
            const bool inner = InBox(u, v, 0.5f, 0.66f, 0.16f, 0.24f, 0.02f) ||
                               (InCircle(u, v * 0.5f, 0.5f, 0.2f, 0.14f) && v < 0.4f);
            return shape && !inner ? WithAlpha(DISCIPLINE_HUD_MENUS_WHITE, 0.45f) : DisciplineHudMenusRgba{};
        }
        if (!shape) {
            // Frame 1's glow fills a large rounded box behind the round and is drawn only where
            // the round itself is not.
            const bool glow = frame == 1 && InBox(u, v, 0.5f, 0.52f, 0.46f, 0.47f, 0.3f);
            return glow ? WithAlpha(DisciplineHudMenusRgba{1.0f, 0.95f, 0.6f, 1.0f}, 0.45f) : DisciplineHudMenusRgba{};
        }
        // Lit from the left.
        const float shade = 0.75f + 0.5f * (0.5f - std::fabs(u - 0.38f));
        // The shade peaks at 1 at u = 0.38 and falls to 0.83 at the body's right edge, u = 0.72.
        DisciplineHudMenusRgba colour = tip ? COPPER : BRASS;
        if (frame == 1) {
            // The next round is brightened a quarter of the way to white, on top of its glow.
            colour = Mix(colour, DISCIPLINE_HUD_MENUS_WHITE, 0.25f);
        }
        return DisciplineHudMenusRgba{colour.r * shade, colour.g * shade, colour.b * shade, 1.0f};
    });
}

DisciplineHudMenusPicture Heart() {
    return DisciplineHudMenusPaint(64, 64, [](float u, float v) {
        // Scaled by 2.6 about (0.5, 0.45), with y flipped so that up is positive, the implicit
        // heart curve (x² + y² − 1)³ − x²y³ ≤ 0 fills the picture; f > 0 is outside it.
        const float x = (u - 0.5f) * 2.6f;
        const float y = (0.45f - v) * 2.6f;
        const float f = std::pow(x * x + y * y - 1.0f, 3.0f) - x * x * y * y * y;
        if (f > 0.0f) {
            return DisciplineHudMenusRgba{};
        }
        const DisciplineHudMenusRgba red{0.86f, 0.1f, 0.16f, 1.0f};
        // A highlight centred at (0.36, 0.3) that fades to nothing at a distance of 1/3, mixed at
        // most 60% towards pink.
        const float light = std::clamp(1.0f - std::hypot(u - 0.36f, v - 0.3f) * 3.0f, 0.0f, 1.0f);
        return Mix(red, DisciplineHudMenusRgba{1.0f, 0.7f, 0.72f, 1.0f}, light * 0.6f);
    });
}

// The rhythm dial's lean arc, from 202° to 269° (down-left); the circle image reveals it as
// far as the lean goes. Faint, it is the dial's track.
DisciplineHudMenusPicture RhythmArc(bool track) {
    return DisciplineHudMenusPaint(128, 128, [track](float u, float v) {
        const float r = RadiusOf(u, v);
        const float a = AngleOf(u, v);
        // Only the 67° band from 202° to 269°, between radii 0.33 and 0.47, is drawn; the same
        // band serves both the track and the lit arc.
        if (a < 202.0f * DEG || a > 269.0f * DEG || r < 0.33f || r > 0.47f) {
            return DisciplineHudMenusRgba{};
        }
        if (track) {
            // The track has white rims 0.015 wide around a translucent navy middle.
            const bool edge = r < 0.345f || r > 0.455f;
            return WithAlpha(edge ? DISCIPLINE_HUD_MENUS_WHITE : NAVY, edge ? 0.8f : 0.5f);
        }
        // The lit arc fades from teal at 202° to ice at 269°, by the share (a − 202°) / 67°.
        return Mix(DisciplineHudMenusRgba{0.1f, 0.6f, 0.75f, 1.0f}, DISCIPLINE_HUD_MENUS_ICE, (a - 202.0f * DEG) / (67.0f * DEG));
    });
}

// A pointer aiming right, and its glow.
DisciplineHudMenusPicture RhythmMarker(bool glow) {
    return DisciplineHudMenusPaint(32, 32, [glow](float u, float v) {
        if (glow) {
            // d is 0 at the centre and 1 at a radius of 0.5; WithAlpha's clamp makes every point
            // beyond that transparent, so the glow is a disc that fades outwards.
            const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
            return WithAlpha(DisciplineHudMenusRgba{1.0f, 0.92f, 0.4f, 1.0f}, 1.0f - d);
        }
        // With corners (0.15, 0.2), (0.9, 0.5) and (0.15, 0.8), the triangle's point sits near the
        // middle of the right edge.
        const bool arrow = InTriangle(u, v, {0.15f, 0.2f, 0.9f, 0.5f, 0.15f, 0.8f});
        return arrow ? DISCIPLINE_HUD_MENUS_WHITE : DisciplineHudMenusRgba{};
    });
}

// The hint slides' icons, in the icon's own unit square.
DisciplineHudMenusRgba SlideIcon(int slide, float u, float v) {
    // The remote is drawn upright about the icon's centre; a turned remote comes from turning the
    // sample point first.
    const auto remote = [](float x, float y, float angle) {
        DisciplineHudMenusTurn(x, y, 0.5f, 0.5f, angle);
        if (InCircle(x, y, 0.5f, 0.3f, 0.055f)) {
            return TEAM_BLUE;
        }
        if (InCircle(x, y, 0.5f, 0.62f, 0.025f) || InCircle(x, y, 0.5f, 0.7f, 0.025f)) {
            return SILVER;
        }
        return InBox(x, y, 0.5f, 0.5f, 0.12f, 0.4f, 0.08f) ? DISCIPLINE_HUD_MENUS_WHITE : DisciplineHudMenusRgba{};
    };
    // The board is two silver pads over a white rounded bar centred at v = 0.62.
    const auto board = [](float x, float y) {
        if (InBox(x, y, 0.3f, 0.62f, 0.14f, 0.08f, 0.04f) || InBox(x, y, 0.7f, 0.62f, 0.14f, 0.08f, 0.04f)) {
            return SILVER;
        }
        return InBox(x, y, 0.5f, 0.62f, 0.45f, 0.14f, 0.1f) ? DISCIPLINE_HUD_MENUS_WHITE : DisciplineHudMenusRgba{};
    };
    // A double-headed arrow across v = 0.22: a triangle at each end joined by a shaft.
    const auto arrows = [](float x, float y) {
        const bool left = InTriangle(x, y, {0.05f, 0.22f, 0.2f, 0.1f, 0.2f, 0.34f});
        const bool right = InTriangle(x, y, {0.95f, 0.22f, 0.8f, 0.1f, 0.8f, 0.34f});
        const bool shaft = OnSegment(x, y, 0.2f, 0.22f, 0.8f, 0.22f, 0.03f);
        return left || right || shaft ? DisciplineHudMenusRgba{1.0f, 0.85f, 0.3f, 1.0f} : DisciplineHudMenusRgba{};
    };
    // Slides 0 to 6 follow the order of the captions and of the XML names: SlideRemote,
    // SlideBoard, Reload, Shooting, BalancingRemote, BalancingBoard, Sprinting. Any index not
    // listed draws the last icon.
    switch (slide) {
        case 0:
            return remote(u, v, 0.0f);
        case 1:
            return Over(board(u, v), arrows(u, v));
        case 2: {
            // Three rounds at cx 0.3, 0.5 and 0.7, each a brass body with a copper tip cut from a
            // stretched circle, as in Bullet.
            for (int i = 0; i < 3; ++i) {
                const float cx = 0.3f + 0.2f * float(i);
                if (InBox(u, v, cx, 0.6f, 0.06f, 0.22f, 0.02f)) {
                    return BRASS;
                }
                if (InCircle(u, v * 0.6f, cx, 0.21f, 0.06f) && v < 0.4f) {
                    return COPPER;
                }
            }
            return DisciplineHudMenusRgba{};
        }
        case 3: {
            // A crosshair: a red dot, a ring from 0.3 to 0.36, and four arms that leave 0.38 to
            // 0.62 open around the centre.
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            if (r < 0.05f) {
                return TEAM_RED;
            }
            const bool ring = r > 0.3f && r < 0.36f;
            const bool cross = (OnSegment(u, v, 0.5f, 0.08f, 0.5f, 0.38f, 0.025f) ||
                                OnSegment(u, v, 0.5f, 0.62f, 0.5f, 0.92f, 0.025f) ||
                                OnSegment(u, v, 0.08f, 0.5f, 0.38f, 0.5f, 0.025f) ||
                                OnSegment(u, v, 0.62f, 0.5f, 0.92f, 0.5f, 0.025f));
            return ring || cross ? DISCIPLINE_HUD_MENUS_WHITE : DisciplineHudMenusRgba{};
        }
        case 4:
            return Over(remote(u, v, 20.0f * DEG), arrows(u, v * 0.9f + 0.7f));
        case 5:
            // arrows shifts its own coordinates: v · 0.9 − 0.05 puts the shaft at v = 0.3, just
            // above the board's bar, which spans 0.48 to 0.76.
            return Over(board(u, v), arrows(u, v * 0.9f - 0.05f));
        default: {
            // Three speed lines to the left of the remote, which u + 0.12 moves left so that it is
            // centred at 0.38.
            const bool lines = OnSegment(u, v, 0.05f, 0.35f, 0.3f, 0.35f, 0.02f) ||
                               OnSegment(u, v, 0.02f, 0.5f, 0.3f, 0.5f, 0.02f) ||
                               OnSegment(u, v, 0.05f, 0.65f, 0.3f, 0.65f, 0.02f);
            return Over(remote(u + 0.12f, v, 0.0f), lines ? WithAlpha(DISCIPLINE_HUD_MENUS_ICE, 0.9f) : DisciplineHudMenusRgba{});
        }
    }
}

// A hint slide: a panel with its icon on the left; the caption is a text item over the right.
DisciplineHudMenusPicture Slide(int slide) {
    return DisciplineHudMenusPaint(256, 128, [slide](float u, float v) {
        // Outside the rounded panel the slide is transparent; the band between the two boxes is a
        // white border, and inside it a navy gradient runs down with v.
        if (!InBox(u, v, 0.5f, 0.5f, 0.49f, 0.47f, 0.08f)) {
            return DisciplineHudMenusRgba{};
        }
        const bool border = !InBox(u, v, 0.5f, 0.5f, 0.48f, 0.45f, 0.07f);
        DisciplineHudMenusRgba colour = border ? WithAlpha(DISCIPLINE_HUD_MENUS_WHITE, 0.9f) : WithAlpha(Mix(NAVY, DisciplineHudMenusRgba{0.1f, 0.2f, 0.42f, 1.0f}, v), 0.85f);
        // The icon takes u 0.04 to 0.30 and v 0.1 to 0.9, about 67 by 102 of the 256 by 128
        // texels, mapped to its own unit square. The caption box that BiathlonHudXml places at 124
        // of the 384-wide slide starts just past it (124 / 384 ≈ 0.32).
        const float iconU = (u - 0.04f) / 0.26f;
        const float iconV = (v - 0.1f) / 0.8f;
        if (iconU >= 0.0f && iconU <= 1.0f && iconV >= 0.0f && iconV <= 1.0f) {
            // The icon is laid over the panel, so its transparent parts leave the panel showing.
            colour = Over(colour, SlideIcon(slide, iconU, iconV));
        }
        return colour;
    });
}

// ---- curling's pictures ----

// The coin turned by a sixteenth of a turn a frame: frame 3 shows the blue face whole, frame
// 11 the red one, frames 7 and 15 its edge.
DisciplineHudMenusPicture Coin(int frame) {
    // The phase is 0 at frame 3, where cos is 1 and the blue face is at full width. As the coin
    // turns, cos shrinks the disc's half width, and its sign picks the face: blue while positive,
    // red while negative.
    const float phase = 2.0f * DISCIPLINE_HUD_MENUS_PI * float(frame - 3) / float(SampleDisciplineHudMenus::COIN_FRAMES);
    const float c = std::cos(phase);
    // halfWidth never falls below 0.03, which keeps the division in the shader finite when cos is
    // 0; below 0.06 the whole squashed disc is drawn silver as the coin's edge.
    const float halfWidth = std::max(0.44f * std::fabs(c), 0.03f);
    const DisciplineHudMenusRgba face = c >= 0.0f ? TEAM_BLUE : TEAM_RED;
    return DisciplineHudMenusPaint(128, 128, [halfWidth, face](float u, float v) {
        // x is scaled by halfWidth and y by a fixed 0.44, so r ≤ 1 is an ellipse that narrows with
        // the turn.
        const float x = (u - 0.5f) / halfWidth;
        const float y = (v - 0.5f) / 0.44f;
        const float r = std::hypot(x, y);
        if (r > 1.0f) {
            return DisciplineHudMenusRgba{};
        }
        // A silver rim around the face, and a lighter emblem ring.
        if (r > 0.86f || halfWidth < 0.06f) {
            return SILVER;
        }
        // The face darkens towards the bottom: the shade is 0.925 at v = 0 and 0.675 at v = 1.
        const float shade = 0.8f + 0.25f * (0.5f - v);
        const DisciplineHudMenusRgba shaded{face.r * shade, face.g * shade, face.b * shade, 1.0f};
        return r > 0.5f && r < 0.62f ? Mix(shaded, DISCIPLINE_HUD_MENUS_WHITE, 0.45f) : shaded;
    });
}

// A power bar, upright or across: a dark glass or its filled gradient, both framed.
DisciplineHudMenusPicture GaugeBar(bool filled, bool upright) {
    // The picture is 32 by 128 when upright and 128 by 32 when across.
    const std::uint32_t width = upright ? 32 : 128;
    const std::uint32_t height = upright ? 128 : 32;
    return DisciplineHudMenusPaint(width, height, [filled, upright](float u, float v) {
        // along runs from 0 at the empty end to 1 at the full end: bottom to top when upright,
        // left to right when across.
        const float along = upright ? 1.0f - v : u;
        const float hw = upright ? 0.45f : 0.49f;
        const float hh = upright ? 0.49f : 0.45f;
        if (!InBox(u, v, 0.5f, 0.5f, hw, hh, upright ? 0.1f : 0.1f)) {
            return DisciplineHudMenusRgba{};
        }
        // The inner box is shrunk more on the short axis, so the frame is about equally thick in
        // texels both ways: upright, 0.09 of 32 is 2.9 texels and 0.02 of 128 is 2.6.
        const bool frame = !InBox(u, v, 0.5f, 0.5f, hw - (upright ? 0.09f : 0.02f), hh - (upright ? 0.02f : 0.09f), 0.05f);
        if (frame) {
            return WithAlpha(DISCIPLINE_HUD_MENUS_WHITE, 0.9f);
        }
        if (!filled) {
            return WithAlpha(NAVY, 0.55f);
        }
        const DisciplineHudMenusRgba low{0.2f, 0.75f, 0.95f, 1.0f};
        const DisciplineHudMenusRgba high{1.0f, 0.45f, 0.2f, 1.0f};
        const float across = upright ? u : v;
        // Low blue turns to high orange along the bar, with a white sheen of up to 30% on a band
        // centred at 0.4 across; the sheen falls to 0 at 0 and 0.8, and Mix clamps the negative
        // share beyond them.
        return Mix(Mix(low, high, along), DISCIPLINE_HUD_MENUS_WHITE, 0.3f * (1.0f - std::fabs(across - 0.4f) * 2.5f));
    });
}

// A notch on a bar: aiming down onto an across bar, or left onto an upright one.
DisciplineHudMenusPicture GaugeMarker(bool upright) {
    return DisciplineHudMenusPaint(16, 16, [upright](float u, float v) {
        // Upright, the triangle points to the middle of the left edge with its base on the right;
        // across, it points to the bottom middle with its base along the top.
        const bool notch = upright ? InTriangle(u, v, {0.05f, 0.5f, 0.95f, 0.1f, 0.95f, 0.9f})
                                   : InTriangle(u, v, {0.5f, 0.95f, 0.1f, 0.05f, 0.9f, 0.05f});
        return notch ? DISCIPLINE_HUD_MENUS_WHITE : DisciplineHudMenusRgba{};
    });
}

// The stone with its curl: to the left, straight or to the right.
DisciplineHudMenusPicture Swing(int frame) {
    return DisciplineHudMenusPaint(96, 96, [frame](float u, float v) {
        DisciplineHudMenusRgba colour;
        // The stone sits at (0.5, 0.74): a grey top inside a silver rim, with a red handle laid
        // over it.
        if (InCircle(u, v, 0.5f, 0.74f, 0.18f)) {
            colour = InCircle(u, v, 0.5f, 0.74f, 0.12f) ? DisciplineHudMenusRgba{0.55f, 0.58f, 0.62f, 1.0f} : SILVER;
        }
        if (InBox(u, v, 0.5f, 0.7f, 0.1f, 0.03f, 0.02f)) {
            colour = TEAM_RED;
        }
        // The path ahead bends by the frame's curl.
        const float curl = 0.25f * float(frame - 1);
        for (int i = 0; i < 12; ++i) {
            const float t0 = float(i) / 12.0f;
            const float t1 = float(i + 1) / 12.0f;
            // Twelve segments follow x = 0.5 + curl · t² as v rises from 0.52 to 0.12, so the path
            // leaves the stone straight and bends most near its end; the arrowhead at tipX sits at
            // that end.
            const float x0 = 0.5f + curl * t0 * t0;
            const float x1 = 0.5f + curl * t1 * t1;
            if (OnSegment(u, v, x0, 0.52f - 0.4f * t0, x1, 0.52f - 0.4f * t1, 0.03f)) {
                colour = Over(colour, DisciplineHudMenusRgba{1.0f, 0.85f, 0.3f, 1.0f});
            }
        }
        const float tipX = 0.5f + curl;
        if (InTriangle(u, v, {tipX, 0.04f, tipX - 0.09f, 0.17f, tipX + 0.09f, 0.17f})) {
            colour = DisciplineHudMenusRgba{1.0f, 0.85f, 0.3f, 1.0f};
        }
        return colour;
    });
}

// ---- menus ----

std::string DisciplineHudMenusTexture(const std::string& file) {
    // Every picture from Pictures is referred to through this prefix; the bracketed parts are kept
    // as written.
    return "<CP>\\Menu\\<TP>\\DisciplineHud\\" + file;
}

// A child laid out inside its parent, scaling with it.
std::vector<DisciplineHudMenusAttribute> Inside(const std::string& size, std::vector<DisciplineHudMenusAttribute> keys = {}) {
    // The layout keys come first and the caller's keys follow in their own order.
    std::vector<DisciplineHudMenusAttribute> all = {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}};
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

std::vector<DisciplineHudMenusAttribute> DisciplineHudMenusImage(const std::string& size, const std::string& file, std::vector<DisciplineHudMenusAttribute> keys = {}) {
    // The texture key goes in front of the caller's keys.
    keys.insert(keys.begin(), {"Texture1", DisciplineHudMenusTexture(file)});
    return Inside(size, keys);
}

// A HUD text in the body font, white with a shadow, from the text database or literal.
std::vector<DisciplineHudMenusAttribute> Caption(const std::string& size, const std::string& text, bool fromDatabase,
                               const char* scale = "0.6,0.6") {
    // TextID makes the game look the text up by its number; Text shows the value as given.
    return Inside(size, {{fromDatabase ? "TextID" : "Text", text},
                         {"Font", "normal"},
                         {"FontScale", scale},
                         {"TextColor", SampleMenuXml::TITLE_COLOUR},
                         {"ShadowType", "1"},
                         {"ShadowDist", "1.5"},
                         {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
}

// A HUD lies over the discipline's picture: it is no full-screen menu, which would leave the
// world undrawn beneath it.
void OpenHudMenu(XmlDocumentWriter& xml, const char* name) {
    // root and Menu are left open: each builder below closes only the elements it opens after
    // them, then ends with SampleMenuXml::Finish.
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
}

// A dial of the rhythm indicator: its track, the lean arc and the marker on its turning
// transformer; the right dial is the left one mirrored.
void AddRhythmDial(XmlDocumentWriter& xml, const char* side, const char* left) {
    // Any side other than "Right" is drawn unmirrored.
    const bool mirrored = std::string(side) == "Right";
    // left is the dial's x offset in the 320-wide indicator (0 or 160), and scaleX −1 mirrors the
    // right dial. Passed false, this transformer stays open so the track, circle and inner
    // transformer nest in it; the two CloseElement calls at the end close the inner transformer
    // and then this one.
    SampleMenuXml::Element(xml, "MenuTransformer", side,
                           Inside(std::string(left) + ",0,160,160", {{"scaleX", mirrored ? "-1" : "1"}}), false);
    SampleMenuXml::Element(xml, "MenuImage", "Track", DisciplineHudMenusImage("0,0,160,160", "rhythm_track.tga"));
    SampleMenuXml::Element(xml, "MenuCircleImage", "Circle",
                           Inside("0,0,160,160", {{"Texture", DisciplineHudMenusTexture("rhythm_arc.tga")}}));
    // The marker points at the arc from the dial's left; the transformer turns it up to 62°
    // back along the arc.
    SampleMenuXml::Element(xml, "MenuTransformer", "Transformer", Inside("0,0,160,160"), false);
    SampleMenuXml::Element(xml, "MenuImage", "MarkerHighlight", DisciplineHudMenusImage("0,64,32,32", "rhythm_marker_glow.tga"));
    // The marker's 20-texel square spans y 70 to 90, centred on the dial's middle height of 80,
    // inside the 32-texel glow.
    SampleMenuXml::Element(xml, "MenuImage", "Marker", DisciplineHudMenusImage("4,70,20,20", "rhythm_marker.tga"));
    xml.CloseElement();
    xml.CloseElement();
}

// The coin toss panel: the team headings and players either side of the coin, the starting
// team and the hint to continue under it.
void AddCoinToss(XmlDocumentWriter& xml) {
    // The panel is left open so the coin and the texts nest in it; the CloseElement at the end of
    // the function closes it.
    SampleMenuXml::Element(xml, "MenuImage", "CoinToss",
                           {{"Size", "312,110,400,356"}, {"Left", "4"}, {"Top", "4"}, {"Width", "1"}, {"Height", "1"},
                            {"Texture1", SampleMenuXml::PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
                           false);
    // The frames' keys are numbered from 1; the names live until the element is written.
    std::vector<std::string> keyNames;
    for (int i = 0; i < SampleDisciplineHudMenus::COIN_FRAMES; ++i) {
        keyNames.push_back("Texture" + std::to_string(i + 1));
    }
    std::vector<DisciplineHudMenusAttribute> coin = Inside("136,56,128,128", {{"FrameCount", std::to_string(SampleDisciplineHudMenus::COIN_FRAMES)},
                                                            {"Animation", "1"},
                                                            {"AnimationTime", "0.05"},
                                                            {"AnimationFadeTime", "0"}});
    // Frame files are numbered from 0 with two digits, as Pictures names them, while the keys
    // start at Texture1, so Texture1 gets coin_00.tga.
    for (int i = 0; i < SampleDisciplineHudMenus::COIN_FRAMES; ++i) {
        char file[32];
        std::snprintf(file, sizeof(file), "coin_%02d.tga", i);
        coin.push_back({keyNames[i].c_str(), DisciplineHudMenusTexture(file)});
    }
    SampleMenuXml::Element(xml, "MenuImage", "Coin", coin);
    const char* dark = SampleMenuXml::CAPTION_COLOUR;
    // Plain text items with no shadow, unlike Caption.
    const auto text = [&](const char* name, const std::string& size, const std::string& value, bool fromDatabase,
                          const char* colour, const char* scale) {
        SampleMenuXml::Element(xml, "MenuText", name,
                               Inside(size, {{fromDatabase ? "TextID" : "Text", value},
                                             {"Font", "normal"},
                                             {"FontScale", scale},
                                             {"TextColor", colour}}));
    };
    // The team, player and starting-team texts are written with empty literal values; only
    // ContinueText takes a TextID.
    text("TeamRedText", "16,20,120,32", "", false, "200,30,30,255", "0.7,0.7");
    text("TeamBlueText", "264,20,120,32", "", false, "30,70,200,255", "0.7,0.7");
    text("TeamRedPlayer1", "8,196,184,28", "", false, dark, "0.55,0.55");
    text("TeamRedPlayer2", "8,226,184,28", "", false, dark, "0.55,0.55");
    text("TeamBluePlayer1", "208,196,184,28", "", false, dark, "0.55,0.55");
    text("TeamBluePlayer2", "208,226,184,28", "", false, dark, "0.55,0.55");
    text("StartTeamText", "16,266,368,34", "", false, dark, "0.75,0.75");
    text("ContinueText", "16,306,368,28", std::to_string(SampleDisciplineHudMenus::CONTINUE_TEXT), true, dark,
         "0.55,0.55");
    xml.CloseElement();
}

// A gauge on its own place of the screen.
std::vector<DisciplineHudMenusAttribute> Gauge(const std::string& size, const char* left, const char* top, bool upright,
                             const char* direction, std::vector<DisciplineHudMenusAttribute> keys = {}) {
    // Unlike Inside, the caller chooses Left and Top; the empty and filled textures follow the
    // orientation.
    std::vector<DisciplineHudMenusAttribute> all = {{"Size", size},
                                  {"Left", left},
                                  {"Top", top},
                                  {"Width", "1"},
                                  {"Height", "1"},
                                  {"Texture", DisciplineHudMenusTexture(upright ? "gauge_empty_v.tga" : "gauge_empty_h.tga")},
                                  {"FilledTexture", DisciplineHudMenusTexture(upright ? "gauge_filled_v.tga" : "gauge_filled_h.tga")},
                                  {"Direction", direction}};
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// A notch on a gauge at a share of its range.
std::vector<DisciplineHudMenusAttribute> Marker(bool upright, const char* value) {
    // A single notch whose anchor depends on the orientation, "-42,8" upright and "8,18" across,
    // matching GaugeMarker's left-pointing and down-pointing shapes.
    return {{"MarkerCount", "1"},
            {"MarkerTexture1", DisciplineHudMenusTexture(upright ? "gauge_marker_v.tga" : "gauge_marker_h.tga")},
            {"MarkerTextureRect1", "0,0,16,16"},
            {"MarkerAnchor1", upright ? "-42,8" : "8,18"},
            {"MarkerValue1", value}};
}

std::vector<DisciplineHudMenusAttribute> Slider(const std::string& size, std::vector<DisciplineHudMenusAttribute> keys) {
    // The five source ranges match SliderStrip's 32-texel parts: the empty bar at 0, the full bar
    // at 32, the left button at 64, the right button at 96 and the handle at 128.
    std::vector<DisciplineHudMenusAttribute> all = {{"Size", size},
                                  {"Left", "2"},
                                  {"Top", "2"},
                                  {"Width", "1"},
                                  {"Height", "1"},
                                  {"ItemsTexture", "<CP>\\Menu\\<TP>\\slider.tga"},
                                  {"ItemsHighlightTexture", "<CP>\\Menu\\<TP>\\sliderH.tga"},
                                  {"BackgroundEmptyStart", "0"},
                                  {"BackgroundEmptyWidth", "32"},
                                  {"BackgroundFullStart", "32"},
                                  {"BackgroundFullWidth", "32"},
                                  {"ButtonLeftStart", "64"},
                                  {"ButtonLeftWidth", "32"},
                                  {"ButtonRightStart", "96"},
                                  {"ButtonRightWidth", "32"},
                                  {"HandleStart", "128"},
                                  {"HandleWidth", "32"}};
    // Round buttons and handle: as wide as the bar is high.
    all.push_back({"ButtonWidth", "40"});
    // The caller's keys follow the defaults and the button width.
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// ---- texts ----

struct DisciplineHudMenusLanguage {
    // One language's texts. slides holds one caption per hint slide, in slide order.
    const char* startTeam;
    const char* hit;
    const char* miss;
    const char* reload;
    const char* penalty;
    const char* continueText;
    const char* slides[SampleDisciplineHudMenus::SLIDE_COUNT];
    const char* gaugesTitle;
};

// Five languages, indexed by Texts' language argument; placeholders such as %teamLetter% and
// %time% stay in the strings as written.
const DisciplineHudMenusLanguage DISCIPLINE_HUD_MENUS_LANGUAGES[] = {
    {"Team %teamLetter% begins",
     "Hit!",
     "Miss!",
     "Reload!",
     "+%time% seconds",
     "Press A to continue",
     {"Swing the remote in rhythm to skate", "Shift your weight left and right to skate", "Reload the rifle",
      "Aim with the pointer and press B to shoot", "Tilt the remote to keep your balance",
      "Lean on the board to keep your balance", "Swing faster to sprint"},
     "Gauges and sliders"},
    {"Team %teamLetter% beginnt",
     "Treffer!",
     "Daneben!",
     "Nachladen!",
     "+%time% Sekunden",
     "Dr\xFC" "cke A, um fortzufahren",
     {"Schwinge die Fernbedienung im Takt, um zu skaten", "Verlagere dein Gewicht nach links und rechts",
      "Lade das Gewehr nach", "Ziele mit dem Pointer und dr\xFC" "cke B zum Schie\xDF" "en",
      "Neige die Fernbedienung, um das Gleichgewicht zu halten",
      "Lehne dich auf dem Board, um das Gleichgewicht zu halten", "Schwinge schneller, um zu sprinten"},
     "Anzeigen und Regler"},
    {"L'\xE9quipe %teamLetter% commence",
     "Touch\xE9 !",
     "Rat\xE9 !",
     "Recharge !",
     "+%time% secondes",
     "Appuie sur A pour continuer",
     {"Balance la t\xE9l\xE9" "commande en rythme pour patiner", "D\xE9place ton poids \xE0 gauche et \xE0 droite",
      "Recharge la carabine", "Vise avec le pointeur et appuie sur B pour tirer",
      "Incline la t\xE9l\xE9" "commande pour garder l'\xE9quilibre", "Penche-toi sur la planche pour garder l'\xE9quilibre",
      "Balance plus vite pour sprinter"},
     "Jauges et curseurs"},
    {"Empieza el equipo %teamLetter%",
     "\xA1" "Diana!",
     "\xA1" "Fallo!",
     "\xA1" "Recarga!",
     "+%time% segundos",
     "Pulsa A para continuar",
     {"Mueve el mando al ritmo para patinar", "Pasa tu peso de izquierda a derecha", "Recarga el rifle",
      "Apunta con el puntero y pulsa B para disparar", "Inclina el mando para mantener el equilibrio",
      "Incl\xEDnate sobre la tabla para mantener el equilibrio", "Mueve el mando m\xE1s r\xE1pido para esprintar"},
     "Indicadores y deslizadores"},
    {"Inizia la squadra %teamLetter%",
     "Colpito!",
     "Mancato!",
     "Ricarica!",
     "+%time% secondi",
     "Premi A per continuare",
     {"Agita il telecomando a ritmo per pattinare", "Sposta il peso a sinistra e a destra", "Ricarica il fucile",
      "Mira con il puntatore e premi B per sparare", "Inclina il telecomando per restare in equilibrio",
      "Piegati sulla pedana per restare in equilibrio", "Agita pi\xF9 veloce per lo sprint"},
     "Indicatori e cursori"},
};

}  // namespace

std::vector<std::pair<std::string, DisciplineHudMenusPicture>> SampleDisciplineHudMenus::Pictures() {
    // These names are the files the screens' XML asks for under the DisciplineHud prefix, so
    // renaming a picture here means renaming it there too. The list holds 16 fixed pictures, then
    // SLIDE_COUNT slides, COIN_FRAMES coin frames and 3 swing frames.
    std::vector<std::pair<std::string, DisciplineHudMenusPicture>> pictures = {
        {"balance_dial.tga", BalanceDial()},
        {"balance_bar.tga", BalanceBar()},
        {"bullet_loaded.tga", Bullet(0)},
        {"bullet_next.tga", Bullet(1)},
        {"bullet_spent.tga", Bullet(2)},
        {"heart.tga", Heart()},
        {"rhythm_arc.tga", RhythmArc(false)},
        {"rhythm_track.tga", RhythmArc(true)},
        {"rhythm_marker.tga", RhythmMarker(false)},
        {"rhythm_marker_glow.tga", RhythmMarker(true)},
        {"gauge_empty_v.tga", GaugeBar(false, true)},
        {"gauge_filled_v.tga", GaugeBar(true, true)},
        {"gauge_empty_h.tga", GaugeBar(false, false)},
        {"gauge_filled_h.tga", GaugeBar(true, false)},
        {"gauge_marker_v.tga", GaugeMarker(true)},
        {"gauge_marker_h.tga", GaugeMarker(false)},
    };
    // slide_i.tga is drawn by Slide(i), the same index SlideIcon switches on and BiathlonHudXml
    // pairs with its slide names.
    for (int i = 0; i < SLIDE_COUNT; ++i) {
        pictures.push_back({"slide_" + std::to_string(i) + ".tga", Slide(i)});
    }
    for (int i = 0; i < COIN_FRAMES; ++i) {
        char file[32];
        // The same coin_%02d names that AddCoinToss builds, so the two loops must agree.
        std::snprintf(file, sizeof(file), "coin_%02d.tga", i);
        pictures.push_back({file, Coin(i)});
    }
    // The three frames that SwingImage's Texture1 to Texture3 refer to in CurlingHudXml.
    for (int i = 0; i < 3; ++i) {
        pictures.push_back({"swing_" + std::to_string(i) + ".tga", Swing(i)});
    }
    return pictures;
}

SampleDisciplineHudMenus::Picture SampleDisciplineHudMenus::SliderStrip(bool highlighted) {
    // The lit colour is brighter for the highlighted strip.
    const DisciplineHudMenusRgba lit = highlighted ? DisciplineHudMenusRgba{0.55f, 0.85f, 1.0f, 1.0f} : DisciplineHudMenusRgba{0.3f, 0.6f, 0.95f, 1.0f};
    return DisciplineHudMenusPaint(160, 32, [lit, highlighted](float u, float v) {
        // Splits the 160-texel strip into five 32-texel parts; min keeps u = 1 inside part 4, and
        // x runs 0 to 1 across each part.
        const int part = std::min(int(u * 5.0f), 4);
        // Each part in its own 32 x 32 square.
        const float x = u * 5.0f - float(part);
        const float trackEdge = std::fabs(v - 0.5f);
        switch (part) {
            case 0:
            case 1: {
                // Bars are uniform across, so that they stretch cleanly.
                if (trackEdge > 0.22f) {
                    return DisciplineHudMenusRgba{};
                }
                // The track is the band |v − 0.5| ≤ 0.22, with white edges beyond 0.17.
                if (trackEdge > 0.17f) {
                    return WithAlpha(DISCIPLINE_HUD_MENUS_WHITE, 0.9f);
                }
                // Part 0 is the navy empty bar. Part 1 is the lit full bar, whose sheen share 0.4
                // · (0.17 − (v − 0.5)) / 0.34 is 0.4 at the top of the inside (v = 0.33) and 0 at
                // its bottom (v = 0.67).
                return part == 0 ? WithAlpha(NAVY, 0.7f) : Mix(lit, DISCIPLINE_HUD_MENUS_WHITE, 0.4f * (0.17f - (v - 0.5f)) / 0.34f);
            }
            case 2:
            case 3: {
                const float r = std::hypot(x - 0.5f, v - 0.5f);
                if (r > 0.44f) {
                    return DisciplineHudMenusRgba{};
                }
                // Both buttons carry a horizontal bar, and part 3 adds a vertical one, so the left
                // button shows a minus and the right a plus.
                const bool sign = std::fabs(v - 0.5f) < 0.05f && std::fabs(x - 0.5f) < 0.22f;
                const bool vertical = part == 3 && std::fabs(x - 0.5f) < 0.05f && std::fabs(v - 0.5f) < 0.22f;
                if (sign || vertical) {
                    return DISCIPLINE_HUD_MENUS_WHITE;
                }
                return r > 0.38f ? DISCIPLINE_HUD_MENUS_WHITE : (highlighted ? lit : Mix(NAVY, lit, 0.5f));
            }
            default: {
                const float r = std::hypot(x - 0.5f, v - 0.5f);
                if (r > 0.46f) {
                    return DisciplineHudMenusRgba{};
                }
                // The handle is a knob that shades from white at its centre to silver at r = 0.38,
                // inside a rim that is lit when highlighted.
                return r > 0.38f ? (highlighted ? lit : SILVER) : Mix(DISCIPLINE_HUD_MENUS_WHITE, SILVER, r / 0.38f);
            }
        }
    });
}

std::string SampleDisciplineHudMenus::BiathlonHudXml() {
    XmlDocumentWriter xml;
    OpenHudMenu(xml, BIATHLON_MENU);
    // The heart at the right, under the course map.
    SampleMenuXml::Element(xml, "MenuItem", "PulseIndicator",
                           {{"Size", "900,340,88,88"}, {"Left", "3"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    SampleMenuXml::Element(xml, "MenuImage", "Heart", DisciplineHudMenusImage("8,8,72,72", "heart.tga"));
    xml.CloseElement();
    // The rounds at the bottom right: five images of three frames each.
    SampleMenuXml::Element(xml, "MenuItem", "Bullets",
                           {{"Size", "836,468,152,72"}, {"Left", "3"}, {"Top", "3"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    // The rounds stand at x = 6 + 29i, that is 6, 35, 64, 93 and 122; the last ends at 146, inside
    // the 152-wide item. Each image's frames are loaded, next and spent, in key order.
    for (int i = 0; i < 5; ++i) {
        SampleMenuXml::Element(xml, "MenuImage", ("Bullet" + std::to_string(i)).c_str(),
                               Inside(std::to_string(6 + 29 * i) + ",4,24,64",
                                      {{"FrameCount", "3"},
                                       {"Texture1", DisciplineHudMenusTexture("bullet_loaded.tga")},
                                       {"Texture2", DisciplineHudMenusTexture("bullet_next.tga")},
                                       {"Texture3", DisciplineHudMenusTexture("bullet_spent.tga")}}));
    }
    xml.CloseElement();
    // The balance dial at the bottom centre, in the rhythm dials' place: downhill it takes
    // their turn, so the skier's one gauge is always where the player looks.
    SampleMenuXml::Element(xml, "MenuItem", "BalanceIndicator",
                           {{"Size", "432,372,160,160"}, {"Left", "4"}, {"Top", "3"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    // The backdrop and the bar share the same 160-texel square, so their rings line up.
    SampleMenuXml::Element(xml, "MenuImage", "Background", DisciplineHudMenusImage("0,0,160,160", "balance_dial.tga"));
    SampleMenuXml::Element(xml, "MenuCircleImage", "BalanceBar",
                           Inside("0,0,160,160", {{"Texture", DisciplineHudMenusTexture("balance_bar.tga")},
                                                  {"startAngle", "2.2"},
                                                  {"endAngle", "3.14159"}}));
    xml.CloseElement();
    // The rhythm dials at the bottom centre, faded together by their transformer.
    SampleMenuXml::Element(xml, "MenuItem", "RythmIndicator",
                           {{"Size", "352,372,320,160"}, {"Left", "4"}, {"Top", "3"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    // The Transformer holds both dials. The two AddRhythmDial calls each close what they open, so
    // the next two CloseElement calls close this transformer and then the indicator.
    SampleMenuXml::Element(xml, "MenuTransformer", "Transformer", Inside("0,0,320,160"), false);
    AddRhythmDial(xml, "Left", "0");
    AddRhythmDial(xml, "Right", "160");
    xml.CloseElement();
    xml.CloseElement();
    // The shooting messages are drawn by their element over the whole screen.
    SampleMenuXml::Element(xml, "MenuItem", "ShootingInfo",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"}});
    // The hint slides at the left, one at a time, between the timer and the balance dial:
    // the chase camera keeps the skier in the middle of the picture, where a slide would
    // hide him.
    SampleMenuXml::Element(xml, "MenuItem", "IngameTutorial",
                           {{"Size", "24,150,384,192"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    // These names pair by index with slide_i.tga and with caption ID SLIDE_CAPTION_FIRST + i; only
    // the first slide starts visible.
    const char* const slides[] = {"SlideRemote", "SlideBoard", "Reload", "Shooting",
                                  "BalancingRemote", "BalancingBoard", "Sprinting"};
    for (int i = 0; i < SLIDE_COUNT; ++i) {
        // Each slide image is left open so that its Caption nests in it, and is closed right
        // after.
        SampleMenuXml::Element(xml, "MenuImage", slides[i],
                               DisciplineHudMenusImage("0,0,384,192", "slide_" + std::to_string(i) + ".tga",
                                     {{"Visible", i == 0 ? "true" : "false"}}),
                               false);
        // The caption box sits to the right of the icon, which takes up to about 0.30 of the
        // slide's width.
        SampleMenuXml::Element(xml, "MenuText", "Caption",
                               Caption("124,20,244,152", std::to_string(SLIDE_CAPTION_FIRST + i), true, "0.55,0.55"));
        xml.CloseElement();
    }
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::string SampleDisciplineHudMenus::CurlingHudXml() {
    XmlDocumentWriter xml;
    OpenHudMenu(xml, CURLING_MENU);
    // The coin toss panel comes first, then the gauges and the swing image, and last the items
    // that SampleCurling adds.
    AddCoinToss(xml);
    // The swing power upright at the right edge, with the notch of a good throw; the sweeping
    // power across the bottom.
    SampleMenuXml::Element(xml, "MenuGauge", "CurlingGauge",
                           Gauge("944,150,40,260", "3", "4", true, "2", Marker(true, "0.75")));
    SampleMenuXml::Element(xml, "MenuGauge", "CurlingGauge2", Gauge("362,512,300,30", "4", "3", false, "0"));
    // The three frames in curl order: left, straight, right.
    SampleMenuXml::Element(xml, "MenuImage", "SwingImage",
                           {{"Size", "40,440,96,96"},
                            {"Left", "2"},
                            {"Top", "3"},
                            {"Width", "1"},
                            {"Height", "1"},
                            {"FrameCount", "3"},
                            {"Texture1", DisciplineHudMenusTexture("swing_0.tga")},
                            {"Texture2", DisciplineHudMenusTexture("swing_1.tga")},
                            {"Texture3", DisciplineHudMenusTexture("swing_2.tga")},
                            {"Animation", "3"}});
    SampleCurling::AddHudItems(xml);
    return SampleMenuXml::Finish(xml);
}

std::string SampleDisciplineHudMenus::GaugesXml() {
    XmlDocumentWriter xml;
    OpenHudMenu(xml, GAUGES_MENU);
    // The showcase is a screen of its own with its own backdrop.
    xml.Attribute("Fullscreen", "true");
    // A backdrop across the whole 1024 by 576 screen, dark blue at the top and nearly black at the
    // bottom.
    SampleMenuXml::Element(xml, "MenuOverlay", "Backdrop",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                            {"ColorTopLeft", "10,20,50,255"}, {"ColorTopRight", "10,20,50,255"},
                            {"ColorBottomLeft", "0,0,10,255"}, {"ColorBottomRight", "0,0,10,255"}});
    SampleMenuXml::Element(xml, "MenuText", "Title",
                           {{"Size", "212,24,600,50"}, {"Left", "4"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                            {"TextID", std::to_string(GAUGES_TITLE)}, {"Font", "normal"}, {"FontScale", "0.8,0.8"},
                            {"TextColor", SampleMenuXml::TITLE_COLOUR}});
    // A gauge shows 70 as loaded: the bounds set how full each bar stands.
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
                           {{"Size", "112,90,800,440"}, {"Left", "4"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
                            {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "255,255,255,235"}},
                           false);
    // Like Gauge, but laid out with Inside, so every gauge nests in the Panel, which stays open
    // until the CloseElement before Finish.
    const auto gauge = [&xml](const char* name, const std::string& size, bool upright, const char* direction,
                              std::vector<DisciplineHudMenusAttribute> keys) {
        std::vector<DisciplineHudMenusAttribute> all = Inside(size, {{"Texture", DisciplineHudMenusTexture(upright ? "gauge_empty_v.tga" : "gauge_empty_h.tga")},
                                                   {"FilledTexture", DisciplineHudMenusTexture(upright ? "gauge_filled_v.tga" : "gauge_filled_h.tga")},
                                                   {"Direction", direction}});
        all.insert(all.end(), keys.begin(), keys.end());
        SampleMenuXml::Element(xml, "MenuGauge", name, all);
    };
    // The across gauges use directions 0 and 1 and the upright gauges 2 and 3. Each one sets
    // different bounds: the defaults, Max alone, BarStartsAt and BarEndsAt with Min, or Max 0 with
    // Min −100.
    gauge("Right", "60,60,400,36", false, "0", Marker(false, "0.5"));
    gauge("Left", "60,130,400,36", false, "1", {{"Max", "200"}});
    gauge("Remapped", "60,200,400,36", false, "0", {{"BarStartsAt", "10"}, {"BarEndsAt", "90"}, {"Min", "100"}});
    gauge("Up", "540,50,40,220", true, "2", Marker(true, "0.9"));
    gauge("Down", "620,50,40,220", true, "3", {{"Max", "140"}});
    gauge("Empty", "700,50,40,220", true, "2", {{"Max", "0"}, {"Min", "-100"}});
    // Volume uses the slider defaults; Segmented sets RenderFullBarSegment, hides both buttons and
    // sets MaxValue 50.
    SampleMenuXml::Element(xml, "MenuSlider", "Volume", Slider("60,300,680,40", {}));
    SampleMenuXml::Element(xml, "MenuSlider", "Segmented",
                           Slider("60,370,680,40", {{"RenderFullBarSegment", "true"}, {"ShowLeftButton", "false"},
                                                    {"ShowRightButton", "false"}, {"MaxValue", "50"}}));
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::vector<std::pair<int, std::string>> SampleDisciplineHudMenus::Texts(int language) {
    // An index out of range is clamped to the table: language 9 gives index 4, and −1 gives 0.
    const DisciplineHudMenusLanguage& l = DISCIPLINE_HUD_MENUS_LANGUAGES[std::clamp(language, 0, int(std::size(DISCIPLINE_HUD_MENUS_LANGUAGES)) - 1)];
    // Fixed text IDs paired with this language's fields. CONTINUE_TEXT and GAUGES_TITLE are the
    // IDs the XML asks for, and the slide captions follow at SLIDE_CAPTION_FIRST + i, the IDs
    // BiathlonHudXml's captions use.
    std::vector<std::pair<int, std::string>> texts = {
        {40017, l.startTeam}, {50000, l.hit},     {50001, l.miss},
        {50002, l.reload},    {50024, l.penalty}, {CONTINUE_TEXT, l.continueText},
        {GAUGES_TITLE, l.gaugesTitle},
    };
    for (int i = 0; i < SLIDE_COUNT; ++i) {
        texts.push_back({SLIDE_CAPTION_FIRST + i, l.slides[i]});
    }
    return texts;
}

bool SampleDisciplineHudMenus::Write(const std::filesystem::path& root, std::string& error) {
    // All three screens are built before any file is written.
    const std::pair<const char*, std::string> screens[] = {
        {BIATHLON_MENU, BiathlonHudXml()},
        {CURLING_MENU, CurlingHudXml()},
        {GAUGES_MENU, GaugesXml()},
    };
    for (const auto& [name, xml] : screens) {
        // Stops at the first failed write, leaving the error text to the callee; files already
        // written stay in place.
        if (!SampleMenuXml::WriteScreen(root, name, xml, error)) {
            return false;
        }
    }
    for (const auto& [file, picture] : Pictures()) {
        // Each picture goes to TEXTURE_FOLDER joined to its name with "/".
        if (!SampleTextures::WriteTga(root, std::string(TEXTURE_FOLDER) + "/" + file, picture, 2, error)) {
            return false;
        }
    }
    // The plain strip and then the highlighted one; && skips the second write when the first
    // fails.
    return SampleTextures::WriteTga(root, SLIDER_TEXTURE, SliderStrip(false), 2, error) &&
           SampleTextures::WriteTga(root, SLIDER_HIGH_TEXTURE, SliderStrip(true), 2, error);
}
