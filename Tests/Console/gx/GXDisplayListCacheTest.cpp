#include "HeadlessGXTest.h"
#include "ThreadMallocCount.h"
#include "Console/gx/GLContext.h"
#include "Console/gx/GLStateShadow.h"
#include "Console/gx/GXDisplayListCache.h"
#include "Console/os/HostAllocScope.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A screen-filling quad drawn by a list of 16-bit indices into an array of its corners and an
// array of colours; every corner takes colour `colourIndex`.
struct IndexedQuad {
    alignas(32) u8 positions[4 * 12] = {};
    alignas(32) u8 colours[3 * 4] = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255};
    alignas(32) u8 list[32] = {};
    // Bytes elsewhere, in the same memory as the arrays.
    alignas(32) u8 unrelated[64] = {};

    IndexedQuad() {
        const f32 corners[4][3] = {{-1, 1, -0.5f}, {1, 1, -0.5f}, {1, -1, -0.5f}, {-1, -1, -0.5f}};
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 3; ++i) {
                u32 bits = 0;
                std::memcpy(&bits, &corners[v][i], 4);
                WriteBig32(positions + v * 12 + i * 4, bits);
            }
        }
        WriteList(0);
    }

    void WriteList(u16 colourIndex) {
        list[0] = u8(GX_QUADS);
        WriteBig16(list + 1, 4);
        for (u16 v = 0; v < 4; ++v) {
            WriteBig16(list + 3 + v * 4, v);
            WriteBig16(list + 5 + v * 4, colourIndex);
        }
    }

    // Both attributes by 16-bit indices into their arrays, as a vertex unit binds them.
    void Bind() {
        const struct {
            GXAttr attr;
            GXCompCnt count;
            GXCompType type;
            const u8* array;
            u8 stride;
        } attributes[2] = {{GX_VA_POS, GX_POS_XYZ, GX_F32, positions, 12},
                           {GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, colours, 4}};
        GXClearVtxDesc();
        for (const auto& a : attributes) {
            GXSetVtxDesc(a.attr, GX_INDEX16);
            GXSetVtxAttrFmt(GX_VTXFMT0, a.attr, a.count, a.type, 0);
            GXSetArray(a.attr, a.array, a.stride);
        }
    }

    void Draw() {
        Bind();
        GXCallDisplayList(list, sizeof list);
    }
};

class GXDisplayListCacheTest : public PassThroughGXTest {
protected:
    // The colour in the middle of the screen, 0xRRGGBB.
    u32 Centre() { return PeekArgb(320, 240) & 0xFFFFFF; }

    static constexpr u32 kRed = 0xC80A0A;
    static constexpr u32 kGreen = 0x0AC80A;
    static constexpr u32 kBlue = 0x0A0AC8;

    // Static: the render thread reads the list and arrays when it reaches the draw.
    static inline IndexedQuad quad;
};

// A list called again unchanged is drawn from the vertices decoded before, also when memory
// it does not read is flushed in between.
TEST_F(GXDisplayListCacheTest, AListCalledAgainUnchangedIsNotDecodedAgain) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    const u32 decodes = GXGetDisplayListDecodeCount();
    for (int call = 0; call < 5; ++call) {
        DCFlushRange(quad.unrelated, sizeof quad.unrelated);
        quad.Draw();
    }
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes);
    EXPECT_EQ(Centre(), kRed);
}

struct StreamedReuseCase {
    const char* name;
    bool reuse;
    // Decodes of each frame.
    u32 decodes;
};

class GXDisplayListStreamedReuseTest : public GXDisplayListCacheTest,
                                       public testing::WithParamInterface<StreamedReuseCase> {
protected:
    void TearDown() override { GXDisplayListCache::AllowStreamedReuse(true); }
};

