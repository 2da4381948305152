/*
 * Cuts to a named camera. A camera element of that name is first reset and set to the fractional
 * part of the spline position, then the camera manager makes the camera active, and the action
 * marks itself ended within its own Start.
 */
#include "Game/Disciplines/Cutscene/CutsceneCameraAction.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

void CutsceneCameraAction::Start() {
    CutsceneAction::Start();
    if (!cameraName.IsEmpty()) {
        CameraManager* const cameras = CameraManager::Instance();
        if (CameraElement* const element = cameras->GetCameraElement(cameraName)) {
            element->Reset();
            // Only the fraction is kept: 2.25 and 0.25 both give 0.25, and -0.25 gives 0.75
            // because floor rounds down.
            element->splinePos = cameraSplinePos - std::floor(cameraSplinePos);
            // No initial wait when the path is joined in the middle.
            if (element->splinePos != 0.0f) {
                element->waitTime = 0.0f;
            }
            element->SetActive(true);
        }
        cameras->SetActiveCamera(cameraName, false, 0.0f, 0);
    }
    ended = true;
}

void CutsceneCameraAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneCameraAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Update("Camera", cameraName);
    serializer->Update("cameraSplinePos", &cameraSplinePos);
    serializer->SectionEnd();
}
