// level-demo: a camera flies down the sample disc's slope level, loaded through the
// streaming-model manager, culled, queued and drawn through the render queue; in a window
// when a display is present, else headless. With --camera-element the camera is a level's
// camera element flying the same course along its paths, eased at both ends and rolling.
//   level-demo [--camera-element] [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/LevelDemo/CameraPathFlight.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The level written to a disc folder of its own, which goes when the demo ends.
class LevelDisc {
public:
    LevelDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "level-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
            std::string error;
            written = SampleLevelModel::Write(root, error);
            if (!written) {
                std::fprintf(stderr, "level-demo: %s\n", error.c_str());
            }
            DVDSetRoot(root.c_str());
        }
    }
    ~LevelDisc() {
        DVDSetRoot(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    LevelDisc(const LevelDisc&) = delete;
    LevelDisc& operator=(const LevelDisc&) = delete;

    bool IsWritten() const { return written; }

private:
    std::filesystem::path root;
    bool written = false;
};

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
    IsMainThread();
    const bool useCameraElement = TakeCameraElementOption(argc, argv);
    DemoOptions options("level-demo", 240);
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
    // A winter sky above the slope.
    DemoRenderer renderer({150, 185, 230, 255});
    LevelFlight flight;
    if (!flight.Build(options.Frames())) {
        std::fprintf(stderr, "level-demo: the level could not be loaded\n");
        return 1;
    }
    bool ok = false;
    if (useCameraElement) {
        CameraPathFlight path(flight, options.Frames());
        ok = renderer.Run(options.Frames(), [&path](int) { path.RenderFrame(); });
    } else {
        ok = renderer.Run(options.Frames(), [&flight](int frame) { flight.RenderFrame(frame); });
    }
    flight.Release();
    return ok && options.SaveScreenshot() ? 0 : 1;
}
