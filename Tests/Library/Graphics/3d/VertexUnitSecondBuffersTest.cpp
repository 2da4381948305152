#include "Console/gx/GXDevice.h"
#include "Console/gx/VertexDecoder.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace {

using VertexUnitSecondBuffersTest = GraphicsDeviceTest;

// Holds the render thread with a command ahead of everything enqueued after it, until released
// (or until it gives up, which a test that was kept waiting reports).
class RenderThreadHold {
public:
    RenderThreadHold() {
        GXDevice::Get().Thread().Enqueue([this] {
            std::unique_lock lock(mutex);
            gaveUp = !released.wait_for(lock, std::chrono::seconds(10), [this] { return free; });
        });
    }
    ~RenderThreadHold() { Release(); }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            free = true;
        }
        released.notify_all();
    }
    // Once the render thread has passed the hold.
    bool GaveUp() {
        GraphicsManager::Instance()->Sync();
        const std::lock_guard lock(mutex);
        return gaveUp;
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool free = false;
    bool gaveUp = false;
};

// What a rewrite of all the triangle's vertices saw: the buffer it wrote, and whether that
// buffer's last draw had passed when its lock returned.
struct Rewritten {
    const void* buffer = nullptr;
    bool lastDrawPassed = false;
};

// Rewrites every vertex of the triangle, as skinning does each frame, its second corner at x.
Rewritten Rewrite(VertexUnit* unit, float x) {
    Rewritten rewritten;
    if (!unit->Lock(0, 0, -1, LOCKFLAG_DISCARD)) {
        return rewritten;
    }
    rewritten.buffer = unit->GetHandleForBuffer(0);
    RenderDevice* const device = GraphicsManager::Instance()->GetRenderDevice();
    rewritten.lastDrawPassed = device->TokenReached(RenderDevice::GetBufferToken(rewritten.buffer));
    unit->Unlock();
    const float positions[9] = {0, 0, 0, x, 0, 0, 0, 1, 0};
    unit->Fill(positions, unit->GetDescriptor(), 0, 3, LOCKFLAG_SAFE);
    return rewritten;
}

void Draw(VertexUnit* unit, Batch* batch) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->BeginRender();
    graphics->SetVertexUnit(unit, false);
    graphics->RenderBatch(batch);
    graphics->EndRender();
}

// The lock of a frame does not wait for the draw of the frame before, which the render thread
// may still be making: the render thread is held ahead of the first frame's draw, and the
// second frame's rewrite returns all the same. The third frame's, which takes the first one's
// buffer again, waits until that draw has passed: it is made on a thread of its own, which
// returns only once the hold is released.
TEST_F(VertexUnitSecondBuffersTest, ARewriteWaitsOnlyForTheDrawOfTheFrameBeforeLast) {
    Triangle triangle;
    ASSERT_TRUE(triangle.unit->AddSecondBuffers());
    Graphics()->Present();
    Graphics()->Sync();
    RenderThreadHold hold;

    const Rewritten first = Rewrite(triangle.unit, 1.0f);
    Draw(triangle.unit, triangle.batch);
    const u32 firstDraw = RenderDevice::GetBufferToken(first.buffer);
    Graphics()->Present();
    const Rewritten second = Rewrite(triangle.unit, 2.0f);
    EXPECT_NE(second.buffer, first.buffer);
    EXPECT_TRUE(second.lastDrawPassed);
    EXPECT_FALSE(Device()->TokenReached(firstDraw)) << "the first frame's draw was made while held";
    Draw(triangle.unit, triangle.batch);

    std::future<Rewritten> third = std::async(std::launch::async, [&] { return Rewrite(triangle.unit, 3.0f); });
    const bool returnedWhileHeld = third.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready;
    hold.Release();
    const Rewritten thirdRewrite = third.get();
    EXPECT_FALSE(returnedWhileHeld);
    EXPECT_EQ(thirdRewrite.buffer, first.buffer);
    EXPECT_TRUE(thirdRewrite.lastDrawPassed);
    EXPECT_FALSE(hold.GaveUp());
    triangle.Destroy();
}

