#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <string>

// The sample level's sky: one layer, a sphere seen from inside, painted with a blue that pales
// towards the horizon and a band of clouds above it; the sky dome turns it, so the clouds drift.
class TextSettingsWriter;

class SampleSky {
public:
    // Where the level's settings name the layer's model, and where it lies on the disc.
    static constexpr const char* MODEL_SETTING = "<CP>/Levels/Sample/Sky/SampleSky.gr2";
    static constexpr const char* MODEL_FILE = "common/Levels/Sample/Sky/SampleSky.gr2";
    // Degrees a second the clouds drift.
    static constexpr float ROTATION_SPEED = 1.0f;
    // The layer sinks a little below the eye so that the clouds hang over the horizon.
    static constexpr float UPPER_OFFSET = -300.0f;
    static constexpr float LOWER_OFFSET = -150.0f;

    static Gr2ObjectPtr Model();
    // Appends the level's sky dome with this sky as its one layer.
    static void AddTo(TextSettingsWriter& writer);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
