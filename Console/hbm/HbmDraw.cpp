#include "Console/hbm/HbmDraw.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"
#include "Console/os/OSFont.h"

#include <string>

namespace hbm {

namespace {

struct Rgba {
    u8 r, g, b, a;
};

// Deep blue panels with white writing, and the chosen button in the menus' warm orange with
// dark writing: light text on a light button could not be read.
constexpr Rgba TITLE_BAR{0x14, 0x22, 0x44, 0xF0};
constexpr Rgba BUTTON{0x1C, 0x2E, 0x58, 0xFF};
constexpr Rgba FOCUSED{0xF6, 0xA4, 0x3C, 0xFF};
constexpr Rgba BORDER{0xF4, 0xE6, 0xC8, 0xFF};
constexpr Rgba TEXT{0xFF, 0xFF, 0xFF, 0xFF};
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
// The built-in font is drawn this many units a texel, less where a text would not fit its box
// with this margin on either side.
constexpr f32 TEXT_SCALE = 2.0f;
constexpr f32 TEXT_MARGIN = 12.0f;
constexpr f32 BORDER_WIDTH = 3.0f;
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

// The font's intensity as the text's coverage, times the vertex colour.
void UseFontSheet(const OSFontHeader& font, void* sheet) {
    GXTexObj object;
    GXInitTexObj(&object, sheet, font.sheetWidth, font.sheetHeight, GXTexFmt(font.sheetFormat), GX_CLAMP, GX_CLAMP,
                 GX_FALSE);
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

void Fill(const HbmMenu::Box& box, Rgba colour) {
    Rectangle(box.centerX - box.halfWidth, box.centerY + box.halfHeight, box.centerX + box.halfWidth,
              box.centerY - box.halfHeight, colour);
}

void Frame(const HbmMenu::Box& box, Rgba colour) {
    const f32 left = box.centerX - box.halfWidth;
    const f32 right = box.centerX + box.halfWidth;
    const f32 top = box.centerY + box.halfHeight;
    const f32 bottom = box.centerY - box.halfHeight;
    Rectangle(left, top, right, top - BORDER_WIDTH, colour);
    Rectangle(left, bottom + BORDER_WIDTH, right, bottom, colour);
    Rectangle(left, top, left + BORDER_WIDTH, bottom, colour);
    Rectangle(right - BORDER_WIDTH, top, right, bottom, colour);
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

void Glyph(const OSFontHeader& font, f32 left, f32 baseline, f32 scale, s32 sheetX, s32 sheetY, Rgba colour) {
    const f32 right = left + f32(font.cellWidth) * scale;
    const f32 top = baseline + f32(font.ascent) * scale;
    const f32 bottom = baseline - f32(font.descent) * scale;
    const f32 s0 = f32(sheetX) / f32(font.sheetWidth);
    const f32 s1 = f32(sheetX + font.cellWidth) / f32(font.sheetWidth);
    const f32 t0 = f32(sheetY) / f32(font.sheetHeight);
    const f32 t1 = f32(sheetY + font.cellHeight) / f32(font.sheetHeight);
    GXBegin(GX_QUADS, FORMAT, 4);
    Vertex(left, top, colour);
    GXTexCoord2f32(s0, t0);
    Vertex(right, top, colour);
    GXTexCoord2f32(s1, t0);
    Vertex(right, bottom, colour);
    GXTexCoord2f32(s1, t1);
    Vertex(left, bottom, colour);
    GXTexCoord2f32(s0, t1);
    GXEnd();
}

// The text centred on the box, in the colour, moved by the offset.
void TextRun(const OSFontHeader& font, const std::string& text, const HbmMenu::Box& box, Rgba colour, f32 offset) {
    const f32 width = TextWidth(text);
    const f32 room = 2.0f * (box.halfWidth - TEXT_MARGIN);
    const f32 scale = width * TEXT_SCALE > room && width > 0.0f ? room / width : TEXT_SCALE;
    f32 x = box.centerX - 0.5f * width * scale + offset;
    const f32 baseline = box.centerY - 0.5f * f32(font.ascent - font.descent) * scale - offset;
    void* loaded = nullptr;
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
            UseFontSheet(font, sheet);
            loaded = sheet;
        }
        Glyph(font, x, baseline, scale, sheetX, sheetY, colour);
        x += f32(advance) * scale;
    }
}

// Light writing stands on a shadow, so that it reads over any picture; dark writing needs none.
void Text(const OSFontHeader& font, const std::string& text, const HbmMenu::Box& box, Rgba colour) {
    if (colour.r + colour.g + colour.b > 3 * 0x80) {
        TextRun(font, text, box, SHADOW, SHADOW_OFFSET);
    }
    TextRun(font, text, box, colour, 0.0f);
}

}  // namespace

void DrawMenu(const HbmMenu& menu) {
    if (!menu.IsOpen()) {
        return;
    }
    SetUpPipeline();
    UseColourOnly();
    const f32 halfWidth = menu.HalfWidth();
    Rectangle(-halfWidth, HbmMenu::HALF_HEIGHT, halfWidth, HbmMenu::TitleBox().centerY - 50.0f, TITLE_BAR);
    for (int button = 0; button < HBM_SELECT_MAX; ++button) {
        const HbmMenu::Box box = HbmMenu::ButtonBox(button);
        Fill(box, button == menu.GetFocus() ? FOCUSED : BUTTON);
        Frame(box, BORDER);
    }
    if (const OSFontHeader* const font = menu.GetFont()) {
        Text(*font, menu.Title(), HbmMenu::TitleBox(), TEXT);
        for (int button = 0; button < HBM_SELECT_MAX; ++button) {
            Text(*font, menu.Label(button), HbmMenu::ButtonBox(button), button == menu.GetFocus() ? FOCUSED_TEXT : TEXT);
        }
        UseColourOnly();
    }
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
