#include "Game/BaseState.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Support/HeadlessGraphics.h"
#include "Tests/Support/ScatteredElements.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Draws its game elements opaque first, then transparent back to front.
class SteadyElementState : public BaseState {
public:
    bool Render() override {
        RenderOpaque();
        RenderTransparent();
        return true;
    }
    // Immediate drawing too: a box and a line over the scene.
    bool Render2d() override {
        BaseState::Render2d();
        ::Render2d* const render2d = ::Render2d::Instance();
        render2d->RenderQuad(FRect(40.0f, 40.0f, 200.0f, 120.0f), Color(0.2f, 0.4f, 0.8f, 1.0f));
        render2d->RenderLine(Vector2(10.0f, 10.0f), Vector2(300.0f, 200.0f), Color(1.0f, 1.0f, 1.0f, 1.0f), 2.0f);
        return true;
    }
    const char* GetClassName() override { return "SteadyElementState"; }
};

const FactoryRegister<GameState, SteadyElementState> steadyStateRegister("SteadyElementState");

// Once a state runs, a frame (update with culling, both drawing passes, 2D drawing, the
// picture shown) takes nothing from the heaps: the lists keep their size from frame to frame.
class SteadyFrame : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GraphicsManager::Instance()->SetVSync(false);
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        ScatteredElements::LookAlongTheGround(level, camera);
    }

    void TearDown() override {
        if (!GraphicsManager::Instance()->IsInitialized()) {
            return;
        }
        MainProgram::Instance()->Exit();
        World::Instance()->activeLevel = nullptr;
        CameraManager::Instance()->Exit();
        LoadingScreen::Instance()->Exit();
        GraphicsManager::Instance()->Exit();
    }

    static void Frame(MainProgram* program) {
        program->Update(FRAME);
        program->Render();
        program->Present();
    }

    Level level;
    Camera camera;
};

TEST_P(SteadyFrame, AFrameAllocatesNothing) {
    MainProgram* const program = MainProgram::Instance();
    program->SwitchImmediately("SteadyElementState", {});
    const auto elements = ScatteredElements::Make(GetParam());
    // Past the fade-in, with every list at its steady size.
    for (int i = 0; i < 90; ++i) {
        Frame(program);
    }
    ScatteredElements::Element::draws = 0;
    const u64 before = GetHeapAllocationCount();
    for (int i = 0; i < 30; ++i) {
        Frame(program);
    }
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    // The scene really ran: elements in view were drawn every frame, through both passes
    // (a fifth of the elements are transparent).
    EXPECT_EQ(ScatteredElements::Element::draws > 0, GetParam() > 0);
    // The level and the spectator settings are opaque game elements of their own.
    GameElementContainer* const container = GameElementContainer::Instance();
    const unsigned int others = static_cast<unsigned int>(container->GetElements().size()) - GetParam();
    EXPECT_EQ(container->GetNumOpaque(), static_cast<unsigned int>(GetParam() * 4 / 5) + others);
}

INSTANTIATE_TEST_SUITE_P(Elements, SteadyFrame, testing::Values(0, 1000));

}  // namespace
