#include "Tools/SampleDisc/SamplePortraits.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using PortraitsPicture = SampleTextures::Picture;

// A colour with coverage: what a shape gives at a point, alpha 0 outside it.
struct PortraitsRgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

PortraitsRgba Opaque(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

PortraitsRgba Scaled(const PortraitsRgba& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Whether (x, y) lies in the ellipse about (cx, cy) with radii (rx, ry); 0 at its centre, 1 on
// its rim.
float EllipseRadius(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    return EllipseRadius(x, y, cx, cy, rx, ry) <= 1.0f;
}

// A band of the given half width about a parabola whose ends rise by bend (x - cx)² (rows grow
// downwards) over |x - cx| <= half.
bool OnArc(float x, float y, float cx, float cy, float half, float bend, float width) {
    const float dx = x - cx;
    return std::fabs(dx) <= half && std::fabs(y - (cy - bend * dx * dx)) <= width;
}

// The shape of one cell at a point of the cell (pixels from its top-left corner).
using PortraitsShape = std::function<PortraitsRgba(int choice, float x, float y)>;

// Sixteen samples a pixel, so that the rims are smooth at any scale the menus draw them.
PortraitsPicture PortraitsPaint(int width, int cells, const PortraitsShape& shape) {
    constexpr int SAMPLES = 4;
    const int side = SamplePortraits::CELL;
    PortraitsPicture picture;
    picture.width = static_cast<std::uint32_t>(width);
    picture.height = static_cast<std::uint32_t>(side);
    picture.rgba.assign(picture.width * picture.height * 4, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cell = x / side;
            if (cell >= cells) {
                continue;
            }
            PortraitsRgba sum;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const float fx = static_cast<float>(x % side) + (static_cast<float>(sx) + 0.5f) / SAMPLES;
                    const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SAMPLES;
                    const PortraitsRgba c = shape(cell, fx, fy);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            std::uint8_t* const texel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // Colour unweighted by coverage, so that filtering at the rim does not darken it.
            const float alpha = sum.a / (SAMPLES * SAMPLES);
            const float weight = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            texel[0] = byte(sum.r * weight);
            texel[1] = byte(sum.g * weight);
            texel[2] = byte(sum.b * weight);
            texel[3] = byte(alpha);
        }
    }
    return picture;
}

// ---- the head's layout, shared by every layer ----
constexpr float HEAD_X = 32.0f;
constexpr float HEAD_Y = 36.0f;
constexpr float HEAD_RX = 19.0f;
constexpr float HEAD_RY = 23.0f;
constexpr float EYE_Y = 33.0f;
constexpr float MOUTH_Y = 48.0f;

const std::array<PortraitsRgba, SamplePortraits::CHOICES> PORTRAITS_SKINS = {
    Opaque(1.00f, 0.88f, 0.77f), Opaque(0.95f, 0.76f, 0.63f), Opaque(0.88f, 0.67f, 0.50f),
    Opaque(0.78f, 0.53f, 0.36f), Opaque(0.55f, 0.34f, 0.21f), Opaque(0.36f, 0.23f, 0.16f)};

PortraitsRgba Face(int choice, float x, float y, int gender) {
    const PortraitsRgba skin = PORTRAITS_SKINS[static_cast<std::size_t>(choice)];
    // Light from above: the skin darkens a little towards the chin, and the rim a little more.
    const float shade = 1.0f - 0.12f * std::clamp((y - 13.0f) / 46.0f, 0.0f, 1.0f);
    const float head = EllipseRadius(x, y, HEAD_X, HEAD_Y, HEAD_RX, gender == 1 ? HEAD_RY - 1.5f : HEAD_RY);
    if (head <= 1.0f) {
        return Scaled(skin, head > 0.93f ? 0.78f : shade);
    }
    const bool ear = InEllipse(x, y, HEAD_X - HEAD_RX, HEAD_Y, 3.5f, 5.5f) ||
                     InEllipse(x, y, HEAD_X + HEAD_RX, HEAD_Y, 3.5f, 5.5f);
    const bool neck = std::fabs(x - HEAD_X) <= 7.0f && y >= 52.0f;
    return ear || neck ? Scaled(skin, 0.84f) : PortraitsRgba{};
}

PortraitsRgba Mouth(int choice, float x, float y) {
    const PortraitsRgba lips = Opaque(0.68f, 0.24f, 0.24f);
    const PortraitsRgba inside = Opaque(0.35f, 0.08f, 0.12f);
    const PortraitsRgba teeth = Opaque(0.97f, 0.97f, 0.94f);
    switch (choice) {
        case 0:  // a smile
            return OnArc(x, y, HEAD_X, MOUTH_Y + 1.0f, 7.0f, 0.035f, 1.0f) ? lips : PortraitsRgba{};
        case 1:  // straight
            return OnArc(x, y, HEAD_X, MOUTH_Y, 6.0f, 0.0f, 0.9f) ? lips : PortraitsRgba{};
        case 2:  // open, surprised
            if (InEllipse(x, y, HEAD_X, MOUTH_Y, 3.0f, 4.0f)) {
                return inside;
            }
            return InEllipse(x, y, HEAD_X, MOUTH_Y, 4.3f, 5.3f) ? lips : PortraitsRgba{};
        case 3: {  // a wide grin with teeth
            const bool lower = y >= MOUTH_Y - 3.0f && InEllipse(x, y, HEAD_X, MOUTH_Y - 3.0f, 8.0f, 6.0f);
            if (!lower) {
                return PortraitsRgba{};
            }
            if (y < MOUTH_Y - 0.5f) {
                return teeth;
            }
            return EllipseRadius(x, y, HEAD_X, MOUTH_Y - 3.0f, 8.0f, 6.0f) > 0.82f ? lips : inside;
        }
        case 4:  // a small smile
            return OnArc(x, y, HEAD_X, MOUTH_Y + 0.5f, 4.5f, 0.06f, 1.1f) ? lips : PortraitsRgba{};
        default: {  // a smirk
            const float dx = x - HEAD_X;
            return std::fabs(dx) <= 6.0f && std::fabs(y - (MOUTH_Y - 0.18f * dx)) <= 0.9f ? lips : PortraitsRgba{};
        }
    }
}

PortraitsRgba Eye(int choice, float x, float y, float cx) {
    struct Look {
        float rx, ry, brow;
    };
    // Width, height and the brow's tilt per shape.
    constexpr Look LOOKS[SamplePortraits::CHOICES] = {{4.5f, 3.2f, 0.0f},  {5.0f, 2.3f, 0.12f}, {4.2f, 3.8f, -0.1f},
                                                      {5.5f, 2.8f, 0.2f},  {4.0f, 2.0f, -0.2f}, {4.8f, 3.0f, 0.3f}};
    const Look& look = LOOKS[choice];
    const float outward = cx < HEAD_X ? -1.0f : 1.0f;
    const float dx = x - cx;
    // The brows lean with the shape, the same way on both sides.
    const float browY = EYE_Y - look.ry - 3.5f - look.brow * dx * outward;
    if (std::fabs(dx) <= look.rx + 0.5f && std::fabs(y - browY) <= 0.9f) {
        return Opaque(0.28f, 0.20f, 0.16f);
    }
    if (InEllipse(x, y, cx, EYE_Y, 1.8f, std::min(1.8f, look.ry))) {
        return Opaque(0.12f, 0.10f, 0.12f);
    }
    const float white = EllipseRadius(x, y, cx, EYE_Y, look.rx, look.ry);
    if (white <= 1.0f) {
        return white > 0.8f ? Opaque(0.30f, 0.24f, 0.22f) : Opaque(0.98f, 0.98f, 0.98f);
    }
    return PortraitsRgba{};
}

PortraitsRgba Eyes(int choice, float x, float y) {
    const PortraitsRgba left = Eye(choice, x, y, HEAD_X - 8.0f);
    return left.a > 0.0f ? left : Eye(choice, x, y, HEAD_X + 8.0f);
}

// Light grey with a soft sheen, so that the hair colour it is tinted with stays recognisable.
PortraitsRgba HairTone(float x, float y) {
    const float sheen = 0.05f * std::sin(1.3f * x + 0.15f * y);
    return Scaled(Opaque(1.0f, 1.0f, 1.0f), 0.9f + sheen);
}

bool Cap(float x, float y, float depth) {
    return InEllipse(x, y, HEAD_X, HEAD_Y - 2.0f, HEAD_RX + 2.0f, HEAD_RY + 1.0f) && y < HEAD_Y - HEAD_RY + depth;
}

bool HairShape(int choice, float x, float y, int gender) {
    // Long hair falls beside the face for the female styles.
    const bool sides = gender == 1 && InEllipse(x, y, HEAD_X, HEAD_Y + 2.0f, HEAD_RX + 4.0f, HEAD_RY + 6.0f) &&
                       std::fabs(x - HEAD_X) >= HEAD_RX - 3.0f && y < 60.0f;
    switch (choice) {
        case 0:  // short
            return Cap(x, y, 10.0f) || sides;
        case 1:  // a fringe over the forehead
            return Cap(x, y, 14.0f) || sides;
        case 2: {  // spikes
            const float top = HEAD_Y - HEAD_RY - 3.0f - 4.0f * std::fabs(std::sin(0.45f * (x - HEAD_X)));
            return (y >= top && std::fabs(x - HEAD_X) <= 15.0f && y < HEAD_Y - HEAD_RY + 6.0f) || Cap(x, y, 9.0f) ||
                   sides;
        }
        case 3:  // a bun
            return InEllipse(x, y, HEAD_X, 8.0f, 6.5f, 6.0f) || Cap(x, y, 10.0f) || sides;
        case 4:  // parted to one side
            return Cap(x, y, 9.0f) || (Cap(x, y, 20.0f) && y < 26.0f - 0.4f * (x - 12.0f)) || sides;
        default:  // a crest
            return (std::fabs(x - HEAD_X) <= 4.5f && y >= 6.0f && y < HEAD_Y - 10.0f) || Cap(x, y, 4.0f) || sides;
    }
}

PortraitsRgba Hair(int choice, float x, float y, int gender) {
    return HairShape(choice, x, y, gender) ? HairTone(x, y) : PortraitsRgba{};
}

const char* LayerName(SamplePortraits::Layer layer) {
    switch (layer) {
        case SamplePortraits::Layer::FACES: return "faces";
        case SamplePortraits::Layer::MOUTHS: return "mouths";
        case SamplePortraits::Layer::EYES: return "eyes";
        default: return "hairs";
    }
}


}  // namespace

