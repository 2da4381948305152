#include "Tools/SampleDisc/SampleMenuTheme.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using MenuThemePicture = SampleMenuTheme::Picture;
using Frame = SampleMenuTheme::Frame;
using Look = SampleMenuTheme::Look;

// Colours as floats of 0 … 255, so that blending keeps its fractions until the texel is stored.
struct MenuThemeColour {
    float r, g, b;
};

constexpr MenuThemeColour MENU_THEME_WHITE{255.0f, 255.0f, 255.0f};

MenuThemeColour MenuThemeMix(const MenuThemeColour& from, const MenuThemeColour& to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount};
}

// A theme: the light top and the deeper bottom of the gradient, and the border.
struct Palette {
    MenuThemeColour top;
    MenuThemeColour bottom;
    MenuThemeColour border;
};

Palette PaletteOf(const char* theme) {
    if (std::strcmp(theme, "green") == 0) {
        return {{232, 250, 222}, {150, 214, 128}, {28, 100, 42}};
    }
    if (std::strcmp(theme, "orange") == 0) {
        return {{255, 241, 216}, {248, 184, 100}, {150, 74, 12}};
    }
    if (std::strcmp(theme, "red") == 0) {
        return {{255, 230, 228}, {238, 146, 140}, {142, 28, 34}};
    }
    return {{228, 241, 255}, {146, 192, 244}, {24, 68, 148}};
}

// How one tile is drawn. Sizes are texels.
struct TileStyle {
    MenuThemeColour top;
    MenuThemeColour bottom;
    MenuThemeColour border;
    // The back arrow's colour: the theme's own dark, whatever the edge.
    MenuThemeColour mark;
    float radius;
    float borderWidth;
    // White laid over the upper half, strongest at the top edge.
    float gloss;
    // A thin light line just inside the border, so the edge reads crisp on dark and light
    // backgrounds alike.
    float innerLine;
    float fillAlpha;
};

TileStyle StyleOf(Look look, const Palette& palette, bool highlighted) {
    TileStyle style{palette.top, palette.bottom, palette.border, palette.border, 18.0f, 3.0f, 0.45f, 0.55f, 1.0f};
    switch (look) {
        case Look::STANDARD:
        case Look::BACK:
            break;
        case Look::DIALOG:
            // In-game dialogs sit on the running game: a near-white face with the theme's edge.
            style.top = MenuThemeMix(palette.top, MENU_THEME_WHITE, 0.7f);
            style.bottom = MenuThemeMix(palette.bottom, MENU_THEME_WHITE, 0.55f);
            break;
        case Look::PANEL:
            style.radius = 24.0f;
            style.gloss = 0.2f;
            style.fillAlpha = 0.9f;
            style.top = MenuThemeMix(palette.top, MENU_THEME_WHITE, 0.5f);
            style.bottom = MenuThemeMix(palette.top, palette.bottom, 0.5f);
            break;
    }
    if (highlighted) {
        // Brighter, with a heavier edge: the selection must read at a glance, even small.
        style.top = MenuThemeMix(style.top, MENU_THEME_WHITE, 0.6f);
        style.bottom = MenuThemeMix(style.bottom, MENU_THEME_WHITE, 0.3f);
        style.border = MenuThemeMix(palette.border, MenuThemeColour{255.0f, 196.0f, 40.0f}, 0.85f);
        style.borderWidth = 4.5f;
        style.innerLine = 0.9f;
    }
    return style;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float SmoothStep(float t) {
    const float x = Clamp01(t);
    return x * x * (3.0f - 2.0f * x);
}

// Signed distance from p to a rounded box around (0, 0) of half sizes hw, hh: negative inside.
float RoundedBoxDistance(float px, float py, float hw, float hh, float radius) {
    const float qx = std::fabs(px) - hw + radius;
    const float qy = std::fabs(py) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance from p to the segment from a to b.
float MenuThemeSegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

void Store(MenuThemePicture& picture, std::uint32_t x, std::uint32_t y, const MenuThemeColour& colour, float alpha) {
    std::uint8_t* texel = &picture.rgba[(std::size_t{y} * picture.width + x) * 4];
    texel[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0f, 255.0f) + 0.5f);
    texel[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0f, 255.0f) + 0.5f);
    texel[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0f, 255.0f) + 0.5f);
    texel[3] = static_cast<std::uint8_t>(Clamp01(alpha) * 255.0f + 0.5f);
}

