#include "Library/Graphics/Camera/CameraManager.h"

void CameraManager::Init() {
    Exit();
}

void CameraManager::Exit() {
    for (Camera*& camera : activeCameras) {
        camera = nullptr;
    }
}

void CameraManager::SetActiveCamera(Camera* camera, bool /*fade*/, float /*fadeTime*/, int stack) {
    if (IsStack(stack)) {
        activeCameras[stack] = camera;
    }
}

Camera* CameraManager::GetActiveCamera(int index) const {
    return IsStack(index) ? activeCameras[index] : nullptr;
}

Camera* CameraManager::GetActiveCameraIgnore(int stack) const {
    return GetActiveCamera(stack);
}
