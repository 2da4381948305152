// level-demo: a camera flies down the sample disc's slope level, loaded through the
// streaming-model manager, culled, queued and drawn through the render queue; in a window
// when a display is present, else headless. With --camera-element the camera is a level's
// camera element flying the same course along its paths, eased at both ends and rolling.
//   level-demo [--camera-element] [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/CameraPathFlight.h"
#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelFlight.h"

#include <cstring>
#include <optional>

namespace {

constexpr const char* CAMERA_ELEMENT_OPTION = "--camera-element";

// Takes the demo's own option out of the shared command line; true when it was there.
bool TakeCameraElementOption(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], CAMERA_ELEMENT_OPTION) == 0) {
            found = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const bool useCameraElement = TakeCameraElementOption(argc, argv);
    LevelFlight flight;
    std::optional<CameraPathFlight> path;
    LevelDemoMain::Scene scene;
    scene.build = [&](const LevelDisc&, int frames) {
        if (!flight.Build(frames)) {
            return false;
        }
        if (useCameraElement) {
            path.emplace(flight, frames);
        }
        return true;
    };
    scene.draw = [&](int frame) {
        if (path) {
            path->RenderFrame();
        } else {
            flight.RenderFrame(frame);
        }
    };
    scene.release = [&] {
        path.reset();
        flight.Release();
    };
    return LevelDemoMain::Run("level-demo", 240, argc, argv, scene);
}
