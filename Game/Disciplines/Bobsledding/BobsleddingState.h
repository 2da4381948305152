#pragma once
#include "Game/Disciplines/Bobsledding/BobsledTrack.h"
#include "Game/Disciplines/DisciplineState.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"

class AudioStream;
class BobsleddingCameraController;
class BobsleddingCharacterController;
class BobsleddingSettings;
class CarvingFx;
class CourseMarker;
class EditableSplineElement;
class FastParticleSystem;
class HudCountdown;
class HudMap;
class HudPlayer;
class HudText;
class HudTimer;
class InputMapper;
class Light;
class MotionBlurSettings;
class PositionElement;
class ScreenShakeSettings;
class SpeedLine;
class TrailFx;
class Voice;

// The bobsled competition: one run per player down an ice channel. The sled is no free body:
// it travels a distance along the track's centre line, and its place across the channel is
// one angle about the track's tangent (0 at the bottom, the walls either side up to a quarter
// turn). Every fixed step turns a ray from the centre line by that angle and puts the sled
// where the ray meets the ice. Running on the ideal line speeds the sled up, straying from it
// slows it down, curves push it up the outer wall, and over the top of a wall it crashes back.
class BobsleddingState : public DisciplineState {
public:
    static constexpr const char* CLASS_NAME = "BobsleddingState";
    // The physics advances in steps of this length, and a shorter one for the rest of a frame.
    static constexpr float PHYSICS_STEP = BobsledTrack::STEP_TIME;
    // A rest of a frame shorter than this is rounding left over from the whole steps, not time.
    static constexpr float MIN_REMAINDER_STEP = BobsledTrack::MIN_REMAINDER;
    // The sled reads the track this far ahead for the curve.
    static constexpr float CURVE_LOOKAHEAD = 0.6f;
    // Curves flatter than this (radians over the look-ahead) do not pull.
    static constexpr float MIN_CURVE_ANGLE = 0.0007f;
    // The run ends beyond this share of the track.
    static constexpr float FINISH_PROGRESS = 0.999f;
    static constexpr float FINISH_FADE_OUT_TIME = 0.25f;
    static constexpr float FINISH_FADE_IN_TIME = 0.5f;
    // The ray from the centre line to the ice.
    static constexpr float SURFACE_RAY_LENGTH = BobsledTrack::RAY_LENGTH;
    // Speed lost per second on anything that is not the ice.
    static constexpr float OBSTACLE_SPEED_LOSS = 20.0f;
    // The final time after the run: its text's id and how far below the picture's top centre
    // it stands (design pixels).
    static constexpr int FINAL_TIME_TEXT = 30004;
    static constexpr float FINAL_TIME_Y = 145.0f;
    // Relaxation rates of the sled's angle towards its resting angle.
    static constexpr float STEERING_RELAXATION = 0.1f;
    static constexpr float FREE_RELAXATION = 0.5f;
    // The ideal line: within the first distance the sled gains, beyond the second it loses,
    // at most as much as the floor of the (negative) stray allows.
    static constexpr float IDEAL_LINE_NEAR = 0.52f;
    static constexpr float IDEAL_LINE_FAR = 1.04f;
    static constexpr float MAX_STRAY = 2.0f;
    // The crash's search for the edge of the ice: steps of this angle, at most this many,
    // then halving down to a precision of this much per step taken.
    static constexpr float EDGE_SEARCH_STEP = 0.5f;
    static constexpr int EDGE_SEARCH_MAX_STEPS = BobsledTrack::MAX_SEARCH_ANGLES;
    static constexpr float EDGE_SEARCH_PRECISION = 0.01f;
    static constexpr int CRASH_SOUND_VARIANTS = 5;
    static constexpr float CRASH_SOUND_INTERVAL = 1.0f;
    // Smoothing rates of the sled's heading, position and bank.
    static constexpr float DIRECTION_SMOOTHING = 10.0f;
    static constexpr float POSITION_SMOOTHING = 10.0f;
    static constexpr float BANK_SMOOTHING = 3.5f;
    static constexpr float FOV_SMOOTHING = 10.0f;
    static constexpr float DEFAULT_FOV = 45.0f * 3.14159265358979f / 180.0f;
    // The countdown pushes from this race time on.
    static constexpr float PUSH_START_TIME = -2.0f;
    // The runners' shine moves this much per metre travelled in a call.
    static constexpr float SHINE_SPEED = 0.0075f;

    static constexpr const char* RIDE_RUMBLE = "RideOverIce";
    static constexpr const char* CRASH_RUMBLE = "BobsledCrash";
    static constexpr const char* CRASH_SOUND = "WSD_CRASH";
    static constexpr const char* SHINE_PARAMETER = "LinearSpeed";

