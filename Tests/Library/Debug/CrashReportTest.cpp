#include "Console/os/HostCrashReport.h"
#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

#include <csignal>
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
// error and in the log, and still ends the program as the signal does.
TEST_F(CrashReport, EveryFatalSignalIsReportedWithANamedBacktraceOnStandardErrorAndInTheLog) {
    for (const CrashCase& c : CRASH_CASES) {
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
