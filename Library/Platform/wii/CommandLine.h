#pragma once
#include "Console/os/OSTypes.h"

// The host's command line of the program:
//   [DISC] [--storage DIR] [--headless] [--frames N] [--screenshot FILE]
//   [--window WIDTHxHEIGHT] [--fullscreen] [--input FILE] [--frame-time SECONDS] [--log FILE]
//   [--language CODE] [--help]
// The texts point into argv, which lives as long as the program.
class CommandLine {
public:
    enum Result {
        RESULT_RUN = 0,
        RESULT_HELP = 1,   // --help: print the usage and end
        RESULT_ERROR = 2,  // the error text says what is wrong
    };

    static constexpr int MAX_WINDOW_SIDE = 16384;

    // defaultDisc: the disc root when none is given.
    Result Parse(int argc, const char* const* argv, const char* defaultDisc);

    static const char* Usage();

    const char* discRoot = nullptr;
    // Where the internal storage lives on the host; null: the game's folder in the user's
    // data home (StorageFolder.h).
    const char* storageRoot = nullptr;
    bool headless = false;
    // End as a power request after this many frames; 0: run until asked to end.
    int frames = 0;
    const char* screenshot = nullptr;
    // 0: the size the video mode gives.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // A scripted input file that plays the remotes in place of the live devices; null: live.
    const char* inputScript = nullptr;
    // Every frame counts as this many seconds of game time, whatever the host took to draw it, so
    // a scripted run plays the same game on a fast or a loaded machine (its random draws then
    // start from a fixed seed too); 0: the measured time.
    float frameTime = 0.0f;
    // The debug log: every report appended to this host file; null: none (errors and warnings
    // still go to standard error).
    const char* logFile = nullptr;
    // The console's language (SC_LANG_...) the player chose; 0: the user's locale's.
    u8 language = 0;
    // Why RESULT_ERROR: a static text, with the offending argument in errorArgument.
    const char* error = "";
    const char* errorArgument = "";

private:
    Result Fail(const char* message, const char* argument);
    static bool ParseCount(const char* text, int& value);
    static bool ParseSeconds(const char* text, float& value);
    static bool ParseWindow(const char* text, int& width, int& height);
};
