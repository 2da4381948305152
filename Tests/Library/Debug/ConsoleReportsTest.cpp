#include "Library/Debug/Debug.h"

#include "Console/os/OSReport.h"
#include "Library/Memory/StringPool.h"
#include "Library/Util/ByteStream.h"
#include "Tests/Console/gx/BrokenShaders.h"
#include "Tests/Console/gx/HeadlessGXTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test's own log file, named after the test, set for its life.
class TestLog {
public:
    TestLog() : path(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log") {
        std::remove(path.c_str());
        Debug::Instance()->SetLogFilename(path.c_str());
    }
    ~TestLog() {
        Debug::Instance()->SetLogFilename("");
        std::remove(path.c_str());
    }
    TestLog(const TestLog&) = delete;
    TestLog& operator=(const TestLog&) = delete;

    std::string Read() const {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string path;
};

int Errors() {
    return Debug::Instance()->GetErrorCount();
}

int Warnings() {
    return Debug::Instance()->GetWarningCount();
}

// The console's warnings and errors reach the game's log from whichever thread reports them.
class ConsoleReports : public testing::Test {
protected:
    std::string ReadLog() const { return log.Read(); }

    TestLog log;
};

TEST_F(ConsoleReports, WarningsAndErrorsOfAnyThreadAreCountedAndLogged) {
    const int errors = Errors();
    const int warnings = Warnings();
    std::thread renderer([] {
        OSReportWarning("texture %d cannot be shown", 4);
        OSReportError("program %s", "broken");
    });
    renderer.join();
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(ReadLog(), "\n***WARNING: texture 4 cannot be shown\n***ERROR: program broken");
}

// Many threads and the main thread at once: every report is counted and logged whole, on a
// line of its own.
TEST_F(ConsoleReports, ReportsOfManyThreadsAreLoggedOneAtATime) {
    const int warnings = Warnings();
    const int errors = Errors();
    constexpr int kThreads = 4;
    constexpr int kReports = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kReports; ++i) {
                OSReportWarning("thread %d report %d", t, i);
            }
        });
    }
    for (int i = 0; i < kReports; ++i) {
        Error("main report %d", i);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(Warnings(), warnings + kThreads * kReports);
    EXPECT_EQ(Errors(), errors + kReports);
    std::istringstream log(ReadLog());
    std::string line;
    int lines = 0;
    while (std::getline(log, line)) {
        if (line.empty()) {
            continue;
        }
        ++lines;
        int t = 0;
        int i = 0;
        const bool known = std::sscanf(line.c_str(), "***WARNING: thread %d report %d", &t, &i) == 2 ||
                           std::sscanf(line.c_str(), "***ERROR: main report %d", &i) == 1;
        EXPECT_TRUE(known) << line;
    }
    EXPECT_EQ(lines, (kThreads + 1) * kReports);
}

// The libraries below the log report through the channel under Warning's and Error's rule:
// taken from the main thread, dropped from any other.
TEST_F(ConsoleReports, TheProgramsOwnReportsAreTakenFromTheMainThreadOnly) {
    const int errors = Errors();
    const int warnings = Warnings();
    std::thread loader([] {
        OSReportProgramWarning("loader %d", 1);
        OSReportProgramError("loader %d", 2);
    });
    loader.join();
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(ReadLog(), "");
    OSReportProgramWarning("main %d", 1);
    OSReportProgramError("main %d", 2);
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(ReadLog(), "\n***WARNING: main 1\n***ERROR: main 2");
}

// A heap library's report, made below the log, reaches it like the main thread's Error.
TEST_F(ConsoleReports, AStringPoolBlockThatDoesNotFitIsLoggedAsAnError) {
    const int errors = Errors();
    u8 block[4] = {0, 0, 0, 1};
    ByteStream stream(block, sizeof(block), false);
    StringPool pool;
    EXPECT_FALSE(pool.Read(&stream));
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(ReadLog(), "\n***ERROR: String pool block of 0 strings and 0 text bytes does not fit its data");
}

// Plain console output is no problem report: it is neither counted nor logged.
TEST_F(ConsoleReports, PlainConsoleOutputIsNotLogged) {
    const int errors = Errors();
    const int warnings = Warnings();
    testing::internal::CaptureStderr();
    OSReport("trace\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "trace\n");
    EXPECT_EQ(Errors(), errors);
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(ReadLog(), "");
}

// The render thread compiles the programs; a fragment shader that does not compile there
// reaches the log as an error.
class RenderThreadReports : public HeadlessGXTest {
protected:
    BrokenShaders brokenShaders;
    TestLog log;
};

TEST_F(RenderThreadReports, AShaderThatDoesNotCompileReachesTheLog) {
    const int errors = Errors();
    SetUpPassThrough();
    GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
    const f32 corners[3][2] = {{-1, 1}, {1, 1}, {1, -1}};
    for (const auto& corner : corners) {
        GXPosition3f32(corner[0], corner[1], -0.5f);
        GXColor4u8(255, 255, 255, 255);
    }
    GXEnd();
    GXDrawDone();
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(log.Read().rfind("***ERROR: A generated fragment shader does not compile: ", 0), 0u) << log.Read();
}

}  // namespace
