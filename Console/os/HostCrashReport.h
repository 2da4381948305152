#pragma once
#include <csignal>

// What the player, a tester or a scripted run learns when the host ends the program for a
// fault: the signal, where it came from (the faulting address, or the process that sent it)
// and the call stack, with the function names the executable exports, on standard error and
// in the log. It covers every signal that ends the program with a fault: an abort (a failed
// heap check or std::terminate), a bus error, an arithmetic fault, an illegal instruction and
// a segmentation fault, the last also when the stack has overflowed.
//
// The report is made inside the signal handler, where the program's state cannot be trusted:
// it only writes to descriptors, never allocates, and the call stack is walked by a walker
// loaded at install. After it the signal's default action ends the program, so its exit
// status stays the signal's; a segmentation fault goes to the segmentation handler instead
// when one is set (the console's data-access error), whose fatal text ends the program the
// same way (EndCrash).
//
// The sanitizer builds leave every fault to the sanitizer's own report, which tells far more
// (the bad access, the block it missed): nothing is installed there.
class HostCrashReport {
public:
    using SegmentationHandler = void (*)(const siginfo_t* info);

    // Catches the fatal signals, with an alternate stack for the calling thread (the main
    // thread). Once; later calls do nothing. Every other thread the game starts keeps an
    // AlternateSignalStack of its own.
    static void Install();
    // Whether this build reports faults itself (false in the sanitizer builds).
    static bool Reports();
    // The log file's descriptor, which its owner keeps open for this; -1 for none.
    static void SetLogDescriptor(int descriptor);
    // Who takes a segmentation fault after the report; null: the default action.
    static void SetSegmentationHandler(SegmentationHandler handler);
    // Whether a crash is being reported: the fatal text of a handler called from the report
    // goes to EndCrash.
    static bool IsReporting();
    // The fatal text of the crash being reported, led by the crash's signal, on standard error
    // and in the log with descriptor writes only; then the program ends as the signal ends it,
    // so that a script tells a crash from a refused file.
    [[noreturn]] static void EndCrash(const char* text);

private:
    static void Handle(int signal, siginfo_t* info, void* context);
};
