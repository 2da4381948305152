#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexelDecoder.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <array>
#include <vector>

namespace {

using Texel = std::array<u8, 4>;

struct TargetCase {
    const char* name;
    ImageFormat format;
    GXTexFmt layout;  // how the target's memory is laid out
    Texel left;       // the frame's left colour as the target holds it
    Texel right;      // the right colour
};

// A known frame copied through the manager into a render target, whole and at half size:
// the target's texels then show the frame, narrowed to the target's format.
class GraphicsManagerCopyTest : public GraphicsDeviceTest, public testing::WithParamInterface<TargetCase> {
protected:
    // The source rectangle of the copies: its left half one colour, its right half another.
    static constexpr int kX = 16;
    static constexpr int kY = 8;
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 32;

    static void Fill(int x, int y, int width, int height, GXColor colour) {
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXSetDispCopySrc(u16(x), u16(y), u16(width), u16(height));
        GXSetDispCopyDst(u16(width), u16(height));
        GXCopyDisp(scratch, GX_TRUE);
    }

    static void DrawKnownFrame() {
        Fill(0, 0, Device()->GetScreenWidth(), Device()->GetScreenHeight(), {0, 0, 0, 255});
        Fill(kX, kY, kWidth / 2, kHeight, {0xF8, 0x84, 0x21, 0xFF});
        Fill(kX + kWidth / 2, kY, kWidth / 2, kHeight, {0x9C, 0x5A, 0x30, 0xFF});
        // The display copy's source and size go back to the frame's, as the device keeps them.
        GXSetDispCopySrc(0, 0, u16(Device()->GetScreenWidth()), u16(Device()->GetScreenHeight()));
        Graphics()->ForceStates();
    }

    // The target's texels decoded from its memory, rows top first.
    static std::vector<u8> Texels(const RenderTarget& target, GXTexFmt layout) {
        const auto* handle = static_cast<const TextureHandle*>(target.GetTexture()->GetHandle());
        const u16 width = u16(target.GetWidth());
        const u16 height = u16(target.GetHeight());
        std::vector<u8> rgba(size_t(width) * height * 4);
        const u32 size = GXGetTexBufferSize(width, height, layout, GX_FALSE, 0);
        // The device's copies stay on the GPU until the CPU asks for their bytes.
        DCInvalidateRange(handle->buffer, size);
        EXPECT_TRUE(TexelDecoder::DecodeToRGBA8(handle->buffer, size, width, height, layout, rgba.data()));
        return rgba;
    }

    void ExpectShowsTheFrame(const RenderTarget& target) {
        const TargetCase& c = GetParam();
        const std::vector<u8> rgba = Texels(target, c.layout);
        const int width = target.GetWidth();
        for (int y = 0; y < target.GetHeight(); ++y) {
            for (int x = 0; x < width; ++x) {
                const u8* texel = rgba.data() + (size_t(y) * width + x) * 4;
                const Texel expected = x < width / 2 ? c.left : c.right;
                ASSERT_EQ(Texel({texel[0], texel[1], texel[2], texel[3]}), expected) << x << ", " << y;
            }
        }
    }
};

TEST_P(GraphicsManagerCopyTest, WholeCopyShowsTheFrame) {
    RenderTarget target;
    target.Create(kWidth, kHeight, GetParam().format);
    ASSERT_NE(target.GetTexture(), nullptr);
    ASSERT_TRUE(Graphics()->BeginRender());
    DrawKnownFrame();
    Graphics()->CopyToRenderTarget(&target, IRect(kX, kY, kWidth, kHeight), Vector2::ZERO, false, false,
                                   Color::WHITE);
    Graphics()->EndRender();
    ExpectShowsTheFrame(target);
}

TEST_P(GraphicsManagerCopyTest, HalfCopyShowsTheFrameAtHalfSize) {
    RenderTarget target;
    target.Create(kWidth / 2, kHeight / 2, GetParam().format);
    ASSERT_NE(target.GetTexture(), nullptr);
    ASSERT_TRUE(Graphics()->BeginRender());
    DrawKnownFrame();
    Graphics()->CopyHalfToRenderTarget(&target, IRect(kX, kY, kWidth, kHeight), Vector2::ZERO, false, false,
                                       Color::WHITE);
    Graphics()->EndRender();
    ExpectShowsTheFrame(target);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GraphicsManagerCopyTest,
    testing::Values(
        TargetCase{"A8R8G8B8", FORMAT_A8R8G8B8, GX_TF_RGBA8, {0xF8, 0x84, 0x21, 0xFF}, {0x9C, 0x5A, 0x30, 0xFF}},
        TargetCase{"R5G6B5", FORMAT_R5G6B5, GX_TF_RGB565, {0xFF, 0x86, 0x21, 0xFF}, {0x9C, 0x59, 0x31, 0xFF}},
        // Opaque: five bits a channel.
        TargetCase{"RGB5A3", FORMAT_RGB5A3, GX_TF_RGB5A3, {0xFF, 0x84, 0x21, 0xFF}, {0x9C, 0x5A, 0x31, 0xFF}},
        // 8-bit targets take the red channel.
        TargetCase{"L8", FORMAT_L8, GX_TF_I8, {0xF8, 0xF8, 0xF8, 0xF8}, {0x9C, 0x9C, 0x9C, 0x9C}}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

}  // namespace
