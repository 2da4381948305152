#pragma once
#include "Library/Math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

class TweakableFunction;

// Writes the settings of one key-point curve (the game's TweakableFunction): Fill gives a
// curve these settings exactly as loading a file would, so that the curve's own Serialize
// then writes the file, in either form, and files always follow the class.
//
//   CurveSettingsWriter lean;
//   lean.keypoints = {{0.0f, -1.0f}, {1.0f, 1.0f}};
//   lean.smoothSteps = 4;
//   lean.Fill(&settings.leanFunction);     // then write the settings object, or:
//   const std::string text = lean.GetText("LeanFunction");
class CurveSettingsWriter {
public:
    int interpolation = 0;  // TweakableFunction::Interpolation
    bool clampInput = true;
    float minInput = -1.0f;
    float maxInput = 1.0f;
    bool clampOutput = true;
    float minOutput = -1.0f;
    float maxOutput = 1.0f;
    int smoothSteps = 1;
    std::vector<Vector2> keypoints;
    // The count the settings give; the number of key points when not set.
    std::optional<int> keypointCount;

    // Reads these settings into the function, as its settings file would be read.
    void Fill(TweakableFunction* function) const;
    // A text settings file of one curve object with that name.
    std::string GetText(const char* name) const;
    // The same in the binary form.
    std::vector<unsigned char> GetBytes(const char* name) const;
};
