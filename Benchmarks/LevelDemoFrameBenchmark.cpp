// One frame of the sample disc's slope level, loaded by name through the world, at the level
// demo's camera: the frame's pass (the sky; choosing the sectors the camera may see, queueing
// their batches, drawing the queue under the level's fog; the level's elements), at the start of
// the flight (the whole slope ahead), half way down and at its end (the top of the slope behind
// the camera). The camera is placed, and the world updated, by the demo's own frame before
// timing; the time is the pass's CPU time, the device's frame begin and end are left out.
// Drawing goes to the headless graphics. Counters: batches (the sectors' queued items of the
// frame), polygons (all the queue drew), sectors_drawn (out of 5).

#include "Benchmarks/SampleLevelDisc.h"
#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Game/World/Level.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Tools/LevelDemo/LevelFlight.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int FLIGHT_FRAMES = 240;

void BM_LevelDemoFrame(benchmark::State& state) {
    DVDSetRoot(SampleLevelDisc::Get().Root().c_str());
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->Init();
    {
        LevelFlight flight;
        if (!flight.Build(FLIGHT_FRAMES)) {
            state.SkipWithError("the sample level did not load");
        } else if (!graphics->BeginRender()) {
            state.SkipWithError("no frame could begin");
        } else {
            flight.RenderFrame(static_cast<int>(state.range(0)));
            graphics->EndRender();
            for (auto _ : state) {
                state.PauseTiming();
                graphics->BeginRender();
                state.ResumeTiming();
                benchmark::DoNotOptimize(flight.DrawLevel());
                state.PauseTiming();
                graphics->EndRender();
                state.ResumeTiming();
            }
            state.counters["batches"] = flight.GetDrawnBatches();
            state.counters["polygons"] = flight.GetDrawnPolygons();
            state.counters["sectors_drawn"] = static_cast<double>(flight.GetLevel()->GetRenderSectors().size());
        }
    }
    graphics->Exit();
    DVDSetRoot(nullptr);
}

}  // namespace

BENCHMARK(BM_LevelDemoFrame)->ArgName("frame")->Arg(0)->Arg(FLIGHT_FRAMES / 2)->Arg(FLIGHT_FRAMES - 1);
