// particle-demo: the level flight over the sample level with a rider's trail in the snow,
// its snow spray and a burst of sparks beside the run; in a window when a display is present,
// else headless.
//   particle-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelDisc.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/ParticleDemo/ParticleScene.h"

int main(int argc, char** argv) {
    LevelFlight flight;
    ParticleScene effects;
    int frames = 1;
    LevelDemoMain::Scene scene;
    scene.build = [&](const LevelDisc& disc, int count) {
        frames = count;
        return flight.Build(count) && effects.Build(disc.Root(), count);
    };
    scene.draw = [&](int frame) {
        effects.Step(frames > 1 ? float(frame) / float(frames - 1) : 0.0f);
        flight.RenderFrame(frame);
        effects.Render();
    };
    scene.release = [&] {
        effects.Release();
        flight.Release();
    };
    return LevelDemoMain::Run("particle-demo", 240, argc, argv, scene);
}
