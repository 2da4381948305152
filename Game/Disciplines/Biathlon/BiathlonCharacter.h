#pragma once
#include "Game/Disciplines/BaseCharacter.h"
#include "Library/Math/Vector3.h"

class AnimationSequence;
class BiathlonAnimation;
class BiathlonDownhillAnimation;
class BiathlonMovementAnimation;
class CharacterShadow;

// The biathlete. The controllers write what the skier does (lean, crouch, pace, progress,
// exhaustion, direction) and move it between the situations of the race with GotoState; the
// character picks the animation object or the one-shot animation of each situation, turns the
// skiing controller's kicks into strokes whose impulse it hands back in kickForce, plays the
// step and crash sounds and lays a blob shadow under the body and the two poles.
class BiathlonCharacter : public BaseCharacter {
public:
    enum State : int {
        STATE_UNINITALIZED = 0,
        STATE_EVEN = 1,
        STATE_DOWNHILL = 2,
        STATE_UPHILL = 3,
        STATE_DOWNHILL_CRASH = 4,
        STATE_FINISHED = 5,
        STATE_PREPARE_FOR_SHOOTING = 6,
        STATE_FINISH_SHOOTING = 7,
        STATE_EVEN_TO_DOWNHILL = 8,
        STATE_DOWNHILL_TO_EVEN = 9,
        STATE_EVEN_TO_UPHILL = 10,
        STATE_UPHILL_TO_EVEN = 11,
        STATE_COUNT = 12,
    };
    // Indices of ANIM_NAMES.
    enum Anim : int {
        ANIM_NONE = -1,
        ANIM_IDLE = 0,
        ANIM_STAND,
        ANIM_IDLE_TO_LEFT,
        ANIM_IDLE_TO_RIGHT,
        ANIM_LEFT_TO_RIGHT,
        ANIM_RIGHT_TO_LEFT,
        ANIM_LEFT_TO_IDLE,
        ANIM_RIGHT_TO_IDLE,
        ANIM_LEFT_WAIT,
        ANIM_RIGHT_WAIT,
        ANIM_LEFT_FAST_TO_RIGHT_FAST,
        ANIM_RIGHT_FAST_TO_LEFT_FAST,
        ANIM_RIGHT_FAST_TO_RIGHT,
        ANIM_LEFT_UPHILL_TO_RIGHT_UPHILL,
        ANIM_RIGHT_UPHILL_TO_LEFT_UPHILL,
        ANIM_LEFT_TO_RIGHT_UPHILL,
        ANIM_LEFT_UPHILL_WAIT,
        ANIM_RIGHT_UPHILL_WAIT,
        ANIM_IDLE_TO_LEFT_UPHILL,
        ANIM_IDLE_TO_RIGHT_UPHILL,
        ANIM_LEFT_UPHILL_TO_IDLE,
        ANIM_RIGHT_UPHILL_TO_IDLE,
        ANIM_IDLE_TO_DOWN,
        ANIM_DOWN_TO_IDLE,
        ANIM_DOWN_SLOW,
        ANIM_DOWN_UNBALANCE_LEFT,
        ANIM_DOWN_UNBALANCE_RIGHT,
        ANIM_DOWN_FAST,
        ANIM_EXHAUSTED,
        ANIM_LEFT_TO_EXHAUSTED,
        ANIM_EXHAUSTED_TO_LEFT,
        ANIM_LEFT_UPHILL_TO_EXHAUSTED,
        ANIM_EXHAUSTED_TO_LEFT_UPHILL,
        ANIM_SLAM_LEFT,
        ANIM_SLAM_RIGHT,
        ANIM_DOWN_HILL,
        ANIM_FINISH_LINE_NEUTRAL,
        ANIM_DONE_GOOD,
        ANIM_DONE_BAD,
        ANIM_IDLE_TO_SHOOT,
        ANIM_SHOOT_TO_IDLE,
        ANIM_COUNT,
    };
    // A way between two terrain states through a state that waits for the skier's pose.
    struct Transition {
        State transition;
        State from;
        State to;
    };

    static constexpr const char* ANIMATION_LIB_NAME = "<CP>\\Characters\\Libraries\\biathlon.xml";
    static const char* const ANIM_NAMES[ANIM_COUNT];
    static constexpr int ANIM_GROUP_COUNT = 1;
    static const char* const ANIM_GROUP_NAMES[ANIM_GROUP_COUNT];
    static constexpr int TRANSITION_COUNT = 7;
    // Rows past the four ways are empty (all STATE_UNINITALIZED).
    static const Transition TRANSITIONS[TRANSITION_COUNT];
    // The crash's sounds come this long after it began.
    static constexpr float CRASH_SOUND_DELAY = 0.5f;
    static constexpr float SOUND_MIN_INTERVAL = 0.25f;
    static constexpr int STEP_VARIANTS = 9;
    static constexpr int CRASH_VARIANTS = 6;

    BiathlonCharacter();
    ~BiathlonCharacter() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override { Clear(); }
    void SetCustomizationOptions(const CustomizationOptions& options) override;

    void Clear();
    void GotoState(State newState);
    // Nothing when the state is unchanged.
    void SwitchState(State newState);
    void EnterState(State newState, State oldState);
    void LeaveState(State, State) {}
    // side: -1 left, +1 right.
    void MakeKick(int side);
    void PlayKickSound(int side) const;
    void UpdateShadow(float deltaTime);
    void ForceBiathlonAnimation(Anim anim);
    void PlayBiathlonAnimation(Anim anim);
    void SetBiathlonAnimationWeight(Anim anim, float weight);
    // True also when no sequence is active.
    bool IsActiveAnimationFinished() const;
    // Stops the current object and plays the new one (none: null).
    void SwitchAnimation(BiathlonAnimation* animation);
    void SetSprint(bool on);
    void SetSprintSpeed(float speed);

    bool stateTransition = false;
    State state = STATE_COUNT;
    // Owned.
    BiathlonMovementAnimation* moveAnimation = nullptr;
    BiathlonDownhillAnimation* downhillAnimation = nullptr;
    BiathlonAnimation* currentAnimation = nullptr;
    // The library's sequences by Anim; null where the library lacks one.
    AnimationSequence* animations[ANIM_COUNT] = {};
    AnimationSequence* animGroups[ANIM_GROUP_COUNT] = {};
    float leanFactor = 0.0f;
    float accelerateFactor = 0.0f;
    float progress = 0.0f;
    float speed = 0.0f;
    float exhaustion = 0.0f;
    Vector3 direction{0.0f, 0.0f, -1.0f};
    float kickForce = 0.0f;
    float crashDelayTimer = 0.0f;
    bool stateFinished = false;
    int leftArmBoneIndex = -1;
    int rightArmBoneIndex = -1;
    // Owned.
    CharacterShadow* shadow = nullptr;
    bool isHappyMood = false;

private:
    static const String& AnimName(Anim anim);
    void FetchAnimations();
    void FindArmBones();
    void UpdateState(float deltaTime);
    void UpdateCrash(float deltaTime);
    void UpdatePrepareForShooting();
    // The arm's blob under the forearm bone; nothing for a bone the skeleton lacks.
    void ShadowBlob(int bone, bool left);
};
