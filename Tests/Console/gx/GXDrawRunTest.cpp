/*
 * Checks when a streamed draw joins the open GXDrawRun and that merged runs cut GL draws without
 * changing any pixel. The decision cases open a run from one draw of six position-and-colour
 * vertices, change one thing in the next draw and ask Decide for Join or Flush. The merge tests
 * hold the render thread while draws are queued, count the GL draws issued, and compare the EFB's
 * colour and depth with merging off and on. The split cases put one thing between two ten-draw
 * scenes and count the GL draws that result.
 */
#include "HeadlessGXTest.h"
#include "Console/gx/FrameBuffers.h"
#include "Console/gx/GXDrawRun.h"
#include "Console/gx/GXRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// A streamed draw of two triangles (a quad as it arrives) in a position-and-colour layout.
struct StreamedDraw {
    GXDrawCommand command;
    // Backing bytes for command.vertices; every case that resizes this vector sets
    // command.vertices again afterwards.
    std::vector<u8> vertices;

    explicit StreamedDraw(u32 count = 6) {
        command.mode = GL_TRIANGLES;
        command.layout = GXVertexLayout(GXVertexLayout::kColor0);
        // Stride bytes per vertex, all zero; the default count of six makes two separate
        // triangles.
        vertices.assign(size_t(count) * command.layout.Stride(), 0);
        command.vertices = vertices;
    }
};

