#pragma once
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Library/Base/Object.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/ValueSmoother.h"

#include <vector>

class BaseLogic;
class CharacterShadow;
class CrashStarFx;
class CrashTriggerArea;
class FastParticleSystem;
class HudPlayer;
class JumpTriggerArea;
class RaceModifyBox;
class RenderAble;
class SkiingCourse;
class SkiingSettings;

// The rider of the slope races: its position, heading and velocity on the level's terrain,
// the character that shows it, its snow effects, shadow and crash stars, and two banks of
// tuning sets (one per competition, for the remote and for the balance board). The rider
// slides on the terrain triangles found by downward terrain rays; all of its motion is the
// controller's own arithmetic, advanced by the race in fixed steps (UpdatePhysicsStep) and
// once per frame (Update). The race state reads and writes many fields directly, so they are
// public.
class SkiingCharacterController : public GameElement {
public:
    // The tuning of one competition with one input device (speeds per step unless named
    // per second; angles in radians).
    class Settings : public Object {
    public:
        static constexpr const char* CLASS_NAME = "CharacterControllerSettings";

        Settings() = default;
        ~Settings() override = default;

        void Serialize(Serializer* serializer, const char* name) override;

        float accelerationFactor = 0.1f;
        float accelerationFactorBrake = 0.0f;
        float accelerationFactorCrashing = 0.02f;
        float jumpFactor = 2.0f;
        float steerFastSpeed = 25.0f;
        float steerFactorFast = 0.05f;
        float steerFactorSlow = 0.15f;
        float dampingFactorBrake = 0.998f;
        float dampingFactorAccelerate = 0.9993f;
        float dampingFactorCrashing = 0.998f;
        float cantDampingFactor = 50.0f;
        float rotationBlendSpeed = 0.03f;
        float reverseAccelerationFactor = 0.25f;
        float baseGrip = 0.002f;
        float additionalGrip = 0.003f;
        float maxRotation = Math::HALF_PI;
        float maxRotationZ = 0.25f;
        float crashStopSpeed = 0.000001f;
        float crashMinSpeed = 0.04f;
        float crashSpeedChangeFactor = 1.5f;
        bool useWiiFitSteering = false;
        float wiiFitMaxSteer = Math::HALF_PI;
        float wiiFitRotationBlendSpeed = 0.005f;
        float wiiFitPoseReduceFactor = 0.66f;
        float collisionDamping = 0.98f;
        float freeStyleJumpFactor = 20.0f;
        float maxCurvature = 50.0f;
        float balanceDamping = 0.1f;
        float steerDamping = 0.1f;
        float crashDelta = 0.5f;
        float crashTimeout = 0.25f;
        float minVelocity = 0.04f;
        bool useMinSpeed = false;
        float evenMinSpeed = 10.0f;
        float evenGrade = 0.0f;
        float steepMinSpeed = 20.0f;
        float steepGrade = 0.7f;

    private:
        void SerializeCrashing(Serializer* serializer, const char* name);
        void SerializeSteering(Serializer* serializer, const char* name);
        void SerializeToboggan(Serializer* serializer, const char* name);
        void SerializeMinSpeed(Serializer* serializer, const char* name);
    };

    static constexpr const char* CLASS_NAME = "SkiingCharacterController";
    // One tuning set per slope competition, in the order of CompetitionType.
    static constexpr int CONTROL_SET_COUNT = 10;
    static constexpr int BURST_SYSTEM_COUNT = 5;
    static constexpr int LANDING_BURST = 4;
    static constexpr int BOUNCE_WINDOW = 5;
    static constexpr int CONTACT_COUNT = 2;

    // The step length that acceleration and jumps assume, whatever the actual step length.
    static constexpr float STEP_TIME = 0.0025f;
    static constexpr float JUMP_TRIGGER_MIN_SPEED_SQUARED = 0.0005f;
    static constexpr float JUMP_TAKE_OFF_SCALE = 0.0025f;
    static constexpr float GRAVITY = 10.0f;
    static constexpr float AIRBORNE_SLOPE = -0.2f;
    static constexpr float AIRBORNE_SLOPE_EASING = 0.99f;
    static constexpr float LANDING_GUARD_TIME = 0.1f;
    static constexpr float LEAN_GAIN = 5.0f;
    static constexpr float BOUNCE_ACCELERATION_DAMPING = 0.2f;
    static constexpr float BOUNCE_FORCE_EPSILON = 0.0001f;
    static constexpr float MIN_SPEED_EASING = 0.01f;
    static constexpr float KICK_OFF_SPEED = 0.0025f;
    static constexpr float BOOST_SOUND_LOCK = 0.5f;
    static constexpr float ANIMATION_SPEED_SCALE = 40.0f;
    static constexpr float CRASH_DURATION = 3.0f;
    static constexpr float RESPAWN_MAX_PARAMETER = 0.95f;
    // The spray is invisible up to the first speed and fully opaque from the first plus the
    // range (units per second).
    static constexpr float SPRAY_MIN_SPEED = 10.0f;
    static constexpr float SPRAY_SPEED_RANGE = 25.0f;
    static constexpr float SPRAY_INTERVAL = 0.005f;
    static constexpr int SPRAY_PARTICLES_PER_BURST = 3;
    static constexpr float SPRAY_PARTICLE_SPEED_SCALE = 0.5f;
    // A collision that leaves the rider moving this little stops it.
    static constexpr float COLLISION_STILL_STAND = 0.001f;

