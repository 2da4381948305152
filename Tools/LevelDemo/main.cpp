// level-demo: a camera flies down the sample disc's slope level, loaded by name through the
// world (settings, sectors streaming their models, collision mesh), kept above the snow by the
// terrain under it, with the sectors culled, queued and drawn through the render queue under
// the level's fog and sky colour; in a window when a display is present, else headless.
//   level-demo [--frames N] [--headless | --window] [--screenshot FILE] [--end T] [--narrow]
// --end T stops the flight at that part of the way down (0 to 1, default 1); --narrow draws for
// a 4:3 picture instead of the 16:9 one.
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Game/World/Level.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Console/gx/GX.h"
#include "Tools/SampleDisc/SampleLevel.h"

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
            written = SampleLevel::Write(root, error);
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

// Takes the demo's own options out of the arguments, leaving the common ones.
struct FlightOptions {
    float end = 1.0f;
    bool narrow = false;

    bool Take(int& argc, char** argv) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--end") == 0 && i + 1 < argc) {
                end = std::strtof(argv[++i], nullptr);
                if (!(end >= 0.0f && end <= 1.0f)) {
                    std::fprintf(stderr, "level-demo: --end takes a value from 0 to 1\n");
                    return false;
                }
            } else if (std::strcmp(argv[i], "--narrow") == 0) {
                narrow = true;
            } else {
                argv[kept++] = argv[i];
            }
        }
        argc = kept;
        return true;
    }
};

int main(int argc, char** argv) {
    IsMainThread();
    FlightOptions flightOptions;
    DemoOptions options("level-demo", 240);
    if (!flightOptions.Take(argc, argv) || !options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    const LevelDisc disc;
    if (!disc.IsWritten()) {
        return 1;
    }
    // The level's sky colour replaces this once the level is in.
    DemoRenderer renderer({150, 185, 230, 255});
    if (flightOptions.narrow) {
        GraphicsManager::Instance()->Resize(640, 480);
    }
    LevelFlight flight;
    if (!flight.Build(options.Frames(), flightOptions.end)) {
        std::fprintf(stderr, "level-demo: the level could not be loaded\n");
        return 1;
    }
    const Color& sky = flight.GetLevel()->backgroundColor;
    GXSetCopyClear({static_cast<u8>(sky.red * 255.0f), static_cast<u8>(sky.green * 255.0f),
                    static_cast<u8>(sky.blue * 255.0f), 255},
                   GX_MAX_Z24);
    const bool ok = renderer.Run(options.Frames(), [&flight](int frame) {
        flight.RenderFrame(frame);
        if (frame % 60 == 0) {
            const Vector3& eye = flight.GetEye();
            std::printf("frame %d: camera (%.1f, %.1f, %.1f), terrain below at %.2f, %u batches\n", frame, eye.x,
                        eye.y, eye.z, flight.GetTerrainHeight(), flight.GetDrawnBatches());
        }
    });
    flight.Release();
    return ok && options.SaveScreenshot() ? 0 : 1;
}