SampleTextures::Picture SamplePortraits::Atlas(Layer layer, int gender) {
    switch (layer) {
        case Layer::FACES:
            return PortraitsPaint(ATLAS_WIDTH, CHOICES, [gender](int c, float x, float y) { return Face(c, x, y, gender); });
        case Layer::MOUTHS:
            return PortraitsPaint(ATLAS_WIDTH, CHOICES, Mouth);
        case Layer::EYES:
            return PortraitsPaint(ATLAS_WIDTH, CHOICES, Eyes);
        default:
            return PortraitsPaint(ATLAS_WIDTH, CHOICES, [gender](int c, float x, float y) { return Hair(c, x, y, gender); });
    }
}

// A grey head and shoulders on a dim disc: a place nobody holds yet.
SampleTextures::Picture SamplePortraits::EmptyPortrait() {
    return PortraitsPaint(CELL, 1, [](int, float x, float y) {
        if (InEllipse(x, y, HEAD_X, 27.0f, 10.0f, 12.0f) || (InEllipse(x, y, HEAD_X, 62.0f, 22.0f, 18.0f))) {
            return InEllipse(x, y, HEAD_X, HEAD_X, 30.0f, 30.0f) ? Opaque(0.62f, 0.66f, 0.72f) : PortraitsRgba{};
        }
        return InEllipse(x, y, HEAD_X, HEAD_X, 30.0f, 30.0f) ? PortraitsRgba{0.18f, 0.22f, 0.30f, 0.75f} : PortraitsRgba{};
    });
}

std::string SamplePortraits::PathOf(Layer layer, int gender) {
    return std::string(FOLDER) + "/" + (gender == 1 ? "F_" : "M_") + LayerName(layer) + ".tga";
}

bool SamplePortraits::Write(const std::filesystem::path& root, std::string& error) {
    for (int gender = 0; gender < 2; ++gender) {
        for (const Layer layer : {Layer::FACES, Layer::MOUTHS, Layer::EYES, Layer::HAIRS}) {
            if (!SampleTextures::WriteTga(root, PathOf(layer, gender), Atlas(layer, gender), 2, error)) {
                return false;
            }
        }
    }
    return SampleTextures::WriteTga(root, std::string(FOLDER) + "/empty_portrait.tga", EmptyPortrait(), 2, error);
}
