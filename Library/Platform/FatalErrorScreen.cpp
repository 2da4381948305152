/*
 * Loads the console's built-in font and uses it to lay out and show a fixed error message. Init
 * frees any earlier font through Exit, allocates a buffer sized by the font encoding and sets
 * fontSize and fontSpace in 1/16 pixel. Every layout helper reads fontData, so it needs Init
 * first; before Init, LayOut returns an empty extent. Render records the error, then calls the
 * program's hooks in a fixed order: pending reset or power-off, silence, render lock, draw,
 * unlock. LayOut is the one walk behind the width, the height and the glyph visits.
 */
#include "Library/Platform/FatalErrorScreen.h"

#include "Console/os/OSReport.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>

namespace {

// What the console's font of each encoding needs; the Western one is the texts'.
constexpr u32 FONT_BUFFER_ANSI = 131360;
constexpr u32 FONT_BUFFER_SJIS = 0x120F00;
constexpr u32 FONT_BUFFER_OTHER = 1314848;

// Any encoding other than ANSI or SJIS takes the OTHER size.
u32 FontBufferSize(u16 encoding) {
    switch (encoding) {
        case OS_FONT_ENCODE_ANSI:
            return FONT_BUFFER_ANSI;
        case OS_FONT_ENCODE_SJIS:
            return FONT_BUFFER_SJIS;
        default:
            return FONT_BUFFER_OTHER;
    }
}

bool IsRetryable(FatalErrorScreen::ErrorType type) {
    return type == FatalErrorScreen::ERROR_DVD_NO_DISC || type == FatalErrorScreen::ERROR_DVD_WRONG_DISC ||
           type == FatalErrorScreen::ERROR_DVD_RETRY;
}

}  // namespace

void FatalErrorScreen::Init() {
    // A second Init frees the earlier font here instead of leaking it.
    Exit();
    const u32 size = FontBufferSize(OSGetFontEncode());
    void* buffer = nullptr;
    {
        // The hint, alignment and group hold only inside these braces; the type is popped before
        // the scope ends, in reverse order of pushing.
        const AllocScope scope({.hint = HEAPHINT_MEM2, .alignment = HEAPALIGNMENT_32, .group = ALLOCGROUP_FONTS});
        BeginAllocType(ALLOCTYPE_TEXTURES);
        buffer = MemoryAlloc(size);
        EndAllocType();
    }
    if (buffer == nullptr) {
        OSReportFatal("Ins. memory to load ROM font. in \"FatalErrorScreen.cpp\" on line 146.\n");
    }
    if (OSInitFont(static_cast<OSFontHeader*>(buffer), size) == FALSE) {
        OSReportFatal("ROM font is available in boot ROM ver 0.8 or later. in \"FatalErrorScreen.cpp\" on line 150.\n");
    }
    fontData = static_cast<OSFontHeader*>(buffer);
    // One cell width in 1/16 pixel, for example a cellWidth of 24 gives 384.
    fontSize = static_cast<s16>(fontData->cellWidth * 16);
    fontSpace = -16;
}

void FatalErrorScreen::Exit() {
    if (fontData != nullptr) {
        MemoryFree(fontData);
        fontData = nullptr;
    }
    fontSize = 0;
    fontSpace = 0;
}

void FatalErrorScreen::Render(ErrorType type, bool forceRendering) {
    // forceRendering skips both the enabled check and the main-thread check.
    if (!forceRendering && (!isEnabled.load() || !IsMainThread())) {
        return;
    }
    // These are recorded before any hook runs, so the wait loops see each call even with no draw
    // hook set.
    wasError = true;
    lastErrorType = type;
    ++renderCount;
    // A player may fix a missing or unreadable disc, or leave; a broken drive or storage keeps
    // the screen whatever is pressed.
    if (IsRetryable(type) && hooks.doResetOrShutdown != nullptr) {
        hooks.doResetOrShutdown();
    }
    if (hooks.silence != nullptr) {
        hooks.silence();
    }
    if (hooks.enterRenderLock != nullptr) {
        hooks.enterRenderLock();
    }
    // The hook is loaded once, so the pointer tested is the pointer called.
    if (const DrawHook draw = drawHook.load()) {
        draw(type);
    }
    if (hooks.leaveRenderLock != nullptr) {
        hooks.leaveRenderLock();
    }
}

int FatalErrorScreen::Advance(const char* character) const {
    s32 width = 0;
    OSGetFontWidth(character, &width);
    // Because fontSize is 16 * cellWidth, this is 16 * width - 16; a font width of 10 gives 144
    // sixteenths, or 9 pixels. fontData is not checked here, so the caller must ensure it is set.
    return fontSize * width / fontData->cellWidth + fontSpace;
}

int FatalErrorScreen::LineHeight() const {
    return fontData != nullptr ? fontSize * fontData->leading / fontData->cellWidth : 0;
}

int FatalErrorScreen::WordWidth(const char* space) const {
    int width = Advance(space);
    // The word ends at the string's end, the next space or a newline.
    for (const char* c = space + 1; *c != '\0' && *c != ' ' && *c != '\n'; ++c) {
        width += Advance(c);
    }
    return ToPixels(width);
}

FatalErrorScreen::Extent FatalErrorScreen::LayOut(const char* text, bool wrap, GlyphVisitor visitor,
                                                  void* context) const {
    Extent extent;
    if (fontData == nullptr || text == nullptr) {
        return extent;
    }
    extent.lines = 1;
    int x = 0;
    int y = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // A word too wide for any line stays on its own rather than leave an empty one.
        const bool breaks = *c == '\n' || (wrap && *c == ' ' && x > 0 && x + 16 * WordWidth(c) > 16 * WRAP_WIDTH);
        if (breaks) {
            extent.widest = std::max(extent.widest, x);
            x = 0;
            // LineHeight is 16 * leading, which is also in sixteenths.
            y += LineHeight();
            ++extent.lines;
            continue;
        }
        if (visitor != nullptr) {
            visitor(context, c, x, y);
        }
        x += Advance(c);
    }
    // The last line has no break after it, so its width is counted here.
    extent.widest = std::max(extent.widest, x);
    return extent;
}

int FatalErrorScreen::GetTextWidth(const char* text, bool wrap) const {
    return ToPixels(LayOut(text, wrap, nullptr, nullptr).widest);
}

int FatalErrorScreen::GetTextHeight(const char* text) const {
    return ToPixels(LayOut(text, true, nullptr, nullptr).lines * LineHeight());
}

void FatalErrorScreen::ForEachGlyph(const char* text, GlyphVisitor visitor, void* context) const {
    LayOut(text, true, visitor, context);
}
