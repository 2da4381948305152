/*
 * Tests TextureHandle, which owns or borrows a 32-byte-aligned buffer of tiled texels, one level
 * after another, and keeps a GX texture object over it. Sizes, mip counts and lock addresses are
 * checked against value tables, while set-up, loading and sampler changes are checked through the
 * GX calls the recorder captures. Bind skips the load when the same object is already in that map;
 * a filter, palette or pixel change or an Unbind makes the next Bind load again, and setting a
 * value it already holds makes no call. The last test shows SetBuffer waiting for the render lock
 * installed with SetRenderLock.
 */
#include "Library/Graphics/wii/TextureHandle.h"

#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXTexture.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the graphics-library calls a handle makes.
class TextureHandleTest : public testing::Test {
protected:
    // Each test starts with an empty recording that is on; TearDown switches it off so tests
    // without this fixture record nothing.
    void SetUp() override {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
    }

    static size_t CountOf(GXCall call) { return RecordedCalls::Count(call); }

    // The records of the calls that set the object up or load it; size queries are left out.
    static std::vector<size_t> Calls() {
        // Answers indices into the recording rather than copies, so callers hand them straight to
        // Matches and Describe.
        std::vector<size_t> calls;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            if (GXRecorder::CallAt(i) != GXCall::GetTexBufferSize) {
                calls.push_back(i);
            }
        }
        return calls;
    }

    // The index of the first record of `call`, or Count() when there is none.
    static size_t FirstOf(GXCall call) { return RecordedCalls::First(call); }
};

// Base width and height, the count passed to CalcMipLevels (0 asks for the full chain) and the
// count it must answer.
struct LevelCountCase {
    const char* name;
    int width;
    int height;
    int asked;
    int expected;
};

class MipLevelCountTest : public testing::TestWithParam<LevelCountCase> {};

// The chain halves until the larger side reaches 1: 256 x 64 gives 256, 128, ..., 1, nine levels;
// 1 x 1024 gives eleven; 3 x 3 gives 3 then 1, two levels.
TEST_P(MipLevelCountTest, CountsHalvingsDownToOneByOne) {
    const LevelCountCase& c = GetParam();
    const TextureHandle handle(c.width, c.height, FORMAT_A8R8G8B8, 1, false);
    EXPECT_EQ(handle.CalcMipLevels(c.asked), c.expected);
}

const LevelCountCase LEVEL_COUNT_CASES[] = {
    {"Wide256x64", 256, 64, 0, 9},
    {"OneByOne", 1, 1, 0, 1},
    {"Tall1x1024", 1, 1024, 0, 11},
    {"ThreeBySquare", 3, 3, 0, 2},
    {"AskedCountKept", 256, 64, 3, 3},
};

// Each instance is named after its case, so a failure says which size broke.
INSTANTIATE_TEST_SUITE_P(Sizes, MipLevelCountTest, testing::ValuesIn(LEVEL_COUNT_CASES),
                         [](const testing::TestParamInfo<LevelCountCase>& info) {
                             return std::string(info.param.name);
                         });

struct TotalBytesCase {
    const char* name;
    int width;
    int height;
    ImageFormat format;
    int levels;
    u32 expected;
};

class TotalBytesTest : public testing::TestWithParam<TotalBytesCase> {};

// The levels follow one another, each as large as its tiles.
TEST_P(TotalBytesTest, SumsTheTiledLevels) {
    // With the last argument true the handle allocates its own buffer, which must be the one it
    // frees and must start on a 32-byte boundary.
    const TotalBytesCase& c = GetParam();
    const TextureHandle handle(c.width, c.height, c.format, c.levels, true);
    EXPECT_EQ(handle.CalcTotalBytes(), c.expected);
    ASSERT_NE(handle.buffer, nullptr);
    EXPECT_EQ(handle.buffer, handle.bufferToFree);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(handle.buffer) % 32, 0u);
}