// Identity rows given to Open and Add: twelve position floats and nine normal floats per draw.
const float kPos[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
const float kNrm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

struct DecisionCase {
    const char* name;
    // Changes the next draw from the run's first, or the ring's answer.
    std::function<void(StreamedDraw& next, bool& ringContinues)> change;
    GXDrawRun::Decision expected;
};

// The first case changes nothing the run compares and expects Join; each of the others changes one
// thing and expects Flush.
const DecisionCase kDecisions[] = {
    {"OnlyItsMatrices", [](StreamedDraw&, bool&) {}, GXDrawRun::Decision::Join},
    {"AStateBlock",
     [](StreamedDraw& next, bool&) {
         next.command.blocks.pixel =
             std::make_shared<const GXVersionedBlock<GXDrawState::Pixel>>(1, GXDrawState::Pixel());
     },
     GXDrawRun::Decision::Flush},
    {"ATexture", [](StreamedDraw& next, bool&) { next.command.texturesCarried = 1; }, GXDrawRun::Decision::Flush},
    {"OtherTexturesRead", [](StreamedDraw& next, bool&) { next.command.textureMask = 2; },
     GXDrawRun::Decision::Flush},
    {"AnotherViewport", [](StreamedDraw& next, bool&) { next.command.viewport[2] = 320; },
     GXDrawRun::Decision::Flush},
    {"AnotherScissor", [](StreamedDraw& next, bool&) { next.command.scissor.width = 8; },
     GXDrawRun::Decision::Flush},
    {"AnotherDepthMode", [](StreamedDraw& next, bool&) { next.command.zUpdate = false; },
     GXDrawRun::Decision::Flush},
    {"NoColourWrites", [](StreamedDraw& next, bool&) { next.command.colorUpdate = false; },
     GXDrawRun::Decision::Flush},
    {"AnotherLayout",
     [](StreamedDraw& next, bool&) {
         next.command.layout = GXVertexLayout(GXVertexLayout::kColor0 | GXVertexLayout::kNormal);
         next.vertices.assign(6 * next.command.layout.Stride(), 0);
         next.command.vertices = next.vertices;
     },
     GXDrawRun::Decision::Flush},
    {"MoreVertices",
     [](StreamedDraw& next, bool&) {
         next.vertices.resize(next.vertices.size() * 2);
         next.command.vertices = next.vertices;
     },
     GXDrawRun::Decision::Flush},
    {"AStrip", [](StreamedDraw& next, bool&) { next.command.mode = GL_TRIANGLE_STRIP; }, GXDrawRun::Decision::Flush},
    {"AList",
     [](StreamedDraw& next, bool&) {
         // Static, so the list pointer still points at live bytes after the lambda returns.
         static const u8 list[32] = {};
         next.command.list = list;
         next.command.listBytes = sizeof list;
     },
     GXDrawRun::Decision::Flush},
    {"NoRoomInTheRing", [](StreamedDraw&, bool& ringContinues) { ringContinues = false; },
     GXDrawRun::Decision::Flush},
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const DecisionCase& decision, std::ostream* out) {
    *out << decision.name;
}

class GXDrawRunDecisionTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(GXDrawRunDecisionTest, ADrawJoinsOnlyWhenItSharesEverythingButItsMatrices) {
    const StreamedDraw first;
    GXDrawRun run;
    run.Open(first.command, 0, kPos, kNrm);
    StreamedDraw next;
    bool ringContinues = true;
    // Each case changes a fresh next draw, so the cases do not affect one another.
    GetParam().change(next, ringContinues);
    EXPECT_EQ(run.Decide(next.command, ringContinues), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Next, GXDrawRunDecisionTest, testing::ValuesIn(kDecisions),
                         [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST(GXDrawRunTest, AFullRunTakesNoMoreDraws) {
    const StreamedDraw draw;
    GXDrawRun run;
    run.Open(draw.command, 0, kPos, kNrm);
    // Open counts as the run's first draw, so the loop ends with exactly kMaxDraws draws.
    while (!run.Full()) {
        ASSERT_EQ(run.Decide(draw.command, true), GXDrawRun::Decision::Join);
        run.Add(kPos, kNrm);
    }
    EXPECT_EQ(run.Draws(), GXDrawRun::kMaxDraws);
    EXPECT_EQ(run.Decide(draw.command, true), GXDrawRun::Decision::Flush);
}

TEST(GXDrawRunTest, KeepsEachDrawsMatricesInOrder) {
    const StreamedDraw draw;
    GXDrawRun run;
    float pos[12] = {};
    float nrm[9] = {};
    for (int d = 0; d < 3; ++d) {
        std::fill(pos, pos + 12, float(d));
        std::fill(nrm, nrm + 9, float(10 + d));
        // The first draw opens the run at vertex 12 and the others are added, six vertices each:
        // End is 12 + 3 × 6 = 30. Position float 2 × 12 + 11 is the last one of draw 2, filled
        // with 2; normal float 1 × 9 is the first one of draw 1, filled with 11.
        d == 0 ? run.Open(draw.command, 12, pos, nrm) : run.Add(pos, nrm);
    }
    EXPECT_EQ(run.End(), 12 + 3 * 6);
    EXPECT_EQ(run.PositionRows()[2 * 12 + 11], 2.0f);
    EXPECT_EQ(run.NormalRows()[1 * 9], 11.0f);
}

TEST(GXDrawRunTest, OnlySeparateTrianglesOfImmediateVerticesMerge) {
    StreamedDraw draw;
    EXPECT_TRUE(GXDrawRun::Mergeable(draw.command));
    // Five vertices cannot be split into whole triangles.
    StreamedDraw uneven(5);
    EXPECT_FALSE(GXDrawRun::Mergeable(uneven.command));
    draw.command.mode = GL_TRIANGLE_FAN;
    EXPECT_FALSE(GXDrawRun::Mergeable(draw.command));
}

// A quad of 0.3 by 0.3 around the origin, facing the viewer, in one colour, in the
// pass-through vertex format (with normals, that format with a normal after the position).
void RunQuad(GXColor c, bool withNormals) {
    const f32 corners[4][2] = {{-0.15f, 0.15f}, {0.15f, 0.15f}, {0.15f, -0.15f}, {-0.15f, -0.15f}};
    GXBegin(GX_QUADS, GX_VTXFMT1, 4);
    for (const auto& corner : corners) {
        GXPosition3f32(corner[0], corner[1], 0.0f);
        if (withNormals) {
            GXNormal3f32(corner[0], corner[1], 1.0f);
        }
        GXColor4u8(c.r, c.g, c.b, c.a);
    }
    GXEnd();
}

void WhiteQuad() {
    RunQuad({255, 255, 255, 255}, false);
}

// The EFB as the draws left it: colour and depth, bottom row first.
struct Efb {
    std::vector<u8> colour;
    std::vector<u32> depth;
};

// Draws on the headless device, with the render thread held back while the draws are queued,
// so that they all reach it in one chunk and the runs they form do not depend on when it
// takes them.
class GXDrawMergeTest : public PassThroughGXTest {
protected:
    // The scene test turns merging off, so it is turned back on for the tests after it.
    void TearDown() override { GXRenderer::AllowMerging(true); }

    template <class Draws>
    static u64 GLDrawsOf(Draws&& draws) {
        const u64 before = GXGetGLDrawCount();
        // Both promises are held by shared_ptr so that they live as long as the queued task that
        // uses them.
        auto held = std::make_shared<std::promise<void>>();
        auto running = std::make_shared<std::promise<void>>();
        std::shared_future<void> release = held->get_future().share();
        GXDevice::Get().Thread().Enqueue([release, running] {
            running->set_value();
            release.wait();
        });
        // Flush hands the blocking task to the thread. The draws below are queued only once the
        // task has signalled that it is running.
        GXDevice::Get().Thread().Flush();
        // Until it runs, the thread may wait for work, and the draws would go in small chunks.
        running->get_future().wait();
        draws();
        // Releasing the thread lets it take every queued draw at once; the count is read only
        // after this point.
        held->set_value();
        return GXGetGLDrawCount() - before;
    }

    static Efb ReadEfb() {
        Efb efb;
        // The GL reads run as a task on the render thread. Sync waits for that task, so efb,
        // captured by reference, is filled before it is returned.
        GXDevice::Get().Thread().Enqueue([&efb] {
            const FrameBuffers* buffers = FrameBuffers::Current();
            const GLsizei width = GLsizei(buffers->GetEfbWidth());
            const GLsizei height = GLsizei(buffers->GetEfbHeight());
            efb.colour.resize(size_t(width) * size_t(height) * 4);
            efb.depth.resize(size_t(width) * size_t(height));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers->GetEfbFramebuffer());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, efb.colour.data());
            glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, efb.depth.data());
        });
        GXDevice::Get().Thread().Sync();
        return efb;
    }

    // Draw i of count: turned, scaled and moved across the screen and in depth, overlapping
    // its neighbours, its normals turned with it.
    static void LoadMatrices(int i, int count) {
        // Worked example for draw 13 of 100: x = -0.9 + 1.8 × 3 / 9 = -0.3, y = -0.9 + 1.8 × 1 / 9
        // = -0.7, z = -0.1 - 0.8 × 91 / 100 = -0.828.
        const f32 angle = 0.37f * f32(i);
        const f32 scale = 0.6f + 0.013f * f32(i % 17);
        const f32 c = std::cos(angle) * scale;
        const f32 s = std::sin(angle) * scale;
        const f32 x = -0.9f + 1.8f * f32(i % 10) / 9.0f;
        const f32 y = -0.9f + 1.8f * f32(i / 10 % 10) / 9.0f;
        const f32 z = -0.1f - 0.8f * f32((i * 7) % count) / f32(count);
        // Rows of a 3 × 4 matrix: rotation and scale about z, with the translation in the last
        // column. The normal matrix turns about y by the same angle.
        const f32 position[3][4] = {{c, -s, 0, x}, {s, c, 0, y}, {0, 0, 1, z}};
        const f32 normal[3][4] = {{std::cos(angle), 0, std::sin(angle), 0}, {0, 1, 0, 0},
                                  {-std::sin(angle), 0, std::cos(angle), 0}};
        GXLoadPosMtxImm(position, GX_PNMTX0);
        GXLoadNrmMtxImm(normal, GX_PNMTX0);
    }

    static void SetUpLit() {
        GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        // Ambient comes from the channel register and material from the vertex colour, so each
        // draw's colour still shows once lit.
        GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE);
        GXSetChanAmbColor(GX_COLOR0A0, {40, 40, 40, 255});
        GXLightObj light;
        GXInitLightPos(&light, 0.5f, 0.8f, 2.0f);
        GXInitLightColor(&light, {230, 210, 190, 255});
        GXLoadLightObjImm(&light, GX_LIGHT0);
    }

    // count draws that differ only in their matrices and vertex colours.
    static void Scene(int count, bool lit) {
        for (int i = 0; i < count; ++i) {
            LoadMatrices(i, count);
            // The colour changes with i; for draw 13 it is (66, 229, 225).
            RunQuad({u8(40 + i * 2), u8(255 - i * 2), u8(i * 37 % 256), 255}, lit);
        }
    }
};