    // The sounds the race plays.
    static constexpr const char* WIND_STREAM = "STRM_AMB_BOB_WIND_LOOP";
    static constexpr const char* RUNNER_LOOP = "WSD_BOB_LOOP";
    static constexpr const char* CURVE_LOOP = "WSD_BOB_TURN_LOOP";
    static constexpr const char* FIRST_EVENT_MUSIC = "STRM_MUSIC_BOBSLED1";
    static constexpr const char* OTHER_EVENT_MUSIC = "STRM_MUSIC_BOBSLED3";
    static constexpr int WIND_SOUND_GROUP = 1;
    // The loops fade in over the last seconds of the countdown.
    static constexpr float RUNNER_FADE_IN = -1.5f;
    static constexpr float WIND_FADE_IN = -1.8f;
    static constexpr float FADE_IN_VOLUME = 0.75f;
    static constexpr float PREGAME_WIND_VOLUME = 0.4f;
    static constexpr float COUNTDOWN_TIME = 3.0f;
    // The race camera takes over from the pre-race view through black.
    static constexpr float CAMERA_FADE_TIME = 0.5f;
    // The line's tint follows the sled's place on it at this rate.
    static constexpr float GREEN_RATE = 5.0f;
    // The sled settles on the start with one step of this length.
    static constexpr float START_STEP = 0.0025f;

    BobsleddingState();
    ~BobsleddingState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnInit() override;
    bool OnUpdate(float deltaTime) override;
    bool Exit() override;
    float GetRaceTime() override { return raceTime; }
    void OnPauseStateChanged(bool paused) override;
    void OnRestart() override;
    void ResetGame(bool first) override;
    void OnLeavePhase(Phase oldPhase) override;
    void OnEnterPhase(Phase newPhase) override;
    bool Render() override;
    bool OnMessage(int message, void* data) override { return DisciplineState::OnMessage(message, data); }
    // The run's time in the final-time text.
    void RenderFinalScore(float alpha) override;

    // The discipline's objects into its cast, loaded from its file; the event's track, ideal
    // line and camera into the event's.
    void InitGameCast();
    // A race on a damaged disc that could never reach its finish stops the game (RaceFiles).
    void RequireRaceFiles() const;
    void LoadEvent();
    void DestroyEvent();
    void DestroyGameCast();
    // The countdown's and the race's trail under the runners and the carving spray.
    void UpdateTrail(float deltaTime);
    // The motion blur centred on the sled and the speed's screen shake.
    void UpdateImageSpaceFx();
    void RenderRaceTime();
    // The posed bone of the rider's skeleton in the world; false without such a bone.
    bool GetBoneMatrix(const char* name, Matrix4& matrix) const;
    // The point projected by the camera into the motion blur mask's 0..1 square; false when it
    // projects to no place (w = 0) or there is no camera.
    static bool ProjectToMask(const Camera* view, const Vector3& point, Vector2& mask);

    // The game phase's frame: the clock, the line's tint, the physics, the sounds.
    void UpdateRace(float deltaTime);
    void UpdateSound();

    // The board's values while the balance board is in play, else the remote's.
    BobsleddingSettings* GetSettings() const;
    // The frame's time in whole steps and one shorter step for the rest, then the runners'
    // shine.
    void UpdatePhysics(float deltaTime);
    void UpdatePhysicsStep(float stepTime);

    // An orientation facing dir (right, up, dir), rolled about its own z axis.
    static Matrix4 RotationFromVector(const Vector3& dir, float rollAngle);
    // acos of a dot product of unit vectors, which float rounding can carry past ±1.
    static float ClampedAcos(float cosine);
    // current moved towards target by rate·deltaTime of the difference (not clamped).
    static float InterpolateValue(float target, float current, float rate, float deltaTime);
    static void InterpolateVector(float deltaTime, const Vector3& target, Vector3& current, float rate);

