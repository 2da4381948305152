#include "Tools/SampleDisc/SampleMenuCurves.h"

#include "Library/Curves/TweakableFunction.h"
#include "Library/Menu/MenuHelper.h"
#include "Tools/Settings/CurveSettingsWriter.h"

#include <algorithm>

const std::vector<SampleMenuCurves::Curve>& SampleMenuCurves::Curves() {
    // Offsets and turns are parts of an effect's target (1 at the far side of the way in, −1
    // at the far side of the way out); alphas and scales are the values themselves; the HUD's
    // y is in reference units.
    static const std::vector<Curve> curves = {
        // A slide that comes in fast and settles, and leaves the other way, gathering speed.
        {MenuHelper::SKI_MOVE_X,
         {{-1.0f, 1.0f}, {-0.75f, 0.45f}, {-0.5f, 0.15f}, {-0.25f, 0.03f}, {0.0f, 0.0f},
          {0.25f, -0.03f}, {0.5f, -0.15f}, {0.75f, -0.45f}, {1.0f, -1.0f}}},
        // A little hop on the way in and out.
        {MenuHelper::SKI_MOVE_Y, {{-1.0f, 0.0f}, {-0.5f, 0.3f}, {0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 0.0f}}},
        {MenuHelper::SKI_MOVE_ALPHA, {{-1.0f, 0.0f}, {-0.6f, 1.0f}, {0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}}},
        // Leaning into the slide, upright at rest.
        {MenuHelper::SKI_MOVE_ANGLE, {{-1.0f, 1.0f}, {-0.5f, 0.3f}, {0.0f, 0.0f}, {0.5f, -0.3f}, {1.0f, -1.0f}}},
        // A pop: past full size, back, and a swell before shrinking away.
        {MenuHelper::BLOB_SCALE,
         {{-1.0f, 0.0f}, {-0.45f, 1.15f}, {-0.2f, 0.97f}, {0.0f, 1.0f}, {0.3f, 1.1f}, {1.0f, 0.0f}}},
        {MenuHelper::BLOB_ALPHA, {{-1.0f, 0.0f}, {-0.7f, 1.0f}, {0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}}},
        {MenuHelper::BLOB_ANGLE, {{-1.0f, 1.0f}, {-0.4f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.0f}, {1.0f, -1.0f}}},
        // Floating texts stay on their spot ...
        {MenuHelper::HUD_X, {{-1.0f, 0.0f}, {1.0f, 0.0f}}},
        // ... rise a little as they live: a missed gate's text, which starts above the rider,
        // would otherwise rise into a split resting under the timer ...
        {MenuHelper::HUD_Y, {{-1.0f, 20.0f}, {-0.6f, 0.0f}, {0.0f, -6.0f}, {1.0f, -18.0f}}},
        // ... pop in, and fade at the end.
        {MenuHelper::HUD_SCALE, {{-1.0f, 0.5f}, {-0.8f, 1.2f}, {-0.6f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.8f}}},
        {MenuHelper::HUD_ALPHA, {{-1.0f, 0.0f}, {-0.8f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}},
        {MenuHelper::HUD_ANGLE, {{-1.0f, 0.0f}, {1.0f, 0.0f}}},
        // Texts grow into place and swell as they go.
        {MenuHelper::TEXT_SCALE, {{-1.0f, 0.3f}, {-0.4f, 1.08f}, {0.0f, 1.0f}, {0.5f, 1.05f}, {1.0f, 1.5f}}},
        {MenuHelper::TEXT_ALPHA, {{-1.0f, 0.0f}, {-0.5f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}},
        {MenuHelper::TEXT_ANGLE, {{-1.0f, 0.5f}, {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, -0.5f}}},
    };
    return curves;
}

void SampleMenuCurves::Fill(MenuHelper* helper) {
    for (const Curve& curve : Curves()) {
        CurveSettingsWriter settings;
        settings.keypoints = curve.keypoints;
        // Smooth between the key points, never beyond their range (a spline would overshoot
        // an alpha past 1), and unsmoothed over time: the HUD reads one curve at many points
        // in a frame.
        settings.interpolation = TweakableFunction::INTERPOLATION_SPLINE;
        const auto [lowest, highest] = std::minmax_element(
            curve.keypoints.begin(), curve.keypoints.end(), [](const Vector2& a, const Vector2& b) { return a.y < b.y; });
        settings.minOutput = lowest->y;
        settings.maxOutput = highest->y;
        settings.smoothSteps = 1;
        settings.Fill(helper->GetFunction(static_cast<MenuHelper::SplineFunction>(curve.function)));
    }
}
