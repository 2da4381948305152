#include "Tools/SampleDisc/SampleHudMenus.h"

#include "Tools/SampleDisc/SampleHudFonts.h"
#include "Tools/SampleDisc/SampleSymbolFont.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using HudMenusPicture = SampleHudMenus::Picture;
using HudMenusAttribute = SampleMenuXml::Attribute;

struct HudMenusRgba {
    float r, g, b, a;
};

// Every texel from the shader at its centre.
HudMenusPicture Shade(std::uint32_t width, std::uint32_t height, const std::function<HudMenusRgba(float x, float y)>& shader) {
    HudMenusPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.reserve(size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const HudMenusRgba texel = shader(float(x) + 0.5f, float(y) + 0.5f);
            for (float channel : {texel.r, texel.g, texel.b, texel.a}) {
                picture.rgba.push_back(std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
    }
    return picture;
}

// 1 well inside a shape, 0 well outside, smooth over the pixel at its edge (d is the signed
// distance, negative inside).
float Inside(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float RoundedRectDistance(float x, float y, float width, float height, float radius) {
    const float qx = std::fabs(x - width * 0.5f) - (width * 0.5f - radius);
    const float qy = std::fabs(y - height * 0.5f) - (height * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// One colour over another by the upper one's coverage.
HudMenusRgba HudMenusOver(const HudMenusRgba& top, const HudMenusRgba& below) {
    const float a = top.a + below.a * (1.0f - top.a);
    if (a <= 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

const HudMenusRgba NIGHT = {10.0f / 255.0f, 18.0f / 255.0f, 40.0f / 255.0f, 1.0f};
const HudMenusRgba FROST = {200.0f / 255.0f, 225.0f / 255.0f, 1.0f, 1.0f};
const HudMenusRgba HUD_MENUS_WHITE = {1.0f, 1.0f, 1.0f, 1.0f};

HudMenusRgba HudMenusWithAlpha(HudMenusRgba colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// A dark, see-through tile with a light rim: the panel the HUD's numbers sit on.
HudMenusPicture RimmedTile(std::uint32_t width, std::uint32_t height, float radius, float opacity) {
    return Shade(width, height, [=](float x, float y) {
        const float d = RoundedRectDistance(x, y, float(width), float(height), radius);
        const float shade = 0.75f + 0.25f * (1.0f - y / float(height));
        const HudMenusRgba body = {NIGHT.r * shade * 1.6f, NIGHT.g * shade * 1.6f, NIGHT.b * shade * 1.6f, opacity * Inside(d)};
        const HudMenusRgba rim = HudMenusWithAlpha(FROST, 0.9f * Inside(std::fabs(d + 2.5f) - 1.5f));
        return HudMenusOver(rim, body);
    });
}

// ---- the menu ----

std::string HudMenusRect(float x, float y, float width, float height) {
    char text[96];
    std::snprintf(text, sizeof(text), "%g,%g,%g,%g", x, y, width, height);
    return text;
}

// Hung from a point of the title-safe area (Align2d's anchors), scaled with the screen.
std::vector<HudMenusAttribute> Anchored(int anchor, const std::string& size) { return {{"Anchor", std::to_string(anchor)}, {"Size", size}}; }

// Inside the parent, placed and sized with it.
std::vector<HudMenusAttribute> Inner(const std::string& size) {
    return {{"Size", size}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}};
}

std::vector<HudMenusAttribute> With(std::vector<HudMenusAttribute> keys, const std::vector<HudMenusAttribute>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// A HUD text in one of the colour fonts, centred in its rectangle.
std::vector<HudMenusAttribute> HudText(const char* font, const char* scale) {
    return {{"Font", font}, {"FontScale", scale}, {"TextColor", "255,255,255,255"}, {"Text", ""}};
}

constexpr int TOP_LEFT = 2;
constexpr int TOP_CENTER = 3;
constexpr int TOP_RIGHT = 4;
constexpr int MIDDLE_LEFT = 5;
constexpr int MIDDLE_CENTER = 6;
constexpr int BOTTOM_LEFT = 8;
constexpr int BOTTOM_CENTER = 9;

// The timer on its panel at the top left, where a checkpoint's time slides out from; low
// enough that the time, where it stays below the top centre, and the start words lie below
// the panel. The freestyle score takes the time's place.
void AddTimer(XmlDocumentWriter& xml) {
    SampleMenuXml::Element(xml, "MenuImage", "Timer",
                           With(Anchored(TOP_LEFT, HudMenusRect(0.0f, 0.0f, 260.0f, 44.0f)),
                                {{"Texture1", SampleHudMenus::PANEL_TEXTURE}}),
                           false);
    SampleMenuXml::Element(xml, "MenuText", "Time", With(Inner(HudMenusRect(0.0f, 0.0f, 260.0f, 44.0f)), HudText("hudNeutral", "0.9,0.9")));
    SampleMenuXml::Element(xml, "MenuText", "FreeStyleScore",
                           With(Inner(HudMenusRect(0.0f, 0.0f, 260.0f, 44.0f)), HudText("hudNeutral", "0.9,0.9")));
    xml.CloseElement();
}

std::string HudMenusRect(const FRect& rect) { return HudMenusRect(rect.x, rect.y, rect.width, rect.height); }

// The countdown draws its numbers itself; its counter text stays empty.
void AddCountdown(XmlDocumentWriter& xml) {
    SampleMenuXml::Element(xml, "MenuItem", "Countdown", Anchored(MIDDLE_CENTER, HudMenusRect(-100.0f, -250.0f, 200.0f, 100.0f)),
                           false);
    SampleMenuXml::Element(xml, "MenuText", "Counter",
                           With(Inner(HudMenusRect(0.0f, 0.0f, 200.0f, 100.0f)), {{"TextColor", "255,230,120,255"}, {"Text", ""}}));
    xml.CloseElement();
}

// The freestyle points under the map with the multiplier after them, and the trick's name high
// in the middle over the round bar of its score, which fills along the ring's bottom just under
// the name: the chase camera keeps the rider in the middle of the picture, from the in-run's
// snow up to the top of the jump, and the sky above is free.
void AddFreeStyle(XmlDocumentWriter& xml) {
    SampleMenuXml::Element(xml, "MenuText", "Score",
                           With(Anchored(TOP_RIGHT, HudMenusRect(-290.0f, 264.0f, 160.0f, 56.0f)), HudText("hudNeutral", "1,1")));
    SampleMenuXml::Element(xml, "MenuText", "FreeStyleMulti",
                           With(Anchored(TOP_RIGHT, HudMenusRect(-116.0f, 264.0f, 96.0f, 56.0f)), HudText("hudPositive", "1,1")));
    SampleMenuXml::Element(xml, "MenuText", "TrickStatus",
                           With(Anchored(TOP_CENTER, HudMenusRect(SampleHudMenus::TRICK_STATUS_RECT)), HudText("hudNeutral", "1,1")),
                           false);
    // The track and the bar: a sector of the ring's bottom, 163 to 196 degrees, its arc a little
    // below the name.
    const std::vector<HudMenusAttribute> ring = {{"Texture", SampleHudMenus::RING_TEXTURE}, {"endAngle", "3.420845"}};
    SampleMenuXml::Element(xml, "MenuCircleImage", "FreeStyleBg",
                           With(Inner(HudMenusRect(40.0f, -280.0f, 360.0f, 360.0f)),
                                With(ring, {{"startAngle", "2.844886"}, {"Color", "20,30,60,150"}})),
                           false);
    SampleMenuXml::Element(xml, "MenuCircleImage", "FreeStyleBar",
                           With(Inner(HudMenusRect(0.0f, 0.0f, 360.0f, 360.0f)),
                                With(ring, {{"startAngle", "3.420845"}, {"Color", "255,220,90,255"}})));
    xml.CloseElement();
    xml.CloseElement();
}

// The course map at the top right with the rider's mark, the map picture and the mark where
// the map's pictures need them; the map picture is the event's when the disc has one.
void AddMap(XmlDocumentWriter& xml) {
    SampleMenuXml::Element(xml, "MenuItem", "Map", Anchored(TOP_RIGHT, HudMenusRect(SampleHudPictures::MAP_IMAGE_RECT)), false);
    SampleMenuXml::Element(xml, "MenuImage", "Map",
                           With(Anchored(TOP_RIGHT, HudMenusRect(SampleHudPictures::MAP_IMAGE_RECT)),
                                {{"Texture1", SampleHudPictures::MAP_TEXTURE}}));
    SampleMenuXml::Element(xml, "MenuImage", "Player",
                           With(Anchored(TOP_RIGHT, HudMenusRect(SampleHudPictures::MARKER_IMAGE_RECT)),
                                {{"Texture1", SampleHudPictures::MARKER_TEXTURE}, {"Visible", "false"}}));
    xml.CloseElement();
}

// The player panel at the bottom left, its boost cheer sliding in beside it: background,
// portrait, gauge, sparkles and flames when the gauge is full, and the frame over all.
void AddPlayerPanel(XmlDocumentWriter& xml) {
    using Pictures = SampleHudPictures;
    std::vector<HudMenusAttribute> keys = Anchored(BOTTOM_LEFT, HudMenusRect(0.0f, -Pictures::PANEL_HEIGHT - 8.0f, Pictures::PANEL_WIDTH,
                                                             Pictures::PANEL_HEIGHT));
    keys = With(keys, {{"Texture", Pictures::PANEL_BACKGROUND},
                       {"OTexture", Pictures::PANEL_FRAME},
                       {"GaugeTexture", Pictures::PANEL_GAUGE},
                       {"GaugeRect", HudMenusRect(Pictures::GAUGE_RECT)},
                       {"flameSize", std::to_string(Pictures::FLAME_SIZE_X) + "," + std::to_string(Pictures::FLAME_SIZE_Y)},
                       {"flameOffset", "0," + std::to_string(Pictures::FLAME_OFFSET_Y)},
                       {"Text", ""}});
    // The numbered keys' names live until the element is written.
    std::vector<std::string> names;
    names.reserve(Pictures::SPARKLE_COUNT + Pictures::FLAME_COUNT);
    const auto addNumbered = [&](const char* key, const char* format, int count) {
        for (int i = 1; i <= count; ++i) {
            names.push_back(key + std::to_string(i));
            keys.push_back({names.back().c_str(), Pictures::Numbered(format, i)});
        }
    };
    addNumbered("PTexture", Pictures::PANEL_SPARKLE, Pictures::SPARKLE_COUNT);
    addNumbered("FlameTexture", Pictures::PANEL_FLAME, Pictures::FLAME_COUNT);
    SampleMenuXml::Element(xml, "MenuPlayerItem", "PlayerHud", keys, false);
    SampleMenuXml::Element(xml, "MenuPortrait", "Portrait", Inner(HudMenusRect(Pictures::PORTRAIT_RECT)));
    xml.CloseElement();
}

// One of the prewind selector's marks at a spot, in the pad's units.
void AddSpotMark(XmlDocumentWriter& xml, const std::string& name, int spot, float size, const char* texture) {
    const float x = SampleHudMenus::PREWIND_SPOTS[spot][0] - size * 0.5f;
    const float y = SampleHudMenus::PREWIND_SPOTS[spot][1] - size * 0.5f;
    SampleMenuXml::Element(xml, "MenuImage", name.c_str(), With(Inner(HudMenusRect(x, y, size, size)), {{"Texture1", texture}}));
}

// The prewind pad at the left, between the time panel and the player panel, beside the rider
// whom the chase camera keeps in the middle, and clear of the trick status line above, which
// shows the wind-up prompt meanwhile: four spots, their highlight and target rings, and the dot
// the rider steers onto one of them.
void AddPrewind(XmlDocumentWriter& xml) {
    const float size = SampleHudMenus::PREWIND_SIZE;
    SampleMenuXml::Element(xml, "MenuImage", "Prewind",
                           With(Anchored(MIDDLE_LEFT, HudMenusRect(SampleHudMenus::PREWIND_RECT)),
                                {{"Texture1", SampleHudPictures::PREWIND_AREA}}),
                           false);
    for (int i = 0; i < 4; ++i) {
        const std::string index = std::to_string(i);
        AddSpotMark(xml, "PrewindBgDot" + index, i, 40.0f, SampleHudPictures::PREWIND_SPOT);
        AddSpotMark(xml, "PrewindHighlightDot" + index, i, 56.0f, SampleHudPictures::PREWIND_HIGHLIGHT);
        AddSpotMark(xml, "PrewindTargetDot" + index, i, 56.0f, SampleHudPictures::PREWIND_TARGET);
    }
    SampleMenuXml::Element(xml, "MenuImage", "PrewindDot",
                           With(Inner(HudMenusRect(size * 0.5f - 14.0f, size * 0.5f - 14.0f, 28.0f, 28.0f)),
                                {{"Texture1", SampleHudPictures::PREWIND_DOT}}));
    xml.CloseElement();
}

}  // namespace

SampleHudMenus::Picture SampleHudMenus::Panel() { return RimmedTile(256, 96, 24.0f, 0.72f); }

SampleHudMenus::Picture SampleHudMenus::Ring() {
    return Shade(256, 256, [](float x, float y) {
        const float r = std::hypot(x - 128.0f, y - 128.0f);
        const HudMenusRgba edge = HudMenusWithAlpha(NIGHT, 0.8f * Inside(std::fabs(r - 114.0f) - 13.0f));
        return HudMenusOver(HudMenusWithAlpha(HUD_MENUS_WHITE, Inside(std::fabs(r - 114.0f) - 10.0f)), edge);
    });
}

std::string SampleHudMenus::GameHudXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", MENU_NAME);
    AddTimer(xml);
    AddCountdown(xml);
    AddFreeStyle(xml);
    AddMap(xml);
    AddPlayerPanel(xml);
    AddPrewind(xml);
    return SampleMenuXml::Finish(xml);
}

bool SampleHudMenus::Write(const std::filesystem::path& root, std::string& error) {
    struct Texture {
        const char* path;
        HudMenusPicture picture;
    };
    const Texture textures[] = {{"common/Hud/Textures/hud_panel.tga", Panel()},
                                {"common/Hud/Textures/hud_ring.tga", Ring()}};
    for (const Texture& texture : textures) {
        if (!SampleTextures::WriteTga(root, texture.path, texture.picture, 2, error)) {
            return false;
        }
    }
    return SampleMenuXml::WriteScreen(root, MENU_NAME, GameHudXml(), error) && SampleHudFonts::Write(root, error) &&
           SampleSymbolFont::Write(root, error);
}
