/*
 * A projection-free view: the view matrix is rebuilt from the public eye, target and up points on
 * every update.
 */
#include "Library/Graphics/Camera/LookAtController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Serialization/Serializer.h"

void LookAtController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("LookAtController", section);
    serializer->Update("Position", &position);
    serializer->Update("Up", &up);
    serializer->Update("Target", &target);
    serializer->SectionEnd();
}

// deltaTime is unused. Moving position or target takes effect on the next update.
void LookAtController::Update(float, Camera* camera) {
    camera->viewMatrix.BuildLookAt(position, target, up);
}
