#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Vector3.h"

class BobsleddingCharacterController;
class EditableSplineElement;

// The chase camera behind the sled: the eye sits behind and above the sled in its own frame,
// pulled a quarter of the way towards the track's centre line so that it stays inside the
// channel in the curves, and it follows its target at a rate; the view looks at a point above
// the sled and takes the sled's up, which follows more slowly.
class BobsleddingCameraController : public CameraController {
public:
    // The share of the way from the eye to the nearest point of the track.
    static constexpr float TRACK_PULL = 0.25f;

    BobsleddingCameraController(BobsleddingCharacterController* characterController,
                                EditableSplineElement* raceTrack, EditableSplineElement* idealLine);

    // The Object's keys, then the offsets and the follow rates.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;

    // The followed values jump to their targets.
    void ResetCamera();
    void CalculateCameraTargets(Vector3& pos, Vector3& up, Vector3& lookAt) const;

    // Not owned.
    EditableSplineElement* raceTrack;
    EditableSplineElement* idealLine;
    BobsleddingCharacterController* characterController;
    bool isFrontView = false;
    float idealLineFactor = 0.0f;
    // In the sled's frame: y along its up, z along its heading (x unused).
    Vector3 cameraOffset{0.0f, 2.0f, -2.0f};
    // In the sled's frame: x along its right, y up, z heading.
    Vector3 lookAtOffset{0.0f, 1.0f, 0.0f};
    Vector3 currentPos = Vector3::ZERO;
    Vector3 currentUp = Vector3::ZERO;
    Vector3 currentLookAt = Vector3::ZERO;
    // Per second; a rate times the frame time above 1 overshoots.
    float followTightnessPos = 10.0f;
    float followTightnessUp = 2.0f;
    // Kept with the settings; the look-at takes its target at once.
    float followTightnessLookAt = 10.0f;

private:
    // The eye moved towards the track's nearest point; unchanged without a usable track.
    Vector3 PullTowardsTrack(const Vector3& eye) const;
};
