#include "Console/os/OSReport.h"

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
        return "Warning: ";
    case OS_REPORT_ERROR:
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
        return;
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
