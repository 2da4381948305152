#include "Tools/SampleDisc/SampleChaseCamera.h"

#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Tools/Settings/TextSettingsWriter.h"

void SampleChaseCamera::AddTo(TextSettingsWriter& writer) {
    SkiingCameraController camera(nullptr);
    camera.SetName(SkiingState::CAMERA_NAME);
    camera.cameraOffset = EYE;
    camera.lookAtOffset = LOOK_AT;
    // The same framing on a steep stretch, should the blend be switched on.
    camera.steepCameraOffset = EYE;
    camera.steepLookAtOffset = LOOK_AT;
    writer.AddObject(&camera, false);
}
