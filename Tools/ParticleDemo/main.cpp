// particle-demo: the level flight over the sample level with a rider's trail in the snow,
// its snow spray and a burst of sparks beside the run; in a window when a display is present,
// else headless. With --scenery, also a decal on the snow at the end of the run and a flock
// circling above it.
//   particle-demo [--frames N] [--headless | --window] [--screenshot FILE] [--scenery]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelDisc.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/ParticleDemo/ParticleScene.h"
#include "Tools/ParticleDemo/SceneryScene.h"

int main(int argc, char** argv) {
    const bool withScenery = LevelDemoMain::TakeOption(argc, argv, "--scenery");
    LevelFlight flight;
    ParticleScene effects;
    SceneryScene scenery;
    int frames = 1;
    LevelDemoMain::Scene scene;
    scene.build = [&](const LevelDisc& disc, int count) {
        frames = count;
        return flight.Build(count) && effects.Build(disc.Root(), count) &&
               (!withScenery || scenery.Build(disc.Root()));
    };
    scene.draw = [&](int frame) {
        effects.Step(frames > 1 ? float(frame) / float(frames - 1) : 0.0f);
        scenery.Step();
        flight.RenderFrame(frame);
        scenery.Render();
        effects.Render();
    };
    scene.release = [&] {
        scenery.Release();
        effects.Release();
        flight.Release();
    };
    return LevelDemoMain::Run("particle-demo", 240, argc, argv, scene);
}
