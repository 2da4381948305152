#pragma once
#include "Game/Disciplines/Biathlon/BiathlonAnimation.h"
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"

// The side-to-side kick rhythm of even and uphill ground. Kicks asked for by the skiing
// controller queue up (two at most) and are turned into strokes from one side to the other;
// each stroke started gives an impulse for one update, and the pace of the strokes rises with
// the kicks waiting. The animation's clock is its own: the active sequence is set to it every
// update, so a faster pace plays the strokes faster.
class BiathlonMovementAnimation : public BiathlonAnimation {
public:
    enum State : int {
        STATE_IDLE = 0,
        STATE_LEFT_START = 1,
        STATE_RIGHT_START = 2,
        STATE_LEFT_TO_RIGHT = 3,
        STATE_RIGHT_TO_LEFT = 4,
        STATE_LEFT_WAIT = 5,
        STATE_RIGHT_WAIT = 6,
        STATE_LEFT_EXHAUSTED = 7,
        STATE_LEFT_END = 8,
        STATE_RIGHT_END = 9,
        STATE_COUNT = 10,
    };
    // What the stroke reached: 0 idle or an end, 1 the left side, 2 the right side, 3 and 4
    // the way back to idle from the left or the right.
    enum Event : int {
        EVENT_IDLE = 0,
        EVENT_LEFT = 1,
        EVENT_RIGHT = 2,
        EVENT_LEFT_END = 3,
        EVENT_RIGHT_END = 4,
    };

    static constexpr int MAX_KICKS = 2;
    // Below this pace the skier stands rather than idles.
    static constexpr float STAND_SPEED = 0.05f;
    static constexpr float START_KICK_FORCE = 0.5f;
    static constexpr float KICK_FORCE = 0.8f;
    static constexpr float FAST_KICK_FORCE = 1.0f;
    // From this pace on the strokes take their fast variants.
    static constexpr float FAST_MODE_PACE = 1.25f;
    static constexpr float MAX_PACE = 1.75f;
    static constexpr float MAX_SPRINT_PACE = 2.0f;
    // The extra pace of a wait that a kick is waiting to end.
    static constexpr float WAIT_FAST_FORWARD = 2.0f;
    // Sprint effort above which the sprint always wants a stroke.
    static constexpr float SPRINT_KICK_EFFORT = 0.1f;

    explicit BiathlonMovementAnimation(BiathlonCharacter* owner) : BiathlonAnimation(owner) {}

    void Update(float deltaTime) override;
    void Play() override;
    // Leaves the state without entering another.
    void Stop() override { state = STATE_COUNT; }
    void GotoBasePose() override;
    bool IsInBasePose() const override { return state == STATE_IDLE; }

    void Reset();
    // side: -1 left, +1 right.
    void AddKick(int side);
    bool WantKick() const;
    void TriggerEvent(Event event);
    // Nothing when the state is unchanged.
    void SwitchState(State newState);
    void EnterState(State newState);
    void LeaveState(State) {}

    float timer = 0.0f;
    State state = STATE_COUNT;
    bool movement = false;
    bool wantIdle = false;
    int kickCount = 0;
    int desiredSide = 0;
    int currentSide = 0;
    int targetSide = 0;
    float speedModifier = 1.0f;
    float fastForward = 0.0f;
    float kickForce = 0.0f;
    bool fastMode = false;
    bool wantUphill = false;
    bool uphill = false;
    bool waitSkipable = false;
    bool sprint = false;
    float sprintSpeed = 0.0f;

private:
    void TakeKick();
    // The active sequence set to the animation's clock; true when it has played to its end
    // (or when none plays).
    bool ApplyClock() const;
    void UpdateState(bool finished);
    void UpdateWait(bool finished, Event side, Event end);
    void UpdatePace(float deltaTime);
    // A stroke under way to the side, with its impulse.
    void StartStroke(int side, float force);
    BiathlonCharacter::Anim IdleAnim() const;
    BiathlonCharacter::Anim LeftToRightAnim();
    BiathlonCharacter::Anim RightToLeftAnim() const;
    BiathlonCharacter::Anim RightWaitAnim();
};
