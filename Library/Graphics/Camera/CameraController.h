#pragma once
#include "Library/Base/Object.h"

class Camera;

// Computes one of a camera's matrices every frame: a view controller writes the view matrix,
// a projection controller the projection. The camera does not own its controllers; whoever
// builds the camera keeps them.
class CameraController : public Object {
public:
    CameraController() = default;
    ~CameraController() override = default;

    // Called when the camera is applied to the graphics manager, after its matrices.
    virtual void Apply(Camera* camera);
    virtual void Update(float deltaTime, Camera* camera) = 0;
    // The camera became active; previous is the camera that was active before, or null.
    virtual void OnActivated(Camera* previous);
};
