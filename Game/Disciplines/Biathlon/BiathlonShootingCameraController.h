#pragma once
#include "Game/Disciplines/Biathlon/BiathlonCameraController.h"

// The view over the skier's shoulder at the range: it turns from the start view to the aim as
// the zoom comes in, sways with the skier's exhaustion and jumps with each shot's recoil.
class BiathlonShootingCameraController : public BiathlonCameraController {
public:
    static constexpr float RECOIL_SPEED = 10.0f;
    static constexpr float RECOIL_LIFT = 0.35f;
    static constexpr float RECOIL_PUSH = 0.075f;

    explicit BiathlonShootingCameraController(BiathlonCharacter* character) : BiathlonCameraController(character) {}

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;

    void SetAimTransitionFactor(float factor);
    // Clamped to [0, 1].
    void SetShakyness(float amount);
    void StartRecoil() { recoilTimer = 1.0f; }

    Vector3 cameraOffset{0.0f, 4.0f, 4.0f};
    Vector3 lookAtOffsetStart;
    Vector3 lookAtOffsetAiming;
    float transitionSpeed = 1.0f;
    // The zoomed field of view, radians.
    float targetFov = 0.2f;
    Vector3 currentLookAt;
    float shakyness = 0.0f;
    float shakeTimer = 0.0f;
    float recoilTimer = 0.0f;
    float shakeAmountX = 0.015f;
    float shakeAmountY = 0.05f;
    float shakeSpeedX = 3.4f;
    float shakeSpeedY = 2.2f;
};
