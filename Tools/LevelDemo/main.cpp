// level-demo: a camera flies down the sample disc's slope level, loaded by name through the
// world (settings, sectors streaming their models, collision mesh), kept above the snow by the
// terrain under it, with the sectors culled, queued and drawn through the render queue under
// the level's fog and sky colour, with the course's elements from the level's settings (areas,
// crates, walls, the race line, boost pickups, the forest, the sun's flares, the emblem on the
// snow, the flock of birds over the lower slope) drawn over it and the crowd of the disc's
// global settings beside the course, near spectators as animated meshes, far ones as pictures,
// each with its shadow; in a window when a display is present, else headless. With
// --camera-element the camera is a level's camera element flying the same course along its
// paths, eased at both ends and rolling.
//   level-demo [--camera-element] [--end T] [--narrow] [--frames N] [--headless | --window]
//              [--screenshot FILE]
// --end T stops the flight at that part of the way down (0 to 1, default 1); --narrow draws for
// a 4:3 picture instead of the 16:9 one.
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Tools/LevelDemo/CameraPathFlight.h"
#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/LevelDemo/LevelFlight.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The demo's own options, taken out of the command line before the shared ones are read.
struct FlightOptions {
    float end = 1.0f;
    bool cameraElement = false;

    bool Take(int& argc, char** argv) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--end") == 0 && i + 1 < argc) {
                end = std::strtof(argv[++i], nullptr);
                if (!(end >= 0.0f && end <= 1.0f)) {
                    std::fprintf(stderr, "level-demo: --end takes a value from 0 to 1\n");
                    return false;
                }
            } else {
                argv[kept++] = argv[i];
            }
        }
        argc = kept;
        cameraElement = LevelDemoMain::TakeOption(argc, argv, "--camera-element");
        return true;
    }
};

void Report(int frame, const LevelFlight& flight) {
    if (frame % 60 == 0) {
        const Vector3& eye = flight.GetEye();
        std::printf("frame %d: camera (%.1f, %.1f, %.1f), terrain below at %.2f, %u batches\n", frame, eye.x, eye.y,
                    eye.z, flight.GetTerrainHeight(), flight.GetDrawnBatches());
    }
}

}  // namespace

int main(int argc, char** argv) {
    FlightOptions flightOptions;
    if (!flightOptions.Take(argc, argv)) {
        return 2;
    }
    LevelFlight flight;
    std::optional<CameraPathFlight> path;
    LevelDemoMain::Scene scene;
    scene.build = [&](const LevelDisc&, int frames) {
        if (!flight.Build(frames, flightOptions.end)) {
            return false;
        }
        if (flightOptions.cameraElement) {
            path.emplace(flight, frames);
        }
        return true;
    };
    scene.draw = [&](int frame) {
        if (path) {
            path->RenderFrame();
        } else {
            flight.RenderFrame(frame);
            Report(frame, flight);
        }
    };
    scene.release = [&] {
        path.reset();
        flight.Release();
    };
    return LevelDemoMain::Run("level-demo", 240, argc, argv, scene);
}
