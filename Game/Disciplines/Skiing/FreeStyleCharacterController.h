#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Math/Matrix4.h"

#include <memory>
#include <vector>

class Animation;
class AnimationGroup;
class AnimationLayer;
class AnimationTracker;
class BaseLogic;
class CharacterShadow;
class CrashStarFx;
class FastParticleSystem;
class FreeStyleSettings;
class HudPrewind;
class HudTrickStatus;
class MessageListener;
class RenderAble;
class SkiingBaseCharacter;
class Voice;

// One attempt of the freestyle jump: the ride down the ramp while the player prewinds (aims a
// dot at a random target), the jump gesture timed at the kicker, held poses and animated tricks
// in the air, and the landing, clean or a crash when a trick is still running. Every phase ends
// when its main animation ends; the animations' sync points fire the particles, sounds and the
// turn loop. The controller reports what the freestyle state scores through its listener.
class FreeStyleCharacterController : public GameElement {
public:
    enum States {
        STATE_IDLE = 0,
        STATE_START = 1,
        STATE_RAMP = 2,
        STATE_JUMP = 3,
        STATE_AIR = 4,
        STATE_FAIL = 5,
        STATE_LANDING = 6,
        STATE_FINSHED = 7,
    };
    enum PrewindModes {
        PREWIND_NONE = 0,
        PREWIND_LEFT = 1,
        PREWIND_RIGHT = 2,
        PREWIND_BACKWARD = 3,
        PREWIND_FORWARD = 4,
        PREWIND_COUNT = 5,
    };
    enum Tricks {
        TRICK_NONE = -1,
        TRICK_1 = 0,
        TRICK_12 = 11,
        TRICK_COUNT = 12,
        TRICK_POSES_START = 0,
        TRICK_POSES_END = 7,
        TRICK_POSES_COUNT = 8,
        TRICK_ANIM_START = 8,
        TRICK_ANIM_END = 11,
        TRICK_ANIM_COUNT = 4,
    };
    enum FailReason { FAIL_NONE = 0, FAIL_JUMP_TOO_EARLY = 1, FAIL_JUMP_TOO_LATE = 2 };

    // The prewind window: the first seconds of the ramp.
    static constexpr float PREWIND_WINDOW = 3.0f;
    // How long the ride blends into the chosen wind-up after the window.
    static constexpr float PREWIND_BLEND = 0.5f;
    // A jump gesture later than this into the jump animation is a long (perfect) launch.
    static constexpr float LONG_JUMP_TIME = 0.5f;
    // A trick started in the air cannot change for this long.
    static constexpr float TRICK_INPUT_DELAY = 0.2f;
    // The share of its animation from which a pose counts as held.
    static constexpr float POSE_HELD_SHARE = 0.8f;
    // The prewind dot's speed on the cross pad, per second.
    static constexpr float PREWIND_SPEED = 100.0f;
    static constexpr int HIT_SYSTEM_COUNT = 4;

    // Without a logic the rider is a snowboarder.
    FreeStyleCharacterController(BaseLogic* logic, HudTrickStatus* hudStatus, HudPrewind* prewindHud,
                                 FreeStyleSettings* settings);
    ~FreeStyleCharacterController() override;

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 GetPosition() const override;
    void Update(float dt) override;
    void Render() override;

    void Start();
    bool IsFinished() const { return state == STATE_FINSHED; }
    // Prepares a new attempt; position and rotation are not used.
    void ResetPosition(const Vector3& position, float rotation, bool showPreRace);
    bool IsPose() const;
    Tricks GetCurrentTrick() const { return currentTrick; }
    AnimationTracker* GetCurrentAnimation() const;
    static bool IsPlayableTrick(int trick) { return trick >= TRICK_ANIM_START && trick <= TRICK_ANIM_END; }
    // The ramp group's part (0..4) weighing more than a half, the first on ties; 0 for none.
    int GetCurrentPrewind() const;
    // The first trick button on (153..164), folded onto the tricks; -1 for none.
    int GetTrickInput() const;
    void Pause(bool paused);
    void GetBoneMatrix(const char* bone, Matrix4& out) const;
    void RenderFx();
    void FillTransparentObjects(std::vector<RenderAble*>& list);
    void ClearParticleSystems();
    // The seconds of a turn-loop command; 0 or less (or no number) is reported and read as the
    // smallest time, so the fade never divides by 0.
    static float ReadFadeTime(const char* text);

    States state = STATE_IDLE;
    PrewindModes currentPrewind = PREWIND_NONE;
    FreeStyleSettings* settings;
    Animation* currentMainAnimation = nullptr;
    AnimationGroup* rampAnimation = nullptr;
    AnimationTracker* trickAnimations[TRICK_COUNT] = {};
    AnimationLayer* trickLayer = nullptr;
    float timer = 0.0f;
    float inputTimer = 0.0f;
    std::unique_ptr<bool[]> animationSyncPointsHandled;
    int animSyncPointCount = 0;
    int jumpAnimationIndex = -1;
    int playerIndex = 0;
    SkiingBaseCharacter* character = nullptr;
    HudTrickStatus* hudStatus;
    HudPrewind* prewindHud;
    Tricks currentTrick = TRICK_NONE;
    bool playbackTrickSkipped = false;
    bool trickPointsCounted = false;
    bool crashed = false;
    bool waitForTrickRelease = false;
    MessageListener* listener = nullptr;
    CharacterShadow* shadow = nullptr;
    FastParticleSystem* hitParticleSystem[HIT_SYSTEM_COUNT] = {};
    CrashStarFx* crashStarFx = nullptr;
    Voice* driveLoop = nullptr;
    Voice* breakLoop = nullptr;
    bool breakSoundActive = false;
    float breakFadeTime = -1.0f;
    float breakFadeTimer = 0.0f;
    bool breakFadeIn = true;
    bool showPreRace = true;
    FailReason failReason = FAIL_NONE;
    bool rightPrewind = false;
    bool startPrewind = true;

private:
    void Switch(States s);
    void EnterState(States s);
    void EnterRamp();
    void EnterJump();
    void EnterAir();
    void EnterFail();
    void EnterLanding();
    void EnterFinished();
    // Plays (or forces) the sequence and makes it the main animation.
    void PlayMain(const char* name, bool force);
    bool MainFinished() const;

    void UpdateRamp(float dt);
    void UpdatePrewind(float dt);
    void UpdateJump(float dt);
    void UpdateAir(float dt);
    void StartTrick(int trick);
    // Advances the trick's input delay: the trick input once it is over, the current trick before.
    int HeldTrickInput(float dt);
    void UpdatePose(float dt);
    void UpdateAnimatedTrick(float dt);
    void EndTrick();
    void UpdateLanding(float dt);
    void UpdateSyncPoints();
    void HandleAnimationSync(const char* data);
    void HandleSoundEvent(const char* data);
    void UpdateBreakFade(float dt);
    void UpdateShadow(float dt);

    void FetchTrickTrackers();
    void SetLayerWeights(float none, float all);
    void SetStatusText(int textId);
    void ClearStatusText();
    void Send(const char* message, void* data = nullptr);
    float ReadInput(int action) const;
    int Gender() const;
    // The world position of the rider's bone (with the model's scale); zero when it has none.
    Vector3 RiderBonePosition(const char* bone) const;
    void StopHitParticles();
};