// Each level is rounded up to whole tiles: 4 x 4 texels of 64 bytes for four-byte texels, 32-byte
// tiles for the rest. I8 16 x 16 gives 256, then 64, then 4 x 4, 2 x 2 and 1 x 1 each fill one 8 x
// 4 tile. The nine RGBA8 levels of 256 x 64 sum to 65536 + 16384 + 4096 + 1024 + 256 + 128 + 64 +
// 64 + 64 = 87616, where 8 x 2 needs two tiles. R5G6B5 5 x 3 needs two 4 x 4 tiles.
const TotalBytesCase TOTAL_BYTES_CASES[] = {
    {"I8_16x16_FiveLevels", 16, 16, FORMAT_I8, 5, 256 + 64 + 32 + 32 + 32},
    {"RGBA8_256x64_FullChain", 256, 64, FORMAT_A8R8G8B8, 0, 87616},
    {"RGB565_5x3_OneLevelOfWholeTiles", 5, 3, FORMAT_R5G6B5, 1, 64},
    {"I4_8x8_PaletteIndices", 8, 8, FORMAT_I4, 1, 32},
    {"CMPR_64x32_ThreeLevels", 64, 32, FORMAT_DXT1, 3, 1024 + 256 + 64},
};

INSTANTIATE_TEST_SUITE_P(Sizes, TotalBytesTest, testing::ValuesIn(TOTAL_BYTES_CASES),
                         [](const testing::TestParamInfo<TotalBytesCase>& info) {
                             return std::string(info.param.name);
                         });

// With one level the mipmap argument is GX_FALSE and no LOD call follows; both wraps start as
// GX_CLAMP.
TEST_F(TextureHandleTest, OneLevelIsSetUpWithoutMipMapsOrLodSettings) {
    const TextureHandle handle(16, 16, FORMAT_A8R8G8B8, 1, true);
    const std::vector<size_t> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(calls[0], GXCall::InitTexObj,
                                    {&handle.texObj, static_cast<const void*>(handle.buffer), 16, 16, GX_TF_RGBA8,
                                     GX_CLAMP, GX_CLAMP, GX_FALSE}))
        << GXRecorder::Describe(calls[0]);
}

// Five levels give maximum LOD 4, one less than the count, with minimum 0 and bias -1.0, in this
// exact call order.
TEST_F(TextureHandleTest, FiveLevelsReachAMaximumLodOfFour) {
    const TextureHandle handle(16, 16, FORMAT_R5G6B5, 5, true);
    const std::vector<size_t> calls = Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_TRUE(GXRecorder::Matches(calls[0], GXCall::InitTexObj,
                                    {&handle.texObj, static_cast<const void*>(handle.buffer), 16, 16, GX_TF_RGB565,
                                     GX_CLAMP, GX_CLAMP, GX_TRUE}));
    EXPECT_TRUE(GXRecorder::Matches(calls[1], GXCall::InitTexObjMinLOD, {&handle.texObj, 0.0f}));
    EXPECT_TRUE(GXRecorder::Matches(calls[2], GXCall::InitTexObjMaxLOD, {&handle.texObj, 4.0f}));
    EXPECT_TRUE(GXRecorder::Matches(calls[3], GXCall::InitTexObjLODBias, {&handle.texObj, -1.0f}));
    EXPECT_TRUE(GXRecorder::Matches(calls[4], GXCall::InitTexObjEdgeLOD, {&handle.texObj, GX_TRUE}));
    EXPECT_TRUE(GXRecorder::Matches(calls[5], GXCall::InitTexObjBiasClamp, {&handle.texObj, GX_TRUE}));
}

