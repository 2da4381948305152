#pragma once
#include "Game/Disciplines/Curling/CurlingCurlerController.h"
#include "Game/Disciplines/Events/Team.h"
#include "Library/Util/String.h"

class Vector3;

// The thrower: aims with left and right (or towards the computer's choice), follows the arm's
// swing back with the "Prepare" animation, starts "Shoot" on the release gesture and reports
// the moment the animation reaches "ReleaseStone"; the curling state then takes the stone with
// CalcShootVelocity.
class CurlingCharacterController : public CurlingCurlerController {
public:
    static constexpr const char* CLASS_NAME = "CurlingCharacterController";
    static constexpr const char* RELEASE_SYNC = "ReleaseStone";
    // The computer's pause before it starts aiming.
    static constexpr float AI_WAIT_TIME = 1.5f;
    // How fast the computer builds up the throw's strength, per second.
    static constexpr float AI_STRENGTH_RATE = 0.7f;
    static constexpr float AIM_TOLERANCE = 0.001f;

    enum State {
        STATE_ROTATE = 0,
        STATE_PREPAREMOVE = 1,
        STATE_MOVEFORWARD = 2,
        STATE_WANTSTORELEASE = 3,
        STATE_RELEASED = 4,
        STATE_NONE = 5,
    };

    CurlingCharacterController() = default;
    ~CurlingCharacterController() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;

    void ResetPosition(const Vector3& position, Team);
    void Start();
    void Switch(State newState);
    void Rotate(float delta);
    Vector3 CalcShootVelocity() const;
    void AttachStone(bool attach);
    void PlayAnimation(const String& name);
    // 0 while the computer throws, else the action's value for the player's remote.
    float ReadPlayerInput(int action, int player) const;
    bool SwitchCurlingCamera() const;
    void SetPostGame();

    bool isStoneAttached = false;
    float prepareFactor = 0.5f;
    State state = STATE_NONE;
    float rotationY = 0.0f;
    float throwStrength = 0.0f;
    bool shootAllowed = false;
    float rotateSpeed = 0.0f;
    float aiWaitTime = 0.0f;

private:
    bool IsAiTurn() const;
    void AccelerateRotation(float deltaTime);
    void UpdateAiAiming(float deltaTime);
    void UpdatePlayerAiming(float deltaTime);
    // The swing back shown by "Prepare" at the arm's position.
    void FollowSwing();
    void UpdateThrow();
};
