// One frame of the program object (update and drawing, without the wait for the picture to be
// shown) for an empty state and for a state with 1,000 game elements: the update with culling
// against the level's camera frustum, then the opaque pass and the transparent pass sorted back
// to front. Drawing goes to the headless graphics when a GL context can be made, else it stops
// at the refused frame. The counter liveBlocks is the growth of the program heaps' live blocks
// over the whole run (0 when the frames allocate nothing that stays), heapAllocationsPerFrame
// every allocation the heaps served during the frames.

#include "Tests/Support/ScatteredElements.h"
#include "Console/gx/GXDevice.h"
#include "Console/vi/VI.h"
#include "Game/BaseState.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Matrix4.h"
#include "Library/Platform/MemoryLayer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int ELEMENT_COUNT = 1000;
constexpr float FRAME = 1.0f / 60.0f;

// A state drawing its game elements opaque first, then transparent back to front.
class ElementFrameState : public BaseState {
public:
    bool Render() override {
        RenderOpaque();
        RenderTransparent();
        return true;
    }
    bool Render2d() override { return BaseState::Render2d(); }
    const char* GetClassName() override { return "ElementFrameState"; }
};

class EmptyFrameState : public ElementFrameState {
public:
    const char* GetClassName() override { return "EmptyFrameState"; }
};

const FactoryRegister<GameState, ElementFrameState> elementStateRegister("ElementFrameState");
const FactoryRegister<GameState, EmptyFrameState> emptyStateRegister("EmptyFrameState");

u32 LiveBlocks() {
    u32 count1 = 0;
    u32 count2 = 0;
    u32 free = 0;
    u32 biggest = 0;
    GetMemoryStatistics(HEAPHINT_MEM1, count1, free, biggest);
    GetMemoryStatistics(HEAPHINT_MEM2, count2, free, biggest);
    return count1 + count2;
}

void StartGraphics() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    VIInit();
    if (GXDevice::Get().HasGL()) {
        GraphicsManager::Instance()->Init(nullptr);
    }
}

void RunFrames(benchmark::State& state, const char* stateName, int elementCount) {
    StartGraphics();
    Level level;
    Camera camera;
    ScatteredElements::LookAlongTheGround(level, camera);

    MainProgram* const program = MainProgram::Instance();
    program->SwitchImmediately(stateName, {});
    auto elements = ScatteredElements::Make(elementCount);
    // Past the fade-in, and every list at its steady size.
    for (int i = 0; i < 90; ++i) {
        program->Update(FRAME);
        program->Render();
    }
    ScatteredElements::Element::draws = 0;
    const u32 blocksBefore = LiveBlocks();
    const u64 allocationsBefore = GetHeapAllocationCount();
    for (auto _ : state) {
        program->Update(FRAME);
        program->Render();
    }
    state.counters["liveBlocks"] = static_cast<double>(LiveBlocks()) - static_cast<double>(blocksBefore);
    state.counters["heapAllocationsPerFrame"] =
        benchmark::Counter(static_cast<double>(GetHeapAllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["drawnPerFrame"] =
        benchmark::Counter(static_cast<double>(ScatteredElements::Element::draws),
                           benchmark::Counter::kAvgIterations);
    state.counters["graphics"] = GraphicsManager::Instance()->IsInitialized() ? 1.0 : 0.0;

    program->Exit();
    elements.clear();
    World::Instance()->activeLevel = nullptr;
    CameraManager::Instance()->Exit();
}

void BM_FrameOfAnEmptyState(benchmark::State& state) {
    RunFrames(state, "EmptyFrameState", 0);
}
BENCHMARK(BM_FrameOfAnEmptyState);

void BM_FrameOfAStateWith1000Elements(benchmark::State& state) {
    RunFrames(state, "ElementFrameState", ELEMENT_COUNT);
}
BENCHMARK(BM_FrameOfAStateWith1000Elements);

}  // namespace
