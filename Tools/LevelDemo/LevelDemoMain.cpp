/*
 * Runs a level demo from its command line. It takes out the narrow-screen option and parses the
 * rest, starts the device and checks the level disc. It then builds the scene, clears the picture
 * to the level's sky, renders the frames and releases the scene. Exit code 2 means bad arguments,
 * 1 any failure, and 0 a run that rendered and saved its screenshot.
 */
#include "Tools/LevelDemo/LevelDemoMain.h"

#include "Console/gx/GX.h"
#include "Console/vi/VI.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/LevelDemo/LevelDisc.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* NARROW_OPTION = "--narrow";

// Clamps to 0..1 and scales to 0..255, truncating, so 0.5 gives 127.
u8 Channel(float value) {
    return static_cast<u8>(value <= 0.0f ? 0.0f : value >= 1.0f ? 255.0f : value * 255.0f);
}

// The picture is cleared to the sky colour of the level the scene loaded, if it loaded one.
void ClearToTheLevelsSky() {
    const Level* const level = World::Instance()->activeLevel;
    if (level != nullptr) {
        const Color& sky = level->backgroundColor;
        GXSetCopyClear({Channel(sky.red), Channel(sky.green), Channel(sky.blue), 255}, GX_MAX_Z24);
    }
}

}  // namespace

// Every copy of the option is dropped and argv[0] is kept, so {demo, --narrow, x} becomes argc 2
// with {demo, x}.
bool LevelDemoMain::TakeOption(int& argc, char** argv, const char* option) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            found = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return found;
}

int LevelDemoMain::Run(const char* program, int defaultFrames, int argc, char** argv, const Scene& scene) {
    IsMainThread();
    const bool narrow = TakeOption(argc, argv, NARROW_OPTION);
    DemoOptions options(program, defaultFrames);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (narrow) {
        // A 4:3 television: the console set to 4:3 and a 640 x 480 picture.
        VISetHostWindow(640, 480);
    }
    if (!options.StartDevice()) {
        return 1;
    }
    const LevelDisc disc;
    if (!disc.IsWritten()) {
        return 1;
    }
    // A winter sky until the level's own colour is known.
    DemoRenderer renderer({150, 185, 230, 255});
    if (!scene.build(disc, options.Frames())) {
        std::fprintf(stderr, "%s: the level could not be loaded\n", program);
        scene.release();
        return 1;
    }
    ClearToTheLevelsSky();
    const bool ok = renderer.Run(options.Frames(), scene.draw);
    scene.release();
    // SaveScreenshot is called only when rendering succeeded.
    return ok && options.SaveScreenshot() ? 0 : 1;
}
