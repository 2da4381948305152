#include "Console/os/HostCrashReport.h"

#include "Console/os/AlternateSignalStack.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

constexpr int BACKTRACE_DEPTH = 64;

struct FatalSignal {
    int number;
    const char* name;
    const char* what;
};

constexpr FatalSignal FATAL_SIGNALS[] = {
    {SIGABRT, "SIGABRT", "abort"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGFPE, "SIGFPE", "floating-point exception"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGSEGV, "SIGSEGV", "segmentation fault"},
};

std::atomic<bool> installed{false};
// The signal whose report is being made; 0 for none.
std::atomic<int> reportedSignal{0};
std::atomic<int> logDescriptor{-1};
std::atomic<HostCrashReport::SegmentationHandler> segmentationHandler{nullptr};

// Only async-signal-safe calls from here on: the fault may have hit inside malloc or stdio.
// Each piece goes to standard error and to the log.
void WriteText(const char* text) {
    const std::size_t length = std::strlen(text);
    ssize_t written = write(STDERR_FILENO, text, length);
    const int log = logDescriptor.load();
    if (log >= 0) {
        written = write(log, text, length);
    }
    static_cast<void>(written);
}

// A number in the given base after its prefix, without printf. The buffer holds the digits
// alone: the widest number in the smallest base (octal) and the end.
void WriteNumber(std::uintmax_t value, unsigned base, const char* prefix) {
    char digits[3 * sizeof(value) + 1];
    char* at = digits + sizeof(digits) - 1;
    *at = '\0';
    do {
        *--at = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    WriteText(prefix);
    WriteText(at);
}

const FatalSignal* Find(int signal) {
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        if (fatal.number == signal) {
            return &fatal;
        }
    }
    return nullptr;
}

// A signal another process sent (kill) or the program raised itself (abort, raise) carries
// the sender in place of an address: the address field would show its process and user id.
bool WasSent(const siginfo_t* info) {
    return info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL;
}

void WriteOrigin(const siginfo_t* info) {
    if (info == nullptr) {
        WriteText("\n");
    } else if (!WasSent(info)) {
        WriteNumber(reinterpret_cast<std::uintptr_t>(info->si_addr), 16, " at address 0x");
        WriteText("\n");
    } else if (info->si_pid == getpid()) {
        WriteText(" raised by this process\n");
    } else {
        WriteNumber(static_cast<std::uintmax_t>(info->si_pid), 10, " sent by process ");
        WriteText("\n");
    }
}

// The stack walk's names come from the executable's exported symbols: the game is linked to
// export them, so that a report names the functions.
void WriteBacktrace() {
    WriteText("Backtrace:\n");
    void* frames[BACKTRACE_DEPTH];
    const int depth = backtrace(frames, BACKTRACE_DEPTH);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    const int log = logDescriptor.load();
    if (log >= 0) {
        backtrace_symbols_fd(frames, depth, log);
    }
}

// "Crashed: segmentation fault (SIGSEGV)", without the line's end.
void WriteCrashed(int signal) {
    const FatalSignal* const fatal = Find(signal);
    WriteText("Crashed: ");
    WriteText(fatal != nullptr ? fatal->what : "signal");
    WriteText(" (");
    WriteText(fatal != nullptr ? fatal->name : "?");
    WriteText(")");
}

void WriteReport(int signal, const siginfo_t* info) {
    // The log's last report may have left its line open.
    const int log = logDescriptor.load();
    if (log >= 0) {
        const ssize_t written = write(log, "\n", 1);
        static_cast<void>(written);
    }
    WriteCrashed(signal);
    WriteOrigin(info);
    WriteBacktrace();
}

// From inside the handler, where the signal is held until it returns: with the default action
// back, raised again and let through, the signal ends the program.
[[noreturn]] void EndAs(int signal) {
    struct sigaction fallback {};
    sigemptyset(&fallback.sa_mask);
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, signal);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    _exit(128 + signal);
}

// The first stack walk loads the unwinder, which allocates: done once while that is still
// safe.
void PrepareBacktrace() {
    void* frame[1];
    backtrace(frame, 1);
}

}  // namespace

void HostCrashReport::Handle(int signal, siginfo_t* info, void* /*context*/) {
    reportedSignal.store(signal);
    WriteReport(signal, info);
    if (signal == SIGSEGV) {
        if (const SegmentationHandler handler = segmentationHandler.load()) {
            handler(info);
        }
    }
    // The handler was reset to the default action on entry and the signal is held until it
    // returns: then the default action ends the program (a fault would also come again).
    raise(signal);
}

bool HostCrashReport::Reports() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

void HostCrashReport::Install() {
    if (!Reports() || installed.exchange(true)) {
        return;
    }
    PrepareBacktrace();
    // Never destroyed: a fault in an exit handler still finds it.
    static const AlternateSignalStack* const mainThreadStack = new AlternateSignalStack();
    static_cast<void>(mainThreadStack);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // A second fault while reporting ends the program at once rather than reporting again.
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        sigaddset(&action.sa_mask, fatal.number);
    }
    action.sa_sigaction = &HostCrashReport::Handle;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const FatalSignal& fatal : FATAL_SIGNALS) {
        sigaction(fatal.number, &action, nullptr);
    }
}

void HostCrashReport::SetLogDescriptor(int descriptor) {
    logDescriptor.store(descriptor);
}

void HostCrashReport::SetSegmentationHandler(SegmentationHandler handler) {
    segmentationHandler.store(handler);
}

bool HostCrashReport::IsReporting() {
    return reportedSignal.load() != 0;
}

void HostCrashReport::EndCrash(const char* text) {
    const int signal = reportedSignal.load();
    WriteCrashed(signal);
    WriteText("\n");
    if (text != nullptr && *text != '\0') {
        WriteText(text);
        WriteText("\n");
    }
    EndAs(signal != 0 ? signal : SIGABRT);
}
