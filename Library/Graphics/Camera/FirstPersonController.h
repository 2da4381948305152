#pragma once
#include "Library/Graphics/Camera/CameraController.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"

// The free-flying camera of the game states' default cameras, steered by the free-camera
// actions of the input controller while its "active" action is held. It moves by a fixed step
// per update, not per second, as the tuned speeds expect.
class FirstPersonController : public CameraController {
public:
    // The game's free-camera action numbers; what presses them is the input mapper's affair.
    static constexpr int ACTION_ACTIVE = 55;
    static constexpr int ACTION_FORWARD = 56;
    static constexpr int ACTION_BACKWARD = 57;
    static constexpr int ACTION_LEFT = 58;
    static constexpr int ACTION_RIGHT = 59;
    static constexpr int ACTION_FAST = 60;
    static constexpr int ACTION_TURN_X = 61;
    static constexpr int ACTION_TURN_Y = 62;
    static constexpr float FAST_FACTOR = 3.0f;

    FirstPersonController() = default;
    ~FirstPersonController() override = default;

    void Serialize(Serializer* serializer, const char* section) override;
    // Reads the actions, turns and moves, then writes the pose into the camera's view matrix
    // (also when nothing moved, so a new camera takes the pose at once).
    void Update(float deltaTime, Camera* camera) override;

    void SetPosition(const Vector3& value) { position = value; }
    // Turns about the world's up axis by ax and about the camera's own right axis by ay.
    void Rotate(float ax, float ay);
    // Steps along the camera's right, up and look axes by the components of movement.
    void Move(const Vector3& movement);

    Vector3 speed = Vector3(1.0f, 1.0f, 1.0f);  // x right, z forward; y only kept in settings
    float mouseSpeed = 1.0f;
    Matrix3 rotation;
    // The view's own translation before the rotation: minus the camera's world position.
    Vector3 position = Vector3::ZERO;
    bool enableControl = false;
    float angleX = 0.0f;
    float angleY = 0.0f;
    float currentSpeedFactor = 0.0f;

private:
    // The step of this update from the held movement actions; zero while none is held.
    Vector3 ReadMovement() const;
};
