#pragma once

class TextSettingsWriter;

// The sample level's camera path: a camera element that flies down the sample course from
// above the start to the finish, looking ahead along the lane, with a gentle roll through the
// bends, eased ends and a pause at each end, the way a level shows its course before a race.
class SampleCameraPath {
public:
    // The element's name, by which the camera manager knows it.
    static constexpr const char* NAME = "CourseFlyover";
    static constexpr int PATH_POINTS = 6;
    // Seconds of one flight from end to end (without the ease and the pauses).
    static constexpr float FLIGHT_TIME = 10.0f;
    static constexpr float EYE_HEIGHT = 9.0f;
    // How far ahead along the course the camera looks.
    static constexpr float LOOK_AHEAD = 22.0f;
    static constexpr float ROLL = 0.06f;

    // Appends the element to the level settings.
    static void AddTo(TextSettingsWriter& writer);
};