    SkiingCharacterController(BaseLogic* logic, SkiingSettings* skiingSettings);
    ~SkiingCharacterController() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;

    // A new run from the start position: the rider stands, unsteered, with no speed, boost,
    // bounces or jump. The slope smoother, the bounce history and the trigger lists are kept.
    void ResetController(const Vector3& startPos, float startRotation);

    // The tuning set of the device in use, chosen anew on every call.
    Settings& GetSettings();
    const Settings& GetSettings() const;
    // The competitions whose tuning the remote and the board use; an index outside the bank
    // is reported and the first set is used instead.
    void SetControlTypes(unsigned int remote, unsigned int board);
    // Units per second, averaged over the last frames.
    float GetSpeed() const;
    // 0..1: how far the boost factor has eased from 1 towards the boost multiplier.
    float GetBoostFactor() const;

    void ClearParticleSystems();
    void FillTransparentObjects(std::vector<RenderAble*>& objects);

    // One physics step of stepTime seconds.
    void UpdatePhysicsStep(float stepTime);
    // Airborne with a vertical speed of jumpY units per step.
    void Jump(float jumpY);
    void AddBoost(float points);
    // The countdown's power start: granted once per run for input 151 inside the window.
    void CheckPowerStart();
    // A tube-race hit: five within the bounce window crash the rider.
    void AddBounce(const Vector3& force);
    void BounceDrift(float driftAngle);
    void Reverse();
    // After a physics step whose collision pass moved the rider: the position before the step,
    // the one the step produced and the one the collision pass left. A hard enough hit
    // crashes the rider (never in the tube race); any other hit damps the velocity.
    void OnCollision(const Vector3& startPos, const Vector3& realPos, const Vector3& resolvedPos);
    // How much of the start's motion the start animation still makes (the rest is the
    // physics'): all of it until the hand-over point, then less linearly until the end.
    static float StartMixValue(float untilSync, float syncTime, float totalTime);
    // The snow spray behind the rider, the crash and landing bursts and the crash stars.
    void UpdateSnowParticles(float deltaTime);

    // The heading that faces dir.
    static float CalcRotation(const Vector3& dir);
    // A step from `from` towards `to`, a share factor of the way along the side through `over`.
    static float BlendAngle(float from, float to, float over, float factor);
    // The angle when it lies in the arc from min to max, else the nearer limit.
    static float ClampAngle(float angle, float min, float max);
    // The vertical speed that keeps the horizontal speed of velocity on a slope of direction dir.
    static float CalcGradYForVelocity(const Vector3& velocity, const Vector3& dir);
    // Both contact points dropped onto the terrain; false as soon as one finds none.
    bool CalcTerrainContacts(Vector3 out[CONTACT_COUNT]) const;

