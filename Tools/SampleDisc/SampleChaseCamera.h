#pragma once
#include "Library/Math/Vector3.h"

class TextSettingsWriter;

// The slope races' chase camera on the sample disc, the "SkiingCamera" of each slope race's
// event settings: high and far enough behind the rider that the whole figure stands in the
// lower middle of the picture, as a chase camera frames its rider, below the band where the HUD
// draws the countdown and the splits. The sample riders are tall block figures; close behind at
// head height (the camera's own default) their heads filled that band.
class SampleChaseCamera {
public:
    // The eye and the point looked at in the rider's frame (+y up, the rider faces -z).
    static constexpr Vector3 EYE{0.0f, 3.0f, 5.0f};
    static constexpr Vector3 LOOK_AT{0.0f, 1.2f, -2.0f};
    // The sample riders' figure: from the feet to the top of the cap, and half its width.
    static constexpr float RIDER_HEIGHT = 2.6f;
    static constexpr float RIDER_HALF_WIDTH = 0.5f;

    // Appends the camera to a race's event settings.
    static void AddTo(TextSettingsWriter& writer);
};
