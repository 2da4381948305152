#include "Console/os/OSFatal.h"

#include "Console/os/HostCrashReport.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Like the console, leaving does not unwind: the program has already shut its services down,
// and exit handlers could wait on threads that will never end.
[[noreturn]] void Leave(OSExitCode code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

char** restartArguments = nullptr;

}  // namespace

void OSFatal(GXColor /*foreground*/, GXColor /*background*/, const char* message) {
    // Called by a crash's handler (the data-access error's): nothing but descriptor writes
    // there, and the program ends as the crash's signal ends it.
    if (HostCrashReport::IsReporting()) {
        HostCrashReport::EndCrash(message);
    }
    std::fputs(message != nullptr ? message : "", stderr);
    std::fputc('\n', stderr);
    // The program is in a state where it must not go on: no exit handlers run.
    Leave(OS_EXIT_FATAL);
}


void OSSetRestartCommand(int argc, char** argv) {
    restartArguments = argc > 0 && argv != nullptr && argv[argc] == nullptr ? argv : nullptr;
}

void OSRestart(u32 /*resetCode*/) {
    if (restartArguments != nullptr) {
        std::fflush(stdout);
        std::fflush(stderr);
        // Only comes back when the program cannot be started again.
        execv("/proc/self/exe", restartArguments);
    }
    Leave(OS_EXIT_RESTART);
}

void OSShutdownSystem() {
    Leave(OS_EXIT_SHUTDOWN);
}

void OSReturnToMenu() {
    Leave(OS_EXIT_RETURN_TO_MENU);
}

void OSReturnToDataManager() {
    Leave(OS_EXIT_DATA_MANAGER);
}

u32 OSGetStackPointer() {
    return 0;
}
