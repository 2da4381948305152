/*
 * Runs the skier's stride as a state machine over the character's animations. AddKick queues
 * kicks, and each stroke takes one as the animation reaches a side. From idle comes a start stroke
 * to the wanted side, then alternating left-to-right and right-to-left strokes, a wait at a side
 * while nothing is queued, and an end stroke back to idle once GotoBasePose asks. Update drives
 * the animation clock with its own timer scaled by speedModifier, which UpdatePace eases toward
 * the queue or sprint effort. Entering a stroke sets movement, targetSide and kickForce.
 */
#include "Game/Disciplines/Biathlon/BiathlonMovementAnimation.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Library/AnimationSystem/Animation.h"

#include <algorithm>

using Anim = BiathlonCharacter::Anim;

void BiathlonMovementAnimation::Play() {
    kickCount = 0;
    desiredSide = 0;
    currentSide = 0;
    targetSide = 0;
    speedModifier = 1.0f;
    fastForward = 0.0f;
    fastMode = false;
    uphill = wantUphill;
    // If the state is already idle, SwitchState does nothing and the idle animation is not forced
    // again.
    SwitchState(STATE_IDLE);
}

void BiathlonMovementAnimation::Reset() {
    // Only the sprint input is cleared; Play resets the stroke state.
    sprint = false;
    sprintSpeed = 0.0f;
}

void BiathlonMovementAnimation::GotoBasePose() {
    kickCount = 0;
    // wantIdle stays set until the idle state is reached again, so the stride ends at the next
    // side it arrives at.
    wantIdle = true;
}

void BiathlonMovementAnimation::AddKick(int side) {
    // A kick toward the side the running stroke is already heading for is dropped; during a
    // left-to-right stroke, for example, a right kick is ignored and a left one is queued.
    if (movement && side == targetSide) {
        return;
    }
    kickCount = std::min(kickCount + 1, MAX_KICKS);
    desiredSide = side;
}

bool BiathlonMovementAnimation::WantKick() const {
    // While sprinting, the queue is ignored and the sprint effort alone decides.
    return sprint ? sprintSpeed > SPRINT_KICK_EFFORT : kickCount > 0;
}

void BiathlonMovementAnimation::TakeKick() { kickCount = std::max(kickCount - 1, 0); }

void BiathlonMovementAnimation::TriggerEvent(Event event) {
    switch (event) {
    case EVENT_IDLE:
        currentSide = 0;
        uphill = wantUphill;
        if (!wantIdle && WantKick()) {
            TakeKick();
            SwitchState(desiredSide < 0 ? STATE_LEFT_START : STATE_RIGHT_START);
        } else {
            SwitchState(STATE_IDLE);
        }
        break;
    case EVENT_LEFT:
    case EVENT_RIGHT: {
        const bool left = event == EVENT_LEFT;
        currentSide = left ? -1 : 1;
        if (wantIdle) {
            SwitchState(left ? STATE_LEFT_END : STATE_RIGHT_END);
        } else if (WantKick()) {
            TakeKick();
            SwitchState(left ? STATE_LEFT_TO_RIGHT : STATE_RIGHT_TO_LEFT);
        } else {
            SwitchState(left ? STATE_LEFT_WAIT : STATE_RIGHT_WAIT);
        }
        break;
    }
    case EVENT_LEFT_END:
        SwitchState(STATE_LEFT_END);
        break;
    case EVENT_RIGHT_END:
        SwitchState(STATE_RIGHT_END);
        break;
    }
}

void BiathlonMovementAnimation::SwitchState(State newState) {
    // Re-entering the current state is a no-op, so idle can trigger itself every frame without
    // restarting its animation.
    if (newState == state) {
        return;
    }
    LeaveState(state);
    state = newState;
    EnterState(newState);
}

void BiathlonMovementAnimation::StartStroke(int side, float force) {
    movement = true;
    targetSide = side;
    kickForce = force;
}

BiathlonCharacter::Anim BiathlonMovementAnimation::IdleAnim() const {
    return character->speed < STAND_SPEED ? BiathlonCharacter::ANIM_STAND : BiathlonCharacter::ANIM_IDLE;
}

