// level-demo: a camera flies down the sample disc's slope level, loaded through the
// streaming-model manager, culled, queued and drawn through the render queue; in a window
// when a display is present, else headless.
//   level-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    IsMainThread();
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
    const bool ok = renderer.Run(options.Frames(), [&flight](int frame) { flight.RenderFrame(frame); });
    flight.Release();
    return ok && options.SaveScreenshot() ? 0 : 1;
}