// A list whose memory changes before each frame (a skinned mesh's) and is drawn twice in the
// frame (the mesh and its shadow, say) is decoded once a frame: the second draw reads the
// vertices the first streamed. Each draw is seen: the frame is cleared between them.
TEST_P(GXDisplayListStreamedReuseTest, ASecondDrawInTheFrameReadsWhatTheFirstStreamed) {
    GXDisplayListCache::AllowStreamedReuse(GetParam().reuse);
    quad = IndexedQuad();
    for (int frame = 0; frame < 3; ++frame) {
        DCFlushRange(quad.list, sizeof quad.list);
        const u32 decodes = GXGetDisplayListDecodeCount();
        quad.Draw();
        ASSERT_EQ(Centre(), kRed);
        ClearEfb({0, 0, 0, 255});
        quad.Draw();
        EXPECT_EQ(Centre(), kRed);
        EXPECT_EQ(GXGetDisplayListDecodeCount() - decodes, GetParam().decodes) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GXDisplayListStreamedReuseTest,
                         testing::Values(StreamedReuseCase{"Reused", true, 1}, StreamedReuseCase{"Decoded", false, 2}),
                         [](const testing::TestParamInfo<StreamedReuseCase>& info) { return info.param.name; });

struct RewriteCase {
    const char* name;
    // Changes what the list draws and flushes the bytes written.
    void (*rewrite)(IndexedQuad& quad);
    u32 expected;
};

class GXDisplayListRewriteTest : public GXDisplayListCacheTest, public testing::WithParamInterface<RewriteCase> {};

// Memory a kept list reads, rewritten and flushed as the console asks, is read again: the next
// call draws what it now holds.
TEST_P(GXDisplayListRewriteTest, TheNextCallDrawsWhatTheMemoryNowHolds) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    ASSERT_EQ(Centre(), kRed);
    GetParam().rewrite(quad);
    quad.Draw();
    EXPECT_EQ(Centre(), GetParam().expected);
    // And kept again from then on.
    quad.Draw();
    quad.Draw();
    const u32 decodes = GXGetDisplayListDecodeCount();
    quad.Draw();
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes);
    EXPECT_EQ(Centre(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, GXDisplayListRewriteTest,
    testing::Values(RewriteCase{"TheList",
                                [](IndexedQuad& q) {
                                    q.WriteList(1);
                                    DCFlushRange(q.list, sizeof q.list);
                                },
                                0x0AC80A},
                    RewriteCase{"AnArrayElement",
                                [](IndexedQuad& q) {
                                    q.colours[0] = 10;
                                    q.colours[2] = 200;
                                    // Only the changed element's bytes.
                                    DCFlushRange(q.colours, 4);
                                },
                                0x0A0AC8},
                    RewriteCase{"TheListStoredBack",
                                [](IndexedQuad& q) {
                                    q.WriteList(2);
                                    DCStoreRange(q.list, sizeof q.list);
                                },
                                0x0A0AC8}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// The same list bytes read through other arrays are other vertices.
TEST_F(GXDisplayListCacheTest, OtherArraysDrawOtherVertices) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    alignas(32) static const u8 blue[4] = {10, 10, 200, 255};
    quad.Bind();
    GXSetArray(GX_VA_CLR0, blue, 4);
    GXCallDisplayList(quad.list, sizeof quad.list);
    EXPECT_EQ(Centre(), kBlue);
}

// The same list read through the same array with another stride fetches other elements; back
// on the arrays it was first read by, it is found kept, not decoded again.
TEST_F(GXDisplayListCacheTest, AListBackOnItsFirstArraysIsFoundKept) {
    quad = IndexedQuad();
    // Every corner takes colour element 1: green at a stride of 4 bytes, blue at 8.
    quad.WriteList(1);
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    ASSERT_EQ(Centre(), kGreen);
    const u32 decodes = GXGetDisplayListDecodeCount();
    quad.Bind();
    GXSetArray(GX_VA_CLR0, quad.colours, 8);
    GXCallDisplayList(quad.list, sizeof quad.list);
    EXPECT_EQ(Centre(), kBlue);
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
    quad.Draw();
    EXPECT_EQ(Centre(), kGreen);
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
}

// The same list and arrays read through another vertex format are other vertices; back in the
// first format they are the first ones again.
TEST_F(GXDisplayListCacheTest, AnotherVertexFormatReadsTheListAnew) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    quad.Bind();
    // Colour 0 as RGBA4: the first element's bytes 0xC8 0x0A widen to 0xCC 0x88 0x00.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA4, 0);
    GXCallDisplayList(quad.list, sizeof quad.list);
    EXPECT_EQ(Centre(), 0xCC8800u);
    quad.Draw();
    EXPECT_EQ(Centre(), kRed);
}

// A new start of the library forgets every decoded list: its memory may hold anything now.
TEST_F(GXDisplayListCacheTest, AListIsDecodedAgainAfterTheLibraryStartsAgain) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    const u32 decodes = GXGetDisplayListDecodeCount();
    GXInit(nullptr, 0);
    SetUpPassThrough();
    quad.Draw();
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
    EXPECT_EQ(Centre(), kRed);
}