    BobsleddingSettings* settings = nullptr;
    BobsleddingSettings* settingsWbc = nullptr;
    BobsleddingCharacterController* characterController = nullptr;
    BobsleddingCameraController* cameraController = nullptr;
    Light* light = nullptr;
    Camera* camera = nullptr;
    TrailFx* trailFx = nullptr;
    SpeedLine* speedLine = nullptr;
    CarvingFx* carvingFx = nullptr;
    FastParticleSystem* crashParticleSystem = nullptr;
    PositionElement* particleParent = nullptr;
    CourseMarker* idealLine = nullptr;
    EditableSplineElement* raceTrack = nullptr;
    // Time not simulated yet.
    float physicsTime = 0.0f;
    // coveredDistance over the track's length.
    float raceProgress = 0.0f;
    float coveredDistance = 0.0f;
    // -3 at the start of the countdown, 0 at the start signal.
    float raceTime = 0.0f;
    float currentSpeed = 0.0f;
    InputMapper* inputMapper = nullptr;
    HudTimer* hudTime = nullptr;
    HudText* hudTitle = nullptr;
    HudCountdown* hudCountdown = nullptr;
    HudMap* hudMap = nullptr;
    HudPlayer* hudPlayer = nullptr;
    int currentPlayerIndex = 0;
    // 1 on the ideal line, else 0; the line's tint eases towards it.
    float targetGreenValue = 0.0f;
    float currentGreenValue = 0.0f;
    // The sled's angle about the track's tangent: 0 at the bottom of the channel.
    float rotAngle = 0.0f;
    // Radians.
    float targetFov = DEFAULT_FOV;
    // How well the sled follows the ideal line, -4..1.
    float trackFollowFactor = 0.0f;
    // The push off a wall after a crash, -1..1, fading to 0 over a second.
    float throwBackForce = 0.0f;
    AudioStream* bobWindLoop = nullptr;
    Voice* bobLoop = nullptr;
    Voice* bobTurnLoop = nullptr;
    // Seconds of power start left; negative: none taken.
    float powerStartTimer = -1.0f;
    MotionBlurSettings* motionBlurSettings = nullptr;
    ScreenShakeSettings* screenShakeSettings = nullptr;
    Vector3 currentPosition = Vector3::ZERO;
    float currentNormalAlignAngle = 0.0f;
    Vector3 currentDir = Vector3::ZERO;
    // Whether the three smoothed values hold a first sample.
    bool currentSet = false;

private:
    void InitInput();
    void InitSound();
    void ReleaseSound();
    void StopLoops();
    void UpdateCountdown(float deltaTime);
    // False while the countdown waits for the screen to show fully; starts its numbers then.
    bool CountdownRuns(float deltaTime);
    void TakePowerStart();
    void FadeInLoops();
    void EnterPostGame();
    void EnterPhaseSounds(Phase newPhase);
    void SwitchMusic();
    void ShowRaceHud(bool show);
    void InitHud();
    void UpdatePhase(float deltaTime);
    void FollowRiderModel();
    void PlaceAtStart();
    // The runners' shine moves by the amount (0 stands still).
    void ShineRunners(float amount);
    void InitImageSpace();
    void StopImageSpaceFx();
    void SetShake(float strength, float opacity);
    void UpdateSpeedLines(float deltaTime);
    void UpdateCarving(float deltaTime);
    void RenderReflection();
    void BindRiderToCutscene();

    using Surface = BobsledTrack::Surface;

    // The step's parts, in their order.
    void PushStart(float dt, const BobsleddingSettings& values);
    void Travel(float dt, const BobsleddingSettings& values);
    // True when the run is over and the sled only coasts.
    bool Finish(float dt);
    float CurveAngle(float trackLength, const Vector3& tangent) const;
    // The steering input, 0 outside the race; steering tells whether it steers.
    float Steer(float dt, const BobsleddingSettings& values, bool& steering);
    float RestingAngle(float curveAngle, bool steering, const BobsleddingSettings& values) const;
    void DecayThrowBack(float dt);
    void FollowIdealLine();
    void ChangeSpeed(float dt, const BobsleddingSettings& values);
    void LimitSpeed(const BobsleddingSettings& values);
    void UpdateTargetFov(float dt, const BobsleddingSettings& values);
    void Relax(float dt, float restingAngle, bool steering);
    // The ray's walk: speed lost on what is not ice, the first ice hit.
    Surface CastSurface(const Vector3& centre, const Vector3& tangent, float angle, float dt);
    // Over the wall: rumble, sound, sparks, throw-back, and the sled put back on the last angle
    // that meets the ice. False when no angle tried meets anything: the pose stays.
    bool Crash(const Vector3& centre, const Vector3& tangent, Vector3& position, Vector3& normal);
    void Sparks();
    bool SearchEdge(const Vector3& centre, const Vector3& tangent, Vector3& position, Vector3& normal);
    void Lean(bool steering, float steer);
    void Pose(const Vector3& position, const Vector3& normal, const Vector3& tangent, float dt);
    void UpdateRunnerShine();
    int PlayerRemote() const;

    // The sled's place at the last runner-shine update.
    Vector3 lastShinePosition = Vector3::ZERO;
};
