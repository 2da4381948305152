#pragma once
#include "Game/Disciplines/Player/CharacterType.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class Camera;
class Cast;
class CharacterModel;
class Light;
class LookAtController;
class PerspectiveController;

// The main menu's 3D character: the character screens choose what it shows (a slot's looks, a
// discipline outfit, a silhouette) and turn it with the plus and minus buttons; its camera
// blends between the full body and the face. It is neither updated nor drawn while inactive.
// The settings come from the main menu's cast "CharacterCustomization" (member "Settings").
class CharacterDisplay : public Object {
public:
    enum IdleState : int { STATE_IDLE = 0, STATE_HAIR = 1, STATE_FACE = 2, STATE_BODY = 3 };

    static constexpr const char* CAMERA_NAME = "CharacterCamera";
    static constexpr const char* LIGHT_MEMBER = "Light";
    static constexpr const char* LIBRARY_FILE = "<CP>\\Characters\\Libraries\\Customization.xml";
    // Input actions of the game's mapper: the minus and the plus button held.
    static constexpr int ACTION_ROTATE_LEFT = 133;
    static constexpr int ACTION_ROTATE_RIGHT = 134;
    // The camera blend between body and face takes half a second.
    static constexpr float CAMERA_BLEND_SPEED = 2.0f;

    CharacterDisplay() = default;
    ~CharacterDisplay() override;
    CharacterDisplay(const CharacterDisplay&) = delete;
    CharacterDisplay& operator=(const CharacterDisplay&) = delete;

    // Camera, model, animation library and light; the light joins the cast as "Light".
    void Init(Cast* cast);
    void Exit();
    void Update(float deltaTime);
    // Waits for the graphics hardware before and after drawing the model.
    void Render();
    // Render through the display's own camera, its picture framed for a view of that shape
    // (width over height as seen on the screen): drawn into a menu item's box, the camera
    // frames the figure in the box whatever the box's shape.
    void RenderFramed(float aspect);
    // Section "CustomizationSettings" with the sections "FullbodyCam" and "FaceCam".
    void Serialize(Serializer* serializer, const char* section) override;

    void Activate(bool active) { isActive = active; }
    bool IsActive() const { return isActive; }
    // direction >= 0 turns right, below 0 left, accelerating up to the largest speed.
    void Rotate(int direction, float deltaTime);
    void SetCharacterType(CharacterType type);
    CharacterType GetCharacterType() const;
    void SetCurrentOptions(const CustomizationOptions& options);
    void Idle();
    void TouchBody();
    void ResetRotation() { characterRotationY = rotationSpeed = 0.0f; }

    IdleState GetState() const { return state; }
    float GetRotationY() const { return characterRotationY; }
    float GetRotationSpeed() const { return rotationSpeed; }
    float GetCameraInterpolation() const { return cameraInterpolation; }
    CharacterModel* GetModel() const { return character; }
    LookAtController* GetLookAtController() const { return lookAtController; }
    Light* GetLight() const { return light; }

    // Set and read by the character screens.
    bool acceptUserInput = true;
    CustomizationOptions currentOptions;
    unsigned int selectedCharacter = 0;
    bool isFaceCamera = false;
    bool renderSilhouette = false;

    // Radians; read by Init. The menu's camera is narrow, the developers' test view wide.
    float fieldOfView = 35.0f * 3.14159265f / 180.0f;
    float maxRotationSpeed = 2.0f;
    float rotationAcceleration = 1.5f;
    Vector3 lookAtBodyTarget{-1.0f, 0.5f, 0.0f};
    Vector3 lookAtBodyPos{1.3f, 1.0f, 1.0f};
    Vector3 lookAtFaceTarget{-0.15f, 1.26f, 0.0f};
    Vector3 lookAtFacePos{0.1f, 1.26f, 0.54f};

private:
    const char* AnimationName(const char* male, const char* female) const;
    void PlayAnimation(const char* male, const char* female, IdleState next);
    void AddLibrary();
    void RemoveLibrary();
    // After the model changed: the library back, equipment on or off, head gear off, trackers
    // and render order again, then the idle animation.
    void Resync(bool equipment, float settleTime);
    void ReadRotationInput(float deltaTime);
    void SlowDown(float deltaTime);
    void UpdateCamera(float deltaTime);
    bool HasAnimationRunOut() const;

    IdleState state = STATE_IDLE;
    bool isActive = false;
    CharacterModel* character = nullptr;
    float characterRotationY = 0.0f;
    float rotationSpeed = 0.0f;
    float cameraInterpolation = 0.0f;
    PerspectiveController* perspectiveController = nullptr;
    LookAtController* lookAtController = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    String animLibName = "Customization";
    bool leftInput = false;
    bool rightInput = false;
};
