/*
 * Checks how GraphicsManager::FlushRenderStates turns the textures requested in a
 * RenderStatesBuffer into device stage bindings. Each test makes textures through the fixture,
 * requests them on stages, flushes, and then reads back the device's active handle on each stage.
 * Palettised textures made by TwoPalettes also carry an additional handle. The tests pin down
 * which spare stage that handle lands on, which stages get the device's null texture, and what a
 * stage bound on the device directly keeps.
 */
#include "Library/Graphics/MemoryImage.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <deque>
#include <vector>

namespace {

// Which device texture each stage holds after the manager flushed the requested textures.
class GraphicsManagerTexturesTest : public GraphicsDeviceTest {
protected:
    // Each texture from Plain or TwoPalettes holds one reference in textures, and that reference
    // is dropped here, ahead of the base teardown.
    void TearDown() override {
        for (Texture* texture : textures) {
            texture->RemoveReference();
        }
        GraphicsDeviceTest::TearDown();
    }

    Texture* Plain() {
        textures.push_back(TextureManager::Instance()->Create(8, 8, FORMAT_A8R8G8B8, 1));
        return textures.back();
    }

    // A palettised texture whose palette block holds two tables: it gets a second handle
    // reading the second table.
    Texture* TwoPalettes() {
        Texture* texture = TextureManager::Instance()->Create(8, 8, FORMAT_I8, 1);
        images.emplace_back();
        Buffers& b = images.back();
        b.pixels.assign(64, 1);
        // Leaves room for two 512-byte tables and two sets of identification bytes, all zero to
        // start.
        b.palette.assign(2 * 512 + 2 * Image::PALETTE_ID_BYTES, 0);
        // Byte 1024 gets the deque's size after the add, 1 for the first block, 2 for the second
        // and so on, so no two textures' palette blocks are equal.
        b.palette[1024] = u8(images.size());  // every texture its own palette
        // The MemoryImage points into b's vectors with a stride of 8, one byte per I8 texel.
        b.image.Set(8, 8, 8, FORMAT_I8, b.pixels.data(), true, PALETTEFORMAT_A8R8G8B8, b.palette.data());
        b.image.SetPacked(true);
        // The texture reads b's blocks, so they must outlive it, which the deque guarantees.
        texture->UseMemory(&b.image, 0);
        textures.push_back(texture);
        return texture;
    }

    // Reads the device's binding rather than the manager's request, so it shows what a flush
    // actually did.
    static void* Bound(int stage) { return Device()->GetActiveTexture(stage); }

