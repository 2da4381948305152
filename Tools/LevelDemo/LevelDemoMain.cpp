#include "Tools/LevelDemo/LevelDemoMain.h"

#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/LevelDemo/LevelDisc.h"

#include <cstdio>

int LevelDemoMain::Run(const char* program, int defaultFrames, int argc, char** argv, const Scene& scene) {
    IsMainThread();
    DemoOptions options(program, defaultFrames);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    const LevelDisc disc;
    if (!disc.IsWritten()) {
        return 1;
    }
    DemoRenderer renderer({150, 185, 230, 255});
    if (!scene.build(disc, options.Frames())) {
        std::fprintf(stderr, "%s: the level could not be loaded\n", program);
        scene.release();
        return 1;
    }
    const bool ok = renderer.Run(options.Frames(), scene.draw);
    scene.release();
    return ok && options.SaveScreenshot() ? 0 : 1;
}