    HudPlayer* hudPlayer = nullptr;
    SkiingSettings* skiingSettings = nullptr;
    std::vector<JumpTriggerArea*> jumpTriggerAreas;
    std::vector<CrashTriggerArea*> crashTriggerAreas;
    std::vector<RaceModifyBox*> modifiers;
    bool isModifyIce = false;
    bool isModifyDeepSnow = false;
    float modifyFactor = 0.0f;
    unsigned int controlSettings = 0;
    unsigned int controlSettingsWbc = 0;
    Settings settings[CONTROL_SET_COUNT];
    Settings settingsWbc[CONTROL_SET_COUNT];
    bool steeringEnabled = false;
    bool accelerationEnabled = false;
    Vector3 velocitySum;
    float timeStepSum = 0.0f;
    float userAcceleration = 0.0f;
    bool isJumping = false;
    Vector3 jumpStartPosition;
    float jumpY = 0.0f;
    float jumpTime = 0.0f;
    int playerIndex = 0;
    float crashTime = 0.0f;
    float triggerAreaGravityFactor = 1.0f;
    float raceTime = 0.0f;
    float vdaPhysicsMixValue = 0.0f;
    float steerAssistFactor = 0.0f;
    float magnetDeadZone = 1.0f;
    float magnetWeakZone = 5.0f;
    float magnetWeakForceMultiplier = 1.2f;
    float magnetStrongForceMultiplier = 1.8f;
    bool doMagnetSteering = false;
    Vector3 contactPointOffsets[CONTACT_COUNT];
    Vector3 position;
    Vector3 velocity;
    Vector3 crashPosition;
    float rotationAngle = 0.0f;
    float rotationAngleZ = 0.0f;
    float slope = 0.0f;
    SkiingBaseCharacter* character = nullptr;
    SkiingCourse* course = nullptr;
    ValueSmoother slopeSmoother{10, 0.0f};
    ValueSmoother speedSmoother{5, 0.0f};
    float snowFlakesTimer = 0.0f;
    float flakeEmissionFactor = 0.0f;
    Vector3 snowOffset;
    FastParticleSystem* particleSystem = nullptr;
    FastParticleSystem* hitParticleSystem[BURST_SYSTEM_COUNT] = {};
    CrashStarFx* crashStarFx = nullptr;
    CharacterShadow* shadow = nullptr;
    float boost = 0.0f;
    float manualJumpForce = 0.001f;
    float manualJumpGravity = 10.0f;
    float manualJumpBoostPoints = 0.05f;
    float boostMultiplier = 3.0f;
    float currentBoostFactor = 1.0f;
    float boostDepletionRate = 0.25f;
    bool isBoosting = false;
    float boostStartTightness = 10.0f;
    float boostEndTightness = 1.0f;
    float boostSoundTimeout = 0.0f;
    int bounceCount = 0;
    int crashBounceCount = 5;
    float bounceTimes[BOUNCE_WINDOW] = {0.0f, 10.0f, 20.0f, 30.0f, 40.0f};
    float bounceTimer = 0.0f;
    float bounceCountInterval = 3.0f;
    float powerStartTimer = -1.0f;
    float powerStartDuration = 3.0f;
    float powerStartStart = -1.5f;
    float powerStartEnd = -0.5f;
    Vector3 bounceForce;
    float bounceDampening = 7.0f;
    float invisibleWallBounceFactor = 1.0f;
    // The last position at which both contacts found terrain: where a rider that left the
    // terrain respawns when the course has no crash spline, so that the race can still end.
    Vector3 lastGroundPosition;
    // The character state the snow effects saw last: one for all controllers, as a race has
    // only one, so that a burst fires once per entry into its state.
    static inline SkiingBaseCharacter::State lastState = SkiingBaseCharacter::STATE_NONE;

private:
    float ReadInput(int action) const;
    bool IsInState(int characterState) const;
    CustomizationOptions::Gender GetGender() const;
    bool HasCourseSpline() const;
    bool HasFollowSpline() const;
    // The horizontal direction of the course spline where the rider is.
    Vector3 CourseDirection() const;
    // The respawn point and heading on the crash spline near the crash; false without one.
    bool PlaceOnCrashSpline();
    bool AllowsActiveJumps() const;
    bool IsSledding() const;
    // The crash with its rumble and voice-over.
    void CrashRider();

    void CheckJumpTriggers(const Vector3& old, const Vector3& slopeDir, bool allowActive);
    void TakeOff(const Vector3& old, float jumpFactor, SkiingBaseCharacter::JumpType type);
    void UpdateSteering();
    void SteerFreely(float steer);
    void SteerAlongCourse(float steer);
    void UpdateAcceleration(float stepLength, const Vector3& slopeDir);
    Vector3 ApplyGrip(float speed) const;
    void KeepMinimumSpeed(float startSpeed, const Vector3& slopeDir);
    void UpdateBoost(float stepLength);
    void EaseBoostUp(float stepLength);
    float CalcSpeedFactor() const;
    void Move(float stepTime, const Vector3& old, const Vector3& slopeDir, float slopeAngle, float groundHeight);
    void DoJump(float stepTime, float terrainHeight);
    void DampBounceForce(float stepTime);

    void Respawn();
    void UpdatePose();
    void TakeSpeedSample();
    void CalcModifiers();
    void UpdateMagnetSteering();
    void UpdateShadow(float deltaTime);
    void UpdateStartMotion();
    float CalcStartMixValue() const;
    void UpdateSpray(float deltaTime);
    void EmitSpray(float deltaTime);
    void UpdateBursts(float deltaTime);
    void UpdateCrashStars(float deltaTime);

    void SerializeBank(Serializer* serializer, const char* section, const char* name, Settings* bank);
    void SerializeEffects(Serializer* serializer);
    void SerializeBoosting(Serializer* serializer, const char* name);
};
