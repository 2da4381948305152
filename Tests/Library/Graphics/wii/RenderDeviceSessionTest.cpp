#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

namespace {

// Resources outlive the graphics session that drew them: a model's textures are often freed
// only after the graphics were shut down and started again (the next level, the next test).
using RenderDeviceSessionTest = GraphicsDeviceTest;

// Whatever was drawn in an ended session has passed in the next one, so freeing it there must
// not wait. The checks come before the frees: a token the new session reads as still ahead
// would make the free wait for ever, and the test is to fail rather than hang.
TEST_F(RenderDeviceSessionTest, ResourcesDrawnInAnEndedSessionAreFreedAtOnceInTheNext) {
    Triangle triangle;
    ASSERT_NE(triangle.batch, nullptr);
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_A8R8G8B8, 1, false, true));

    // A few frames, each drawing the batch with the texture: the session's count runs ahead of
    // where a fresh one starts.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(Graphics()->BeginRender());
        Graphics()->SetVertexUnit(triangle.unit, false);
        Device()->SetActiveTexture(0, texture);
        Graphics()->RenderBatch(triangle.batch);
        Graphics()->EndRender();
    }
    Device()->SetActiveTexture(0, nullptr);
    ASSERT_NE(texture->renderToken, 0u);

    Graphics()->Exit();
    ASSERT_TRUE(Graphics()->Init());

    struct Drawn {
        const char* what;
        u32 token;
    };
    const Drawn drawn[] = {
        {"texture", texture->renderToken},
        {"batch", triangle.batch->renderToken},
        {"vertex buffer", RenderDevice::GetBufferToken(triangle.unit->GetVertexStream(0)->GetHandle())},
    };
    for (const Drawn& resource : drawn) {
        ASSERT_TRUE(Device()->TokenReached(resource.token))
            << "the " << resource.what << "'s token " << resource.token << " of the ended session is still ahead at "
            << Device()->GetToken();
    }
    Device()->DestroyTexture(texture, true);
    triangle.Destroy();
}

}  // namespace
