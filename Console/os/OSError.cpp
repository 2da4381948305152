#include "Console/os/OSError.h"

#include "Console/os/OSFatal.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

volatile OSErrorHandler dsiHandler = nullptr;

constexpr int BACKTRACE_DEPTH = 64;

// Only async-signal-safe calls from here on: the crash may have hit inside malloc or stdio.
void WriteText(const char* text) {
    const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(written);
}

// The address in hexadecimal, without printf.
void WriteAddress(std::uintptr_t address) {
    char digits[2 + 2 * sizeof(address) + 1];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* at = end;
    do {
        *--at = "0123456789abcdef"[address & 0xF];
        address >>= 4;
    } while (address != 0 && at > digits + 2);
    *--at = 'x';
    *--at = '0';
    WriteText(at);
}

// What the player or a test run sees of a crash before the program's own handler ends it: the
// signal, the faulting address and the call stack as the C library can tell it.
// Only the segmentation fault is caught, so the signal's name is a fixed text.
void WriteCrashReport(const siginfo_t* info) {
    WriteText("Crashed: segmentation fault (SIGSEGV) at address ");
    WriteAddress(reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr));
    WriteText("\nBacktrace:\n");
    void* frames[BACKTRACE_DEPTH];
    const int depth = backtrace(frames, BACKTRACE_DEPTH);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

void OnSegmentationFault(int /*signal*/, siginfo_t* info, void* /*context*/) {
    WriteCrashReport(info);
    OSContext context{};
    const u32 address = static_cast<u32>(reinterpret_cast<std::uintptr_t>(info->si_addr));
    if (const OSErrorHandler handler = dsiHandler) {
        handler(OS_ERROR_DSI, &context, 0, address);
    }
    std::_Exit(OS_EXIT_FATAL);
}

// The first backtrace loads the unwinder, which allocates: done once while that is still safe.
void PrepareBacktrace() {
    void* frame[1];
    backtrace(frame, 1);
}

}  // namespace

OSErrorHandler OSSetErrorHandler(OSError error, OSErrorHandler handler) {
    if (error != OS_ERROR_DSI) {
        return nullptr;
    }
    const OSErrorHandler previous = dsiHandler;
    dsiHandler = handler;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler != nullptr) {
        PrepareBacktrace();
        action.sa_sigaction = OnSegmentationFault;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    } else {
        action.sa_handler = SIG_DFL;
    }
    sigaction(SIGSEGV, &action, nullptr);
    return previous;
}
