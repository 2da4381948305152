#pragma once
#include "Console/os/OSTypes.h"

#include <cstdarg>

// The console's report channel. A plain report is debug output (standard error) for whoever
// watches it. Warnings and errors are problems the program wants counted and logged: they go
// to the program's report hook once it has set one, and to the debug output until then.
//
// The program's own libraries below its log report through the channel too, with kinds of
// their own, so that the hook can apply the program's rules to them (it takes the program's
// warnings and errors from its main thread only). A fatal report does not return: the hook
// shows it and stops the program; without a hook the channel stops the process with the text.
//
// Reports may come from any thread, also from threads with small stacks: each is formatted
// into one buffer of the channel's and handed on while the channel's lock is held, so the
// hook sees one report at a time and nothing large is placed on the reporting stack. A text
// longer than the buffer is cut.

enum OSReportKind : u32 {
    OS_REPORT_MESSAGE = 0,
    OS_REPORT_WARNING = 1,
    OS_REPORT_ERROR = 2,
    OS_REPORT_PROGRAM_WARNING = 3,
    OS_REPORT_PROGRAM_ERROR = 4,
    OS_REPORT_FATAL = 5,
};

// Receives a warning's, an error's or a fatal report's text (without a prefix); it must not
// report itself, and it does not return from a fatal one.
typedef void (*OSReportHook)(OSReportKind kind, const char* text);

// Sets the hook (null: none) and answers the previous one.
OSReportHook OSSetReportHook(OSReportHook hook);

void OSReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSReportProgramWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSReportProgramError(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void OSReportFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OSVReport(OSReportKind kind, const char* format, va_list args);

// The size of the channel's buffer, the terminating zero included.
constexpr u32 OS_REPORT_SIZE = 8192;
