#pragma once
#include "Game/Disciplines/DisciplineState.h"
#include "Library/Base/Object.h"
#include "Library/Math/Vector3.h"

#include <initializer_list>
#include <memory>
#include <vector>

class AudioStream;
class BaseLogic;
class BoostPickup;
class DisciplineEvent;
class EditableSplineElement;
class HudCountdown;
class HudMap;
class HudPlayer;
class HudTimer;
class ISphereIntersection;
class InputMapper;
class InvisibleWall;
class Light;
class Obstacle;
class ObstacleBounceMapping;
class SkiingCameraController;
class SkiingCharacterController;
class SkiingCourse;
class SkiingSettings;
class SkiingSpeedEffects;
class SkiingTrails;
class Voice;

// One slope race of the skiing, snowboarding and sledding competitions: the human players ride
// the course one after another. The state owns the discipline logic and its rider, the rider
// controller, the course with its gates, the chase camera, the input mapper, the effects, the
// sound loops and the race HUD. Every choice that depends on the competition (casts, sounds,
// music, trail, rider) is made from the current event. The rider moves in fixed physics steps;
// after every step its sphere is swept against the invisible walls, obstacles and boost
// pickups of the course.
class SkiingState : public DisciplineState {
public:
    // The event's tuning of the race: control sets, the rider's collision radii and the magnet
    // steering for the remote and for the board.
    class EventSettings : public Object {
    public:
        static constexpr const char* SECTION = "SkiingCourseSettings";
        // A radius the sweep could not divide by is read as this one.
        static constexpr float DEFAULT_RADIUS = 0.3f;
        // A wall radius that would let the rider through the walls is read as this one.
        static constexpr float DEFAULT_WALL_RADIUS = 1.0f;

        explicit EventSettings(SkiingState* owner) : parent(owner) {}
        ~EventSettings() override = default;

        // After every pass the rider controller takes the control types and the remote's
        // magnet values.
        void Serialize(Serializer* serializer, const char* name) override;
        // The collision radius the sweep divides by: a radius of 0 or less (or not a number)
        // is reported once and replaced by DEFAULT_RADIUS.
        float CheckedRadius();
        // The radius the invisible walls are tested with: one of 0 or less (or not a number)
        // touches no wall, so it is reported and replaced by DEFAULT_WALL_RADIUS.
        float CheckedWallRadius();

        int controlType = 0;
        int controlTypeWbc = 0;
        float playerBoundingRadius = DEFAULT_RADIUS;
        float playerBoundingRadiusWalls = DEFAULT_WALL_RADIUS;
        float magnetDeadZone = 1.0f;
        float magnetWeakZone = 5.0f;
        float magnetWeakForceMultiplier = 1.2f;
        float magnetStrongForceMultiplier = 1.8f;
        bool doMagnetSteering = false;
        float magnetDeadZoneWbc = 1.0f;
        float magnetWeakZoneWbc = 5.0f;
        float magnetWeakForceMultiplierWbc = 1.2f;
        float magnetStrongForceMultiplierWbc = 1.8f;
        bool doMagnetSteeringWbc = false;
        SkiingState* parent;
        // The event file read last, named in the reports of its radii (they are checked when
        // the race first needs them).
        String source;

    private:
        // The radius, or the fallback (reported) when it is 0 or less or not a number.
        float Checked(float& radius, float fallback, const char* what) const;
        void SerializeMagnet(Serializer* serializer, const char* section, bool& enabled, float& deadZone,
                             float& weakZone, float& weakMultiplier, float& strongMultiplier);
        // Hands the control types and the remote's magnet set to the rider controller.
        void ApplyToController();
    };

    // The sounds of one kind of race: its sound group with the group's file, the wind stream
    // and the sliding, icy sliding and turning loops (null where the race has none).
    struct SoundSetup {
        const char* groupName;
        const char* groupFile;
        const char* windStream;
        const char* slideLoop;
        const char* iceLoop;
        const char* turnLoop;
    };