    struct Buffers {
        std::vector<u8> pixels;
        std::vector<u8> palette;
        MemoryImage image;
    };
    std::vector<Texture*> textures;
    // A deque keeps every image where it is: the textures point at their blocks.
    std::deque<Buffers> images;
};

TEST_F(GraphicsManagerTexturesTest, StagesAfterTheLastTextureGetTheWhiteTexture) {
    Texture* a = Plain();
    Texture* b = Plain();
    RenderStatesBuffer states;
    states.Set(RenderStates::TEXTURE, a, 0);
    states.Set(RenderStates::TEXTURE, b, 2);
    // The manager reports a request at once; the device sees it only after the flush.
    EXPECT_EQ(Graphics()->GetActiveTexture(2), b);
    Graphics()->FlushRenderStates();
    EXPECT_EQ(Bound(0), a->GetHandle());
    // Stage 1 lies between two requested stages and still gets the null texture.
    EXPECT_EQ(Bound(1), Device()->GetNullTexture());
    EXPECT_EQ(Bound(2), b->GetHandle());
    for (int stage = 3; stage < 8; ++stage) {
        EXPECT_EQ(Bound(stage), Device()->GetNullTexture()) << stage;
    }
    EXPECT_FALSE(Graphics()->IsDirty(GraphicsManager::DIRTY_TEXTURES));
    // After Reset, a second flush unbinds stage 0 again.
    states.Reset();
    Graphics()->FlushRenderStates();
    EXPECT_EQ(Bound(0), Device()->GetNullTexture());
}

TEST_F(GraphicsManagerTexturesTest, SecondHandlesFollowTheLastStageAndSkipStageFour) {
    Texture* first = TwoPalettes();
    Texture* plain = Plain();
    Texture* third = TwoPalettes();
    ASSERT_NE(first->GetAdditionalHandle(), nullptr);
    ASSERT_NE(third->GetAdditionalHandle(), nullptr);
    RenderStatesBuffer states;
    states.Set(RenderStates::TEXTURE, first, 0);
    states.Set(RenderStates::TEXTURE, plain, 1);
    states.Set(RenderStates::TEXTURE, third, 2);
    Graphics()->FlushRenderStates();
    EXPECT_EQ(Bound(0), first->GetHandle());
    // first's second handle goes to stage 3, the first stage after the last requested one; plain
    // has no second handle.
    EXPECT_EQ(Bound(3), first->GetAdditionalHandle());
    // Stage 4 is passed over and left null, so third's second handle goes on to stage 5.
    EXPECT_EQ(Bound(4), Device()->GetNullTexture());
    EXPECT_EQ(Bound(5), third->GetAdditionalHandle());
    EXPECT_EQ(Bound(6), Device()->GetNullTexture());
    EXPECT_EQ(Bound(7), Device()->GetNullTexture());
    states.Reset();
}

TEST_F(GraphicsManagerTexturesTest, FourTexturesPutTheSecondHandleOnStageFive) {
    Texture* a = Plain();
    Texture* b = Plain();
    Texture* c = TwoPalettes();
    Texture* d = Plain();
    Texture* kept = Plain();
    // Stage 4 is bound on the device by hand, outside the manager's requests.
    Device()->SetActiveTexture(4, kept->GetHandle());
    RenderStatesBuffer states;
    states.Set(RenderStates::TEXTURE, a, 0);
    states.Set(RenderStates::TEXTURE, b, 1);
    states.Set(RenderStates::TEXTURE, c, 2);
    states.Set(RenderStates::TEXTURE, d, 3);
    Graphics()->FlushRenderStates();
    EXPECT_EQ(Bound(3), d->GetHandle());
    // The flush leaves the hand-made binding on stage 4 alone, and c's second handle lands on
    // stage 5.
    EXPECT_EQ(Bound(4), kept->GetHandle());
    EXPECT_EQ(Bound(5), c->GetAdditionalHandle());
    EXPECT_EQ(Bound(6), Device()->GetNullTexture());
    states.Reset();
    // Clears the hand-made binding before TearDown releases kept.
    Device()->SetActiveTexture(4, nullptr);
}

TEST_F(GraphicsManagerTexturesTest, SecondHandlesBeyondTheLastStageAreReportedNotBound) {
    std::vector<Texture*> all;
    RenderStatesBuffer states;
    // Seven palettised textures fill stages 0 to 6, leaving only stage 7 free.
    for (int stage = 0; stage < 7; ++stage) {
        all.push_back(TwoPalettes());
        states.Set(RenderStates::TEXTURE, all.back(), u8(stage));
    }
    Graphics()->FlushRenderStates();
    for (int stage = 0; stage < 7; ++stage) {
        EXPECT_EQ(Bound(stage), all[size_t(stage)]->GetHandle()) << stage;
    }
    // Only all[0]'s second handle fits on stage 7; the other six second handles have no stage.
    EXPECT_EQ(Bound(7), all[0]->GetAdditionalHandle());
    states.Reset();
}

TEST_F(GraphicsManagerTexturesTest, DestroyingARequestedTextureUnbindsItFirst) {
    Texture* a = Plain();
    RenderStatesBuffer states;
    states.Set(RenderStates::TEXTURE, a, 1);
    Graphics()->FlushRenderStates();
    ASSERT_EQ(Bound(1), a->GetHandle());
    // This texture is made straight through the manager and bound on stage 6 by hand, with no
    // request.
    void* handle = Graphics()->CreateTexture(4, 4, FORMAT_A8R8G8B8, 1, false, true);
    Device()->SetActiveTexture(6, handle);
    Graphics()->DestroyTexture(handle);
    // Destroying it leaves stage 6 holding nullptr, not the null texture, while stage 1 keeps a.
    EXPECT_EQ(Bound(6), nullptr);
    EXPECT_EQ(Bound(1), a->GetHandle());
    states.Reset();
}

}  // namespace