// A level unloaded forgets every decoded list too: its memory is free, and the next level's
// data may come to lie there without being flushed over the old lists' bytes.
TEST_F(GXDisplayListCacheTest, AListIsDecodedAgainAfterALevelWasUnloaded) {
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    const u32 decodes = GXGetDisplayListDecodeCount();
    GXDevice::Get().ReleaseUnusedMemory();
    quad.Draw();
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
    EXPECT_EQ(Centre(), kRed);
}

// What the caller releases with the level runs on the render thread after the lists went, so
// after every frame queued before, which may still read the memory it gives back.
TEST_F(GXDisplayListCacheTest, TheCallersReleaseRunsOnTheRenderThreadAfterTheLevelsLists) {
    static std::thread::id releasedOn;
    static u32 decodesThen = 0;
    releasedOn = std::this_thread::get_id();
    quad = IndexedQuad();
    for (int call = 0; call < 3; ++call) {
        quad.Draw();
    }
    const u32 decodes = GXGetDisplayListDecodeCount();
    GXDevice::Get().ReleaseUnusedMemory([] {
        releasedOn = std::this_thread::get_id();
        decodesThen = GXDisplayListCache::DecodeCount();
    });
    quad.Draw();
    EXPECT_EQ(Centre(), kRed);
    EXPECT_NE(releasedOn, std::this_thread::get_id());
    // The draws before it were drawn from the lists kept; the one after it decoded again.
    EXPECT_EQ(decodesThen, decodes);
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
}

// A list whose memory is rewritten before every call (a skinned mesh's) is dropped and seen
// anew each frame; once the first frames have made room, that takes nothing from the host.
// The cache is used directly: a list seen once is decoded but never kept, so no GL is touched.
// Under the host guard, as on the render thread, so that every allocation reaches malloc.
TEST(GXDisplayListCacheRewrites, AListRewrittenEveryFrameIsSeenAnewWithoutAllocating) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    HostAllocScope host;
    // One triangle of direct f32 positions, in vertex format 0.
    std::vector<u8> list(3 + 3 * 12, 0);
    list[0] = u8(GX_TRIANGLES);
    list[2] = 3;
    GXDrawCommand command;
    command.hasDescription = true;
    command.vtxDesc[GX_VA_POS] = GX_DIRECT;
    command.list = list.data();
    command.listBytes = u32(list.size());
    GXDisplayListCache cache;
    GLStateShadow gl;
    cache.Receive(command);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(list.data());
    const auto frame = [&] {
        EXPECT_EQ(cache.Find(command, gl).vertexArray, 0u);
        cache.MarkChanged(begin, begin + list.size());
    };
    for (int warm = 0; warm < 3; ++warm) {
        frame();
    }
    const u32 decodes = GXDisplayListCache::DecodeCount();
    const std::uint64_t before = ThreadMallocCount::Now();
    for (int again = 0; again < 20; ++again) {
        frame();
    }
    EXPECT_EQ(ThreadMallocCount::Now() - before, 0u);
    EXPECT_EQ(GXDisplayListCache::DecodeCount() - decodes, 20u);
    // Three vertices of a position alone.
    EXPECT_EQ(cache.Decoded().size(), 3u * 3 * sizeof(float));
}

