#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/Camera/ScreenFadeHooks.h"
#include "Library/Util/StringHashTable.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class Camera;
class CameraElement;
class CameraStack;
class Color;

// The one door through which game states and game elements register cameras, switch between
// them (at once, blended, or behind a fade of the screen), move them each frame and ask for
// the active one. It owns the camera stacks (one, "DefaultStack"), never the cameras, and
// keeps the level's camera elements by id.
//
// Each frame a state calls UpdateActiveCameras, then Update, then Apply of GetActiveCamera(0).
// Every operation with a stack index does nothing (or answers none) for an index that names
// no stack, as after Exit.
class CameraManager : public Singleton<CameraManager>, public Object {
public:
    static constexpr int FADE_RECORD_COUNT = 4;
    static constexpr unsigned int CAMERA_ELEMENT_SLOTS = 64;
    static constexpr const char* DEFAULT_STACK_NAME = "DefaultStack";

    ~CameraManager() override;

    // Creates the default stack when there is none and forgets pending fades.
    void Init();
    // Deletes every stack; afterwards no camera is active.
    void Exit();
    void Serialize(Serializer* serializer, const char* section) override;

    // The fader of the game, for FadeActiveCamera.
    void SetScreenFadeHooks(const ScreenFadeHooks& hooks) { screenFade = hooks; }

    void AddCamera(Camera* camera, const String& id, int stack);
    bool RemoveCamera(Camera* camera, int stack);
    bool SetActiveCamera(Camera* camera, bool interpolate, float time, int stack);
    bool SetActiveCamera(const String& id, bool interpolate, float time, int stack);
    bool IsAnimating(int stack) const;
    // The stack's active camera; during a blend the stack's own flying camera.
    Camera* GetActiveCamera(int stack) const;
    // The camera being blended to during a blend, else the active one.
    Camera* GetActiveCameraIgnore(int stack) const;
    String GetActiveCameraId(int stack) const;
    // 1 while the manager is up (its default stack), 0 after Exit.
    int GetStackCount() const { return static_cast<int>(cameraStacks.size()); }

    // A camera element belongs to the game elements above this library, so it hands in its
    // camera itself; it is registered on the default stack under the element's id. The table
    // holds CAMERA_ELEMENT_SLOTS elements; one more is reported and left out.
    void AddCameraElement(CameraElement* element, Camera* camera, const String& id);
    // Unregisters the element's camera and the element; an unknown id changes nothing.
    void RemoveCameraElement(const String& id);
    CameraElement* GetCameraElement(const String& id) const;
    bool HasCameraElement(const String& id) const;

    // Fades the screen out over half the time, then switches to camera without a blend and
    // fades back in over the other half. A null camera switches to the id recorded instead.
    void FadeActiveCamera(Camera* camera, float time, const Color& color, int stack);
    // Moves each stack's active camera (during a blend, the blend itself).
    void UpdateActiveCameras(float deltaTime);
    // Moves the stacks' blends, then makes the switches whose fade-out has finished.
    void Update(float deltaTime);

private:
    friend class Singleton<CameraManager>;
    CameraManager();

    struct FadeCameraInfo {
        bool active = false;
        Camera* camera = nullptr;
        String id;
        float time = 0.0f;  // seconds of each half of the fade
    };
    struct CameraElementEntry {
        CameraElement* element = nullptr;
        Camera* camera = nullptr;
    };

    CameraStack* GetStack(int stack) const;
    void StartScreenFade(float target, float time) const;
    bool ScreenFadeFinished() const;
    void FinishFadedSwitches();

    std::vector<CameraStack*> cameraStacks;
    StringHashTable<CameraElementEntry> cameraElements;
    FadeCameraInfo fadeCameraInfo[FADE_RECORD_COUNT];
    ScreenFadeHooks screenFade;
};
