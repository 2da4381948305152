// level-demo: a camera flies down the sample disc's slope level, loaded through the
// streaming-model manager, culled, queued and drawn through the render queue; in a window
// when a display is present, else headless.
//   level-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelFlight.h"

int main(int argc, char** argv) {
    LevelFlight flight;
    LevelDemoMain::Scene scene;
    scene.build = [&flight](const LevelDisc&, int frames) { return flight.Build(frames); };
    scene.draw = [&flight](int frame) { flight.RenderFrame(frame); };
    scene.release = [&flight] { flight.Release(); };
    return LevelDemoMain::Run("level-demo", 240, argc, argv, scene);
}
