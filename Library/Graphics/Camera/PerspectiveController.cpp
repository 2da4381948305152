/*
 * Holds a perspective whose aspect follows the window.
 */
#include "Library/Graphics/Camera/PerspectiveController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Serialization/Serializer.h"

PerspectiveController::PerspectiveController(float fov, float aspect, float nearClip, float farClip)
    : fov(fov), aspect(aspect), nearClip(nearClip), farClip(farClip) {}

// Aspect is not saved, since Update overwrites it from the window anyway.
void PerspectiveController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("PerspectiveController", section);
    serializer->Hint("angle", "");
    serializer->Update("FOV", &fov);
    serializer->Update("Near Clip", &nearClip);
    serializer->Update("Far Clip", &farClip);
    serializer->SectionEnd();
    // Applied after the section, so a far clip read below MIN_SERIALIZED_FAR_CLIP, or left below
    // it, is raised to it.
    if (farClip < MIN_SERIALIZED_FAR_CLIP) {
        farClip = MIN_SERIALIZED_FAR_CLIP;
    }
}

void PerspectiveController::Update(float, Camera* camera) {
    const GraphicsManager* const graphics = GraphicsManager::Instance();
    // Recomputed every call, overriding any aspect given to the constructor. A window of 1280 by
    // 720 gives about 1.78.
    aspect = static_cast<float>(graphics->GetWindowWidth()) / static_cast<float>(graphics->GetWindowHeight());
    camera->projectionMatrix.BuildPerspective(fov, aspect, nearClip, farClip, true);
}