// FORMAT_I8 and FORMAT_I4 are treated as palette indices and set up through InitTexObjCI as
// GX_TF_C8 and GX_TF_C4, starting on palette 0.
TEST_F(TextureHandleTest, PaletteIndicesUseTheColourIndexFormats) {
    const TextureHandle c8(8, 4, FORMAT_I8, 1, true);
    const TextureHandle c4(8, 8, FORMAT_I4, 1, true);
    const std::vector<size_t> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(GXRecorder::Matches(calls[0], GXCall::InitTexObjCI,
                                    {&c8.texObj, static_cast<const void*>(c8.buffer), 8, 4, GX_TF_C8, GX_CLAMP,
                                     GX_CLAMP, GX_FALSE, 0}));
    EXPECT_TRUE(GXRecorder::Matches(calls[1], GXCall::InitTexObjCI,
                                    {&c4.texObj, static_cast<const void*>(c4.buffer), 8, 8, GX_TF_C4, GX_CLAMP,
                                     GX_CLAMP, GX_FALSE, 0}));
}

// A new texture is not loaded into map 0 behind the device's back: the handle the device
// keeps there would go on counting itself loaded.
TEST_F(TextureHandleTest, CreationLoadsNoTextureMap) {
    const TextureHandle handle(8, 8, FORMAT_A8R8G8B8, 1, true);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 0u);
    EXPECT_EQ(handle.isBoundTo, -1);
}

// The second Bind to map 3 loads nothing; a filter change makes the next Bind reload, an unchanged
// filter makes neither a filter call nor a load, and Unbind forgets the map.
TEST_F(TextureHandleTest, BindLoadsOnceUntilTheObjectChanges) {
    TextureHandle handle(8, 8, FORMAT_A8R8G8B8, 1, true);
    GXRecorder::Clear();
    handle.Bind(3);
    handle.Bind(3);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 1u);
    EXPECT_TRUE(GXRecorder::Matches(Calls()[0], GXCall::LoadTexObj, {&handle.texObj, GX_TEXMAP3}));

    handle.SetFilter(GX_NEAR, GX_NEAR);
    handle.Bind(3);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 2u);

    // The same filters again change nothing.
    handle.SetFilter(GX_NEAR, GX_NEAR);
    handle.Bind(3);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 2u);
    EXPECT_EQ(CountOf(GXCall::InitTexObjFilter), 1u);

    handle.Unbind();
    handle.Bind(3);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 3u);
}

TEST_F(TextureHandleTest, NegativeStageLoadsNothing) {
    TextureHandle handle(8, 8, FORMAT_A8R8G8B8, 1, true);
    GXRecorder::Clear();
    handle.Bind(-1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(TextureHandleTest, WrapModeClampsASideThatIsNoPowerOfTwo) {
    // 100 is not a power of two, so the object gets GX_CLAMP in U while wrapModeU keeps the asked
    // GX_REPEAT; the repeated call matches the stored modes and records nothing.
    TextureHandle handle(100, 64, FORMAT_A8R8G8B8, 1, true);
    GXRecorder::Clear();
    handle.SetWrapMode(GX_REPEAT, GX_REPEAT);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(Calls()[0], GXCall::InitTexObjWrapMode, {&handle.texObj, GX_CLAMP, GX_REPEAT}));
    EXPECT_EQ(handle.wrapModeU, GX_REPEAT);
    EXPECT_EQ(handle.wrapModeV, GX_REPEAT);

    handle.SetWrapMode(GX_REPEAT, GX_REPEAT);
    EXPECT_EQ(Calls().size(), 1u);
}

// A changed anisotropy is written once; repeating the same value records nothing.
TEST_F(TextureHandleTest, AnisotropyIsSetOnlyWhenItChanges) {
    TextureHandle handle(8, 8, FORMAT_A8R8G8B8, 1, true);
    GXRecorder::Clear();
    handle.SetAnIso(GX_ANISO_4);
    handle.SetAnIso(GX_ANISO_4);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(Calls()[0], GXCall::InitTexObjMaxAniso, {&handle.texObj, GX_ANISO_4}));
    EXPECT_EQ(handle.isBoundTo, -1);
}

