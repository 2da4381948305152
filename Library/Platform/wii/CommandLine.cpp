/*
 * Parses the host program's arguments into the public fields of a CommandLine. Parse walks argv
 * once: each option either sets a flag or consumes the next argument as its value, checked by one
 * of the small parsers. The first bare argument becomes the disc root. Any failure goes through
 * Fail, which records the message and the offending text and stops parsing at once. Fields not
 * named on the command line keep their defaults.
 */
#include "Library/Platform/wii/CommandLine.h"

#include "Library/Platform/wii/FrameTimeRing.h"
#include "Library/Platform/wii/HostLanguage.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Exact, case-sensitive match: "--Help" is an unknown option.
bool Is(const char* argument, const char* option) {
    return std::strcmp(argument, option) == 0;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: winter-games [DISC] [options]\n"
           "  DISC                 the folder of the game disc (default: the sample disc)\n"
           "  --storage DIR        the folder of the console's internal storage\n"
           "  --headless           draw without a window\n"
           "  --frames N           end (as the power button does) after N frames\n"
           "  --screenshot FILE    write the last presented frame as a PNG, as the window shows it\n"
           "  --window WxH         the window's size, also headless (default: the video mode's);\n"
           "                       a shape nearer 16:9 than 4:3 sets the console to 16:9\n"
           "  --fullscreen         start in full screen (F11 toggles it)\n"
           "  --input FILE         play the remotes and the board from a scripted input file\n"
           "                       (its format: Console/pad/PadScript.h)\n"
           "  --frame-time SECONDS count every frame as that long (at most 0.1), for repeatable\n"
           "                       scripted runs; the default is the measured time\n"
           "  --log FILE           append the whole debug log to the file (errors and warnings\n"
           "                       go to standard error in any case)\n"
           "  --language CODE      the game's language: en, de, fr, es or it (default: the\n"
           "                       locale's, from LC_ALL, LC_MESSAGES or LANG; else English)\n"
           "  --help               this text\n"
           "Closing the window, Ctrl+C or SIGTERM press the power button; F12 or SIGHUP the\n"
           "reset button. Exit codes: 0 power off, 3 restart, 4 console menu, 5 data manager,\n"
           "70 a fatal error; 1 a disc folder or input file that cannot be read, 2 a wrong command\n"
           "line.\n";
}

CommandLine::Result CommandLine::Fail(const char* message, const char* argument) {
    error = message;
    errorArgument = argument != nullptr ? argument : "";
    return RESULT_ERROR;
}

bool CommandLine::ParseCount(const char* text, int& value) {
    // Requiring a leading digit rejects the empty string, signs and leading spaces, all of which
    // strtol would accept.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // The whole text must be digits: "12x" and "0" fail, "25" gives 25. The INT_MAX check matters
    // where long is wider than int.
    if (*end != '\0' || parsed <= 0 || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// A frame longer than the longest the frame-time ring takes would make the game jump.
bool CommandLine::ParseSeconds(const char* text, float& value) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    const float parsed = std::strtof(text, &end);
    // !(parsed > 0) also rejects 0. A value just above MAX_SAMPLE fails, while "0.05" passes if it
    // is below it.
    if (*end != '\0' || !(parsed > 0.0f) || parsed > FrameTimeRing::MAX_SAMPLE) {
        return false;
    }
    value = parsed;
    return true;
}

bool CommandLine::ParseWindow(const char* text, int& width, int& height) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    // The width must be followed directly by a lowercase 'x' and a digit: "1280X720" and "1280x-5"
    // fail.
    if (*end != 'x' || end[1] < '0' || end[1] > '9') {
        return false;
    }
    const long h = std::strtol(end + 1, &end, 10);
    // "1280x720" gives 1280 and 720; trailing text, a zero side or a side above 16384 fails.
    if (*end != '\0' || w <= 0 || h <= 0 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, const char* defaultDisc) {
    // Only discRoot is reset; flags and values set by an earlier Parse on the same object remain.
    discRoot = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* const argument = argv[i];
        // The argument after the current one, or null at the end; options that use it skip it with
        // ++i. Any text is taken, so "--log --headless" logs to a file named "--headless".
        const char* const value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (Is(argument, "--help") || Is(argument, "-h")) {
            // Returns at once, ignoring everything after it, even erroneous arguments.
            return RESULT_HELP;
        } else if (Is(argument, "--headless")) {
            headless = true;
        } else if (Is(argument, "--fullscreen")) {
            fullscreen = true;
        } else if (Is(argument, "--frames")) {
            if (!ParseCount(value, frames)) {
                // A missing value at the end reaches Fail as null and is stored as "".
                return Fail("--frames needs a positive number", value);
            }
            ++i;
        } else if (Is(argument, "--screenshot")) {
            if (value == nullptr || *value == '\0') {
                return Fail("--screenshot needs a file name", value);
            }
            screenshot = value;
            ++i;
        } else if (Is(argument, "--input")) {
            if (value == nullptr || *value == '\0') {
                return Fail("--input needs a file name", value);
            }
            inputScript = value;
            ++i;
        } else if (Is(argument, "--frame-time")) {
            if (!ParseSeconds(value, frameTime)) {
                return Fail("--frame-time needs seconds above 0 and at most 0.1", value);
            }
            ++i;
        } else if (Is(argument, "--log")) {
            if (value == nullptr || *value == '\0') {
                return Fail("--log needs a file name", value);
            }
            logFile = value;
            ++i;
        } else if (Is(argument, "--language")) {
            // The code is converted into the language field; an unknown or missing code fails.
            if (!HostLanguageOfName(value, language)) {
                return Fail("--language needs en, de, fr, es or it", value);
            }
            ++i;
        } else if (Is(argument, "--storage")) {
            if (value == nullptr || *value == '\0') {
                return Fail("--storage needs a folder", value);
            }
            storageRoot = value;
            ++i;
        } else if (Is(argument, "--window")) {
            if (!ParseWindow(value, windowWidth, windowHeight)) {
                return Fail("--window needs a size such as 1280x720", value);
            }
            ++i;
        } else if (argument[0] == '-' && argument[1] != '\0') {
            return Fail("unknown option", argument);
        } else if (discRoot != nullptr) {
            // A second bare argument is an error rather than replacing the first.
            return Fail("only one disc folder may be given", argument);
        } else {
            discRoot = argument;
        }
    }
    if (discRoot == nullptr) {
        // The default applies only when no disc folder was given.
        discRoot = defaultDisc;
    }
    return RESULT_RUN;
}