class GXDrawMergeSceneTest : public GXDrawMergeTest, public testing::WithParamInterface<bool> {};

TEST_P(GXDrawMergeSceneTest, DrawsDifferingOnlyInTheirMatricesGiveTheSamePixelsInFewerGLDraws) {
    const bool lit = GetParam();
    if (lit) {
        SetUpLit();
    }
    constexpr int kDraws = 100;
    GXRenderer::AllowMerging(false);
    const u64 alone = GLDrawsOf([lit] { Scene(kDraws, lit); });
    const Efb apart = ReadEfb();
    // The second pass starts from the same empty EFB as the first, so the two reads can be
    // compared byte for byte.
    ClearEfb({0, 0, 0, 0});
    GXRenderer::AllowMerging(true);
    const u64 merged = GLDrawsOf([lit] { Scene(kDraws, lit); });
    const Efb together = ReadEfb();

    EXPECT_EQ(alone, u64(kDraws));
    // Rounded-up division: with merging on, the 100 draws form as many runs as full kMaxDraws
    // chunks, plus one for any remainder.
    EXPECT_EQ(merged, u64((kDraws + GXDrawRun::kMaxDraws - 1) / GXDrawRun::kMaxDraws));
    EXPECT_TRUE(apart.colour == together.colour) << "the merged draws' colours differ";
    EXPECT_TRUE(apart.depth == together.depth) << "the merged draws' depths differ";
    // The scene drew something.
    std::vector<u8> background(apart.colour.size(), 0);
    EXPECT_NE(apart.colour, background);
}

