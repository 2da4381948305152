#include "BrokenShaders.h"
#include "HeadlessGXTest.h"
#include "Console/os/OSReport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Report {
    OSReportKind kind;
    std::string text;
    std::thread::id thread;
};

// Filled on the render thread; read on the test's thread after GXDrawDone.
std::vector<Report> reports;

void Record(OSReportKind kind, const char* text) {
    reports.push_back({kind, text, std::this_thread::get_id()});
}

// Reports go to the recording hook while the test runs.
class ShaderReportTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        previous = OSSetReportHook(Record);
        reports.clear();
        HeadlessGXTest::SetUp();
    }
    void TearDown() override { OSSetReportHook(previous); }

    // A quad over the screen drawn on an EFB cleared to (10, 20, 30), waited for.
    void DrawQuadOnClearedEfb() {
        ClearEfb({10, 20, 30, 255});
        SetUpPassThrough();
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(200, 100, 50, 255);
        }
        GXEnd();
        GXDrawDone();
    }

    BrokenShaders brokenShaders;
    OSReportHook previous = nullptr;
};

TEST_F(ShaderReportTest, AShaderThatDoesNotCompileIsReportedFromTheRenderThread) {
    DrawQuadOnClearedEfb();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, OS_REPORT_ERROR);
    EXPECT_EQ(reports[0].text.rfind("A generated fragment shader does not compile: ", 0), 0u) << reports[0].text;
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    // The draw whose program failed is skipped.
    EXPECT_EQ(PeekArgb(320, 240), Argb({10, 20, 30, 255}));
}

// Both stages compile, but one uniform is declared with two types: the program does not link.
void ClashingUniform(std::string& source) {
    const bool vertex = source.find("gl_Position") != std::string::npos;
    source += vertex ? "\nuniform float uLinkClash;\n" : "\nuniform vec2 uLinkClash;\n";
}

TEST_F(ShaderReportTest, AProgramThatDoesNotLinkIsReportedWithItsLog) {
    ShaderCache::SetSourceEdit(ClashingUniform);
    DrawQuadOnClearedEfb();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, OS_REPORT_ERROR);
    EXPECT_EQ(reports[0].text.rfind("A generated program does not link: ", 0), 0u) << reports[0].text;
    EXPECT_NE(reports[0].text.find("uLinkClash"), std::string::npos) << reports[0].text;
    EXPECT_EQ(PeekArgb(320, 240), Argb({10, 20, 30, 255}));
}

}  // namespace
