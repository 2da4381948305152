/*
 * Loads and saves a fixed eye point and look-at point under its own section type. Each frame it
 * rebuilds the camera's view matrix from them, with y as up; the frame time is not used.
 */
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Serialization/Serializer.h"

void CurlingThrowCameraController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(sectionType, name);
    Object::Serialize(serializer, name);
    serializer->Update("position", &position);
    serializer->Update("lookAt", &lookAt);
    serializer->SectionEnd();
}

void CurlingThrowCameraController::Update(float, Camera* camera) {
    camera->viewMatrix.BuildLookAt(position, lookAt, Vector3(0.0f, 1.0f, 0.0f));
}
