// The HUD of a four-player race with every element showing, one frame of the main thread:
// the discipline driving the elements (time, score, gauge, map position), the HUD's update,
// the menus' update and drawing and the HUD's own drawing (countdown, checkpoint flash, trick
// score, boost cheer, four player labels and all sixteen floating texts alive), through the
// 2D renderer and the GX stand-in on the headless device. hud_ms is that work (goal under
// 0.3 ms); frame_ms adds waiting for the render thread. heapAllocationsPerFrame counts the
// program heaps' allocations of a steady frame (0).

#include "Benchmarks/BenchmarkMenuServices.h"
#include "Console/gx/GXDevice.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/MenuDemo/HudRace.h"
#include "Tools/SampleDisc/SampleHudMenus.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;

bool WriteHudDisc(const std::filesystem::path& root, std::string& error) {
    return SampleTexts::Write(root, error) && SampleHudMenus::Write(root, error) && SampleHudPictures::Write(root, error) &&
           SamplePortraits::Write(root, error);
}

// The HUD's own item classes, known before the menu manager starts.
bool RegisterHudItems() {
    MenuItem::RegisterItemClass<MenuPlayerItem>();
    MenuItem::RegisterItemClass<MenuPortrait>();
    return true;
}

void BM_HudFrameOfAFourPlayerRace(benchmark::State& state) {
    const WrittenDisc disc("hud-benchmark", WriteHudDisc);
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    const BenchmarkMenuServices services(disc, RegisterHudItems);
    if (!services.IsReady() || services.Game()->GetHudFont(0) == nullptr) {
        state.SkipWithError("the sample disc's fonts or texts could not be read");
        return;
    }
    MenuManager* const menus = MenuManager::Instance();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    auto hud = std::make_unique<Hud>();
    HudRace race(*hud);
    const auto runFrame = [&] {
        race.Drive(FRAME);
        hud->Update(FRAME);
        menus->Update(FRAME);
        menus->Render();
        hud->Render2d();
    };
    // Every list at its steady size and every timed display running.
    for (int i = 0; i < 120; ++i) {
        runFrame();
        graphics->Sync();
    }
    double hudMs = 0.0;
    double frameMs = 0.0;
    u64 allocations = 0;
    for (auto _ : state) {
        const u64 before = GetHeapAllocationCount();
        const Clock::time_point start = Clock::now();
        runFrame();
        hudMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        allocations += GetHeapAllocationCount() - before;
        graphics->Sync();
        frameMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double frames = double(state.iterations());
    state.counters["hud_ms"] = hudMs / frames;
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["heapAllocationsPerFrame"] = double(allocations) / frames;
    state.counters["elements"] = double(hud->GetItems().size());
    hud.reset();
}
BENCHMARK(BM_HudFrameOfAFourPlayerRace)->Unit(benchmark::kMicrosecond);

}  // namespace
