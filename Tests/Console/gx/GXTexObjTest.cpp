#include "GLCallCount.h"
#include "HeadlessGXTest.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/ByteOrder.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Texel = std::array<u8, 4>;

class GXTexObjTest : public HeadlessGXTest {
protected:
    // Binds the map as a draw would and reads the level of the bound GL texture back.
    std::vector<u8> BindAndRead(u32 map, u32 level, u32 width, u32 height, bool* bound = nullptr) {
        const GXTexMapState state = GXTexState::Get().Capture(map);
        std::vector<u8> texels(size_t(width) * height * 4);
        bool ok = false;
        Run([&] {
            ok = TextureCache::Get().Bind(state, map);
            glActiveTexture(GL_TEXTURE0 + map);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, GLint(level), GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        });
        if (bound != nullptr) {
            *bound = ok;
        }
        return texels;
    }

    static void Run(RenderThread::Command command) {
        RenderThread& thread = GXDevice::Get().Thread();
        thread.Enqueue(std::move(command));
        thread.Sync();
    }

    static u64 Uploads() {
        GXDevice::Get().Thread().Sync();
        return TextureCache::Get().GetUploadCount();
    }

    static Texel At(const std::vector<u8>& texels, u32 width, u32 x, u32 y) {
        const size_t i = (size_t(y) * width + x) * 4;
        return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
    }
};

// One RGB565 tile: texel i is red 31, green i * 4 (6 bits), blue 0.
alignas(32) u8 rgb565Tile[32];

void FillRgb565Tile(u8* tile, u32 blue) {
    for (u32 i = 0; i < 16; ++i) {
        const u32 value = 31u << 11 | (i * 4) << 5 | blue;
        WriteBig16(tile + 2 * i, value);
    }
}

// Fills the tile with that blue, flushes it and loads it on the map as a 4 x 4 RGB565 texture.
void LoadRgb565Tile(u8* tile, u32 blue, u32 map) {
    FillRgb565Tile(tile, blue);
    DCFlushRange(tile, 32);
    GXTexObj obj;
    GXInitTexObj(&obj, tile, 4, 4, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&obj, GXTexMapID(map));
}

TEST_F(GXTexObjTest, BoundTextureShowsTheTexelsOfItsTile) {
    FillRgb565Tile(rgb565Tile, 0);
    DCFlushRange(rgb565Tile, sizeof(rgb565Tile));
    GXTexObj obj;
    GXInitTexObj(&obj, rgb565Tile, 4, 4, GX_TF_RGB565, GX_REPEAT, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    bool bound = false;
    const std::vector<u8> texels = BindAndRead(0, 0, 4, 4, &bound);
    ASSERT_TRUE(bound);
    for (u32 i = 0; i < 16; ++i) {
        const u32 g6 = i * 4;
        EXPECT_EQ(At(texels, 4, i % 4, i / 4), (Texel{255, u8((g6 << 2) | (g6 >> 4)), 0, 255})) << i;
    }
}

// Levels lie one after another: the 2 x 2 level of an I8 texture follows the 4 x 4 one.
TEST_F(GXTexObjTest, MipLevelsFollowOneAnother) {
    alignas(32) u8 levels[64] = {};
    for (u32 i = 0; i < 32; ++i) {
        levels[i] = 0x40;
        levels[32 + i] = 0xC0;
    }
    DCFlushRange(levels, sizeof(levels));
    GXTexObj obj;
    GXInitTexObj(&obj, levels, 4, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_TRUE);
    GXInitTexObjMaxLOD(&obj, 1.0f);
    GXLoadTexObj(&obj, GX_TEXMAP7);
    EXPECT_EQ(At(BindAndRead(7, 1, 2, 2), 2, 1, 1), (Texel{0xC0, 0xC0, 0xC0, 0xC0}));
    EXPECT_EQ(At(BindAndRead(7, 0, 4, 4), 4, 3, 3), (Texel{0x40, 0x40, 0x40, 0x40}));
}

TEST_F(GXTexObjTest, UnloadedMapOrUndecodableTextureBindsWhite) {
    bool bound = true;
    EXPECT_EQ(At(BindAndRead(3, 0, 1, 1, &bound), 1, 0, 0), (Texel{255, 255, 255, 255}));
    EXPECT_FALSE(bound);

    GXTexObj obj;
    GXInitTexObj(&obj, rgb565Tile, 4, 4, GXTexFmt(7), GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    EXPECT_EQ(At(BindAndRead(0, 0, 1, 1, &bound), 1, 0, 0), (Texel{255, 255, 255, 255}));
    EXPECT_FALSE(bound);
}

// The sampler a bind leaves on the map's unit: wrap S, wrap T, min and mag filter.
std::array<GLint, 4> BoundSampler(u32 map) {
    std::array<GLint, 4> settings = {};
    RenderThread& thread = GXDevice::Get().Thread();
    thread.Enqueue([&settings, map] {
        GLint sampler = 0;
        glActiveTexture(GL_TEXTURE0 + map);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_WRAP_S, &settings[0]);
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_WRAP_T, &settings[1]);
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_MIN_FILTER, &settings[2]);
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_MAG_FILTER, &settings[3]);
    });
    thread.Sync();
    return settings;
}

