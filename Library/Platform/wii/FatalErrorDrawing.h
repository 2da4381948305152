#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Platform/FatalErrorScreen.h"

// The fatal error screen's picture: the message of the player's language in the built-in font,
// white and centred on black, drawn and presented at once, straight through the graphics
// hardware so that nothing from the disc is needed. The entry point installs Draw as the
// screen's draw hook once the graphics are up.
class FatalErrorDrawing {
public:
    static void Draw(FatalErrorScreen::ErrorType type);

    // The text with its top left corner at (x, y) in pixels and at depth z.
    static void FPuts(s16 x, s16 y, s16 z, const char* text);
    // Makes the font sheet the texture the glyphs read, unless it is so already.
    static void LoadSheet(void* image);
    // One glyph from the sheet's cell at (sheetX, sheetY) in texels, its baseline starting at
    // (x, y) in 1/16 pixel.
    static void DrawFontChar(int x, int y, int z, int sheetX, int sheetY);

private:
    // The 2D states the text is drawn with, set and flushed; the caller resets the buffer.
    static void SetTextStates(RenderStatesBuffer& states);
    // Puts back what drawing behind the render states' cache changed.
    static void RestoreSystemState();

    // The sheet loaded into the texture unit last; FPuts forgets it, since anything may have
    // used the unit in between.
    static inline void* lastSheet = nullptr;
};
