/*
 * Keeps the registered cameras in one list and the active one as the single entry of a second, so
 * a switch overwrites that entry. A blended switch remembers the previous camera as the source and
 * the new one as the target, resets and times both interpolation controllers together, and points
 * them at the two cameras. Each Update then moves both cameras and re-aims the blend at their new
 * poses, until the view controller reports the time has passed and EndAnimation clears the pair.
 */
#include "Library/Graphics/Camera/CameraStack.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/InterpolationController.h"
#include "Library/Graphics/Camera/InterpolationPerspectiveController.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstring>

namespace {

// fov and aspect have no default: ProjectionOf always fills them by aggregate initialisation, and
// the clip distances come through GetNearFarDistance's out-parameters.
struct Projection {
    float fov;
    float aspect;
    float nearClip = 0.0f;
    float farClip = 0.0f;
};

Projection ProjectionOf(const Camera& camera) {
    Projection projection{camera.GetFov(), camera.GetAspect()};
    camera.GetNearFarDistance(projection.nearClip, projection.farClip);
    return projection;
}

}  // namespace

CameraStack::CameraStack()
    : animationController(new InterpolationController),
      perspectiveController(new InterpolationPerspectiveController),
      animatedCamera(new Camera) {
    animatedCamera->SetName(ANIMATED_CAMERA_NAME);
    animatedCamera->SetViewController(animationController);
    animatedCamera->SetProjectionController(perspectiveController);
}

// The stack's own camera is deleted first, while the controllers it was given still exist.
CameraStack::~CameraStack() {
    delete animatedCamera;
    delete perspectiveController;
    delete animationController;
}

// Writes an empty section: no registrations, active camera or blend progress are saved.
void CameraStack::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("CameraStack", section);
    serializer->SectionEnd();
}

void CameraStack::AddCamera(Camera* camera, const String& id) {
    // Activating a registration without a camera would have nothing to switch to.
    if (camera == nullptr) {
        Error("Camera id '%s' is not registered: it has no camera", id.c_str());
        return;
    }
    // Ids are compared as C strings. A camera may still be registered again under a different id.
    const bool taken = std::any_of(cameras.begin(), cameras.end(), [&id](const CameraInfo& info) {
        return std::strcmp(info.id.c_str(), id.c_str()) == 0;
    });
    if (taken) {
        Error("Camera with id '%s' already exists", id.c_str());
        return;
    }
    cameras.push_back({camera, id});
}

bool CameraStack::RemoveCamera(Camera* camera) {
    // Only the first registration is erased. A camera added under two ids keeps the second.
    const auto byCamera = [camera](const CameraInfo& info) { return info.camera == camera; };
    bool erased = false;
    if (const auto registered = std::find_if(cameras.begin(), cameras.end(), byCamera); registered != cameras.end()) {
        cameras.erase(registered);
        erased = true;
    }
    if (const auto active = std::find_if(cameraStack.begin(), cameraStack.end(), byCamera);
        active != cameraStack.end()) {
        cameraStack.erase(active);
        erased = true;
    }
    // Outside a blend, source and target are null; the null check keeps a null camera from ending
    // anything.
    if (camera != nullptr && (camera == sourceCamera || camera == targetCamera)) {
        EndAnimation();
    }
    return erased;
}

bool CameraStack::SetActiveCamera(Camera* camera, bool interpolate, float time) {
    if (camera == nullptr) {
        return false;
    }
    // Only cameras found in the registrations can become active, so cameraStack only ever holds
    // entries copied from cameras.
    const auto registered = std::find_if(cameras.begin(), cameras.end(),
                                         [camera](const CameraInfo& info) { return info.camera == camera; });
    return registered != cameras.end() && Activate(*registered, interpolate, time);
}

bool CameraStack::SetActiveCamera(const String& id, bool interpolate, float time) {
    const auto registered = std::find_if(cameras.begin(), cameras.end(), [&id](const CameraInfo& info) {
        return std::strcmp(info.id.c_str(), id.c_str()) == 0;
    });
    return registered != cameras.end() && Activate(*registered, interpolate, time);
}

Camera* CameraStack::GetActiveCamera(bool ignoreAnimation) const {
    if (isAnimating && !ignoreAnimation) {
        return animatedCamera;
    }
    return cameraStack.empty() ? nullptr : cameraStack.back().camera;
}

String CameraStack::GetActiveCameraId() const {
    if (isAnimating) {
        return animatedCamId;
    }
    return cameraStack.empty() ? String() : cameraStack.back().id;
}

bool CameraStack::Activate(const CameraInfo& info, bool interpolate, float time) {
    // During a blend this is the stack's own camera, so a new switch starts from the pose flown so
    // far.
    Camera* const previous = GetActiveCamera(false);
    Camera* const camera = info.camera;
    // The first activation pushes the entry. Later ones overwrite it, so the previous camera is
    // forgotten rather than stacked.
    if (cameraStack.empty()) {
        cameraStack.push_back(info);
    } else {
        cameraStack.back() = info;
    }
    // Told of the switch before the cut-or-blend choice, so cuts are told too.
    camera->OnActivated(previous);
    // A blend of no length is a cut: the new camera shows in this very frame. A length that is
    // not a number is one too, or the blend would never reach its end.
    if (!interpolate || previous == nullptr || !(time > 0.0f)) {
        EndAnimation();
        return true;
    }
    isAnimating = true;
    // Brings the target up to date with no time passed before its pose is read as the blend's end.
    camera->Update(0.0f);
    targetCamera = camera;
    sourceCamera = previous;
    animationController->Reset();
    perspectiveController->Reset();
    animationController->SetInterpolationTime(time);
    perspectiveController->SetInterpolationTime(time);
    AimInterpolation();
    // The stack's own camera is updated with no time passed once it is aimed, so it holds the
    // start pose in the frame of the switch.
    animatedCamera->Update(0.0f);
    animatedCamId = ANIMATED_CAMERA_ID;
    return true;
}

void CameraStack::AimInterpolation() {
    animationController->SetInterpolationStart(sourceCamera->GetTransformation());
    animationController->SetInterpolationEnd(targetCamera->GetTransformation());
    const Projection from = ProjectionOf(*sourceCamera);
    const Projection to = ProjectionOf(*targetCamera);
    perspectiveController->SetInterpolationStart(from.fov, from.aspect, from.nearClip, from.farClip);
    perspectiveController->SetInterpolationEnd(to.fov, to.aspect, to.nearClip, to.farClip);
}

void CameraStack::Update(float deltaTime) {
    if (!isAnimating) {
        return;
    }
    // Checked before moving, so in the update after the time runs out the blend ends and
    // GetActiveCamera answers the target.
    if (animationController->IsInterpolationFinished()) {
        EndAnimation();
        return;
    }
    // Both endpoints keep moving during the blend. Re-aiming each frame makes the blend follow a
    // moving target rather than a frozen pose.
    targetCamera->Update(deltaTime);
    sourceCamera->Update(deltaTime);
    AimInterpolation();
}

void CameraStack::EndAnimation() {
    isAnimating = false;
    targetCamera = nullptr;
    sourceCamera = nullptr;
}
