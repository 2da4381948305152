#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"

class DemoBobSled;
class EditableSplineElement;

// The demo's camera: it rides the track's centre line a little behind the sled, rising off the
// ice the farther the sled strays from the ideal line, and looks along the ideal line ahead of
// the sled; the front view looks back at the sled from ahead of the eye. After the finish the
// eye stays where it is and only turns after the coasting sled.
class DemoBobSledCameraController : public CameraController {
public:
    static constexpr float BEHIND = 0.5f;
    static constexpr float RISE = 0.3f;
    // Where the eye starts behind the sled.
    static constexpr float START_DISTANCE = 30.0f;
    static constexpr float FOLLOW_RATE = 10.0f;
    static constexpr float UP_RATE = 0.5f;
    // How far ahead of the sled the view aims, and how far along the view the ideal line is
    // sought.
    static constexpr float AIM_AHEAD = 2.0f;
    static constexpr float LOOK_REACH = 5.0f;
    static constexpr float FRONT_VIEW_DISTANCE = 4.0f;

    DemoBobSledCameraController(DemoBobSled* sled, EditableSplineElement* raceTrack, EditableSplineElement* idealLine);

    void Update(float deltaTime, Camera* camera) override;
    void SetFrontView(bool front) { isFrontView = front; }
    // The eye at its start behind the sled, upright.
    void ResetCamera();
    Vector3 TargetEye() const;

    // Not owned.
    EditableSplineElement* raceTrack;
    EditableSplineElement* idealLine;
    DemoBobSled* sled;
    bool isFrontView = false;
    bool raceOver = false;
    float idealLineFactor = 0.0f;
    Vector3 currentPos = Vector3::ZERO;
    Vector3 currentUp = Vector3::ZERO;
};