    static constexpr const char* CLASS_NAME = "SkiingState";
    static constexpr const char* CAMERA_NAME = "SkiingCamera";
    static constexpr const char* GATES_MEMBER = "Gates";
    static constexpr const char* OVERRIDE_START_MEMBER = "OverrideStartPosition";
    // The rider's sphere is swept in sub-steps no longer than this share of its radius, and in
    // no more than this many: a rider flung far in one step is not tested a million times.
    static constexpr float SUB_STEP_FACTOR = 0.9f;
    static constexpr int MAX_SUB_STEPS = 1000;
    static constexpr float BOUNCE_SCALE = 20.0f;
    static constexpr float TUBE_DRIFT = 1.4f;
    static constexpr float BOUNCY_OBSTACLE_DRIFT = 0.3f;
    static constexpr float WALL_BOUNCE_FACTOR = 1.0f;
    static constexpr float COUNTDOWN_TIME = 3.0f;
    // The gate markers appear half a second into the countdown.
    static constexpr float MARKERS_SHOWN_FROM = -2.5f;
    static constexpr float FINISH_FADE_TIME = 0.5f;
    static constexpr float CONFIRM_CAMERA_FADE_TIME = 0.5f;
    static constexpr int WIND_SOUND_GROUP = 1;
    static constexpr int CRASH_SOUND_VARIANTS = 7;
    static constexpr float CRASH_SOUND_INTERVAL = 0.2f;
    // The final score's lines, from the top of the design screen (the sleds show the total on
    // the first line alone).
    static constexpr float RACE_TIME_LINE_Y = 50.0f;
    static constexpr float PENALTY_LINE_Y = 145.0f;
    static constexpr float TOTAL_LINE_Y = 240.0f;
    // Where "gate missed" starts to float, from the design screen's middle.
    static constexpr float GATE_TEXT_Y = -120.0f;
    // The texts the race shows by id: a missed gate, the tube's turn, the final score's lines.
    enum RaceText : int {
        TEXT_GATE_MISSED = 30002,
        TEXT_TOTAL_TIME = 30004,
        TEXT_PENALTY_TIME = 30005,
        TEXT_RACE_TIME = 30011,
        TEXT_TUBE_BACKWARDS = 31100,
        TEXT_TUBE_FORWARDS = 31101,
    };

    SkiingState();
    ~SkiingState() override;

    const char* GetClassName() override { return CLASS_NAME; }
    bool OnMessage(int message, void* data) override;
    bool Exit() override;
    void InitSound() override;
    bool Render() override;
    bool Render2d() override;
    bool OnInit() override;
    bool OnUpdate(float deltaTime) override;
    String GetCastName() override;
    void OnPauseStateChanged(bool paused) override;
    float GetRaceTime() override { return raceTime; }
    // The race time with the penalty of the gates missed so far.
    float GetClockTime() override;
    void OnRestart() override;
    void ResetGame(bool first) override;
    void OnLeavePhase(Phase oldPhase) override;
    void OnEnterPhase(Phase newPhase) override;
    void RenderFinalScore(float alpha) override;

    // The competition-dependent choices, from the event (null: no event).
    static const SoundSetup* SoundSetupFor(const DisciplineEvent* event);
    static const char* MusicFor(const DisciplineEvent* event);
    // The logic of the event's competition; null for a competition that is no slope race.
    static BaseLogic* CreateLogic(const DisciplineEvent* event, DisciplineState* state);
    // The number of sub-steps a move of this length is swept in.
    static int SubStepCount(float moveLength, float radius);

    // The set-up steps of OnInit.
    void InitLogic();
    void InitGameCast();
    void LoadEvent();
    void FillSpecialObjectsList();
    void DestroyEvent();
    void SwitchMusic();
    void ShowRacingHud(bool show);