// New pixels set the object up again; the sampler settings it had stay true of it.
TEST_F(TextureHandleTest, NewPixelsKeepTheSamplerSettings) {
    alignas(32) static u8 pixels[8 * 8 * 4];
    // Without an allocated buffer the handle holds no pixels until SetBuffer supplies them.
    TextureHandle handle(8, 8, FORMAT_A8R8G8B8, 1, false);
    EXPECT_EQ(handle.buffer, nullptr);
    handle.SetFilter(GX_NEAR, GX_LINEAR);
    handle.SetWrapMode(GX_REPEAT, GX_MIRROR);
    handle.Bind(2);
    GXRecorder::Clear();

    // SetBuffer borrows the caller's pixels, leaving bufferToFree null, sets the object up anew
    // and writes the earlier filter and wrap settings back after InitTexObj, as the order check
    // below requires.
    handle.SetBuffer(pixels);
    EXPECT_EQ(handle.buffer, pixels);
    EXPECT_EQ(handle.bufferToFree, nullptr);
    EXPECT_EQ(handle.texObj.data, pixels);
    EXPECT_EQ(handle.texObj.minFilter, GX_NEAR);
    EXPECT_EQ(handle.texObj.magFilter, GX_LINEAR);
    EXPECT_EQ(handle.texObj.wrapS, GX_REPEAT);
    EXPECT_EQ(handle.texObj.wrapT, GX_MIRROR);
    EXPECT_LT(FirstOf(GXCall::InitTexObj), FirstOf(GXCall::InitTexObjFilter));
    // The map holds the old object: the next Bind loads the new one.
    EXPECT_EQ(handle.isBoundTo, -1);
}

TEST_F(TextureHandleTest, SetBufferFreesTheOwnedPixels) {
    alignas(32) static u8 pixels[64];
    TextureHandle handle(4, 4, FORMAT_A8R8G8B8, 1, true);
    ASSERT_NE(handle.bufferToFree, nullptr);
    // Swapping in borrowed pixels lets go of the owned buffer, so bufferToFree becomes null.
    handle.SetBuffer(pixels);
    EXPECT_EQ(handle.bufferToFree, nullptr);
    EXPECT_EQ(handle.buffer, pixels);
}

TEST_F(TextureHandleTest, PaletteSlotReachesTheObject) {
    TextureHandle handle(8, 4, FORMAT_I8, 1, true);
    handle.Bind(1);
    GXRecorder::Clear();
    // The slot is kept in lut and written into the object's tlut, and it makes the next Bind(1)
    // load again although map 1 already held this handle.
    handle.SetLut(7);
    EXPECT_EQ(handle.lut, 7);
    EXPECT_EQ(handle.texObj.tlut, 7u);
    EXPECT_TRUE(GXRecorder::Matches(Calls()[0], GXCall::InitTexObjTlut, {&handle.texObj, 7}));
    handle.Bind(1);
    EXPECT_EQ(CountOf(GXCall::LoadTexObj), 1u);
}

struct LockCase {
    const char* name;
    int level;
    int x;
    int y;
    u32 offset;
    int pitch;
};

class TextureLockTest : public testing::TestWithParam<LockCase> {};

// 16 x 16 of four-byte texels, three levels: 1024, 256 and 64 bytes.
TEST_P(TextureLockTest, AddressesTheLevelLinearly) {
    // Lock addresses rows without tiling: offset = start of the level + x * 4 + y * pitch, where
    // pitch is the level width times 4.
    const LockCase& c = GetParam();
    TextureHandle handle(16, 16, FORMAT_A8R8G8B8, 3, true);
    IRect rect(c.x, c.y, 1, 1);
    int pitch = -1;
    u8* address = handle.Lock(rect, c.level, LOCKFLAG_SAFE, pitch);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address - handle.buffer, std::ptrdiff_t(c.offset));
    EXPECT_EQ(pitch, c.pitch);
    handle.Unlock(c.level);
}