// The tile filling the frame: its outermost texels carry the anti-aliased edge, and the
// texels outside the shape keep the border's colour at alpha 0, so that filtering at the
// edge never pulls in a dark fringe.
void DrawTile(MenuThemePicture& picture, const Frame& frame, const TileStyle& style, bool chevron) {
    const float hw = 0.5f * static_cast<float>(frame.width) - 0.5f;
    const float hh = 0.5f * static_cast<float>(frame.height) - 0.5f;
    const float radius = std::min(style.radius, std::min(hw, hh));
    for (std::uint32_t y = 0; y < frame.height; ++y) {
        const float py = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(frame.height);
        const float down = (static_cast<float>(y) + 0.5f) / static_cast<float>(frame.height);
        for (std::uint32_t x = 0; x < frame.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(frame.width);
            const float d = RoundedBoxDistance(px, py, hw, hh, radius);
            const float coverage = Clamp01(0.5f - d);
            MenuThemeColour colour = MenuThemeMix(style.top, style.bottom, SmoothStep(down));
            const float gloss = style.gloss * std::pow(std::max(0.0f, 1.0f - down / 0.5f), 2.0f);
            colour = MenuThemeMix(colour, MENU_THEME_WHITE, gloss);
            const float line = Clamp01(1.0f - std::fabs(d + style.borderWidth + 0.75f) / 0.75f);
            colour = MenuThemeMix(colour, MENU_THEME_WHITE, line * style.innerLine);
            const float ink = Clamp01(d + style.borderWidth + 0.5f);
            if (chevron) {
                // A back arrow at the left, in the border's colour, drawn with the same soft edge.
                const float tip = -hw + 0.16f * static_cast<float>(frame.width);
                const float arm = 0.22f * static_cast<float>(frame.height);
                const float distance = std::min(MenuThemeSegmentDistance(px, py, tip, 0.0f, tip + arm, -arm),
                                                MenuThemeSegmentDistance(px, py, tip, 0.0f, tip + arm, arm));
                colour = MenuThemeMix(colour, style.mark, Clamp01(2.5f - distance));
            }
            colour = MenuThemeMix(colour, style.border, ink);
            const float alpha = coverage * (ink + (1.0f - ink) * style.fillAlpha);
            Store(picture, frame.x + x, frame.y + y, coverage > 0.0f ? colour : style.border, alpha);
        }
    }
}

MenuThemePicture MenuThemeBlank(std::uint32_t width, std::uint32_t height, const MenuThemeColour& colour, float alpha) {
    MenuThemePicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            Store(picture, x, y, colour, alpha);
        }
    }
    return picture;
}

// ---- the contact sheet ----

constexpr MenuThemeColour BACKDROP{26.0f, 32.0f, 52.0f};
constexpr std::uint32_t SHEET_WIDTH = 1600;
constexpr std::uint32_t MENU_THEME_GAP = 12;

// The texel of a picture as premultiplied floats, zero outside.
void Fetch(const MenuThemePicture& picture, int x, int y, float out[4]) {
    if (x < 0 || y < 0 || x >= static_cast<int>(picture.width) || y >= static_cast<int>(picture.height)) {
        std::fill(out, out + 4, 0.0f);
        return;
    }
    const std::uint8_t* texel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    const float alpha = static_cast<float>(texel[3]) / 255.0f;
    for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<float>(texel[c]) * alpha;
    }
    out[3] = alpha;
}