// A list of `vertices` triangles' corners of direct f32 positions in vertex format 0, padded
// with `padding` no-operation bytes: the same bytes with another padding are another list.
struct DirectPositionList {
    std::vector<u8> bytes;

    DirectPositionList(u16 vertices, size_t padding) : bytes(3 + size_t(vertices) * 12 + padding, 0) {
        bytes[0] = u8(GX_TRIANGLES);
        WriteBig16(bytes.data() + 1, vertices);
    }
    GXDrawCommand Command(size_t padding) const {
        GXDrawCommand command;
        command.hasDescription = true;
        command.vtxDesc[GX_VA_POS] = GX_DIRECT;
        command.list = bytes.data();
        command.listBytes = u32(bytes.size() - kMostPadding + padding);
        return command;
    }
    static constexpr size_t kMostPadding = 32;
};

// The cache on a thread of its own with a headless GL context current, as the render thread
// has it; the body runs there. False when no context can be made here.
bool RunWithContext(const std::function<void(GXDisplayListCache&, GLStateShadow&)>& body) {
    bool made = false;
    std::thread thread([&] {
        GLContext context;
        const char* error = "";
        if (!context.Create(GLContext::Kind::Headless, 0, 0, "", error)) {
            return;
        }
        made = true;
        HostAllocScope host;
        GXDisplayListCache cache;
        GLStateShadow gl;
        body(cache, gl);
        cache.Destroy();
    });
    thread.join();
    return made;
}

// Calls a list twice, so that it is kept; its vertices' first index in its buffer, -1 when it
// was not kept.
s32 KeptFirst(GXDisplayListCache& cache, GLStateShadow& gl, const GXDrawCommand& command) {
    cache.Find(command, gl);
    const GXDisplayListCache::Found found = cache.Find(command, gl);
    return found.vertexArray != 0 ? found.first : -1;
}

// A list dropped because its memory changed and kept again takes the room it left, though a
// list kept before it stays in the same buffer: lists kept and dropped all the time would
// otherwise take buffer after buffer.
TEST(GXDisplayListCacheRoom, AListKeptAgainTakesTheRoomItLeft) {
    const DirectPositionList lists(300, DirectPositionList::kMostPadding);
    const bool made = RunWithContext([&](GXDisplayListCache& cache, GLStateShadow& gl) {
        const GXDrawCommand level = lists.Command(0);
        const GXDrawCommand crowd = lists.Command(1);
        cache.Receive(level);
        ASSERT_EQ(KeptFirst(cache, gl, level), 0);
        const s32 first = KeptFirst(cache, gl, crowd);
        ASSERT_GT(first, 0);
        const std::uintptr_t crowdEnd = reinterpret_cast<std::uintptr_t>(crowd.list) + crowd.listBytes;
        for (int again = 0; again < 50; ++again) {
            // Only the crowd's last padding byte: the level's list ends before it.
            cache.MarkChanged(crowdEnd - 1, crowdEnd);
            ASSERT_EQ(KeptFirst(cache, gl, crowd), first) << "kept again, time " << again;
        }
        EXPECT_EQ(cache.HeldBytes(), GXDisplayListCache::kBlockBytes);
    });
    if (!made) {
        GTEST_SKIP() << "no GL context can be made here";
    }
}

// One triangle of a position by 16-bit index 0 into its array, in vertex format 0: each array
// base it is read through is another set of arrays.
struct IndexedPositionList {
    std::vector<u8> bytes{u8(GX_TRIANGLES), 0, 3, 0, 0, 0, 0, 0, 0};

