#include "Library/Curves/TweakableFunction.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

#include <algorithm>

namespace {

// The designers' curves have a handful of points; a count beyond this comes from a damaged or
// mistyped file and would ask for more memory than the game has.
constexpr int MAX_KEYPOINTS = 256;
// Over four seconds of frames at 60 a second: an average any longer no longer follows its
// input, and a mistyped huge count would ask for more memory than the game has.
constexpr int MAX_SMOOTH_STEPS = 256;

// A count read from a file, brought into [least, most]; only a count above the most is a
// mistake worth a report (the lower bounds are quiet defaults).
int CountWithin(int count, int least, int most, const char* key, const char* name) {
    if (count > most) {
        Warning("TweakableFunction \"%s\": %s %d is more than %d; %d used\n", name != nullptr ? name : "", key,
                count, most, most);
        return most;
    }
    return std::max(count, least);
}

}  // namespace

TweakableFunction::TweakableFunction() = default;

TweakableFunction::~TweakableFunction() = default;

void TweakableFunction::Serialize(Serializer* serializer, const char* name) {
    const int previousCount = keypointCount;
    serializer->Section("TweakableFunction", name);
    serializer->Section("Keypoints", name);
    serializer->Update("keypointCount", &keypointCount);
    serializer->Hint("combobox [Linear][Spline]", "");
    int mode = interpolation;
    serializer->Update("Interpolation", &mode);
    interpolation = static_cast<Interpolation>(mode);
    serializer->Update("SmoothSteps", &smoothSteps);
    if (serializer->IsReading()) {
        keypointCount = CountWithin(keypointCount, 0, MAX_KEYPOINTS, "keypointCount", name);
        smoothSteps = CountWithin(smoothSteps, 1, MAX_SMOOTH_STEPS, "SmoothSteps", name);
        if (keypointCount != previousCount) {
            serializer->Hint("changed", "");
            keypoints.resize(static_cast<size_t>(keypointCount));
            // The file keeps no per-segment setting: after a new count every segment follows
            // the function-wide one.
            interpolations.assign(static_cast<size_t>(keypointCount), INTERPOLATION_PARENT);
        }
    }
    for (size_t i = 0; i < keypoints.size(); ++i) {
        serializer->Hint("combobox [Linear][Spline][Parent]", "");
        const String key = String::Create("Point%02d", static_cast<int>(i + 1));
        serializer->Update(key.c_str(), &keypoints[i]);
    }
    serializer->SectionEnd();
    serializer->Section("Clamping", name);
    serializer->Update("clampInput", &clampInput);
    serializer->Update("minInput", &minInput);
    serializer->Update("maxInput", &maxInput);
    serializer->Update("clampOutput", &clampOutput);
    serializer->Update("minOutput", &minOutput);
    serializer->Update("maxOutput", &maxOutput);
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        valueSmoother = ValueSmoother(static_cast<u32>(smoothSteps), (minOutput + maxOutput) * 0.5f);
    }
    // Files may list the points in any order; equal x keep theirs.
    std::stable_sort(keypoints.begin(), keypoints.end(), Sort);
}

float TweakableFunction::Evaluate(float input) {
    valueSmoother.AddValue(EvaluateInternal(input));
    const float result = valueSmoother.GetAverage();
    lastValue.Set(input, result);
    return result;
}

float TweakableFunction::EvaluateInternal(float input) const {
    const float x = clampInput ? Math::Clamp(input, minInput, maxInput) : input;
    const float value = Interpolate(x);
    return clampOutput ? Math::Clamp(value, minOutput, maxOutput) : value;
}

float TweakableFunction::Interpolate(float x) const {
    if (keypoints.empty()) {
        return x;
    }
    if (keypoints.size() == 1) {
        return keypoints[0].y;
    }
    // Clamped indices make the curve flat beyond its first and last points.
    const int i = FindKeypointIndex(x);
    const Vector2& a = GetKeypoint(i - 1);
    const Vector2& b = GetKeypoint(i);
    const float dx = b.x - a.x;
    const float t = dx == 0.0f ? 0.0f : (x - a.x) / dx;
    switch (GetInterpolation(i)) {
        case INTERPOLATION_LINEAR:
            return a.y + t * (b.y - a.y);
        case INTERPOLATION_SPLINE: {
            // Catmull-Rom through the y values alone; the spacing of x is not considered.
            const float p0 = GetKeypoint(i - 2).y;
            const float p1 = a.y;
            const float p2 = b.y;
            const float p3 = GetKeypoint(i + 1).y;
            return 0.5f * (2.0f * p1 + t * (p2 - p0) + t * t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                           t * t * t * (-p0 + 3.0f * p1 - 3.0f * p2 + p3));
        }
        default:
            return x;
    }
}

int TweakableFunction::FindKeypointIndex(float x) const {
    const int count = static_cast<int>(keypoints.size());
    for (int i = 0; i < count; ++i) {
        if (x <= keypoints[i].x) {
            return i;
        }
    }
    return count;
}

const Vector2& TweakableFunction::GetKeypoint(int i) const {
    return keypoints[static_cast<size_t>(Math::Clamp(i, 0, static_cast<int>(keypoints.size()) - 1))];
}

TweakableFunction::Interpolation TweakableFunction::GetInterpolation(int i) const {
    const int last = static_cast<int>(interpolations.size()) - 1;
    const Interpolation mode = last < 0 ? INTERPOLATION_PARENT : interpolations[static_cast<size_t>(Math::Clamp(i, 0, last))];
    return mode == INTERPOLATION_PARENT ? interpolation : mode;
}
