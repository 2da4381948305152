/*
 * Points the camera at the target stone each frame: the eye and the look-at point are the stone's
 * position plus two configured offsets, with up along negative z.
 */
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"

#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Serialization/Serializer.h"

void CurlingSlideCameraController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(sectionType, name);
    Object::Serialize(serializer, name);
    serializer->Update("positionOffset", &positionOffset);
    serializer->Update("targetOffset", &targetOffset);
    serializer->SectionEnd();
}

Vector3 CurlingSlideCameraController::CalcCentre() const {
    return targetStone->GetPosition();
}

// The view is rebuilt from the stone's current position every frame and ignores deltaTime, so it
// never lags behind the stone. With the default offsets, the eye sits 10 above and 10 towards
// positive z of the stone and looks straight at it.
void CurlingSlideCameraController::Update(float, Camera* camera) {
    if (targetStone == nullptr) {
        return;
    }
    const Vector3 centre = CalcCentre();
    camera->viewMatrix.BuildLookAt(centre + positionOffset, centre + targetOffset, Vector3(0.0f, 0.0f, -1.0f));
}