INSTANTIATE_TEST_SUITE_P(Lighting, GXDrawMergeSceneTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lit" : "Unlit"; });

// What comes between two runs of ten draws, and the GL draws all of it takes.
struct SplitCase {
    const char* name;
    std::function<void()> between;
    u64 glDraws;
};

// A 32-byte-aligned destination for the display copy.
alignas(32) u8 copyTarget[32];

const SplitCase kSplits[] = {
    {"Nothing", [] {}, 1},
    {"ADrawInAnotherBlend",
     [] {
         GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
         WhiteQuad();
         // Restoring the state means the second scene matches the first and could join it, if
         // nothing else stood between them.
         GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
     },
     3},
    {"ADrawInAnotherProgram",
     [] {
         GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ONE);
         WhiteQuad();
         // Restored for the same reason: the second scene must use the first scene's program.
         GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
     },
     3},
    {"AFrameBufferCopy",
     // A display copy: a texture copy waits for its bytes, which the held thread never gives.
     [] { GXCopyDisp(copyTarget, GX_FALSE); },
     2},
    {"AnotherVertexCount",
     [] {
         GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
         for (int v = 0; v < 3; ++v) {
             GXPosition3f32(f32(v % 2) * 0.1f, f32(v / 2) * 0.1f, -0.5f);
             GXColor4u8(255, 255, 255, 255);
         }
         GXEnd();
     },
     3},
};

void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << split.name;
}

class GXDrawMergeSplitTest : public GXDrawMergeTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(GXDrawMergeSplitTest, WhatDiffersBetweenDrawsSplitsTheirRun) {
    // Nothing expects one GL draw, so all twenty draws must fit in one run. Every other case adds
    // its own draw, or a copy, which splits the twenty into two runs.
    const u64 glDraws = GLDrawsOf([] {
        Scene(10, false);
        GetParam().between();
        Scene(10, false);
    });
    EXPECT_EQ(glDraws, GetParam().glDraws);
}

INSTANTIATE_TEST_SUITE_P(Between, GXDrawMergeSplitTest, testing::ValuesIn(kSplits),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

}  // namespace