// Level 1 starts after the 1024 bytes of level 0 with pitch 8 * 4 = 32; Level2Corner is 1024 + 256
// + 1 * 4 + 2 * 16 = 1316 with pitch 16.
const LockCase LOCK_CASES[] = {
    {"Level0Origin", 0, 0, 0, 0, 64},
    {"Level0Corner", 0, 3, 2, 3 * 4 + 2 * 64, 64},
    {"Level1Origin", 1, 0, 0, 1024, 32},
    {"Level2Corner", 2, 1, 2, 1024 + 256 + 4 + 2 * 16, 16},
};

INSTANTIATE_TEST_SUITE_P(Levels, TextureLockTest, testing::ValuesIn(LOCK_CASES),
                         [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// Each refusal answers null: level 3 of a three-level texture (which also sets pitch to 0), level
// -1, x = 8 on the 8-texel-wide level 1, a negative x and a handle with no buffer.
TEST_F(TextureHandleTest, LockOutsideTheTextureAnswersNull) {
    TextureHandle handle(16, 16, FORMAT_A8R8G8B8, 3, true);
    TextureHandle empty(16, 16, FORMAT_A8R8G8B8, 1, false);
    IRect origin(0, 0, 16, 16);
    IRect pastLevel1(8, 0, 1, 1);
    IRect negative(-1, 0, 1, 1);
    int pitch = -1;
    EXPECT_EQ(handle.Lock(origin, 3, LOCKFLAG_SAFE, pitch), nullptr);
    EXPECT_EQ(pitch, 0);
    EXPECT_EQ(handle.Lock(origin, -1, LOCKFLAG_SAFE, pitch), nullptr);
    EXPECT_EQ(handle.Lock(pastLevel1, 1, LOCKFLAG_SAFE, pitch), nullptr);
    EXPECT_EQ(handle.Lock(negative, 0, LOCKFLAG_SAFE, pitch), nullptr);
    EXPECT_EQ(empty.Lock(origin, 0, LOCKFLAG_SAFE, pitch), nullptr);
}

TEST_F(TextureHandleTest, SizeWithoutTexelsIsRefused) {
    // A zero side or a width of 4096 leaves the handle with no buffer and no InitTexObj call, and
    // the zero-width one reports 0 bytes.
    const TextureHandle zero(0, 16, FORMAT_A8R8G8B8, 1, true);
    const TextureHandle huge(4096, 16, FORMAT_A8R8G8B8, 1, true);
    EXPECT_EQ(zero.buffer, nullptr);
    EXPECT_EQ(huge.buffer, nullptr);
    EXPECT_EQ(zero.CalcTotalBytes(), 0u);
    EXPECT_EQ(CountOf(GXCall::InitTexObj), 0u);
}

TEST_F(TextureHandleTest, PowerOfTwoFlagsFollowTheSides) {
    const TextureHandle handle(100, 64, FORMAT_A8R8G8B8, 1, false);
    EXPECT_FALSE(handle.widthIsPow2);
    EXPECT_TRUE(handle.heightIsPow2);
    EXPECT_EQ(handle.lut, -1);
    EXPECT_EQ(handle.minFilter, -1);
    EXPECT_EQ(handle.renderToken, 0u);
}

// A loader thread sets its texture up only while the loading screen is not drawing.
TEST(TextureHandleRenderLockTest, SetUpWaitsForTheRenderLock) {
    // The loader thread calls SetBuffer while the test holds the render lock; after 20 ms it must
    // still be waiting, and once the lock is released it finishes and the object points at the new
    // pixels.
    alignas(32) static u8 pixels[64];
    CriticalSection renderLock;
    TextureHandle::SetRenderLock(&renderLock);
    TextureHandle handle(4, 4, FORMAT_A8R8G8B8, 1, false);
    std::atomic<bool> done{false};
    renderLock.Lock();
    std::thread loader([&] {
        handle.SetBuffer(pixels);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done.load());
    renderLock.Unlock();
    loader.join();
    // The lock is cleared again so no later handle waits on this stack object.
    TextureHandle::SetRenderLock(nullptr);
    EXPECT_TRUE(done.load());
    EXPECT_EQ(handle.texObj.data, pixels);
}

}  // namespace
