#pragma once
#include <functional>

class LevelDisc;

// The run the demos over the sample level share: their options, the device, the disc with
// the level, and frames drawn under the level's sky colour, the last one saved when asked.
// Besides the common options each takes --narrow: a 4:3 picture instead of the 16:9 one.
class LevelDemoMain {
public:
    struct Scene {
        // Once the disc is there: false when the scene cannot be made.
        std::function<bool(const LevelDisc& disc, int frames)> build;
        std::function<void(int frame)> draw;
        std::function<void()> release;
    };

    // Takes every copy of the option out of the command line; true when it was there. For
    // options of a demo's own, before the shared ones are read.
    static bool TakeOption(int& argc, char** argv, const char* option);

    // The program's exit code: 0 on success, 2 for a bad command line, 1 for any failure.
    static int Run(const char* program, int defaultFrames, int argc, char** argv, const Scene& scene);
};
