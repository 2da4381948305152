/*
 * Drives a camera from its view and projection controllers. Update lets the view controller write
 * the view matrix and then reads position and axes back from it. Apply pushes the matrices before
 * each controller's own Apply. Projection questions are answered by checking the concrete type of
 * the projection controller.
 */
#include "Library/Graphics/Camera/Camera.h"

#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/OrthogonalController.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Serialization/Serializer.h"

namespace {

// Both controllers are written under this same key inside the camera's section.
constexpr const char* CONTROLLER_KEY = "Camera Controller";
// Answered for field of view and aspect when the projection controller is not perspective.
constexpr float NO_PERSPECTIVE = 1.0f;

}  // namespace

Camera::~Camera() {
    // Only the default stack is left, and the result is ignored, so a camera never registered
    // there still goes without trouble.
    CameraManager::Instance()->RemoveCamera(this, 0);
    viewController = nullptr;
    projectionController = nullptr;
}

void Camera::Apply() {
    BaseCamera::Apply();
    if (viewController != nullptr) {
        viewController->Apply(this);
    }
    if (projectionController != nullptr) {
        projectionController->Apply(this);
    }
}

void Camera::Update(float deltaTime) {
    if (viewController != nullptr) {
        viewController->Update(deltaTime, this);
        // Only after a view controller ran: without one the view matrix is unchanged, so the
        // stored axes and position stay valid.
        OnViewMatrixChanged();
    }
    if (projectionController != nullptr) {
        projectionController->Update(deltaTime, this);
    }
}

void Camera::OnActivated(Camera* previous) {
    if (viewController != nullptr) {
        viewController->OnActivated(previous);
    }
    if (projectionController != nullptr) {
        projectionController->OnActivated(previous);
    }
}

void Camera::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("Camera", section);
    // A missing controller writes nothing; with both, the view controller is written first.
    if (viewController != nullptr) {
        serializer->Update(CONTROLLER_KEY, viewController);
    }
    if (projectionController != nullptr) {
        serializer->Update(CONTROLLER_KEY, projectionController);
    }
    serializer->SectionEnd();
}

void Camera::GetNearFarDistance(float& nearClip, float& farClip) const {
    // The perspective type is tried first, then the orthogonal one.
    if (const auto* perspective = dynamic_cast<const PerspectiveController*>(projectionController)) {
        nearClip = perspective->nearClip;
        farClip = perspective->farClip;
    } else if (const auto* orthogonal = dynamic_cast<const OrthogonalController*>(projectionController)) {
        nearClip = orthogonal->nearClip;
        farClip = orthogonal->farClip;
    }
}

float Camera::GetFov() const {
    const auto* perspective = dynamic_cast<const PerspectiveController*>(projectionController);
    // Example: an orthogonal projection answers 1.0 here, not a field of view.
    return perspective != nullptr ? perspective->fov : NO_PERSPECTIVE;
}

float Camera::GetAspect() const {
    const auto* perspective = dynamic_cast<const PerspectiveController*>(projectionController);
    return perspective != nullptr ? perspective->aspect : NO_PERSPECTIVE;
}
