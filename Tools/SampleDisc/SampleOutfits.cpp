#include "Tools/SampleDisc/SampleOutfits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using OutfitRgb = std::array<int, 3>;

constexpr int CUT_SIDE = 32;
constexpr int LIMB_WIDTH = 16;

// A cut: which of four paints (the colour, a darker shade of it, a stitched seam a little darker,
// a light trim) lies at a texel of the body's 32 x 32 part.
enum class OutfitPaint { BASE, SHADE, SEAM, TRIM };
using OutfitCut = OutfitPaint (*)(int x, int y);

// A race suit: a light chevron across the chest and darker legs.
OutfitPaint SkierCut(int x, int y) {
    const int chevron = 8 + std::abs(x - 16) / 2;
    if (y >= chevron && y < chevron + 4) {
        return OutfitPaint::TRIM;
    }
    return y >= 24 ? OutfitPaint::SHADE : OutfitPaint::BASE;
}

// A snowboard jacket: a light yoke over the shoulders above a dark seam, a zip down the middle,
// a slanted pocket flap each side, quilting seams across the body and a dark hem.
OutfitPaint SnowboarderCut(int x, int y) {
    if (y >= 28) {
        return OutfitPaint::SHADE;
    }
    if (x == 15 || x == 16) {
        // The zip, its pull just under the yoke.
        return y >= 8 && y < 10 ? OutfitPaint::TRIM : OutfitPaint::SHADE;
    }
    if (y < 6) {
        return OutfitPaint::TRIM;
    }
    if (y == 6) {
        return OutfitPaint::SHADE;
    }
    const int side = x < 16 ? x : 31 - x;
    if (side >= 4 && side < 12 && y == 19 - (side - 4) / 3) {
        return OutfitPaint::SHADE;
    }
    return y == 13 || y == 23 ? OutfitPaint::SEAM : OutfitPaint::BASE;
}

// A bob suit: a broad light stripe down the middle between dark seams.
OutfitPaint BobsledderCut(int x, int y) {
    (void)y;
    if (x >= 12 && x < 20) {
        return OutfitPaint::TRIM;
    }
    return x < 2 || x >= 30 || x == 11 || x == 20 ? OutfitPaint::SHADE : OutfitPaint::BASE;
}

// A knitted sweater: light bands with a zigzag between them.
OutfitPaint CurlerCut(int x, int y) {
    const int band = y % 16;
    if (band < 2 || band == 6) {
        return OutfitPaint::TRIM;
    }
    const int zig = 3 + std::abs((x % 6) - 3) / 2;
    return band == zig ? OutfitPaint::SHADE : OutfitPaint::BASE;
}

// A biathlon suit: dark side panels and a light bib with a dark number mark.
OutfitPaint BiathleteCut(int x, int y) {
    if (x < 6 || x >= 26) {
        return OutfitPaint::SHADE;
    }
    if (x >= 10 && x < 22 && y >= 6 && y < 18) {
        const bool mark = (x >= 14 && x < 18 && y >= 9 && y < 15);
        return mark ? OutfitPaint::SHADE : OutfitPaint::TRIM;
    }
    return OutfitPaint::BASE;
}

OutfitPaint PlainCut(int, int y) { return y >= 16 ? OutfitPaint::SHADE : OutfitPaint::BASE; }

// The cloth of a sleeve or a leg, 16 texels across and 32 down: plain, a seam down its middle,
// and a darker cuff or hem at its end; trousers under a jacket or a sweater darker all over.
// No trim: a light band there read as the body's trim repeated on the limbs.
OutfitPaint Limb(int x, int y, bool darker) {
    if (y >= 28) {
        return OutfitPaint::SHADE;
    }
    if (x == LIMB_WIDTH / 2) {
        return OutfitPaint::SEAM;
    }
    return darker ? OutfitPaint::SHADE : OutfitPaint::BASE;
}

struct OutfitKind {
    const char* name;
    OutfitCut cut;
    // Whether the legs are trousers of a darker shade than the top.
    bool darkLegs;
    OutfitRgb colours[SampleOutfits::COLOURS];
};

// Every kind's six colours its own, none a pure hue of two full channels (bright lights clip
// those to a colour that reads as a fault of the picture).
constexpr OutfitKind OUTFIT_KIND_CUTS[] = {
    {"Skier", SkierCut, true, {{200, 30, 40}, {20, 60, 190}, {240, 190, 10}, {0, 150, 80}, {230, 100, 10}, {120, 40, 160}}},
    {"Snowboarder", SnowboarderCut, true,
     {{40, 140, 200}, {230, 120, 30}, {120, 170, 40}, {170, 50, 130}, {70, 70, 80}, {200, 170, 120}}},
    {"Bobsledder", BobsledderCut, false, {{20, 40, 120}, {180, 20, 30}, {230, 190, 30}, {30, 120, 60}, {30, 30, 35}, {150, 155, 165}}},
    {"Curler", CurlerCut, true, {{150, 30, 40}, {40, 90, 60}, {60, 70, 140}, {200, 160, 60}, {110, 80, 60}, {90, 90, 100}}},
    {"Biathlete", BiathleteCut, false, {{0, 150, 200}, {220, 60, 20}, {90, 50, 160}, {0, 120, 110}, {240, 210, 40}, {200, 30, 90}}},
};

OutfitRgb OutfitPainted(OutfitPaint paint, const OutfitRgb& base) {
    switch (paint) {
    case OutfitPaint::SHADE:
        return {base[0] * 3 / 5, base[1] * 3 / 5, base[2] * 3 / 5};
    case OutfitPaint::SEAM:
        return {base[0] * 4 / 5, base[1] * 4 / 5, base[2] * 4 / 5};
    case OutfitPaint::TRIM:
        return {235, 235, 230};
    default:
        return base;
    }
}

}  // namespace

SampleTextures::Picture SampleOutfits::Outfit(const std::string& kind, int colour) {
    const OutfitKind* found = std::find_if(std::begin(OUTFIT_KIND_CUTS), std::end(OUTFIT_KIND_CUTS), [&](const OutfitKind& k) { return kind == k.name; });
    const bool known = found != std::end(OUTFIT_KIND_CUTS);
    const OutfitCut cut = known ? found->cut : PlainCut;
    const bool darkLegs = known ? found->darkLegs : true;
    const OutfitRgb& base = (known ? *found : OUTFIT_KIND_CUTS[0]).colours[std::clamp(colour, 1, COLOURS) - 1];
    SampleTextures::Picture picture;
    picture.width = WIDTH;
    picture.height = HEIGHT;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const OutfitPaint paint = x < CUT_SIDE                ? cut(x, y)
                                      : x < CUT_SIDE + LIMB_WIDTH ? Limb(x - CUT_SIDE, y, false)
                                                                  : Limb(x - CUT_SIDE - LIMB_WIDTH, y, darkLegs);
            const OutfitRgb rgb = OutfitPainted(paint, base);
            picture.rgba.insert(picture.rgba.end(), {std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2]), 255});
        }
    }
    return picture;
}
