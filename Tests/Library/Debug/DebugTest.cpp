#include "Library/Debug/Debug.h"

#include "Console/os/OSFatal.h"
#include "Console/os/OSReport.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Debug/Version.h"
#include "Library/Util/Delegate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Log files go to the working directory, the test's own build folder, so that the death
// tests' fresh copies of this program find the same file.
class DebugReports : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
        logPath = std::string(test->name()) + ".log";
        std::remove(logPath.c_str());
    }

    void TearDown() override {
        Debug::Instance()->SetLogFilename("");
        std::remove(logPath.c_str());
    }

    void UseLogFile() { Debug::Instance()->SetLogFilename(logPath.c_str()); }

    std::string ReadLog() const {
        std::ifstream file(logPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static int Errors() { return Debug::Instance()->GetErrorCount(); }
    static int Warnings() { return Debug::Instance()->GetWarningCount(); }

    std::string logPath;
};

TEST_F(DebugReports, ErrorsAndWarningsAreCountedAndLoggedEachOnALine) {
    UseLogFile();
    const int errors = Errors();
    const int warnings = Warnings();
    Error("x=%d", 5);
    Warning("low %s\n", "memory");
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(ReadLog(), "\n***ERROR: x=5\n***WARNING: low memory\n");
}

// A report that leaves its line open does not run into the next one, whether that ends its own
// line or not.
TEST_F(DebugReports, ALogLineStartsWithALineFeedUnlessTheTextEndsWithOneAfterAnEndedLine) {
    UseLogFile();
    struct Case {
        const char* text;
        const char* written;
    };
    std::string expected;
    for (const Case& c : {Case{"abc\n", "abc\n"}, Case{"abc", "\nabc"}, Case{"abc\n", "\nabc\n"},
                          Case{"abc\n", "abc\n"}, Case{"", "\n"}, Case{"abc\n", "abc\n"}}) {
        Debug::Instance()->WriteLogFile(c.text);
        expected += c.written;
        EXPECT_EQ(ReadLog(), expected) << "after \"" << c.text << "\"";
    }
}

TEST_F(DebugReports, WithoutAUsableLogFileReportsAreOnlyCounted) {
    const int errors = Errors();
    Error("no log file named");
    Debug::Instance()->SetLogFilename("no such folder/debug.log");
    Error("log file cannot be opened");
    EXPECT_EQ(Errors(), errors + 2);
    EXPECT_FALSE(std::ifstream("no such folder/debug.log").good());
    EXPECT_FALSE(std::ifstream(logPath).good());
}

TEST_F(DebugReports, ReportsFromOtherThreadsAreDropped) {
    UseLogFile();
    const int errors = Errors();
    const int warnings = Warnings();
    std::thread loader([] {
        Error("from the loader");
        Warning("from the loader");
        Message("from the loader");
    });
    loader.join();
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(DebugReports, AnOverlongReportIsCutToItsBuffer) {
    UseLogFile();
    Error("%s", std::string(10000, 'a').c_str());
    const std::string log = ReadLog();
    ASSERT_EQ(log.size(), 1u + 8191u);
    EXPECT_EQ(log.substr(0, 14), "\n***ERROR: aaa");
}

// What the game shows a player or a scripted run without a log file: each report on one line of
// standard error, a damaged file's control bytes shown as '?' (the escape would clear the
// terminal), and nothing there while the echo is off.
TEST_F(DebugReports, WithTheEchoOnEachReportIsOneLineOnStandardError) {
    struct Case {
        bool echo;
        const char* written;
    };
    for (const Case& c : {Case{true, "***ERROR: <a.txt> cannot be read:  cut\n***WARNING: low memory ?[2J?\xC3\xA9\n"},
                          Case{false, ""}}) {
        ReportEcho::SetStandardError(c.echo);
        testing::internal::CaptureStderr();
        Error("<%s> cannot be read:\n cut\n", "a.txt");
        Warning("low memory\t\x1B[2J\x07\xC3\xA9");
        const std::string written = testing::internal::GetCapturedStderr();
        ReportEcho::SetStandardError(false);
        EXPECT_EQ(written, c.written) << "echo " << c.echo;
    }
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::string VersionLine() {
    return std::string("\nVersion: ") + Version::buildVersion + " MASTER EU @ " +
           Version::buildDateTime + "\n";
}

class DebugFatalError : public DebugReports {
protected:
    void SetUp() override {
        DebugReports::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(DebugFatalError, StopsWithTheTextAndTheVersionLine) {
    EXPECT_EXIT(FatalError("bad"), testing::ExitedWithCode(OS_EXIT_FATAL),
                "^bad" + Escaped(VersionLine()));
}

TEST_F(DebugFatalError, OnTheMainThreadTheTextIsAlsoLoggedAsAnError) {
    UseLogFile();
    EXPECT_EXIT(FatalError("code %d", 7), testing::ExitedWithCode(OS_EXIT_FATAL), "code 7");
    EXPECT_EQ(ReadLog(), "code 7" + VersionLine());
}

// The fatal screen shows its text on standard error; the echo of reports there does not add
// it a second time, before it or after it.
TEST_F(DebugFatalError, TheTextReachesStandardErrorOnceWithTheEchoOn) {
    EXPECT_EXIT(
        {
            ReportEcho::SetStandardError(true);
            FatalError("damaged course");
        },
        testing::ExitedWithCode(OS_EXIT_FATAL), "^damaged course" + Escaped(VersionLine()) + "[[:space:]]*$");
}

TEST_F(DebugFatalError, StopsFromAnyThread) {
    UseLogFile();
    EXPECT_EXIT(
        {
            std::thread loader([] { FatalError("from the loader"); });
            loader.join();
        },
        testing::ExitedWithCode(OS_EXIT_FATAL), "from the loader");
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(DebugFatalError, AnOverlongTextIsCutBeforeTheVersionLine) {
    EXPECT_EXIT(FatalError("%s", std::string(9000, 'b').c_str()),
                testing::ExitedWithCode(OS_EXIT_FATAL), "bbb" + Escaped(VersionLine()));
}

// The libraries below this one stop through the console's channel; the hook gives their text
// the same version line and log as FatalError.
TEST_F(DebugFatalError, AFatalReportThroughTheChannelIsStoppedLikeFatalError) {
    UseLogFile();
    EXPECT_EXIT(OSReportFatal("table %d full", 3), testing::ExitedWithCode(OS_EXIT_FATAL),
                "^table 3 full" + Escaped(VersionLine()));
    EXPECT_EQ(ReadLog(), "table 3 full" + VersionLine());
}

TEST_F(DebugFatalError, AFatalReportThroughTheChannelFromAnotherThreadIsNotLogged) {
    UseLogFile();
    EXPECT_EXIT(
        {
            std::thread loader([] { OSReportFatal("from the loader"); });
            loader.join();
        },
        testing::ExitedWithCode(OS_EXIT_FATAL), "^from the loader" + Escaped(VersionLine()));
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(DebugFatalError, ADelegateWithoutATargetStopsWithTheVersionLine) {
    const Delegate<void> empty;
    EXPECT_EXIT(empty(), testing::ExitedWithCode(OS_EXIT_FATAL),
                "^Delegate called without a target\n" + Escaped(VersionLine()));
}

TEST_F(DebugFatalError, AnOverlongFatalReportIsCutBeforeTheVersionLine) {
    EXPECT_EXIT(OSReportFatal("%s", std::string(9000, 'b').c_str()),
                testing::ExitedWithCode(OS_EXIT_FATAL), "bbb" + Escaped(VersionLine()));
}

}  // namespace
