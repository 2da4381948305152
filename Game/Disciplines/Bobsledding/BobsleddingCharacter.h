#pragma once
#include "Game/Disciplines/BaseCharacter.h"

class AnimationGroup;

// The bobsledder with the sled: the push at the start, then the driving pose, in which the
// lean sets the clock of the "Drive" group (one way at its start, the other at its end) and
// the speed blends its slow and fast parts and runs the hard-riding overlays.
class BobsleddingCharacter : public BaseCharacter {
public:
    enum State : int {
        STATE_START = 0,
        STATE_DRIVE = 1,
        STATE_DONE = 2,
        STATE_COUNT = 3,
    };

    // The library's file, also the name it is registered under with the animation system.
    static constexpr const char* ANIMATION_LIB_NAME = "<CP>\\Characters\\Libraries\\Bobsledding.xml";
    static constexpr const char* START_ANIMATION = "rideStart";
    // Where in the push animation the sled actually starts to move.
    static constexpr const char* START_SYNC_POINT = "AccelerateStart";
    static constexpr const char* DRIVE_ANIMATION = "Drive";
    static constexpr const char* HARD_SLOW_OVERLAY = "rideHardSlow";
    static constexpr const char* HARD_FAST_OVERLAY = "rideHardFast";
    // The push gives way to driving this close to its end.
    static constexpr float START_END_TIME = 0.15f;
    static constexpr float OVERLAY_EASE_TIME = 0.1f;
    // Lean and speed pose follow their targets at most this much per second.
    static constexpr float FACTOR_RATE = 5.0f;
    // Speed factors: no overlay below the first, the fast one from the second.
    static constexpr float OVERLAY_MIN_SPEED = 0.1f;
    static constexpr float OVERLAY_FAST_SPEED = 0.5f;
    // The blend from the slow part (2) to the fast part (0) of "Drive" across this range.
    static constexpr float BLEND_START = 0.4f;
    static constexpr float BLEND_END = 0.6f;
    static constexpr int FAST_PART = 0;
    static constexpr int SLOW_PART = 2;

    BobsleddingCharacter();
    ~BobsleddingCharacter() override;

    // The base character's keys, then the model's own section.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void UpdateModelMatrices() override;
    void Render() override;
    void Reset() override;
    // A new look: the library is set again around the avatar's change, with the sled and the
    // helmet on, and the sled drives.
    void SetCustomizationOptions(const CustomizationOptions& options) override;

    // The push animation from the moment of the push; the argument is not used.
    void Start(float unused);
    void Drive();
    void SetLeanFactor(float factor);
    void SetSpeedFactor(float factor);
    // The overlays, the lean clock and the speed blend of the driving pose.
    void UpdatePose();

    float targetLeanFactor = 0.0f;
    float targetSpeedFactor = 0.0f;
    float currentLeanFactor = 0.0f;
    float currentSpeedFactor = 0.0f;
    // The library's "Drive"; null when the library lacks it.
    AnimationGroup* driveGroup = nullptr;
    State state = STATE_DRIVE;

private:
    void TakeDriveGroup();
    void StopOverlays();
    // Runs the one overlay at the speed, the other stopped.
    void RunOverlay(const char* running, const char* stopped, float speed);
    static float Approach(float current, float target, float maxStep);
};
