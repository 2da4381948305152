// scene-demo: a lit scene of textured meshes, each drawn with its own library technique, seen
// by a camera that blends from a front view to a side view through the camera manager; in a
// window when a display is present, else headless.
//   scene-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/SceneDemo/DemoScene.h"

#include <cstdio>

int main(int argc, char** argv) {
    IsMainThread();
    DemoOptions options("scene-demo", 300);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    // A winter sky behind the scene.
    DemoRenderer renderer({150, 180, 220, 255});
    DemoScene scene;
    if (!scene.Build(options.Frames())) {
        std::fprintf(stderr, "scene-demo: the scene could not be built\n");
        return 1;
    }
    const bool ok = renderer.Run(options.Frames(), [&scene](int frame) { scene.RenderFrame(frame); });
    return ok && options.SaveScreenshot() ? 0 : 1;
}
