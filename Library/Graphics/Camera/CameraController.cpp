/*
 * Default empty hooks, so a controller needs to override only Update.
 */
#include "Library/Graphics/Camera/CameraController.h"

void CameraController::Apply(Camera*) {}

void CameraController::OnActivated(Camera*) {}