// Frame after frame the rewrites take the two buffers in turn, each only once its last draw has
// passed, and the draw reads the buffer just written though the unit was still bound when it
// changed buffers: the graphics library's arrays hold the new vertices, and the draw stamps the
// buffer it read.
TEST_F(VertexUnitSecondBuffersTest, TheBuffersAlternateAndEachDrawReadsTheOneJustWritten) {
    Triangle triangle;
    ASSERT_TRUE(triangle.unit->AddSecondBuffers());
    const void* buffers[6] = {};
    for (int frame = 0; frame < 6; ++frame) {
        Graphics()->BeginRender();
        Graphics()->SetVertexUnit(triangle.unit, false);
        const Rewritten rewritten = Rewrite(triangle.unit, float(frame + 1));
        buffers[frame] = rewritten.buffer;
        EXPECT_TRUE(rewritten.lastDrawPassed) << frame;
        if (frame >= 1) {
            EXPECT_NE(buffers[frame], buffers[frame - 1]) << frame;
        }
        if (frame >= 2) {
            EXPECT_EQ(buffers[frame], buffers[frame - 2]) << frame;
        }
        Graphics()->SetVertexUnit(triangle.unit, false);
        const u32 draw = Device()->GetNextToken();
        Graphics()->RenderBatch(triangle.batch);
        EXPECT_EQ(RenderDevice::GetBufferToken(buffers[frame]), draw) << frame;
        const VertexDecoder decoder(GXDevice::Get().State().Draw(), GX_VTXFMT0);
        GXVertex vertex;
        decoder.Fetch(GX_VA_POS, 1, vertex);
        EXPECT_FLOAT_EQ(vertex.position[0], float(frame + 1)) << frame;
        Graphics()->EndRender();
        Graphics()->Present();
    }
    Graphics()->Sync();
    triangle.Destroy();
}

// Only a lock that rewrites every vertex changes buffers: a partial one, or one of another kind,
// keeps the buffer in use and what it holds. Buffers the caller owns get no second one.
TEST_F(VertexUnitSecondBuffersTest, OnlyAWholeDiscardingLockChangesBuffers) {
    Triangle triangle;
    ASSERT_TRUE(triangle.unit->AddSecondBuffers());
    struct Case {
        int offset;
        int count;
        LockFlag flag;
        bool changes;
    };
    const Case cases[] = {{0, -1, LOCKFLAG_DISCARD, true}, {0, 3, LOCKFLAG_DISCARD, true},
                          {1, 2, LOCKFLAG_DISCARD, false}, {0, 2, LOCKFLAG_DISCARD, false},
                          {0, -1, LOCKFLAG_SAFE, false},   {0, -1, LOCKFLAG_NOOVERWRITE, false},
                          {0, -1, LOCKFLAG_READONLY, false}};
    for (const Case& c : cases) {
        const void* before = triangle.unit->GetHandleForBuffer(0);
        ASSERT_TRUE(triangle.unit->Lock(0, c.offset, c.count, c.flag));
        triangle.unit->Unlock();
        EXPECT_EQ(triangle.unit->GetHandleForBuffer(0) != before, c.changes) << c.offset << " " << c.count << " "
                                                                             << int(c.flag);
    }
    triangle.Destroy();

    std::vector<unsigned char> data(3 * 12, 0);
    VertexUnit* const own = Graphics()->CreateVertexUnit(Positions(), 3, {data.data()});
    EXPECT_FALSE(own->AddSecondBuffers());
    EXPECT_FALSE(own->HasSecondBuffers());
    delete own;
}

// The second buffer starts as a copy of the first: what was filled before stays drawn.
TEST_F(VertexUnitSecondBuffersTest, TheSecondBufferStartsWithTheVerticesOfTheFirst) {
    Triangle triangle;
    ASSERT_TRUE(triangle.unit->AddSecondBuffers());
    ASSERT_TRUE(triangle.unit->Lock(0, 0, -1, LOCKFLAG_DISCARD));
    triangle.unit->Unlock();
    float positions[9] = {};
    triangle.unit->GetVertexStream(0)->Extract(positions, Positions().GetDescription(0), 0, 3);
    const float filled[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(positions[i], filled[i]) << i;
    }
    triangle.Destroy();
}

}  // namespace
