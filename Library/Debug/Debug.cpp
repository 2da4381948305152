#include "Library/Debug/Debug.h"

#include "Console/os/HostCrashReport.h"
#include "Console/os/OSFatal.h"
#include "Console/os/OSReport.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Debug/StackWalker.h"
#include "Library/Debug/Version.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/CriticalSection.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t REPORT_SIZE = 8192;
constexpr const char* BUILD_LABEL = "MASTER EU";
constexpr GXColor FATAL_TEXT_COLOR{255, 255, 255, 0};
constexpr GXColor FATAL_BACKGROUND_COLOR{0, 0, 255, 0};

// Errors are echoed on standard error until a fatal error logs its text: the fatal screen shows
// that text there itself.
bool echoErrors = true;

// Set while a Message is formatted and handed on, so that a report made from inside it is
// dropped rather than recursing.
bool insideDebug = false;

// Writes the prefix and the formatted text into the buffer, cut to its size.
void FormatReport(char* buffer, std::size_t size, const char* prefix, const char* format,
                  va_list args) {
    const int prefixLength = std::snprintf(buffer, size, "%s", prefix);
    if (prefixLength >= 0 && static_cast<std::size_t>(prefixLength) < size) {
        std::vsnprintf(buffer + prefixLength, size - prefixLength, format, args);
    }
}

// Counting and logging happen one report at a time, whichever thread reports.
CriticalSection& ReportLock() {
    static CriticalSection lock;
    return lock;
}

// The log file stays open for as long as it is named (-1 while it cannot be opened): the crash
// report, which may open nothing, writes to the same descriptor. Touched under the report lock.
int logDescriptor = -1;
// Whether the file's last byte is a line feed (or it is empty).
bool logEndsLine = true;

// Reports are appended to what the file holds: a run restarted by the reset button goes on in
// the same log.
void OpenLog(const String& filename) {
    // Read as well, for its last byte.
    logDescriptor = open(filename.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (logDescriptor < 0) {
        return;
    }
    struct stat status {};
    char last = '\n';
    if (fstat(logDescriptor, &status) == 0 && status.st_size > 0 &&
        pread(logDescriptor, &last, 1, status.st_size - 1) != 1) {
        last = '\0';
    }
    logEndsLine = last == '\n';
    HostCrashReport::SetLogDescriptor(logDescriptor);
}

void CloseLog() {
    if (logDescriptor < 0) {
        return;
    }
    HostCrashReport::SetLogDescriptor(-1);
    close(logDescriptor);
    logDescriptor = -1;
}

// A console report may come from a thread with a small stack: it is prefixed in this buffer,
// under the report lock, rather than on the reporting stack.
char consoleReport[REPORT_SIZE];

// Adds the build's version line (and, on the main thread, the call stack) to the text, logs it
// on the main thread and stops the program with it.
[[noreturn]] void StopWithFatal(const char* format, va_list args) {
    char version[256];
    std::snprintf(version, sizeof(version), "\nVersion: %s %s @ %s\n", Version::buildVersion,
                  BUILD_LABEL, Version::buildDateTime);
    // The version line is what tells which build failed: an overlong message is cut to leave
    // room for it.
    char text[REPORT_SIZE];
    FormatReport(text, sizeof(text) - std::strlen(version), "", format, args);
    std::strcat(text, version);
    if (IsMainThread()) {
        StackWalker::Print(text + std::strlen(text), "", 1);
        // Counted and logged as an error; the fatal screen puts the text on standard error
        // itself, so it is not echoed there first.
        echoErrors = false;
        Debug::Instance()->Error(text);
    }
    OSFatal(FATAL_TEXT_COLOR, FATAL_BACKGROUND_COLOR, text);
}

[[noreturn]] void StopWithFatalText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    StopWithFatal(format, args);
}

bool IsProgramReport(OSReportKind kind) {
    return kind == OS_REPORT_PROGRAM_WARNING || kind == OS_REPORT_PROGRAM_ERROR;
}

// The console's report channel, from any thread (one report at a time already). The program's
// own reports made through it by the libraries below this one follow Warning's, Error's and
// FatalError's rules.
void OnConsoleReport(OSReportKind kind, const char* text) {
    if (kind == OS_REPORT_FATAL) {
        StopWithFatalText("%s", text);
    }
    if (IsProgramReport(kind) && !IsMainThread()) {
        return;
    }
    const ScopedLock lock(ReportLock());
    const bool isError = kind == OS_REPORT_ERROR || kind == OS_REPORT_PROGRAM_ERROR;
    std::snprintf(consoleReport, sizeof(consoleReport), "%s%s", isError ? "***ERROR: " : "***WARNING: ", text);
    if (isError) {
        Debug::Instance()->Error(consoleReport);
    } else {
        Debug::Instance()->Warning(consoleReport);
    }
}

// Made at start-up, so that the console's reports reach the log from the first one on; made
// first, it also goes last, after the render thread that reports through it.
[[maybe_unused]] Debug* const startUpInstance = Debug::Instance();

}  // namespace

void Error(const char* format, ...) {
    if (!IsMainThread()) {
        return;
    }
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "***ERROR: ", format, args);
    va_end(args);
    Debug::Instance()->Error(text);
}

void Warning(const char* format, ...) {
    if (!IsMainThread()) {
        return;
    }
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "***WARNING: ", format, args);
    va_end(args);
    Debug::Instance()->Warning(text);
}

void Message(const char* format, ...) {
    if (!IsMainThread() || insideDebug) {
        return;
    }
    insideDebug = true;
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "", format, args);
    va_end(args);
    Debug::Instance()->AddMessage(text);
    insideDebug = false;
}

void FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    StopWithFatal(format, args);
}

// The lock is made before the hook is set, so that it outlives every report through it.
Debug::Debug() {
    ReportLock();
    OSSetReportHook(OnConsoleReport);
}

// Later console reports go to the debug output: nothing may reach a destroyed log.
Debug::~Debug() {
    OSSetReportHook(nullptr);
    CloseLog();
}

void Debug::Error(const char* text) {
    const ScopedLock lock(ReportLock());
    ++errorCount;
    WriteLogFile(text);
    if (echoErrors) {
        ReportEcho::Write(text);
    }
}

void Debug::Warning(const char* text) {
    const ScopedLock lock(ReportLock());
    ++warningCount;
    WriteLogFile(text);
    ReportEcho::Write(text);
}

void Debug::WriteLogFile(const char* text) {
    const ScopedLock lock(ReportLock());
    if (logFilename.IsEmpty()) {
        return;
    }
    if (logDescriptor < 0) {
        OpenLog(logFilename);
        if (logDescriptor < 0) {
            return;
        }
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    const bool endsLine = length > 0 && text[length - 1] == '\n';
    ssize_t written = 0;
    if (!endsLine || !logEndsLine) {
        written = write(logDescriptor, "\n", 1);
    }
    if (length > 0) {
        written = write(logDescriptor, text, length);
    }
    static_cast<void>(written);
    // An empty text leaves the line feed it wrote.
    logEndsLine = endsLine || length == 0;
}

void Debug::SetLogFilename(const char* filename) {
    // The name is made before the lock is taken: making it may report (a name too long is cut),
    // and a report takes the report channel's lock before this one.
    const String name(filename);
    const ScopedLock lock(ReportLock());
    CloseLog();
    logFilename = name;
    // Opened at once, so that a crash before the first report reaches it too.
    if (!logFilename.IsEmpty()) {
        OpenLog(logFilename);
    }
}

void Debug::AddMessage(const char* /*text*/) {}

void Debug::ClearWatches() {}

void Debug::ClearOnScreenMessage() {}
