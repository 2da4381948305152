#include "Console/os/OSReport.h"

#include "Console/os/OSFatal.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& ReportLock() {
    static std::mutex lock;
    return lock;
}

char reportText[OS_REPORT_SIZE];
std::atomic<OSReportHook> reportHook{nullptr};

const char* PrefixOf(OSReportKind kind) {
    switch (kind) {
    case OS_REPORT_WARNING:
    case OS_REPORT_PROGRAM_WARNING:
        return "Warning: ";
    case OS_REPORT_ERROR:
    case OS_REPORT_PROGRAM_ERROR:
        return "Error: ";
    default:
        return "";
    }
}

}  // namespace

OSReportHook OSSetReportHook(OSReportHook hook) {
    // Under the lock, so that a report being handed on finishes with the hook it started with.
    const std::lock_guard lock(ReportLock());
    return reportHook.exchange(hook);
}

void OSVReport(OSReportKind kind, const char* format, va_list args) {
    const std::lock_guard lock(ReportLock());
    std::vsnprintf(reportText, sizeof(reportText), format != nullptr ? format : "", args);
    const OSReportHook hook = reportHook.load();
    if (kind != OS_REPORT_MESSAGE && hook != nullptr) {
        hook(kind, reportText);
        if (kind != OS_REPORT_FATAL) {
            return;
        }
    }
    if (kind == OS_REPORT_FATAL) {
        // No hook stopped the program: the console's own stop, with the text as it stands.
        OSFatal(GXColor{255, 255, 255, 0}, GXColor{0, 0, 0, 0}, reportText);
    }
    std::fputs(PrefixOf(kind), stderr);
    std::fputs(reportText, stderr);
    // Warnings and errors are written without a line end (the log adds its own); plain reports
    // bring theirs.
    if (kind != OS_REPORT_MESSAGE) {
        std::fputc('\n', stderr);
    }
}

void OSReport(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_MESSAGE, format, args);
    va_end(args);
}

void OSReportWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_WARNING, format, args);
    va_end(args);
}

void OSReportError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_ERROR, format, args);
    va_end(args);
}

void OSReportProgramWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_PROGRAM_WARNING, format, args);
    va_end(args);
}

void OSReportProgramError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_PROGRAM_ERROR, format, args);
    va_end(args);
}

void OSReportFatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OSVReport(OS_REPORT_FATAL, format, args);
    va_end(args);
    // OSVReport stops the process on a fatal report; this only tells the compiler.
    __builtin_unreachable();
}