// Objects on one unit share its sampler: each bind leaves that object's settings, also when
// they change back and forth between binds.
TEST_F(GXTexObjTest, EachBindLeavesItsObjectsSamplerSettings) {
    FillRgb565Tile(rgb565Tile, 0);
    DCFlushRange(rgb565Tile, sizeof(rgb565Tile));
    GXTexObj repeating;
    GXInitTexObj(&repeating, rgb565Tile, 4, 4, GX_TF_RGB565, GX_REPEAT, GX_CLAMP, GX_FALSE);
    GXInitTexObjFilter(&repeating, GX_NEAR, GX_NEAR);
    GXTexObj mirrored;
    GXInitTexObj(&mirrored, rgb565Tile, 4, 4, GX_TF_RGB565, GX_MIRROR, GX_REPEAT, GX_FALSE);
    GXInitTexObjFilter(&mirrored, GX_LINEAR, GX_LINEAR);
    const std::array<GLint, 4> repeatingSampler = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST};
    const std::array<GLint, 4> mirroredSampler = {GL_MIRRORED_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR};
    const struct {
        const GXTexObj* obj;
        std::array<GLint, 4> expected;
    } binds[] = {{&repeating, repeatingSampler}, {&repeating, repeatingSampler}, {&mirrored, mirroredSampler},
                 {&repeating, repeatingSampler}};
    for (size_t i = 0; i < std::size(binds); ++i) {
        GXTexObj obj = *binds[i].obj;
        GXLoadTexObj(&obj, GX_TEXMAP2);
        bool bound = false;
        BindAndRead(2, 0, 4, 4, &bound);
        ASSERT_TRUE(bound) << i;
        EXPECT_EQ(BoundSampler(2), binds[i].expected) << i;
    }
}

