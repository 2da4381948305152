#pragma once

// Errors and warnings besides the debug log: on standard error, one line each, so that a
// player or a scripted run sees which file went wrong without asking for a log. The game turns
// it on at start; it is off otherwise, so that the tests which report on purpose stay quiet.
class ReportEcho {
public:
    static void SetStandardError(bool on);
    static bool IsStandardError();
    // The report's text as one line of standard error (its line breaks become blanks, trailing
    // ones are dropped, other control bytes show as '?') while the echo is on. Called under the report lock: the line is made in
    // one buffer, which the render thread's small stack could not hold.
    static void Write(const char* text);
};
