#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

#include <atomic>

// The black screen with one fixed message that holds while the disc cannot be read or the
// internal storage fails. The disc and storage wait loops call Render again and again until
// the problem is gone.
//
// Drawing the message (with the console's built-in font, so that no file is needed) belongs to
// the graphics, which sit above the files and their wait loops: they install a draw hook here.
// Render keeps what it was asked to show in any case, so that the wait loops can be followed.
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

    // Shows the message of the type. Without forceRendering nothing happens while the screen
    // is disabled or on any thread but the main thread; the loading screen's draw thread
    // forces it.
    void Render(ErrorType type, bool forceRendering);

    // Draws the message of the type; called by Render each time it shows the screen.
    typedef void (*DrawHook)(ErrorType type);
    void SetDrawHook(DrawHook hook) { drawHook = hook; }

    // The calls of Render that showed the screen so far, and the type of the last one.
    u32 GetRenderCount() const { return renderCount.load(); }
    ErrorType GetLastErrorType() const { return lastErrorType.load(); }

    // False while the loading screen draws from its own thread.
    std::atomic<bool> isEnabled{true};
    // The screen was shown since the frame loop last cleared this.
    std::atomic<bool> wasError{false};

private:
    friend class Singleton<FatalErrorScreen>;
    FatalErrorScreen() = default;

    std::atomic<u32> renderCount{0};
    std::atomic<ErrorType> lastErrorType{ERROR_DVD_NO_DISC};
    std::atomic<DrawHook> drawHook{nullptr};
};
