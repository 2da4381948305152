#include "Console/hbm/HbmDraw.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"
#include "Console/os/OSFont.h"

#include <cmath>

#include <string>

namespace hbm {

namespace {

using Rgba = HbmLayout::Rgba;
using Colour = HbmLayout::Colour;

// The look without a layout archive: deep blue panels with white writing, and the chosen button
// in the menus' warm orange with dark writing (light text on a light button could not be read).
// In the layout's order of colours.
constexpr Rgba BUILT_IN_LOOK[HbmLayout::COLOUR_COUNT] = {
    {0x14, 0x22, 0x44, 0xF0},  // title bar
    {0xFF, 0xFF, 0xFF, 0xFF},  // title
    {0x1C, 0x2E, 0x58, 0xFF},  // button, top and bottom
    {0x1C, 0x2E, 0x58, 0xFF},
    {0xF6, 0xA4, 0x3C, 0xFF},  // chosen button, top and bottom
    {0xF6, 0xA4, 0x3C, 0xFF},
    {0xF4, 0xE6, 0xC8, 0xFF},  // border
    {0xFF, 0xFF, 0xFF, 0xFF},  // caption
};
constexpr Rgba FOCUSED_TEXT{0x14, 0x1A, 0x2C, 0xFF};
constexpr Rgba SHADOW{0x00, 0x00, 0x00, 0xA0};
// The shadow lies this many units to the lower right of light writing.
constexpr f32 SHADOW_OFFSET = 2.0f;
// One colour per remote, as the console marks its players.
constexpr Rgba CURSORS[HBM_CONTROLLERS] = {
    {0x40, 0xA0, 0xFF, 0xFF}, {0xFF, 0x50, 0x50, 0xFF}, {0x50, 0xE0, 0x60, 0xFF}, {0xFF, 0xD0, 0x30, 0xFF}};

constexpr GXVtxFmt FORMAT = GX_VTXFMT5;
// In front of the projection's near plane (the caller's runs from 0 to 500 units away).
constexpr f32 DEPTH = -1.0f;
// The built-in font is drawn this many units a texel, less where a text would not fit its box.
constexpr f32 TEXT_SCALE = 2.0f;
constexpr f32 BORDER_WIDTH = 3.0f;
// The buttons' rounded corners, as the game's own buttons have them, each of this many steps.
constexpr f32 CORNER_RADIUS = 14.0f;
constexpr int CORNER_STEPS = 6;
constexpr int ROUNDED_VERTICES = 2 + 4 * (CORNER_STEPS + 1);
constexpr f32 CURSOR_SIZE = 30.0f;
// The dark rim around a pointer, so that it reads on the light buttons as on the dark ones.
constexpr f32 CURSOR_RIM = 3.0f;
constexpr Rgba CURSOR_RIM_COLOUR{0x00, 0x00, 0x00, 0xFF};

// Blending on, no depth, no culling; untextured quads take the vertex colour.
void SetUpPipeline() {
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE0);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetCullMode(GX_CULL_NONE);
    GXSetColorUpdate(GX_TRUE);
}

void UseColourOnly() {
    GXSetNumTexGens(0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(FORMAT, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(FORMAT, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
}

// A sheet's intensity as the text's coverage, times the vertex colour.
void UseSheet(const void* sheet, u16 width, u16 height, GXTexFmt format) {
    GXTexObj object;
    GXInitTexObj(&object, const_cast<void*>(sheet), width, height, format, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjFilter(&object, GX_LINEAR, GX_LINEAR);
    GXLoadTexObj(&object, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(FORMAT, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(FORMAT, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(FORMAT, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// The layout's page: its coverage is the text's alpha and the vertex colour its colour, so
// that the smooth edges of the letters keep the text's own colour.
void UseLayoutPage(const HbmLayout& layout) {
    UseSheet(layout.Page(), layout.PageWidth(), layout.PageHeight(), GX_TF_I8);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
}

void Vertex(f32 x, f32 y, Rgba c) {
    GXPosition3f32(x, y, DEPTH);
    GXColor4u8(c.r, c.g, c.b, c.a);
}

void Rectangle(f32 left, f32 top, f32 right, f32 bottom, Rgba colour) {
    GXBegin(GX_QUADS, FORMAT, 4);
    Vertex(left, top, colour);
    Vertex(right, top, colour);
    Vertex(right, bottom, colour);
    Vertex(left, bottom, colour);
    GXEnd();
}

u8 Mix(u8 from, u8 to, f32 amount) {
    return u8(std::lround(f32(from) + (f32(to) - f32(from)) * amount));
}

// A box with rounded corners shaded from the top colour down to the bottom one, as a fan
// around its centre: the shade is linear in height, so every triangle of the fan carries it
// exactly.
void RoundedBox(const HbmMenu::Box& box, f32 inset, Rgba top, Rgba bottom) {
    const f32 halfWidth = box.halfWidth - inset;
    const f32 halfHeight = box.halfHeight - inset;
    const f32 radius = std::fmax(0.0f, std::fmin(CORNER_RADIUS - inset, halfHeight));
    const auto shade = [&](f32 y) {
        const f32 amount = std::fmin(1.0f, std::fmax(0.0f, (box.centerY + halfHeight - y) / (2.0f * halfHeight)));
        return Rgba{Mix(top.r, bottom.r, amount), Mix(top.g, bottom.g, amount), Mix(top.b, bottom.b, amount),
                    Mix(top.a, bottom.a, amount)};
    };
    const auto point = [&](f32 x, f32 y) { Vertex(x, y, shade(y)); };
    // The corners' centres, counter-clockwise from the top right, and where each arc starts.
    const f32 cornerX[4] = {halfWidth - radius, -halfWidth + radius, -halfWidth + radius, halfWidth - radius};
    const f32 cornerY[4] = {halfHeight - radius, halfHeight - radius, -halfHeight + radius, -halfHeight + radius};
    GXBegin(GX_TRIANGLEFAN, FORMAT, ROUNDED_VERTICES);
    point(box.centerX, box.centerY);
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= CORNER_STEPS; ++step) {
            const f32 angle = (f32(corner) + f32(step) / f32(CORNER_STEPS)) * 1.5707964f;
            point(box.centerX + cornerX[corner] + radius * std::cos(angle),
                  box.centerY + cornerY[corner] + radius * std::sin(angle));
        }
    }
    point(box.centerX + halfWidth, box.centerY + halfHeight - radius);
    GXEnd();
}

// A button as the game draws its own: a rounded tile with a clear border around a face that
// darkens towards the bottom.
void Button(const HbmMenu::Box& box, Rgba top, Rgba bottom, Rgba border) {
    RoundedBox(box, 0.0f, border, border);
    RoundedBox(box, BORDER_WIDTH, top, bottom);
}

void Arrow(f32 x, f32 y, f32 size, Rgba colour) {
    GXBegin(GX_TRIANGLES, FORMAT, 3);
    Vertex(x, y, colour);
    Vertex(x + 0.45f * size, y - size, colour);
    Vertex(x - 0.1f * size, y - 0.8f * size, colour);
    GXEnd();
}

// A pointer arrow with its tip at the remote's position, on a dark rim.
void Pointer(const HbmMenu::Cursor& cursor, Rgba colour) {
    Arrow(cursor.x - 0.5f * CURSOR_RIM, cursor.y + CURSOR_RIM, CURSOR_SIZE + 2.5f * CURSOR_RIM, CURSOR_RIM_COLOUR);
    Arrow(cursor.x, cursor.y, CURSOR_SIZE, colour);
}

// In texels of the font.
f32 TextWidth(const std::string& text) {
    f32 width = 0.0f;
    for (const char& c : text) {
        s32 advance = 0;
        OSGetFontWidth(&c, &advance);
        width += f32(advance);
    }
    return width;
}

// A glyph's cell from its top left corner on the page (texels) to the screen (units).
struct Cell {
    f32 left, top, width, height;
    f32 s0, t0, s1, t1;
};

void Glyph(const Cell& cell, Rgba colour) {
    GXBegin(GX_QUADS, FORMAT, 4);
    Vertex(cell.left, cell.top, colour);
    GXTexCoord2f32(cell.s0, cell.t0);
    Vertex(cell.left + cell.width, cell.top, colour);
    GXTexCoord2f32(cell.s1, cell.t0);
    Vertex(cell.left + cell.width, cell.top - cell.height, colour);
    GXTexCoord2f32(cell.s1, cell.t1);
    Vertex(cell.left, cell.top - cell.height, colour);
    GXTexCoord2f32(cell.s0, cell.t1);
    GXEnd();
}

// The scale that fits a text of this width into the box with a margin on either side.
f32 FittingScale(f32 width, const HbmMenu::Box& box, f32 scale) {
    const f32 room = 2.0f * (box.halfWidth - HbmMenu::TEXT_MARGIN);
    return width * scale > room && width > 0.0f ? room / width : scale;
}

// The text centred on the box in the built-in font, in the colour, moved by the offset.
void BuiltInTextRun(const OSFontHeader& font, const std::string& text, const HbmMenu::Box& box, Rgba colour,
                    f32 offset) {
    const f32 width = TextWidth(text);
    const f32 scale = FittingScale(width, box, TEXT_SCALE);
    f32 x = box.centerX - 0.5f * width * scale + offset;
    const f32 baseline = box.centerY - 0.5f * f32(font.ascent - font.descent) * scale - offset;
    const void* loaded = nullptr;
    for (const char& c : text) {
        void* sheet = nullptr;
        s32 sheetX = 0;
        s32 sheetY = 0;
        s32 advance = 0;
        OSGetFontTexture(&c, &sheet, &sheetX, &sheetY, &advance);
        if (sheet == nullptr) {
            return;
        }
        if (sheet != loaded) {
            UseSheet(sheet, font.sheetWidth, font.sheetHeight, GXTexFmt(font.sheetFormat));
            loaded = sheet;
        }
        const f32 w = f32(font.sheetWidth);
        const f32 h = f32(font.sheetHeight);
        Glyph({x, baseline + f32(font.ascent) * scale, f32(font.cellWidth) * scale, f32(font.cellHeight) * scale,
               f32(sheetX) / w, f32(sheetY) / h, f32(sheetX + font.cellWidth) / w, f32(sheetY + font.cellHeight) / h},
              colour);
        x += f32(advance) * scale;
    }
}

// The same in the layout's font, whose cells are a line high.
void LayoutTextRun(const HbmLayout& layout, const std::string& text, const HbmMenu::Box& box, f32 size, Rgba colour,
                   f32 offset) {
    const f32 scale = FittingScale(f32(layout.TextWidth(text.c_str())), box, size);
    const f32 height = f32(layout.LineHeight()) * scale;
    f32 x = box.centerX - 0.5f * f32(layout.TextWidth(text.c_str())) * scale + offset;
    const f32 top = box.centerY + 0.5f * height - offset;
    const f32 w = f32(layout.PageWidth());
    const f32 h = f32(layout.PageHeight());
    UseLayoutPage(layout);
    for (const char& c : text) {
        const HbmLayout::Glyph* const glyph = layout.Find(static_cast<u8>(c));
        if (glyph == nullptr) {
            continue;
        }
        Glyph({x, top, f32(glyph->width) * scale, height, f32(glyph->x) / w, f32(glyph->y) / h,
               f32(glyph->x + glyph->width) / w, f32(glyph->y + layout.LineHeight()) / h},
              colour);
        x += f32(glyph->width) * scale;
    }
}

// What the texts are written with: the layout's font, else the built-in one, else nothing.
struct Writing {
    const HbmLayout& layout;
    const OSFontHeader* font;
};

// Light writing stands on a shadow, so that it reads over any picture; dark writing needs none.
void Text(const Writing& writing, const std::string& text, const HbmMenu::Box& box, f32 size, Rgba colour) {
    const bool light = colour.r + colour.g + colour.b > 3 * 0x80;
    for (const f32 offset : {SHADOW_OFFSET, 0.0f}) {
        if (offset != 0.0f && !light) {
            continue;
        }
        const Rgba ink = offset != 0.0f ? SHADOW : colour;
        if (writing.layout.IsValid()) {
            LayoutTextRun(writing.layout, text, box, size, ink, offset);
        } else if (writing.font != nullptr) {
            BuiltInTextRun(*writing.font, text, box, ink, offset);
        }
    }
}

}  // namespace

void DrawMenu(const HbmMenu& menu) {
    if (!menu.IsOpen()) {
        return;
    }
    const HbmLayout& layout = menu.GetLayout();
    const auto look = [&layout](Colour colour) { return layout.IsValid() ? layout.Get(colour) : BUILT_IN_LOOK[colour]; };
    SetUpPipeline();
    UseColourOnly();
    const f32 halfWidth = menu.HalfWidth();
    Rectangle(-halfWidth, HbmMenu::HALF_HEIGHT, halfWidth, HbmMenu::TitleBox().centerY - 50.0f,
              look(HbmLayout::TITLE_BAR));
    for (int button = 0; button < HBM_SELECT_MAX; ++button) {
        const bool focused = button == menu.GetFocus();
        Button(HbmMenu::ButtonBox(button), look(focused ? HbmLayout::FOCUSED_TOP : HbmLayout::BUTTON_TOP),
               look(focused ? HbmLayout::FOCUSED_BOTTOM : HbmLayout::BUTTON_BOTTOM), look(HbmLayout::BORDER));
    }
    const Writing writing{layout, menu.GetFont()};
    Text(writing, menu.Title(), HbmMenu::TitleBox(), HbmMenu::TITLE_SCALE, look(HbmLayout::TITLE_TEXT));
    for (int button = 0; button < HBM_SELECT_MAX; ++button) {
        // The built-in look lights the chosen button: its writing turns dark on it.
        const Rgba caption =
            button == menu.GetFocus() && !layout.IsValid() ? FOCUSED_TEXT : look(HbmLayout::CAPTION);
        Text(writing, menu.Label(button), HbmMenu::ButtonBox(button), 1.0f, caption);
    }
    UseColourOnly();
    for (int remote = 0; remote < HBM_CONTROLLERS; ++remote) {
        if (menu.GetCursor(remote).seen) {
            Pointer(menu.GetCursor(remote), CURSORS[remote]);
        }
    }
    if (menu.GetBlackOut() > 0.0f) {
        Rectangle(-halfWidth, HbmMenu::HALF_HEIGHT, halfWidth, -HbmMenu::HALF_HEIGHT,
                  Rgba{0, 0, 0, u8(menu.GetBlackOut() * 255.0f)});
    }
}

}  // namespace hbm
