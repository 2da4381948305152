/*
 * Draws a fatal error message over a black screen with the console font, driving the hardware
 * directly. Draw checks that graphics is ready, clears the target, sets 2D matrices and text
 * states, and centres the message. FPuts sets a direct vertex format and walks the glyphs through
 * ForEachGlyph. The PlaceGlyph callback loads a glyph's sheet only when it differs from lastSheet
 * and emits one textured quad per glyph. After presenting, RestoreSystemState resets the texture
 * states and marks the device lost, since the direct calls bypassed the render-state cache.
 */
#include "Library/Platform/wii/FatalErrorDrawing.h"

#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"
#include "Library/CommonSettings.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Matrix4.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"

namespace {

using RS = RenderStates;

// Positions in 1/16 pixel, colours as bytes, texture coordinates in whole texels.
constexpr GXVtxFmt TEXT_FORMAT = GX_VTXFMT3;
// With 4 fraction bits, a position of 100 pixels is sent as 1600; an s16 then reaches just under
// 2048 pixels.
constexpr u8 POSITION_FRACTION_BITS = 4;

struct Placement {
    int originX;  // in 1/16 pixel
    int originY;
    int z;
};

// context is the Placement built by FPuts; each glyph's offsets are added to its origin.
void PlaceGlyph(void* context, const char* character, int x, int y) {
    const Placement& placement = *static_cast<const Placement*>(context);
    void* image = nullptr;
    s32 sheetX = 0;
    s32 sheetY = 0;
    s32 width = 0;
    OSGetFontTexture(character, &image, &sheetX, &sheetY, &width);
    // A character with no image in the font is skipped and draws nothing.
    if (image == nullptr) {
        return;
    }
    FatalErrorDrawing::LoadSheet(image);
    FatalErrorDrawing::DrawFontChar(placement.originX + x, placement.originY + y, placement.z, sheetX, sheetY);
}

}  // namespace

void FatalErrorDrawing::SetTextStates(RenderStatesBuffer& states) {
    for (const RS::State off :
         {RS::CULLING, RS::LIGHTING, RS::FOG, RS::ZTEST, RS::ZWRITE, RS::ALPHA_TEST, RS::ALPHA_BLENDING}) {
        states.Set(off, 0);
    }
    // Stage 0 outputs the texture's colour and alpha; stage 1 is disabled so nothing further is
    // combined.
    states.Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_POINT), 0);
    states.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_POINT), 0);
    states.Set(RS::SAMPLER_MIPFILTER, int(RS::FILTER_NONE), 0);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 0);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
    // Flushed now so these states reach the hardware before FPuts issues direct vertex and texture
    // calls.
    GraphicsManager::Instance()->FlushRenderStates();
}

void FatalErrorDrawing::Draw(FatalErrorScreen::ErrorType type) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    Render2d* const render2d = Render2d::Instance();
    const RenderTarget* const target = graphics->GetRenderTarget();
    // Nothing is drawn until graphics is initialised and has a target.
    if (!graphics->IsInitialized() || target == nullptr) {
        return;
    }
    if (!render2d->IsInitialised()) {
        render2d->Init();
    }
    const FatalErrorScreen* const screen = FatalErrorScreen::Instance();
    const char* const text = FatalErrorScreen::GetMessage(type, CommonSettings::Instance()->language);
    // Measured before rendering starts, so the text can be centred.
    const int textWidth = screen->GetTextWidth(text, true);
    const int textHeight = screen->GetTextHeight(text);
    const int width = target->GetWidth();
    const int height = target->GetHeight();

    graphics->Sync();
    graphics->ForceStates();
    if (!graphics->BeginRender()) {
        return;
    }
    render2d->RenderQuad(FRect(0.0f, 0.0f, float(width), float(height)), Color::BLACK);
    graphics->Sync();
    render2d->SetMatrices();
    graphics->ApplyMatrices();
    RenderStatesBuffer states;
    SetTextStates(states);
    // Centring example: a 640 by 480 target with 200 by 40 text starts at 220, 220.
    FPuts(s16((width - textWidth) / 2), s16((height - textHeight) / 2), 0, text);
    render2d->ResetMatrices();
    states.Reset();
    graphics->EndRender();
    graphics->Present();
    graphics->Sync();
    // Runs after Present so the cached state is rebuilt before any normal drawing.
    RestoreSystemState();
}

