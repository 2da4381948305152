#pragma once
#include <sys/wait.h>

// How a crash ends in the sanitizer builds, which install no crash report of the game's own
// (HostCrashReport::Reports): a fault ends with the sanitizer's report and its failing exit
// code, a signal it leaves alone with the signal's default action.
class SanitizerCrash {
public:
    // The sanitizer's report of a bad address or an overflowed stack, after the sanitizer's name.
    static constexpr const char* FAULT_REPORT = "Sanitizer: (SEGV on unknown address|stack-overflow on address)";

    // Whether a death test's process ended as a crash ends it there.
    static bool Ended(int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); }
};
