// particle-demo: the level flight over the sample level with a rider's trail in the snow,
// its snow spray and a burst of sparks beside the run; in a window when a display is present,
// else headless. With --scenery, also a decal on the snow at the end of the run and a flock
// circling above it; with --rider-fx, the rider's blob shadow, crash stars circling over its
// head and speed lines before the camera.
//   particle-demo [--frames N] [--headless | --window] [--screenshot FILE] [--scenery] [--rider-fx]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelDisc.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/ParticleDemo/ParticleScene.h"
#include "Tools/ParticleDemo/RiderFxScene.h"
#include "Tools/ParticleDemo/SceneryScene.h"

int main(int argc, char** argv) {
    const bool withScenery = LevelDemoMain::TakeOption(argc, argv, "--scenery");
    const bool withRiderFx = LevelDemoMain::TakeOption(argc, argv, "--rider-fx");
    LevelFlight flight;
    ParticleScene effects;
    SceneryScene scenery;
    RiderFxScene riderFx;
    int frames = 1;
    LevelDemoMain::Scene scene;
    scene.build = [&](const LevelDisc& disc, int count) {
        frames = count;
        return flight.Build(count) && effects.Build(disc.Root(), count) &&
               (!withScenery || scenery.Build(disc.Root())) && (!withRiderFx || riderFx.Build(disc.Root()));
    };
    scene.draw = [&](int frame) {
        const float t = frames > 1 ? float(frame) / float(frames - 1) : 0.0f;
        effects.Step(t);
        scenery.Step();
        riderFx.Step(t);
        flight.RenderFrame(frame);
        scenery.Render();
        effects.Render();
        riderFx.Render();
    };
    scene.release = [&] {
        riderFx.Release();
        scenery.Release();
        effects.Release();
        flight.Release();
    };
    return LevelDemoMain::Run("particle-demo", 240, argc, argv, scene);
}
