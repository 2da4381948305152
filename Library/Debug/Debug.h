#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <atomic>

// Reports. Error and Warning count and log the problem and the caller goes on with its own
// fallback; FatalError stops the program with the message. Only the main thread's reports
// are taken: on any other thread these do nothing (the game's own threads have 8 KiB stacks,
// too small for a report's buffer). FatalError stops the program from any thread.
//
// The console's warnings and errors (its report channel, OSReportWarning and OSReportError)
// are taken from every thread: the render thread reports textures it cannot show and shaders
// that do not compile. Debug hooks that channel while it exists; those reports are counted
// and logged like Warning and Error, one at a time with the main thread's own. The libraries
// below this one (memory, platform, threads, strings) report through the same channel with
// the program's own kinds (OSReportProgramWarning, OSReportProgramError, OSReportFatal): the
// hook gives those exactly Warning's, Error's and FatalError's rules and texts.
//
// A report is formatted into 8,192 bytes, its prefix included; a longer one is cut.

void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A plain trace. A report made while a message is being handed on is dropped.
void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows the text with the build's version line and stops the program.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where the reports end up: the counts, and the debug log file when one is named (the game's
// --log). Errors and warnings also go to standard error while ReportEcho is on.
class Debug : public Singleton<Debug> {
public:
    // The text as it goes to the log; each counts the report first.
    void Error(const char* text);
    void Warning(const char* text);

    // Appends the text to the log file on a line of its own: a line feed goes first unless the
    // text and the log's last report end with one. Nothing happens while no file can be opened.
    void WriteLogFile(const char* text);

    // Hooks of the on-screen debug display, which this game does not show.
    void AddMessage(const char* text);
    void ClearWatches();
    void ClearOnScreenMessage();

    int GetErrorCount() const { return errorCount.load(); }
    int GetWarningCount() const { return warningCount.load(); }
    const String& GetLogFilename() const { return logFilename; }
    void SetLogFilename(const char* filename);

private:
    friend class Singleton<Debug>;
    Debug();
    ~Debug() override;

    // Written under the report lock; read from any thread.
    std::atomic<int> errorCount{0};
    std::atomic<int> warningCount{0};
    String logFilename;
};
