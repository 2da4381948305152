#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/Camera/BaseCamera.h"

class CameraController;

// A camera whose matrices come from two controllers, one for the view and one for the
// projection; either may be missing, and then that matrix stays as it was last set. Game
// states and level elements build cameras and register them with the camera manager.
class Camera : public BaseCamera, public Object {
public:
    Camera() = default;
    // Leaves the manager's default stack, so that it never hands out a destroyed camera. The
    // controllers belong to whoever set them and are not deleted.
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The base matrices, then each controller's own Apply.
    void Apply() override;
    // The view controller first (the position and axes follow its matrix), then the projection.
    void Update(float deltaTime) override;
    void Serialize(Serializer* serializer, const char* section) override;

    // Tells both controllers that this camera took over from previous (null: from none).
    void OnActivated(Camera* previous);

    void SetViewController(CameraController* controller) { viewController = controller; }
    void SetProjectionController(CameraController* controller) { projectionController = controller; }
    CameraController* GetViewController() const { return viewController; }
    CameraController* GetProjectionController() const { return projectionController; }

    // The clip distances of a perspective or else an orthogonal projection controller; the
    // outputs stay as they were with any other projection controller or none.
    void GetNearFarDistance(float& nearClip, float& farClip) const;
    // Of a perspective projection controller; 1.0 for any other or none.
    float GetFov() const;
    float GetAspect() const;

private:
    CameraController* viewController = nullptr;
    CameraController* projectionController = nullptr;
};