    GXDrawCommand Command(const u8* positions) const {
        GXDrawCommand command;
        command.hasDescription = true;
        command.vtxDesc[GX_VA_POS] = GX_INDEX16;
        command.vtxFormat[GX_VTXFMT0][GX_VA_POS] = {GX_POS_XYZ, GX_F32, 0};
        command.hasArrays = true;
        command.arrays[GX_VA_POS] = {positions, 12};
        command.list = bytes.data();
        command.listBytes = u32(bytes.size());
        return command;
    }
};

// More sets of arrays than the cache tells apart start it again: the sets named anew after
// that never find a list kept under the same name before.
TEST(GXDisplayListCacheRoom, ArraySetsPastTheBoundNeverFindAnOldList) {
    constexpr size_t kSets = GXDisplayListCache::kMaxArraySets;
    // One position element a set, each a float further on: base i reads x = i.
    std::vector<u8> positions((kSets + 3) * 4, 0);
    for (size_t i = 0; i < kSets + 3; ++i) {
        WriteBig32(positions.data() + i * 4, std::bit_cast<u32>(f32(i)));
    }
    const IndexedPositionList list;
    const bool made = RunWithContext([&](GXDisplayListCache& cache, GLStateShadow& gl) {
        const GXDrawCommand first = list.Command(positions.data());
        cache.Receive(first);
        ASSERT_GE(KeptFirst(cache, gl, first), 0);
        for (size_t set = 1; set < kSets; ++set) {
            const GXDrawCommand other = list.Command(positions.data() + set * 4);
            cache.Receive(other);
            cache.Find(other, gl);
        }
        // One past the bound: this set is named first after the start again, as the kept
        // list's set was before it. The list is read anew through it, not found kept.
        const GXDrawCommand last = list.Command(positions.data() + kSets * 4);
        cache.Receive(last);
        EXPECT_EQ(cache.Find(last, gl).vertexArray, 0u);
        float x = 0.0f;
        ASSERT_GE(cache.Decoded().size(), sizeof x);
        std::memcpy(&x, cache.Decoded().data(), sizeof x);
        EXPECT_EQ(x, f32(kSets));
    });
    if (!made) {
        GTEST_SKIP() << "no GL context can be made here";
    }
}

// Lists too many to keep within the cache's bound are not kept, but still decoded and drawn.
TEST(GXDisplayListCacheRoom, TheCacheHoldsNoMoreThanItsBound) {
    // Each list more than half a buffer, so that each takes one of its own.
    constexpr u16 kVertices = 60000;
    static_assert(kVertices * 12 > GXDisplayListCache::kBlockBytes / 2);
    constexpr size_t kFit = GXDisplayListCache::kMaxBytes / GXDisplayListCache::kBlockBytes;
    static_assert(kFit + 2 < DirectPositionList::kMostPadding);
    const DirectPositionList lists(kVertices, DirectPositionList::kMostPadding);
    const bool made = RunWithContext([&](GXDisplayListCache& cache, GLStateShadow& gl) {
        cache.Receive(lists.Command(0));
        size_t kept = 0;
        for (size_t list = 0; list < kFit + 2; ++list) {
            kept += KeptFirst(cache, gl, lists.Command(list)) >= 0 ? 1 : 0;
            EXPECT_LE(cache.HeldBytes(), GXDisplayListCache::kMaxBytes);
        }
        EXPECT_EQ(kept, kFit);
        // The lists left out are decoded at each call for the caller to stream.
        EXPECT_EQ(cache.Find(lists.Command(kFit + 1), gl).vertexArray, 0u);
        EXPECT_EQ(cache.Decoded().size(), size_t(kVertices) * 12);
    });
    if (!made) {
        GTEST_SKIP() << "no GL context can be made here";
    }
}

}  // namespace
