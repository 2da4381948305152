#pragma once
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"

#include <vector>

class BiathlonCourse;
class CrashStarFx;
class FastParticleSystem;
class HudBalanceIndicator;
class HudRythmIndicator;
class RenderAble;
class Voice;

// The skier on the cross-country course. He never steers: he is carried along the course
// line, and the player sets the pace. On even and uphill sections each reversal of the swing
// (remote or board) is a kick whose quality depends on how close the swing came to the target
// amplitude; on downhills the player keeps the skier balanced against the course's bends, and
// too long at full imbalance is a crash; sprints take shaking. Sections of the course (the
// level's triggers) switch the terrain and bring the skier to a stop before each range.
class BiathlonSkiingCharacterController : public BiathlonCharacterController {
public:
    enum State : int {
        STATE_RIDING = 0,
        STATE_SPRINTING = 1,
        STATE_CRASHING = 2,
        STATE_PREPARE_FOR_SHOOTING = 3,
        STATE_FINISH_SHOOTING = 4,
        STATE_FINISHED = 5,
        STATE_COUNT = 6,
    };
    enum Side : int { LEFT = 0, RIGHT = 1, SIDE_COUNT = 2 };

    static constexpr int CONTACT_COUNT = 4;
    static constexpr int HIT_SYSTEM_COUNT = 4;
    static constexpr int TERRAIN_COUNT = 3;
    // Input actions answered by the biathlon mappers.
    static constexpr int INPUT_LEAN = 150;
    static constexpr int INPUT_SPRINT = 153;
    static constexpr int INPUT_ACCELERATION = 147;
    static constexpr float PHYSICS_STEP = 0.0025f;
    static constexpr int SPRINT_TEXT = 50025;
    static constexpr const char* LOOP_SOUND = "WSD_BA_LOOP";
    static constexpr const char* SETTINGS_MEMBER = "CharacterSettings";

    // The pace's tuning, read from the discipline's settings; arrays of three by terrain.
    class Settings : public Object {
    public:
        Settings();
        void Serialize(Serializer* serializer, const char* name) override;

        float friction = 0.2f;
        float slope[TERRAIN_COUNT];
        float minSlope = -0.15f;
        float speedLimit[TERRAIN_COUNT];
        float speedLimitStrength[TERRAIN_COUNT];
        float minSpeed[TERRAIN_COUNT];
        float unbalanceSlowDown = 0.2f;
        float speedKick = 0.2f;
        float sprintSpeedKick = 0.6f;
        float sprintSpeedBoost = 0.2f;
        float minRythm[TERRAIN_COUNT];
        float exhaustionToFast = 0.1f;
        float exhaustionSlopeUp = 0.2f;
        float exhaustionRecovered = 0.75f;
        float recoveryExhaution[TERRAIN_COUNT];
        float inputWeight = 1.0f;
        float slopeWeight = 1.0f;
        float unBalancedWeight = 1.0f;
        float unBalancedTimeOut = 0.25f;

    private:
        void SerializeKick(Serializer* serializer, const char* name);
        void SerializeExhaustion(Serializer* serializer, const char* name);
        void SerializeBalancing(Serializer* serializer, const char* name);
    };

