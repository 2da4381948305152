#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Math.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"

#include "Console/gx/GXDraw.h"

#include <cmath>
#include <cstring>

namespace {

using RS = RenderStates;

constexpr int LATIN1_NO_BREAK_SPACE = 160;
constexpr float ITALIC_SLANT = 0.15f;

u8 ToByte(float channel) {
    const float value = channel * 255.0f;
    return value <= 0.0f ? 0 : value >= 255.0f ? 255 : u8(value);
}

struct VertexColor {
    u8 r, g, b, a;
};

VertexColor ToBytes(const Color& c) { return {ToByte(c.red), ToByte(c.green), ToByte(c.blue), ToByte(c.alpha)}; }

void SendVertex(const Vector2& p, const VertexColor& c, float u, float v) {
    GXPosition3f32(p.x, p.y, 0.0f);
    GXColor4u8(c.r, c.g, c.b, c.a);
    GXTexCoord2f32(u, v);
}

float Nearest(float v) { return Math::Round(v, 0); }

bool IsBlank(u8 c) { return c == ' ' || c == LATIN1_NO_BREAK_SPACE; }

// The texture rectangle cut in the proportion the quad was cut by the clip rectangle.
void Clip(FRect& quad, FRect& src, const FRect& clipArea) {
    const FRect clipped = FRect::Intersection(quad, clipArea);
    if (quad.width > 0.0f && quad.height > 0.0f) {
        src.x += src.width * (clipped.x - quad.x) / quad.width;
        src.y += src.height * (clipped.y - quad.y) / quad.height;
        src.width *= clipped.width / quad.width;
        src.height *= clipped.height / quad.height;
    }
    quad = clipped;
}

int CountQuads(const char* text, int n) {
    const u8* bytes = reinterpret_cast<const u8*>(text);
    int quads = 0;
    for (int i = 0; i < n; ++i) {
        quads += IsBlank(bytes[i]) ? 0 : 1;
    }
    return quads;
}

// The open batch of one font page's quads, their count announced first; the 2D rendering is
// begun for it when nobody has.
class GlyphBatch {
public:
    GlyphBatch(Font& page, int quads) : render(Render2d::Instance()), opened(!render->IsInBegin()), quads(quads) {
        if (opened) {
            render->Begin(true, true);
        }
        states.Set(RS::TEXTURE, page.GetMaterial().GetTexture(0), 0);
        states.Set(RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 0);
        states.Set(RS::COMBINER_ALPHAOP, RS::COMBINEROP_MODULATE, 0);
        render->PrepareImmediateRendering(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
        if (quads > 0) {
            RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, unsigned(quads) * 6, unsigned(quads) * 2);
        }
    }
    ~GlyphBatch() {
        if (quads > 0) {
            RenderImmediate::End();
        }
        states.Reset();
        if (opened) {
            render->End();
        }
    }
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

private:
    Render2d* render;
    bool opened;
    int quads;
    RenderStatesBuffer states;
};

}  // namespace

void TextDisplay::SetQuadVertices(Vector2* v, const FRect& rect, bool italic, Vector2 /*unused*/) const {
    const float slant = italic ? ITALIC_SLANT * rect.height : 0.0f;
    v[0] = Vector2(rect.x + slant, rect.y);
    v[1] = Vector2(rect.x + rect.width + slant, rect.y);
    v[2] = Vector2(rect.x + rect.width, rect.y + rect.height);
    v[3] = Vector2(rect.x, rect.y + rect.height);
    if (rotation == 0.0f) {
        return;
    }
    const float* m = rotationMatrix.entry;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = v[i];
        v[i] = Vector2(p.x * m[0] + p.y * m[3] + m[6], p.x * m[1] + p.y * m[4] + m[7]);
    }
}

Font* TextDisplay::RenderFont() const { return avoidScaling ? fontStyle.GetRenderFont() : fontStyle.font; }

// In typewriter mode the characters up to the limit, none once it was passed.
int TextDisplay::TakeCharacters(int& counter, int length) const {
    if (!constrictCharactersToDisplay) {
        return length;
    }
    counter += length;
    const int excess = counter - maxDisplayedCharacters;
    return excess > 0 ? (length - excess > 0 ? length - excess : 0) : length;
}

