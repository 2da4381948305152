#pragma once
#include "Console/os/OSFont.h"
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

#include <atomic>

// The black screen with one fixed message in the player's language that holds while the disc
// cannot be read or the internal storage fails. The disc and storage wait loops call Render
// again and again until the problem is gone; the frame loop then paints over the last picture.
//
// It writes with the console's built-in font, loaded by Init before anything else, so that it
// needs no file from the disc. The layout of the text (lines, word wrap, sizes) is here; the
// drawing belongs to the graphics, and the sound, the loading screen's render lock and the
// reset and power buttons to the program, all of which sit above the files and their wait
// loops: the program installs them as hooks. Render keeps what it was asked to show in any
// case, so that the wait loops can be followed.
class FatalErrorScreen : public Singleton<FatalErrorScreen> {
public:
    enum ErrorType {
        ERROR_DVD_NO_DISC = 0,
        ERROR_DVD_WRONG_DISC = 1,
        ERROR_DVD_RETRY = 2,
        ERROR_DVD_FATAL = 3,
        ERROR_NAND_CORRUPT = 4,
        ERROR_NAND_UNKNOWN = 5,
        ERROR_COUNT = 6,
    };

    // Languages with a row of messages; any other language shows the first (English).
    static constexpr int MESSAGE_LANGUAGES = 6;
    // Lines are broken before a word that would reach beyond this many pixels.
    static constexpr int WRAP_WIDTH = 400;

    // The message of the type in the language (CommonSettings' numbering), in the font's
    // Western 8-bit encoding; "\n" breaks a line.
    static const char* GetMessage(ErrorType type, int language);

    // Loads the built-in font; stops the console when there is no memory for it or no font.
    void Init();
    // Frees the font.
    void Exit();
    const OSFontHeader* GetFont() const { return fontData; }

    // Shows the message of the type. Without forceRendering nothing happens while the screen
    // is disabled or on any thread but the main thread; the loading screen's draw thread
    // forces it. The retryable disc errors (no disc, wrong disc, retry) first carry out a
    // pending reset or power-off; the others hold whatever is pressed.
    void Render(ErrorType type, bool forceRendering);

    // What Render asks of the program, in this order: the pending reset or power-off (for the
    // retryable errors), silencing sound, video and rumble, the loading screen's render lock
    // around the drawing. A hook not set is left out.
    struct Hooks {
        void (*doResetOrShutdown)() = nullptr;
        void (*silence)() = nullptr;
        void (*enterRenderLock)() = nullptr;
        void (*leaveRenderLock)() = nullptr;
    };
    // Set while only the main thread runs (at start-up, in tests).
    void SetHooks(const Hooks& newHooks) { hooks = newHooks; }

    // Draws the message of the type: black screen, text, presented at once.
    typedef void (*DrawHook)(ErrorType type);
    void SetDrawHook(DrawHook hook) { drawHook = hook; }

    // Text layout, in pixels: the widest line (with the word wrap or without it) and the height
    // of all lines, both rounded up to whole pixels. 0 before Init.
    int GetTextWidth(const char* text, bool wrap) const;
    int GetTextHeight(const char* text) const;
    // Every glyph of the wrapped text in order: the character, and where the left end of its
    // baseline lies, in 1/16 pixel from the start of the first line's baseline. Line breaks
    // and the spaces a wrap replaces are not visited.
    typedef void (*GlyphVisitor)(void* context, const char* character, int x, int y);
    void ForEachGlyph(const char* text, GlyphVisitor visitor, void* context) const;

    // The calls of Render that showed the screen so far, and the type of the last one.
    u32 GetRenderCount() const { return renderCount.load(); }
    ErrorType GetLastErrorType() const { return lastErrorType.load(); }

    // False while the loading screen draws from its own thread.
    std::atomic<bool> isEnabled{true};
    // The screen was shown since the frame loop last cleared this.
    std::atomic<bool> wasError{false};

    // The glyphs' sizes in 1/16 pixel: a cell's width, and the extra advance after each
    // character (one pixel less, so the text sits a little tighter than the font's advances).
    s16 fontSize = 0;
    s16 fontSpace = 0;

private:
    friend class Singleton<FatalErrorScreen>;
    FatalErrorScreen() = default;

    struct Extent {
        int widest = 0;  // in 1/16 pixel
        int lines = 0;
    };
    // Walks the text as ForEachGlyph does (visitor may be null), with or without word wrap.
    Extent LayOut(const char* text, bool wrap, GlyphVisitor visitor, void* context) const;
    // A character's advance in 1/16 pixel.
    int Advance(const char* character) const;
    // The width of the word that starts at the space, the space included, in whole pixels.
    int WordWidth(const char* space) const;
    int LineHeight() const;
    static int ToPixels(int sixteenths) { return (sixteenths + 15) / 16; }

    OSFontHeader* fontData = nullptr;
    std::atomic<u32> renderCount{0};
    std::atomic<ErrorType> lastErrorType{ERROR_DVD_NO_DISC};
    std::atomic<DrawHook> drawHook{nullptr};
    Hooks hooks;
};