    // None is owned; the indicators may be null (nothing is shown then).
    BiathlonSkiingCharacterController(BiathlonCharacter* character, BiathlonLogic* logic, BiathlonCourse* course,
                                      HudRythmIndicator* rythmIndicator, HudBalanceIndicator* balanceIndicator);
    ~BiathlonSkiingCharacterController() override;
    BiathlonSkiingCharacterController(const BiathlonSkiingCharacterController&) = delete;
    BiathlonSkiingCharacterController& operator=(const BiathlonSkiingCharacterController&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void AddSettingsToCast(Cast* cast) override;
    void Reset() override;
    void Update(float deltaTime) override;
    void Render() override;
    void SetActiveController(bool on) override;
    void OnSwitchState() override;
    void EnableSound(bool on) override;

    void CrossFinishLine() { SwitchState(STATE_FINISHED); }
    void SetExhaustion(float value);
    void FillTransparentObjects(std::vector<RenderAble*>& objects) const;
    float GetBlurFactor() const;
    float GetSpeedLineStrength() const;
    bool ShowPulse() const;
    void Clear();

    // The steps of a frame, open for the race state and tests.
    void Kick(Side side, float missTime);
    void CheckTriggers();
    void OnChangeTerrain();
    void AddToBalance(float amount);
    Vector3 PlacePlayer(const Vector3& position);
    Vector3 CalcContactPointPosition(int index) const;
    bool CalcTerrainContacts(Vector3* contacts) const;
    void UpdateInput(float deltaTime);
    void UpdatePhysics(float deltaTime);
    void DoStep(float h);
    void UpdateSound(float deltaTime);
    void UpdateParticles(float deltaTime);
    void SwitchState(State newState);
    void EnterState(State newState, State oldState);
    void LeaveState(State, State) {}

    float progress = 0.0f;
    State state = STATE_COUNT;
    BiathlonCourse* course;
    Vector3 direction{0.0f, 0.0f, -1.0f};
    float speed = 0.0f;
    float slope = 0.0f;
    int terrain = BiathlonTrigger::TYPE_EVEN;
    float steer = 0.0f;
    float kickForce = 0.0f;
    float lastKick[SIDE_COUNT] = {};
    float exhaustion = 0.5f;
    float exhaustionDir = 0.0f;
    float lean = 0.0f;
    float lastLean = 0.0f;
    float leanSide = 0.0f;
    float leanSpeed = 1.5f;
    Vector3 contactPointOffsets[CONTACT_COUNT];
    Settings settings;
    float soundContactOffset = 0.035f;
    float soundStepTime = 0.5f;
    float soundUphillTime = 0.5f;
    float soundStepRandom = 0.5f;
    float soundMinUphillVolume = 0.8f;
    float soundLoopPitchStrength = 0.25f;
    float soundLoopVolumeStrength = 0.5f;
    float stepTimer = 0.0f;
    // Owned; null when the sound could not be made.
    Voice* biathlonLoop = nullptr;
    // The course's sections in cast order; not owned.
    std::vector<BiathlonTrigger*> triggers;
    float sprintSpeed = 0.0f;
    float accelerationFactor = 0.5f;
    float balance = 0.0f;
    float unBalancedTime = 0.0f;
    int shootingIdx = 0;
    State stateAfterActivation = STATE_RIDING;
    BiathlonTrigger* lastTrigger = nullptr;
    // Not owned.
    HudRythmIndicator* rythmIndicator;
    HudBalanceIndicator* balanceIndicator;
    int crashCounter = 0;
    float finishSpeedLimit = 1.0f;
    Vector3 finishStart;
    Vector3 finishEnd;
    float finishProgress = 0.0f;
    float finishDistance = 0.0f;
    // Owned.
    FastParticleSystem* hitParticleSystem[HIT_SYSTEM_COUNT] = {};
    CrashStarFx* crashStarFx = nullptr;

private:
    void UpdateByState(float deltaTime);
    void UpdateRiding(float deltaTime);
    void UpdateBalance(float deltaTime);
    void UpdateSwing(float deltaTime);
    void UpdateRunOut(float deltaTime);
    void HandToSkier();
    void UpdateSteer();
    void LimitSpeed(float h);
    void EnterSection(const BiathlonTrigger& trigger);
    void ShowIndicators(bool rythm, bool balanceShown);
    void SetLoopVolume(float volume) const;
    void UpdateCrashStars(float deltaTime);

    // The skier's state in the previous particle update, to see a crash begin.
    BiathlonCharacter::State lastCharacterState = BiathlonCharacter::STATE_COUNT;
};
