/*
 * Rebuilds a parallel projection from its four public fields on every update.
 */
#include "Library/Graphics/Camera/OrthogonalController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Serialization/Serializer.h"

OrthogonalController::OrthogonalController(float width, float height, float nearClip, float farClip)
    : width(width), height(height), nearClip(nearClip), farClip(farClip) {}

void OrthogonalController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("OrthogonalController", section);
    serializer->Update("Width", &width);
    serializer->Update("Height", &height);
    serializer->Update("Near Clip", &nearClip);
    serializer->Update("Far Clip", &farClip);
    serializer->SectionEnd();
}

// The fields are read afresh each call, so changing width or height shows on the next update.
// deltaTime is unused.
void OrthogonalController::Update(float, Camera* camera) {
    camera->projectionMatrix.BuildOrthogonal(width, height, nearClip, farClip);
}