// Draws the frame of source at (left, top) scaled by scale, with bilinear filtering as the
// menus draw their textures, over what the sheet holds.
void Place(MenuThemePicture& sheet, const MenuThemePicture& source, const Frame& frame, std::uint32_t left, std::uint32_t top,
           float scale) {
    const auto width = static_cast<std::uint32_t>(static_cast<float>(frame.width) * scale + 0.5f);
    const auto height = static_cast<std::uint32_t>(static_cast<float>(frame.height) * scale + 0.5f);
    for (std::uint32_t y = 0; y < height && top + y < sheet.height; ++y) {
        for (std::uint32_t x = 0; x < width && left + x < sheet.width; ++x) {
            // Sample positions inside the frame only, as a texture rectangle clamps to itself.
            const float u = std::clamp((static_cast<float>(x) + 0.5f) / scale - 0.5f, 0.0f,
                                       static_cast<float>(frame.width) - 1.0f);
            const float v = std::clamp((static_cast<float>(y) + 0.5f) / scale - 0.5f, 0.0f,
                                       static_cast<float>(frame.height) - 1.0f);
            const int u0 = static_cast<int>(u);
            const int v0 = static_cast<int>(v);
            const float fu = u - static_cast<float>(u0);
            const float fv = v - static_cast<float>(v0);
            float texels[4][4];
            Fetch(source, static_cast<int>(frame.x) + u0, static_cast<int>(frame.y) + v0, texels[0]);
            Fetch(source, static_cast<int>(frame.x) + std::min(u0 + 1, static_cast<int>(frame.width) - 1),
                  static_cast<int>(frame.y) + v0, texels[1]);
            Fetch(source, static_cast<int>(frame.x) + u0,
                  static_cast<int>(frame.y) + std::min(v0 + 1, static_cast<int>(frame.height) - 1), texels[2]);
            Fetch(source, static_cast<int>(frame.x) + std::min(u0 + 1, static_cast<int>(frame.width) - 1),
                  static_cast<int>(frame.y) + std::min(v0 + 1, static_cast<int>(frame.height) - 1), texels[3]);
            float mixed[4];
            for (int c = 0; c < 4; ++c) {
                const float upper = texels[0][c] + (texels[1][c] - texels[0][c]) * fu;
                const float lower = texels[2][c] + (texels[3][c] - texels[2][c]) * fu;
                mixed[c] = upper + (lower - upper) * fv;
            }
            std::uint8_t* target = &sheet.rgba[(std::size_t{top + y} * sheet.width + left + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const float value = mixed[c] + static_cast<float>(target[c]) * (1.0f - mixed[3]);
                target[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            }
        }
    }
}

// Lays frames out left to right, starting a new row when the sheet is full. Without a sheet it
// only measures, so that the sheet can be made exactly as tall as it needs.
class Flow {
public:
    explicit Flow(MenuThemePicture* sheet_) : sheet(sheet_) {}

    void Add(const MenuThemePicture& source, const Frame& frame, float scale) {
        const auto width = static_cast<std::uint32_t>(static_cast<float>(frame.width) * scale + 0.5f);
        const auto height = static_cast<std::uint32_t>(static_cast<float>(frame.height) * scale + 0.5f);
        if (x + width + MENU_THEME_GAP > SHEET_WIDTH && x > MENU_THEME_GAP) {
            NewRow();
        }
        if (sheet != nullptr) {
            Place(*sheet, source, frame, x, y, scale);
        }
        x += width + MENU_THEME_GAP;
        rowHeight = std::max(rowHeight, height);
    }
    // The top of the next row.
    std::uint32_t NewRow() {
        y += rowHeight + MENU_THEME_GAP;
        x = MENU_THEME_GAP;
        rowHeight = 0;
        return y;
    }

private:
    MenuThemePicture* sheet;
    std::uint32_t x = MENU_THEME_GAP;
    std::uint32_t y = MENU_THEME_GAP;
    std::uint32_t rowHeight = 0;
};

// The menus' reference screen is 1024 x 576; these are its scales on the two screens the theme
// must read well on.
constexpr float SMALL_SCREEN_SCALE = 0.625f;
constexpr float LARGE_SCREEN_SCALE = 1.875f;

// Every theme's frames as they are, panels at half size; then the blue theme as the two screens
// show it, panels only on the small one, where they are smaller than their texture.
void LayOut(Flow& flow) {
    for (const char* theme : SampleMenuTheme::THEMES) {
        for (const SampleMenuTheme::Sheet& entry : SampleMenuTheme::SHEETS) {
            const MenuThemePicture picture = SampleMenuTheme::Draw(entry, theme);
            if (entry.look == Look::PANEL) {
                flow.Add(picture, entry.normal, 0.5f);
                continue;
            }
            flow.Add(picture, entry.normal, 1.0f);
            flow.Add(picture, entry.highlighted, 1.0f);
        }
        flow.NewRow();
    }
    for (const float scale : {SMALL_SCREEN_SCALE, LARGE_SCREEN_SCALE}) {
        for (const SampleMenuTheme::Sheet& entry : SampleMenuTheme::SHEETS) {
            const MenuThemePicture picture = SampleMenuTheme::Draw(entry, SampleMenuTheme::THEMES[0]);
            if (entry.look == Look::PANEL) {
                if (scale < 1.0f) {
                    flow.Add(picture, entry.normal, scale);
                }
                continue;
            }
            flow.Add(picture, entry.normal, scale);
            flow.Add(picture, entry.highlighted, scale);
        }
        flow.NewRow();
    }
}


}  // namespace

std::string SampleMenuTheme::PathOf(const Sheet& sheet, const char* theme) {
    const std::string pattern = sheet.path;
    const std::size_t at = pattern.find("%s");
    return pattern.substr(0, at) + theme + pattern.substr(at + 2);
}

SampleMenuTheme::Picture SampleMenuTheme::Draw(const Sheet& sheet, const char* theme) {
    const Palette palette = PaletteOf(theme);
    MenuThemePicture picture = MenuThemeBlank(sheet.width, sheet.height, palette.border, 0.0f);
    const bool chevron = sheet.look == Look::BACK;
    DrawTile(picture, sheet.normal, StyleOf(sheet.look, palette, false), chevron);
    if (sheet.look != Look::PANEL) {
        DrawTile(picture, sheet.highlighted, StyleOf(sheet.look, palette, true), chevron);
    }
    return picture;
}

SampleMenuTheme::Picture SampleMenuTheme::ContactSheet() {
    // Measured first, then drawn.
    Flow measure(nullptr);
    LayOut(measure);
    MenuThemePicture sheet = MenuThemeBlank(SHEET_WIDTH, measure.NewRow(), BACKDROP, 1.0f);
    Flow flow(&sheet);
    LayOut(flow);
    return sheet;
}

bool SampleMenuTheme::Write(const std::filesystem::path& root, std::string& error) {
    for (const char* theme : THEMES) {
        for (const Sheet& sheet : SHEETS) {
            if (!SampleTextures::WriteTga(root, PathOf(sheet, theme), Draw(sheet, theme), 10, error)) {
                return false;
            }
        }
    }
    return true;
}
