#pragma once
#include "Library/Util/Singleton.h"

class Camera;

// Keeps the cameras that may render and, per camera stack, the one that does. So far each
// stack holds just its active camera; named cameras, fades between them and the per-frame
// update join here with the rest of the cameras.
class CameraManager : public Singleton<CameraManager> {
public:
    static constexpr int STACK_COUNT = 4;

    void Init();
    // Forgets every camera (the manager owns none).
    void Exit();

    // Makes camera the active one of the stack (null: none). Nothing for a stack that does
    // not exist. Fading is not supported yet: the change is immediate.
    void SetActiveCamera(Camera* camera, bool fade, float fadeTime, int stack);
    // The active camera of the stack, or null when there is no such stack or no active camera.
    Camera* GetActiveCamera(int index) const;
    // The stack's own camera, ignoring an animated camera that may override it; null when the
    // stack holds none. Without animated cameras yet, the same as GetActiveCamera.
    Camera* GetActiveCameraIgnore(int stack) const;

private:
    friend class Singleton<CameraManager>;
    CameraManager() = default;

    static bool IsStack(int stack) { return stack >= 0 && stack < STACK_COUNT; }

    Camera* activeCameras[STACK_COUNT] = {};
};