// Glyphs sit on whole pixels; the rounding of each advance and of each left edge is carried
// to the next glyph.
void TextDisplay::DrawGlyphs(float x, float y, const char* text, int n, const Font& font, const Font& page) const {
    float sx = 0.0f;
    float sy = 0.0f;
    fontStyle.GetScale(sx, sy);
    sx *= globalScaleX;
    sy *= globalScaleY;
    const float extra = sx * font.spacingX + float(fontStyle.spacing);
    const VertexColor c0 = ToBytes(fontStyle.textColor[0]);
    const VertexColor c1 = ToBytes(fontStyle.textColor[1]);
    const bool stretch = RenderDevice::IsWideScreen() && !page.isWidescreenFont;
    const u8* bytes = reinterpret_cast<const u8*>(text);
    float pen = x;
    float snapCarry = 0.0f;
    float advanceCarry = 0.0f;
    for (int i = 0; i < n; ++i) {
        const int c = bytes[i];
        float w = 0.0f;
        if (IsBlank(u8(c))) {
            w = font.GetCharWidth(c, false);
        } else {
            w = font.GetCharWidth(c, false) + float(fontStyle.spacing);
            float glyphWidth = 0.0f;
            float realWidth = 0.0f;
            FRect src;
            FRect size;
            page.GetCharData(c, glyphWidth, realWidth, src, size);
            FRect quad(pen + (w - realWidth) / 3.0f, y, size.width * sx, size.height * sy);
            if (clipping) {
                Clip(quad, src, clipArea);
            }
            Vector2 v[4];
            SetQuadVertices(v, quad, fontStyle.isItalic, Vector2());
            if (ratioCorrection) {
                const float dx = v[2].x - v[0].x;
                const float dy = v[2].y - v[0].y;
                Align2d::CorrectRatio(v, 4);
                if (avoidScaling && !stretch) {
                    v[1].x = v[0].x + dx;
                    v[2].x = v[0].x + dx;
                    v[2].y = v[0].y + dy;
                    v[3].y = v[0].y + dy;
                }
            }
            snapCarry = Nearest(v[0].x + snapCarry) - (v[0].x + snapCarry);
            for (Vector2& corner : v) {
                corner.x = Nearest(corner.x + snapCarry);
                corner.y = Nearest(corner.y);
            }
            const float u0 = src.x;
            const float u1 = src.x + src.width;
            const float v0 = src.y;
            const float v1 = src.y + src.height;
            SendVertex(v[0], c0, u0, v0);
            SendVertex(v[1], c0, u1, v0);
            SendVertex(v[3], c1, u0, v1);
            SendVertex(v[1], c0, u1, v0);
            SendVertex(v[3], c1, u0, v1);
            SendVertex(v[2], c1, u1, v1);
        }
        const float t = w * sx + extra;
        const float step = std::floor(t + advanceCarry);
        pen += step;
        // What the whole pixel left behind goes to the next glyph, so the pen keeps up with the
        // summed advances and a word is drawn as wide as the layout measured it.
        advanceCarry = t + advanceCarry - step;
        // Kerning pairs reach past the characters drawn, to the end of the whole string.
        if (text[i + 1] != 0) {
            float kerning = font.GetKerning(text + i);
            if (&page != &font) {
                kerning += page.GetKerning(text + i);
            }
            pen += sx * kerning;
        }
    }
}

// One batch of glyph quads.
void TextDisplay::DrawSimple(float x, float y, const char* text, const Vector2& /*startPosition*/) {
    Font* font = fontStyle.font;
    if (font == nullptr || text == nullptr) {
        return;
    }
    Font* page = RenderFont();
    lastMaterial = &font->GetMaterial();
    const int n = TakeCharacters(currentDisplayedCharacters, int(std::strlen(text)));
    {
        const GlyphBatch batch(*page, CountQuads(text, n));
        DrawGlyphs(x, y, text, n, *font, *page);
    }
    if (!delayedDrawing) {
        lastMaterial = nullptr;
    }
}

TextDisplay::GlyphRun TextDisplay::WalkRun(size_t first, int& counter, bool draw) {
    GlyphRun run;
    for (run.end = first; run.end < tokenContainer.size(); ++run.end) {
        const TextToken& token = tokenContainer[run.end];
        if (token.type == TEXTTOKEN_TEXT) {
            fontStyle = token.fontStyle;
            const char* text = GetText(token);
            if (std::strstr(text, "&x") != nullptr) {
                SetFont("japan");
            }
            Font* font = fontStyle.font;
            if (font != nullptr) {
                Font* page = RenderFont();
                if (run.font != nullptr && (font != run.font || page != run.page)) {
                    return run;
                }
                run.font = font;
                run.page = page;
                const int n = TakeCharacters(counter, int(token.textLength));
                if (draw) {
                    DrawGlyphs(token.screenArea.x + token.offsetX, token.screenArea.y + token.offsetY, text, n, *font,
                               *page);
                } else {
                    run.quads += CountQuads(text, n);
                }
            }
        }
        if (constrictCharactersToDisplay && counter >= maxDisplayedCharacters) {
            ++run.end;
            run.typewriterStopped = true;
            return run;
        }
    }
    return run;
}

// The words of a run that draws from one base font and page share one batch: each starts at
// its own laid-out place with fresh carries, so the quads are those of a batch per word. The
// run is walked twice, to count its quads for the batch and to draw them, the first time on a
// copy of the typewriter's counter.
bool TextDisplay::DrawTokens(const Vector2& /*start*/) {
    PushStyle();
    bool reachedEnd = true;
    for (size_t first = 0; first < tokenContainer.size();) {
        int counter = currentDisplayedCharacters;
        const GlyphRun run = WalkRun(first, counter, false);
        if (run.page != nullptr) {
            lastMaterial = &run.font->GetMaterial();
            const GlyphBatch batch(*run.page, run.quads);
            WalkRun(first, currentDisplayedCharacters, true);
        }
        if (!delayedDrawing) {
            lastMaterial = nullptr;
        }
        if (run.typewriterStopped) {
            reachedEnd = run.end == tokenContainer.size();
            break;
        }
        first = run.end;
    }
    PopStyle();
    return reachedEnd;
}
