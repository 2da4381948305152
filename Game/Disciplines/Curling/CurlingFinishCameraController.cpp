/*
 * Works out the finish camera's centre from the settings' target position and, while the stone is
 * visible, the target stone's position.
 */
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"

#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"

Vector3 CurlingFinishCameraController::CalcCentre() const {
    if (!targetStone->isVisible) {
        return settings->targetPosition;
    }
    return (targetStone->GetPosition() + settings->targetPosition) * 0.5f;
}