    // The frame.
    void UpdatePhysics(float deltaTime);
    void UpdatePhysicsStep(float stepTime);
    void HandleCharacterCollision(const Vector3& oldPosition, const Vector3& newPosition);
    static int HandleCharacterIntersection(const ISphereIntersection* shape, Vector3& position, float radius,
                                           float bounceFactor);
    int HandleCharacterIntersectionTubeRacingWall(const ISphereIntersection* shape, Vector3& position, float radius,
                                                  float bounceFactor);
    int HandleCharacterIntersectionTubeRacingObstacle(const ISphereIntersection* shape, Vector3& position,
                                                      float radius, float bounceFactor, float drift);
    void UpdateHud(float deltaTime);
    void UpdateSound(float deltaTime);
    void RenderRaceTime();
    // The trail and carving behind the rider, the glitter, speed lines, motion blur and screen
    // shake: the race's effects, updated where the frame calls them.
    void UpdateTrail(float deltaTime);
    void UpdateImageSpaceFx(float deltaTime);
    void UpdateGlitter(float deltaTime);
    // Whether the screen is fully shown: the fade has ended at exactly 1.
    static bool IsScreenVisible();

    BaseLogic* baseLogic = nullptr;
    Light* light = nullptr;
    SkiingSettings* settings = nullptr;
    SkiingCameraController* cameraController = nullptr;
    SkiingCharacterController* characterController = nullptr;
    SkiingCourse* course = nullptr;
    EditableSplineElement* courseSpline = nullptr;
    EditableSplineElement* crashSpline = nullptr;
    EditableSplineElement* followSpline = nullptr;
    EditableSplineElement* mapSpline = nullptr;
    InputMapper* inputMapper = nullptr;
    // The blur and shake settings and both glitters.
    std::unique_ptr<SkiingSpeedEffects> speedEffects;
    Camera* camera = nullptr;
    float physicsTime = 0.0f;
    float raceTime = 0.0f;
    int currentPlayerIndex = 0;
    // The trail, the carving and the speed lines.
    std::unique_ptr<SkiingTrails> trails;
    std::vector<InvisibleWall*> invisibleWalls;
    std::vector<Obstacle*> obstacles;
    std::vector<BoostPickup*> boostPickups;
    bool touchesInvisibleWall = false;
    ObstacleBounceMapping* bounceMapping = nullptr;
    AudioStream* skiWindLoop = nullptr;
    Voice* skiLoop = nullptr;
    Voice* skiLoopIce = nullptr;
    Voice* skiTurnLoop = nullptr;
    HudTimer* hudTime = nullptr;
    HudMap* hudMap = nullptr;
    HudPlayer* hudPlayer = nullptr;
    HudCountdown* hudCountdown = nullptr;
    EventSettings* eventSettings = nullptr;

private:
    void InitInput();
    void InitSoundLoops();
    void InitHud();
    void InitHudMap();
    // The objects leave the cast (when there is one) before their owner deletes them.
    static void RemoveFromCast(Cast* cast, std::initializer_list<Object*> objects);
    void ReleaseSoundLoops();
    void StopLoops();
    void SilenceLoops();
    void PlayLoops();
    void ClearEffects();
    void ResetRider();
    // The level's start, or the event's own start position when it has one.
    void RiderStart(Vector3& start, float& heading) const;
    void EnterPostGame();
    void EnterPhaseActions(Phase newPhase);
    void UpdateCountdown(float deltaTime);
    void UpdateRace(float deltaTime);
    void JudgeGates(const Vector3& oldPosition, const Vector3& newPosition);
    void CheckFinish(bool visible);
    void ApplyMagnetValues();
    void CollideWalls(Vector3& position, int& contacts, bool& collided, bool tubeRace);
    void CollideObstacles(Vector3& position, int& contacts, bool& collided, bool tubeRace);
    void CollectBoosts();
    // The rider's bounce off a tube-race shape with the summed contact normals; false while
    // the rider already bounces. l.x of the normal in the rider's frame goes to lateral.
    bool BounceOff(const ISphereIntersection* shape, const Vector3& normalSum, float bounceFactor, float& lateral);
    bool IsSledding() const;
    bool IsTubeRace() const;
};
