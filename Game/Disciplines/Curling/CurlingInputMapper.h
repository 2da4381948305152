#pragma once
#include "Library/Input/InputMapper.h"
#include "Library/Math/Vector3.h"

// Curling's actions 144 to 157: the remote's buttons for aiming, the camera and confirming,
// and the arm's swing read from the accelerometer: the throw's strength and release, how far
// the arm is swung back, and shaking for sweeping. The swing is told from a history of the
// last 16 acceleration samples, all samples of a frame taken in order.
class CurlingInputMapper : public InputMapper {
public:
    enum State : int {
        STATE_NONE = 0,
        STATE_FRONT = 1,
        STATE_SWING_BACK = 2,
        STATE_BACK = 3,
        STATE_SWING_FORWARD = 4,
        STATE_COUNT = 5,
    };

    enum Action : int {
        ACTION_CONFIRM = 144,
        ACTION_LEFT = 145,
        ACTION_RIGHT = 146,
        ACTION_CAMERA = 147,
        ACTION_RELEASE = 148,
        ACTION_CONFIRM_CONSUMED = 149,
        ACTION_STRENGTH = 152,
        ACTION_SWEEP_0 = 153,
        ACTION_SWEEP_1 = 154,
        ACTION_SWING_BACK = 155,
        ACTION_HELD_BACK = 156,
        ACTION_A_HELD = 157,
    };

    // The remote's button bits.
    static constexpr unsigned int BUTTON_LEFT = 0x0001;
    static constexpr unsigned int BUTTON_RIGHT = 0x0002;
    static constexpr unsigned int BUTTON_UP = 0x0008;
    static constexpr unsigned int BUTTON_B = 0x0400;
    static constexpr unsigned int BUTTON_A = 0x0800;

    static constexpr int HISTORY = 16;
    // The accelerometer reads no further than this many g; a reading there was cut off.
    static constexpr float SATURATION = 3.4f;
    // Force building up for this many frames or more before B gives no release. The frames are
    // the console's, 60 a second: the swing's time is counted in them at any frame rate.
    static constexpr int RELEASE_FRAMES = 10;
    static constexpr float CONSOLE_FRAMES_PER_SECOND = 60.0f;
    // The accumulated force of a full-strength throw.
    static constexpr float FULL_FORCE = 2.8f;
    // At most this many samples of one frame are taken (the remote library's buffer).
    static constexpr int MAX_SAMPLES = 16;

    CurlingInputMapper() = default;
    ~CurlingInputMapper() override = default;

    void Init() override {}
    bool StartInput(const char*) override { return false; }
    bool StopInput(const char*) override { return false; }
    float ReadInput(int action, int remote) override;
    // Takes the frame's samples of the tracked remote from the input layer.
    void Update(float deltaTime) override;

    void SetPad(int pad);
    void EnableThrow(bool enable);

    // The gesture detection over the frame's samples, oldest first, with the held buttons.
    void UpdateDetection(const Vector3* samples, int count, float deltaTime, unsigned int buttons);
    void ResetHistory();
    // A reading at the saturation limit replaced by the trend of the last two stored values.
    float Predict(float value, const float* history) const;
    static float CalcAverage(const float* history);
    // Over neighbouring values in storage order: the mean squared and the mean absolute step.
    static float CalcVariance(const float* history);
    static float CalcDifference(const float* history);
    void ChangeState(State newState);

    State state = STATE_NONE;
    float accXHistory[HISTORY] = {};
    float accYHistory[HISTORY] = {};
    float accZHistory[HISTORY] = {};
    int currentFrame = 0;
    int currentPad = 0;
    float sweepSpeed = 0.0f;
    bool doAccumulation = false;
    float accumulatedForce = 0.0f;
    float throwForce = 0.0f;
    bool throwButtonPressed = false;
    bool throwEnabled = false;
    float angleFactor = 0.5f;
    float switchTime = 0.0f;
    float swingDirection = 0.0f;
    // The time the force has been building, in the console's frames.
    float accumulatedFrames = 0.0f;
    int waitFrames = 0;
    float currentAngle = 0.0f;
    float angleSpeed = 0.0f;

private:
    void StoreSample(const Vector3& sample);
    void UpdateAngle(const Vector3& average, float magnitude, float deltaTime);
    void UpdateState(const Vector3& average, float magnitude, float varianceSum);
    void UpdateForce(const Vector3& average, float varianceSum, float deltaTime, unsigned int buttons);
    float ReadSwingInput(int action) const;
    static float SweepValue(float speed, unsigned int held, unsigned int own, unsigned int other);
};