// A unit bound again for the map it holds (the same object loaded again, nothing flushed or
// invalidated since) looks nothing up. Another object, another filter, a flush over the
// texture, an invalidation or other work on GL's bindings each make the next bind look its map
// up again, and it shows the texels it should.
TEST_F(GXTexObjTest, ABindOfTheMapAUnitHoldsLooksUpOnlyAfterAChange) {
    alignas(32) static u8 base[32];
    alignas(32) static u8 other[32];
    FillRgb565Tile(other, 31);
    DCFlushRange(other, sizeof(other));
    struct Case {
        const char* name;
        void (*change)(GXTexObj& obj);
        u64 lookups;
        u8 blue;
    };
    const Case cases[] = {
        {"the same object again", [](GXTexObj&) {}, 0, 0},
        {"another object", [](GXTexObj& obj) { GXInitTexObjData(&obj, other); }, 1, 255},
        {"another filter", [](GXTexObj& obj) { GXInitTexObjFilter(&obj, GX_NEAR, GX_NEAR); }, 1, 0},
        {"a flush over the texture",
         [](GXTexObj&) {
             FillRgb565Tile(base, 31);
             DCFlushRange(base, sizeof(base));
         },
         1, 255},
        {"an invalidation", [](GXTexObj&) { GXTexState::Get().InvalidateTextures(); }, 1, 0},
        {"other work on GL", [](GXTexObj&) { Run([] { TextureCache::Get().ForgetBindings(); }); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRgb565Tile(base, 0);
        DCFlushRange(base, sizeof(base));
        GXTexObj obj;
        GXInitTexObj(&obj, base, 4, 4, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXLoadTexObj(&obj, GX_TEXMAP3);
        BindAndRead(3, 0, 4, 4);
        const u64 start = TextureCache::Get().GetLookupCount();
        c.change(obj);
        GXLoadTexObj(&obj, GX_TEXMAP3);
        bool bound = false;
        const Texel texel = At(BindAndRead(3, 0, 4, 4, &bound), 4, 0, 0);
        EXPECT_TRUE(bound);
        EXPECT_EQ(TextureCache::Get().GetLookupCount() - start, c.lookups);
        EXPECT_EQ(texel[2], c.blue);
    }
}

struct TlutCase {
    const char* name;
    GXTlutFmt format;
    u16 entry;
    Texel expected;
};

class GXTexObjTlutTest : public GXTexObjTest, public testing::WithParamInterface<TlutCase> {};

// A C8 tile reading entry 1 of palette slot 5 in each palette format.
TEST_P(GXTexObjTlutTest, ColourIndexTextureReadsItsPalette) {
    const TlutCase c = GetParam();
    alignas(32) u8 indices[32];
    for (u8& index : indices) {
        index = 1;
    }
    DCFlushRange(indices, sizeof(indices));
    alignas(32) u8 palette[4] = {0, 0, u8(c.entry >> 8), u8(c.entry)};
    GXTlutObj tlut;
    GXInitTlutObj(&tlut, palette, c.format, 2);
    GXLoadTlut(&tlut, 5);
    GXTexObj obj;
    GXInitTexObjCI(&obj, indices, 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 5);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    EXPECT_EQ(At(BindAndRead(0, 0, 8, 4), 8, 7, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, GXTexObjTlutTest,
                         testing::Values(TlutCase{"IA8", GX_TL_IA8, 0x8040, {0x40, 0x40, 0x40, 0x80}},
                                         TlutCase{"RGB565", GX_TL_RGB565, 0xF800, {255, 0, 0, 255}},
                                         TlutCase{"RGB5A3", GX_TL_RGB5A3, 0x0F00, {255, 0, 0, 0}}),
                         [](const testing::TestParamInfo<TlutCase>& info) { return info.param.name; });

// The texture's memory is read again only after a flush over it; a palette loaded again
// with the same entries keeps its textures, with other entries it uploads them again.
TEST_F(GXTexObjTest, UploadsFollowFlushesAndPaletteChanges) {
    alignas(32) static u8 tile[32];
    LoadRgb565Tile(tile, 0, 1);
    BindAndRead(1, 0, 4, 4);
    const u64 first = Uploads();

    FillRgb565Tile(tile, 31);
    EXPECT_EQ(At(BindAndRead(1, 0, 4, 4), 4, 0, 0)[2], 0) << "changed memory without a flush";
    DCFlushRange(rgb565Tile, sizeof(rgb565Tile));
    BindAndRead(1, 0, 4, 4);
    EXPECT_EQ(Uploads(), first);

    DCFlushRange(tile + 30, 2);
    EXPECT_EQ(At(BindAndRead(1, 0, 4, 4), 4, 0, 0)[2], 255);
    EXPECT_EQ(Uploads(), first + 1);

    // An invalidation reads nothing again, not even bytes written without a flush: only the
    // flush over them does.
    GXTexState::Get().InvalidateTextures();
    BindAndRead(1, 0, 4, 4);
    EXPECT_EQ(Uploads(), first + 1);
    FillRgb565Tile(tile, 0);
    GXTexState::Get().InvalidateTextures();
    EXPECT_EQ(At(BindAndRead(1, 0, 4, 4), 4, 0, 0)[2], 255) << "an invalidation read unflushed bytes";
    EXPECT_EQ(Uploads(), first + 1);
    DCFlushRange(tile, sizeof(tile));
    EXPECT_EQ(At(BindAndRead(1, 0, 4, 4), 4, 0, 0)[2], 0);
    EXPECT_EQ(Uploads(), first + 2);

    alignas(32) u8 indices[32] = {};
    DCFlushRange(indices, sizeof(indices));
    alignas(32) u8 palette[2] = {0xF8, 0x00};
    GXTlutObj tlut;
    GXInitTlutObj(&tlut, palette, GX_TL_RGB565, 1);
    GXLoadTlut(&tlut, 0);
    GXTexObj ci;
    GXInitTexObjCI(&ci, indices, 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 0);
    GXLoadTexObj(&ci, GXTexMapID(2));
    BindAndRead(2, 0, 8, 4);
    GXLoadTlut(&tlut, 0);
    BindAndRead(2, 0, 8, 4);
    EXPECT_EQ(Uploads(), first + 3);
    palette[0] = 0x07;
    palette[1] = 0xE0;
    GXLoadTlut(&tlut, 0);
    EXPECT_EQ(At(BindAndRead(2, 0, 8, 4), 8, 0, 0), (Texel{0, 255, 0, 255}));
    EXPECT_EQ(Uploads(), first + 4);
}

// A texture uploaded again in the same shape (its memory flushed) has its levels written over in
// place: GL specifies nothing anew, so the driver neither frees nor makes their storage.
TEST_F(GXTexObjTest, AnUploadInTheSameShapeWritesOverTheLevels) {
    using GLCallCount::Call;
    alignas(32) static u8 levels[64];
    std::fill(levels, levels + 32, 0x40);
    std::fill(levels + 32, levels + 64, 0xC0);
    DCFlushRange(levels, sizeof(levels));
    GXTexObj obj;
    GXInitTexObj(&obj, levels, 4, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_TRUE);
    GXInitTexObjMaxLOD(&obj, 1.0f);
    GXLoadTexObj(&obj, GX_TEXMAP6);
    BindAndRead(6, 0, 4, 4);
    const u64 specified = GLCallCount::Of(Call::TexImage2D);
    const u64 written = GLCallCount::Of(Call::TexSubImage2D);
    const u64 uploads = Uploads();

    std::fill(levels, levels + 32, 0x50);
    std::fill(levels + 32, levels + 64, 0xD0);
    DCFlushRange(levels, sizeof(levels));
    const GXTexMapState map = GXTexState::Get().Capture(6);
    Run([&] { TextureCache::Get().Bind(map, 6); });
    EXPECT_EQ(Uploads(), uploads + 1);
    EXPECT_EQ(GLCallCount::Of(Call::TexImage2D), specified);
    EXPECT_EQ(GLCallCount::Of(Call::TexSubImage2D), written + 2);
    EXPECT_EQ(At(BindAndRead(6, 0, 4, 4), 4, 3, 3), (Texel{0x50, 0x50, 0x50, 0x50}));
    EXPECT_EQ(At(BindAndRead(6, 1, 2, 2), 2, 1, 1), (Texel{0xD0, 0xD0, 0xD0, 0xD0}));
}

// A texture bound every frame stays; one no draw has bound for the eviction age lets its GL
// texture go, and a later bind decodes its bytes again.
TEST_F(GXTexObjTest, TexturesUnusedForLongLetTheirGLTexturesGo) {
    alignas(32) static u8 kept[32];
    alignas(32) static u8 dropped[32];
    FillRgb565Tile(kept, 0);
    FillRgb565Tile(dropped, 31);
    DCFlushRange(kept, sizeof(kept));
    DCFlushRange(dropped, sizeof(dropped));
    GXTexObj keptObj;
    GXTexObj droppedObj;
    GXInitTexObj(&keptObj, kept, 4, 4, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObj(&droppedObj, dropped, 4, 4, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&keptObj, GXTexMapID(1));
    GXLoadTexObj(&droppedObj, GXTexMapID(2));
    BindAndRead(1, 0, 4, 4);
    BindAndRead(2, 0, 4, 4);
    Uploads();
    const size_t held = TextureCache::Get().GetTextureCount();
    for (u64 frame = 0; frame < TextureCache::EVICTION_AGE + TextureCache::EVICTION_SWEEP; ++frame) {
        GXTexState::Get().InvalidateTextures();
        BindAndRead(1, 0, 4, 4);
    }
    const u64 before = Uploads();
    EXPECT_LT(TextureCache::Get().GetTextureCount(), held);
    BindAndRead(1, 0, 4, 4);
    EXPECT_EQ(Uploads(), before);
    EXPECT_EQ(At(BindAndRead(2, 0, 4, 4), 4, 0, 0)[2], 255);
    EXPECT_EQ(Uploads(), before + 1);
}

// A level unloaded lets every texture go at once, without waiting for the eviction age: the
// memory they were made from is free; a later bind decodes the bytes there again.
TEST_F(GXTexObjTest, AnUnloadedLevelsTexturesGoAtOnce) {
    alignas(32) static u8 texels[32];
    LoadRgb565Tile(texels, 31, 3);
    BindAndRead(3, 0, 4, 4);
    ASSERT_GT(TextureCache::Get().GetTextureCount(), 0u);
    const u64 before = Uploads();
    GXDevice::Get().ReleaseUnusedMemory();
    GXDevice::Get().Thread().Sync();
    EXPECT_EQ(TextureCache::Get().GetTextureCount(), 0u);
    EXPECT_EQ(At(BindAndRead(3, 0, 4, 4), 4, 0, 0)[2], 255);
    EXPECT_EQ(Uploads(), before + 1);
}

// A palette load takes no more entries than the slot's region holds.
TEST_F(GXTexObjTest, PaletteLoadIsLimitedByTheRegion) {
    static GXTlutRegion region;
    GXInitTlutRegion(&region, 0xC0000, 0);
    GXSetTlutRegionCallback([](u32) { return &region; });
    alignas(32) u8 indices[32] = {};
    DCFlushRange(indices, sizeof(indices));
    alignas(32) u8 palette[2] = {0xF8, 0x00};
    GXTlutObj tlut;
    GXInitTlutObj(&tlut, palette, GX_TL_RGB565, 1);
    GXLoadTlut(&tlut, 3);
    GXTexObj ci;
    GXInitTexObjCI(&ci, indices, 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 3);
    GXLoadTexObj(&ci, GX_TEXMAP0);
    EXPECT_EQ(At(BindAndRead(0, 0, 8, 4), 8, 0, 0), (Texel{0, 0, 0, 255}));
}

}  // namespace
