#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/String.h"

#include <vector>

class Camera;
class InterpolationController;
class InterpolationPerspectiveController;

// The cameras registered under string ids and the one that is active. A switch is immediate,
// or blended: then the stack's own camera flies from the previous camera to the new one and
// stands in as the active camera until the blend's time has passed.
class CameraStack : public Object {
public:
    struct CameraInfo {
        Camera* camera = nullptr;  // not owned
        String id;
        int importance = 0;
    };

    CameraStack();
    ~CameraStack() override;
    CameraStack(const CameraStack&) = delete;
    CameraStack& operator=(const CameraStack&) = delete;

    void Serialize(Serializer* serializer, const char* section) override;

    // An id already registered, or no camera, is reported and nothing is added.
    void AddCamera(Camera* camera, const String& id);
    // Forgets the camera's first registration and takes it off the activation stack; a blend
    // from or to it ends, so the stack never flies a destroyed camera. False when it was not
    // registered.
    bool RemoveCamera(Camera* camera);
    // Makes a registered camera the active one, blending over time seconds when interpolate
    // is set and a camera was active before (a time that is not above 0 cuts). False (and no
    // change) for null or a camera or id that is not registered.
    bool SetActiveCamera(Camera* camera, bool interpolate, float time);
    bool SetActiveCamera(const String& id, bool interpolate, float time);
    // During a blend the stack's own camera, unless ignoreAnimation asks for the camera being
    // blended to; null when none is active.
    Camera* GetActiveCamera(bool ignoreAnimation) const;
    // ANIMATED_CAMERA_ID during a blend; empty when none is active.
    String GetActiveCameraId() const;
    // Keeps both cameras of a running blend moving and the blend aimed at them; ends the blend
    // once its time has passed.
    void Update(float deltaTime);

    bool IsAnimating() const { return isAnimating; }

    static constexpr const char* ANIMATED_CAMERA_NAME = "InterpolationCamera";
    static constexpr const char* ANIMATED_CAMERA_ID = "AnimatedCamId";

private:
    bool Activate(const CameraInfo& info, bool interpolate, float time);
    // Points the blend at the source's and target's current poses and projections.
    void AimInterpolation();
    void EndAnimation();

    std::vector<CameraInfo> cameras;
    // The active camera is its last entry; it never holds more than one.
    std::vector<CameraInfo> cameraStack;
    bool isAnimating = false;
    InterpolationController* animationController;
    InterpolationPerspectiveController* perspectiveController;
    Camera* animatedCamera;
    Camera* targetCamera = nullptr;
    Camera* sourceCamera = nullptr;
    String animatedCamId;
};