void FatalErrorDrawing::RestoreSystemState() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, static_cast<Texture*>(nullptr), 0);
    states.Set(RS::COMBINER_TEXCOORDSOURCE, 0, 0);
    states.Set(RS::COMBINER_TRANSFORM, 0, 0);
    graphics->SetTextureMatrix(Matrix4::IDENTITY, 0);
    // The text's sheet and its texture matrix went to the hardware behind the cache.
    if (RenderDevice* const device = graphics->GetRenderDevice()) {
        device->SetLost(true);
    }
    // With the device marked lost, forcing states resends all of them rather than only the changed
    // ones.
    graphics->ForceStates();
    states.Reset();
}

void FatalErrorDrawing::FPuts(s16 x, s16 y, s16 z, const char* text) {
    const OSFontHeader* const font = FatalErrorScreen::Instance()->GetFont();
    if (font == nullptr || text == nullptr) {
        return;
    }
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(TEXT_FORMAT, GX_VA_POS, GX_POS_XYZ, GX_S16, POSITION_FRACTION_BITS);
    GXSetVtxAttrFmt(TEXT_FORMAT, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(TEXT_FORMAT, GX_VA_TEX0, GX_TEX_ST, GX_S16, 0);
    // Forgets the previous sheet so the first glyph always loads its own, whatever other drawing
    // left in GX_TEXMAP0.
    lastSheet = nullptr;
    // The first line's baseline lies the font's ascent below the top of the text.
    Placement placement{16 * x, 16 * (y + font->ascent), z};
    FatalErrorScreen::Instance()->ForEachGlyph(text, PlaceGlyph, &placement);
}

void FatalErrorDrawing::LoadSheet(void* image) {
    const OSFontHeader* const font = FatalErrorScreen::Instance()->GetFont();
    // Consecutive glyphs on the same sheet skip the texture and matrix reload.
    if (image == lastSheet || font == nullptr) {
        return;
    }
    GXTexObj sheet;
    GXInitTexObj(&sheet, image, font->sheetWidth, font->sheetHeight, GXTexFmt(font->sheetFormat), GX_CLAMP,
                 GX_CLAMP, GX_FALSE);
    GXInitTexObjFilter(&sheet, GX_LINEAR, GX_LINEAR);
    GXLoadTexObj(&sheet, GX_TEXMAP0);
    // Texel coordinates to the 0..1 of the sheet.
    const f32 scale[2][4] = {{1.0f / font->sheetWidth, 0.0f, 0.0f, 0.0f},
                             {0.0f, 1.0f / font->sheetHeight, 0.0f, 0.0f}};
    GXLoadTexMtxImm(scale, GX_TEXMTX0, GX_MTX2x4);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
    lastSheet = image;
}

void FatalErrorDrawing::DrawFontChar(int x, int y, int z, int sheetX, int sheetY) {
    const OSFontHeader* const font = FatalErrorScreen::Instance()->GetFont();
    if (font == nullptr) {
        return;
    }
    // Integer scale: a fontSize of 48 with 24-wide cells gives 2.
    const int scale = FatalErrorScreen::Instance()->fontSize / font->cellWidth;
    const s16 left = s16(x);
    const s16 right = s16(x + font->cellWidth * scale);
    // The quad runs from ascent*scale above the baseline y to descent*scale below it.
    const s16 top = s16(y - font->ascent * scale);
    const s16 bottom = s16(y + font->descent * scale);
    const s16 depth = s16(z);
    // Samples exactly one unscaled cell of the sheet, starting at sheetX, sheetY.
    const s16 sheetRight = s16(sheetX + font->cellWidth);
    const s16 sheetBottom = s16(sheetY + font->cellHeight);
    GXBegin(GX_QUADS, TEXT_FORMAT, 4);
    GXPosition3s16(left, top, depth);
    // The white vertex colour is ignored, since the combiner selects only the texture.
    GXColor4u8(255, 255, 255, 255);
    GXTexCoord2s16(s16(sheetX), s16(sheetY));
    GXPosition3s16(right, top, depth);
    GXColor4u8(255, 255, 255, 255);
    GXTexCoord2s16(sheetRight, s16(sheetY));
    GXPosition3s16(right, bottom, depth);
    GXColor4u8(255, 255, 255, 255);
    GXTexCoord2s16(sheetRight, sheetBottom);
    GXPosition3s16(left, bottom, depth);
    GXColor4u8(255, 255, 255, 255);
    GXTexCoord2s16(s16(sheetX), sheetBottom);
    GXEnd();
}