// A change between even and uphill ground takes effect at the next left-to-right stroke.
BiathlonCharacter::Anim BiathlonMovementAnimation::LeftToRightAnim() {
    if (uphill && wantUphill) {
        return BiathlonCharacter::ANIM_LEFT_UPHILL_TO_RIGHT_UPHILL;
    }
    if (uphill) {
        uphill = false;
        return BiathlonCharacter::ANIM_LEFT_TO_RIGHT;
    }
    if (wantUphill) {
        uphill = true;
        return BiathlonCharacter::ANIM_LEFT_TO_RIGHT_UPHILL;
    }
    return fastMode ? BiathlonCharacter::ANIM_LEFT_FAST_TO_RIGHT_FAST : BiathlonCharacter::ANIM_LEFT_TO_RIGHT;
}

BiathlonCharacter::Anim BiathlonMovementAnimation::RightToLeftAnim() const {
    if (uphill) {
        return BiathlonCharacter::ANIM_RIGHT_UPHILL_TO_LEFT_UPHILL;
    }
    return fastMode ? BiathlonCharacter::ANIM_RIGHT_FAST_TO_LEFT_FAST : BiathlonCharacter::ANIM_RIGHT_TO_LEFT;
}

// After a fast stroke the right wait is the fast stroke's run-out, which a kick cannot cut.
BiathlonCharacter::Anim BiathlonMovementAnimation::RightWaitAnim() {
    waitSkipable = true;
    if (uphill) {
        return BiathlonCharacter::ANIM_RIGHT_UPHILL_WAIT;
    }
    if (fastMode) {
        fastMode = false;
        waitSkipable = false;
        return BiathlonCharacter::ANIM_RIGHT_FAST_TO_RIGHT;
    }
    return BiathlonCharacter::ANIM_RIGHT_WAIT;
}

void BiathlonMovementAnimation::EnterState(State newState) {
    using C = BiathlonCharacter;
    // Every new state plays its animation from time 0 and counts as no stroke unless its case
    // below says so.
    timer = 0.0f;
    movement = false;
    Anim animation = BiathlonCharacter::ANIM_NONE;
    switch (newState) {
    case STATE_IDLE:
        animation = IdleAnim();
        break;
    case STATE_LEFT_START:
        StartStroke(-1, START_KICK_FORCE);
        animation = uphill ? C::ANIM_IDLE_TO_LEFT_UPHILL : C::ANIM_IDLE_TO_LEFT;
        break;
    case STATE_RIGHT_START:
        StartStroke(1, START_KICK_FORCE);
        animation = uphill ? C::ANIM_IDLE_TO_RIGHT_UPHILL : C::ANIM_IDLE_TO_RIGHT;
        break;
    case STATE_LEFT_TO_RIGHT:
        // Only the left-to-right stroke decides fast mode; the right-to-left stroke that follows
        // keeps that choice, and a left wait clears it.
        fastMode = speedModifier > FAST_MODE_PACE;
        StartStroke(1, fastMode ? FAST_KICK_FORCE : KICK_FORCE);
        animation = LeftToRightAnim();
        character->PlayKickSound(-1);
        break;
    case STATE_RIGHT_TO_LEFT:
        StartStroke(-1, fastMode ? FAST_KICK_FORCE : KICK_FORCE);
        animation = RightToLeftAnim();
        character->PlayKickSound(1);
        break;
    case STATE_LEFT_WAIT:
        animation = uphill ? C::ANIM_LEFT_UPHILL_WAIT : C::ANIM_LEFT_WAIT;
        fastMode = false;
        waitSkipable = true;
        break;
    case STATE_RIGHT_WAIT:
        animation = RightWaitAnim();
        break;
    case STATE_LEFT_END:
        movement = true;
        targetSide = 0;
        animation = uphill ? C::ANIM_LEFT_UPHILL_TO_IDLE : C::ANIM_LEFT_TO_IDLE;
        break;
    case STATE_RIGHT_END:
        movement = true;
        targetSide = 0;
        animation = uphill ? C::ANIM_RIGHT_UPHILL_TO_IDLE : C::ANIM_RIGHT_TO_IDLE;
        break;
    default:
        break;
    }
    if (animation != BiathlonCharacter::ANIM_NONE) {
        character->ForceBiathlonAnimation(animation);
    }
}

