/*
 * Steers a free camera from player 0's actions: pointer deltas scaled by the window size turn it,
 * and movement actions step it along its own axes. Every update then writes the pose into the
 * camera's view matrix.
 */
#include "Library/Graphics/Camera/FirstPersonController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/InputController.h"
#include "Library/Serialization/Serializer.h"

namespace {

// The player whose movement and active actions steer the camera.
constexpr int PLAYER = 0;
// The pointer turns the camera whoever holds it.
constexpr int ANY_PLAYER = -1;

}  // namespace

void FirstPersonController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("FirstPersonController", section);
    serializer->Update("Speed", &speed);
    serializer->Update("MouseSpeed", &mouseSpeed);
    serializer->Update("Position", &position);
    serializer->Update("Rotation", &rotation);
    serializer->Update("angleX", &angleX);
    serializer->Update("angleY", &angleY);
    serializer->Update("EnableControl", &enableControl);
    serializer->SectionEnd();
}

Vector3 FirstPersonController::ReadMovement() const {
    const InputController* const input = InputController::Instance();
    // Each axis is the difference of two opposing actions times its speed. With right at 1, left
    // at 0 and speed.x 1, x is 1, or 3 while the fast action is held. y is always 0.
    Vector3 movement(speed.x * (input->ReadInput(ACTION_RIGHT, PLAYER) - input->ReadInput(ACTION_LEFT, PLAYER)),
                     0.0f,
                     speed.z * (input->ReadInput(ACTION_FORWARD, PLAYER) - input->ReadInput(ACTION_BACKWARD, PLAYER)));
    if (input->ReadInput(ACTION_FAST, PLAYER) != 0.0f) {
        movement = movement * FAST_FACTOR;
    }
    return movement;
}

void FirstPersonController::Update(float, Camera* camera) {
    const InputController* const input = InputController::Instance();
    if (input->ReadInput(ACTION_ACTIVE, PLAYER) != 0.0f) {
        const Vector3 movement = ReadMovement();
        const GraphicsManager* const graphics = GraphicsManager::Instance();
        // Dividing by the window size keeps a turn independent of resolution. A reading of 200 on
        // a window 800 wide with mouseSpeed 1 gives 0.25.
        const float ax = mouseSpeed * input->ReadInput(ACTION_TURN_X, ANY_PLAYER) /
                         static_cast<float>(graphics->GetWindowWidth());
        const float ay = mouseSpeed * input->ReadInput(ACTION_TURN_Y, ANY_PLAYER) /
                         static_cast<float>(graphics->GetWindowHeight());
        if (ax != 0.0f || ay != 0.0f) {
            Rotate(ax, ay);
        }
        if (movement.x != 0.0f || movement.y != 0.0f || movement.z != 0.0f) {
            Move(movement);
        }
    }
    // Runs also while inactive, so the view always matches rotation and position.
    camera->viewMatrix.SetRotation(rotation);
    // The stored translation is rotated into view space before being written.
    const Vector3 translation = rotation * position;
    camera->viewMatrix.SetTranslation(translation.x, translation.y, translation.z);
}

void FirstPersonController::Rotate(float ax, float ay) {
    // The pitch axis is taken from the rotation before this turn, and the yaw about the world Y
    // axis is applied last, on the left.
    rotation = Matrix3::CreateRotation(Vector3::Y_AXIS, ax) *
               Matrix3::CreateRotation(rotation.GetRightVectorInverse(), ay) * rotation;
}

void FirstPersonController::Move(const Vector3& movement) {
    // Subtracted because position holds the negated world position. A forward step moves the
    // camera forward.
    position = position - (rotation.GetRightVectorInverse() * movement.x + rotation.GetUpVectorInverse() * movement.y +
                           rotation.GetLookVectorInverse() * movement.z);
}
