#include "Console/gx/GXDevice.h"
#include "Console/os/HostCrashReport.h"
#include "Console/os/OSAlarm.h"
#include "Console/os/OSThread.h"
#include "Library/Debug/Debug.h"
#include "Tests/Support/SanitizerCrash.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

// The crash report names the functions the executable exports: these are outside the unnamed
// namespace, so that the report can name them. Each ends the program.

volatile bool crashReportKeepsRecursing = true;

__attribute__((noinline)) int CrashReportOverflowTheStack(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (!crashReportKeepsRecursing) {
        return 0;
    }
    return CrashReportOverflowTheStack(depth + 1) + frame[0];
}

// Another process sends the signal while this one waits for it.
__attribute__((noinline)) void CrashReportAwaitTheSignal(int signal) {
    const pid_t waiting = getpid();
    if (fork() == 0) {
        kill(waiting, signal);
        _exit(0);
    }
    for (;;) {
        pause();
    }
}

// An address in the upper half, where no user page ever lies: a 16-digit address, wider than
// any of the lower half (12 digits at most). The sanitizers' checks of the write would fault
// first, on their own record of the address.
__attribute__((noinline, no_sanitize("address", "thread"))) void CrashReportWriteFarAway() {
    *reinterpret_cast<volatile char*>(static_cast<std::uintptr_t>(0xffff900000000000u)) = 1;
}

// The threads the game makes run its code, and overflow there as on the main thread.
void* CrashReportOverflowOnAThread(void*) {
    CrashReportOverflowTheStack(0);
    return nullptr;
}

void CrashReportOverflowInAnAlarm(OSAlarm*, OSContext*) {
    CrashReportOverflowTheStack(0);
}

// Each starts one of the kinds of thread the game makes on the overflow, and waits for the end.
void CrashReportOverflowAnOSThread() {
    static OSThread thread;
    OSCreateThread(&thread, CrashReportOverflowOnAThread, nullptr, nullptr, 0, 16, 0);
    OSResumeThread(&thread);
    OSJoinThread(&thread, nullptr);
}

void CrashReportOverflowAnAlarm() {
    static OSAlarm alarm;
    OSCreateAlarm(&alarm);
    OSSetAlarm(&alarm, 0, CrashReportOverflowInAnAlarm);
    for (;;) {
        pause();
    }
}

void CrashReportOverflowTheRenderThread() {
    GXDevice& device = GXDevice::Get();
    device.SetDisplay(GXDevice::Display::Headless);
    device.Start();
    device.Thread().Enqueue([] { CrashReportOverflowTheStack(0); });
    device.Thread().Sync();
}

// Called through a pointer the compiler cannot see through: a call it knew never returns would
// end the function, and its return address would lie past the function's name.
void (*volatile crashReportTerminateNow)() = std::terminate;

__attribute__((noinline)) void CrashReportTerminate() {
    crashReportTerminateNow();
    crashReportKeepsRecursing = false;
}

namespace {

struct CrashCase {
    const char* what;
    int signal;
    // The report's first line, after "Crashed: ".
    const char* header;
    // The exported function the backtrace must name.
    const char* function;
    void (*crash)(int signal);
};

const CrashCase CRASH_CASES[] = {
    {"kill -ABRT", SIGABRT, "abort \\(SIGABRT\\) sent by process [0-9]+", "CrashReportAwaitTheSignal",
     CrashReportAwaitTheSignal},
    {"kill -BUS", SIGBUS, "bus error \\(SIGBUS\\) sent by process [0-9]+", "CrashReportAwaitTheSignal",
     CrashReportAwaitTheSignal},
    {"kill -FPE", SIGFPE, "floating-point exception \\(SIGFPE\\) sent by process [0-9]+", "CrashReportAwaitTheSignal",
     CrashReportAwaitTheSignal},
    {"kill -ILL", SIGILL, "illegal instruction \\(SIGILL\\) sent by process [0-9]+", "CrashReportAwaitTheSignal",
     CrashReportAwaitTheSignal},
    {"std::terminate", SIGABRT, "abort \\(SIGABRT\\) raised by this process", "CrashReportTerminate",
     [](int) { CrashReportTerminate(); }},
    {"stack overflow", SIGSEGV, "segmentation fault \\(SIGSEGV\\) at address 0x[0-9a-f]+",
     "CrashReportOverflowTheStack", [](int) { CrashReportOverflowTheStack(0); }},
    {"a write far away", SIGSEGV, "segmentation fault \\(SIGSEGV\\) at address 0xffff900000000000",
     "CrashReportWriteFarAway", [](int) { CrashReportWriteFarAway(); }},
    {"stack overflow on a thread of the game", SIGSEGV, "segmentation fault \\(SIGSEGV\\) at address 0x[0-9a-f]+",
     "CrashReportOverflowTheStack", [](int) { CrashReportOverflowAnOSThread(); }},
    {"stack overflow in an alarm", SIGSEGV, "segmentation fault \\(SIGSEGV\\) at address 0x[0-9a-f]+",
     "CrashReportOverflowTheStack", [](int) { CrashReportOverflowAnAlarm(); }},
    {"stack overflow on the render thread", SIGSEGV, "segmentation fault \\(SIGSEGV\\) at address 0x[0-9a-f]+",
     "CrashReportOverflowTheStack", [](int) { CrashReportOverflowTheRenderThread(); }},
};

// The log lies in the working directory, the test's own build folder, so that the death test's
// fresh copy of this program writes where this one reads.
class CrashReport : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        logPath = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        std::remove(logPath.c_str());
    }

    void TearDown() override { std::remove(logPath.c_str()); }

    // What the game does at start, then the crash; no core file is left behind.
    void Crash(const CrashCase& c) const {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        HostCrashReport::Install();
        Debug::Instance()->SetLogFilename(logPath.c_str());
        Warning("before the crash");
        c.crash(c.signal);
    }

    std::string ReadLog() const {
        std::ifstream file(logPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string logPath;
};

// Each fatal signal tells what it was, where it came from and the named call stack, on standard
// error and in the log, and still ends the program as the signal does. A fault anywhere, a write far away or a stack overflow on any thread the game makes, is
// reported whole: the whole address and the call stack. The sanitizer builds leave each crash to
// the sanitizer: its report of a fault, and none of the game's own.
TEST_F(CrashReport, EveryFatalSignalIsReportedWithANamedBacktraceOnStandardErrorAndInTheLog) {
    for (const CrashCase& c : CRASH_CASES) {
        if (!HostCrashReport::Reports()) {
            EXPECT_EXIT(Crash(c), SanitizerCrash::Ended, c.signal == SIGSEGV ? SanitizerCrash::FAULT_REPORT : "")
                << c.what;
            EXPECT_EQ(ReadLog().find("Crashed: "), std::string::npos) << c.what;
            std::remove(logPath.c_str());
            continue;
        }
        const std::string report = std::string("Crashed: ") + c.header + "\nBacktrace:\n(.*\n)*.*" + c.function;
        EXPECT_EXIT(Crash(c), testing::KilledBySignal(c.signal), report) << c.what;
        const std::string log = ReadLog();
        EXPECT_NE(log.find("***WARNING: before the crash\nCrashed: "), std::string::npos) << c.what << ":\n" << log;
        EXPECT_TRUE(testing::internal::RE::PartialMatch(log, testing::internal::RE(report.c_str())))
            << c.what << ":\n" << log;
        std::remove(logPath.c_str());
    }
}

}  // namespace
