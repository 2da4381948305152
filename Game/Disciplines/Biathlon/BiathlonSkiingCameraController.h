#pragma once
#include "Game/Disciplines/Biathlon/BiathlonCameraController.h"

// The chase camera while skiing: behind and above the skier, lower and further back the faster
// he goes, or in front looking back while the player holds the look-back button.
class BiathlonSkiingCameraController : public BiathlonCameraController {
public:
    static constexpr int LOOK_BACK_ACTION = 148;
    // How much of the new pace the smoothed pace takes each update.
    static constexpr float SPEED_SMOOTHING = 0.1f;

    explicit BiathlonSkiingCameraController(BiathlonCharacter* character) : BiathlonCameraController(character) {}

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime, Camera* camera) override;
    void Reset() override { averageSpeed = 0.0f; }

    Vector3 cameraOffset{0.0f, 4.0f, 4.0f};
    Vector3 cameraOffsetFast{0.0f, 2.0f, 6.0f};
    float averageSpeed = 0.0f;
    Vector3 frontCameraOffset{0.0f, -2.0f, -5.0f};
    Vector3 lookAtOffset;
};