bool BiathlonMovementAnimation::ApplyClock() const {
    Animation* const active = character->GetActiveAnimation();
    if (active == nullptr) {
        // With no active animation the state counts as finished, so the machine still moves on.
        return true;
    }
    active->SetSpeed(1.0f);
    // The animation runs at speed 1 on this object's timer, so speedModifier alone sets how fast
    // the stroke plays.
    active->SetScaledClock(timer);
    return active->GetScaledClock() >= active->GetScaledTotalTime();
}

void BiathlonMovementAnimation::Update(float deltaTime) {
    // With speedModifier 2 and no fast-forward, a 0.02 s frame advances the animation by 0.04 s; a
    // fastForward set by this frame's UpdateState applies to the next frame.
    timer += deltaTime * speedModifier + deltaTime * fastForward;
    fastForward = 0.0f;
    // kickForce stays non-zero only until the next update, and only when a stroke was entered
    // during this one.
    kickForce = 0.0f;
    UpdateState(ApplyClock());
    UpdatePace(deltaTime);
}

void BiathlonMovementAnimation::UpdateState(bool finished) {
    switch (state) {
    case STATE_IDLE:
        wantIdle = false;
        // Each idle frame reselects stand or idle by speed, then tries to start a stroke.
        character->PlayBiathlonAnimation(IdleAnim());
        TriggerEvent(EVENT_IDLE);
        break;
    case STATE_LEFT_START:
    case STATE_RIGHT_TO_LEFT:
        if (finished) {
            TriggerEvent(EVENT_LEFT);
        }
        break;
    case STATE_RIGHT_START:
    case STATE_LEFT_TO_RIGHT:
        if (finished) {
            TriggerEvent(EVENT_RIGHT);
        }
        break;
    case STATE_LEFT_WAIT:
        UpdateWait(finished, EVENT_LEFT, EVENT_LEFT_END);
        if (kickCount > 0) {
            fastForward = WAIT_FAST_FORWARD;
        }
        break;
    case STATE_RIGHT_WAIT:
        UpdateWait(finished, EVENT_RIGHT, EVENT_RIGHT_END);
        break;
    case STATE_LEFT_END:
    case STATE_RIGHT_END:
        if (finished) {
            TriggerEvent(EVENT_IDLE);
        }
        break;
    default:
        break;
    }
}

// A wait ends in the next stroke when a kick wants one, else back to idle; a kick may cut a
// skippable wait short. A right wait that cannot be cut plays faster while a kick waits.
void BiathlonMovementAnimation::UpdateWait(bool finished, Event side, Event end) {
    if (finished) {
        TriggerEvent(!wantIdle && WantKick() ? side : end);
    } else if (WantKick() && waitSkipable) {
        TriggerEvent(side);
    } else if (side == EVENT_RIGHT && WantKick()) {
        fastForward = WAIT_FAST_FORWARD;
    }
}

void BiathlonMovementAnimation::UpdatePace(float deltaTime) {
    float target = 0.0f;
    float upper = MAX_PACE;
    if (sprint) {
        upper = MAX_SPRINT_PACE;
        target = std::min(1.0f + sprintSpeed, upper);
    } else {
        // Outside a sprint the target is the queue length, plus one during a stroke, and never
        // below 1.
        target = std::max(1.0f, static_cast<float>(movement ? kickCount + 1 : kickCount));
    }
    // The pace moves by at most deltaTime, one unit per second; from 1 toward a target of 3, for
    // example, it gains 0.02 in a 0.02 s frame.
    speedModifier += std::clamp(target - speedModifier, -deltaTime, deltaTime);
    speedModifier = std::clamp(speedModifier, 1.0f, upper);
}
