/*
 * Runs the skier's frame. Update reads input, sound and particles, steps the current state, and
 * then copies pace, balance and direction onto the character before the base update. Riding calls
 * UpdatePhysics, which adds the character's kick impulse, advances the skier in fixed sub-steps
 * through DoStep and LimitSpeed, sets steer from the course's bend, moves exhaustion and checks
 * the section triggers. EnterSection turns a trigger into a terrain and a state. SwitchState runs
 * EnterState only on a real change, so EnterSection calls OnChangeTerrain itself when only the
 * terrain changes.
 */
#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Riding without a kick this long on both sides brings the sliding slide back.
constexpr float IDLE_KICK_TIME = 4.0f;
// A sprint slower than this brings the sprinting slide back.
constexpr float SLOW_SPRINT = 0.3f;
// The target amplitudes of the swing on even and uphill sections.
constexpr float EVEN_MARKER = 0.7f;
constexpr float UPHILL_MARKER = 0.6f;
// The swing's follow rate that OnChangeTerrain restores on each terrain change.
constexpr float LEAN_SPEED = 1.5f;
// The swing counts once it passes this from the centre, and a side once past SIDE_DECIDED.
constexpr float SWING_MIN = 0.05f;
constexpr float SIDE_DECIDED = 0.1f;
constexpr float SWING_INPUT_GAIN = 1.75f;
// A kick this close to the target lights the marker; the best kick overshoots by this much.
constexpr float KICK_TOLERANCE = 0.06f;
constexpr float BALANCE_INPUT_GAIN = 2.0f;
// The balance counts as fully off once its size reaches this, which starts the crash timer.
constexpr float FULL_IMBALANCE = 0.99f;
constexpr float LEAN_PER_SPEED = 1.5f;
constexpr float LEAN_PULL_BACK = 2.0f;
constexpr float BEND_LOOKAHEAD = 1.0f;
// The bend measure 1 - cos θ is tiny, so steer reaches ±1 at a bend of 1/750, which is about 3
// degrees between now and one unit ahead.
constexpr float BEND_GAIN = 750.0f;
constexpr float PENALTY_DECAY = 0.1f;
// The lowest exhaustionDir is -0.1 × exhaustion, so the skier recovers at most a tenth of his
// exhaustion per second.
constexpr float RECOVERY_SHARE = 0.1f;
constexpr float SLOPE_SMOOTHING = 0.9f;
constexpr float SHOOTING_BRAKE = 3.0f;
constexpr float FINISH_BRAKE = 2.0f;
constexpr float RUN_OUT_SPEED = 2.0f;
// Used both as a progress step and as the time of the physics step that follows it.
constexpr float START_OFF_PROGRESS = 0.01f;

// Zero maps to -1, so a perfectly centred balance drifts to the negative side.
float Sign(float value) { return value > 0.0f ? 1.0f : -1.0f; }

// Whether a flat direction has a length to normalise.
bool Flatten(Vector3& v) {
    v.y = 0.0f;
    const float length = v.Length();
    if (!(length > 1e-6f)) {
        return false;
    }
    v = v * (1.0f / length);
    return true;
}

}  // namespace

void BiathlonSkiingCharacterController::Update(float deltaTime) {
    // Kick timers grow in every state and are set back to zero only by Kick.
    lastKick[LEFT] += deltaTime;
    lastKick[RIGHT] += deltaTime;
    if (allowUserInput) {
        UpdateInput(deltaTime);
    }
    UpdateSound(deltaTime);
    UpdateParticles(deltaTime);
    UpdateByState(deltaTime);
    HandToSkier();
    // Runs last, so the character sees this frame's values.
    BiathlonCharacterController::Update(deltaTime);
}

void BiathlonSkiingCharacterController::UpdateByState(float deltaTime) {
    switch (state) {
    case STATE_RIDING:
    case STATE_SPRINTING:
        UpdateRiding(deltaTime);
        break;
    case STATE_CRASHING:
        UpdatePhysics(deltaTime);
        // A crash loses one unit of pace per second until the character's crash animation ends.
        speed = std::max(speed - deltaTime, 0.0f);
        if (character != nullptr && character->stateFinished) {
            speed = 0.0f;
            SwitchState(STATE_RIDING);
        }
        break;
    case STATE_PREPARE_FOR_SHOOTING:
        logic->HideTutorialInfo();
        UpdatePhysics(deltaTime);
        // The range takes over once the stopping animation ends; on the next activation the skier
        // resumes in STATE_FINISH_SHOOTING.
        if (character != nullptr && character->stateFinished) {
            stateAfterActivation = STATE_FINISH_SHOOTING;
            logic->ReachShootingEvent(shootingIdx);
        }
        break;
    case STATE_FINISH_SHOOTING:
        logic->HideTutorialInfo();
        // No physics runs here: the skier stands until the character finishes the start-off
        // animation.
        if (character != nullptr && character->stateFinished) {
            SwitchState(STATE_RIDING);
        }
        break;
    case STATE_FINISHED:
        UpdatePhysics(deltaTime);
        UpdateRunOut(deltaTime);
        break;
    case STATE_COUNT:
        break;
    }
}

void BiathlonSkiingCharacterController::UpdateRiding(float deltaTime) {
    UpdatePhysics(deltaTime);
    if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        UpdateBalance(deltaTime);
    } else if (state == STATE_RIDING) {
        // The smaller of the two timers is the most recent kick, so the hint needs four seconds
        // without a kick on either side.
        if (std::min(lastKick[LEFT], lastKick[RIGHT]) > IDLE_KICK_TIME) {
            logic->ShowSlidingInfo();
        }
    } else if (sprintSpeed < SLOW_SPRINT) {
        logic->ShowSprintingInfo();
    }
    if (state == STATE_SPRINTING) {
        // On top of the sprint's kick impulse, the sprint input adds pace directly, scaled by
        // time.
        speed += settings.sprintSpeedBoost * sprintSpeed * deltaTime;
    }
}

// The ease-out of the run-out ends on the finish position after finishDistance / 2 seconds; a
// run-out without length leaves the skier where he crossed the line.
void BiathlonSkiingCharacterController::UpdateRunOut(float deltaTime) {
    // finishProgress is a distance clamped to finishDistance, so p runs from 0 to 1.
    finishProgress = std::min(finishProgress + RUN_OUT_SPEED * deltaTime, finishDistance);
    const float p = finishDistance > 0.0f ? finishProgress / finishDistance : 1.0f;
    const float rest = 1.0f - p;
    // 1 - (1 - p)^4 eases out: at p = 0.5 the skier has covered 94% of the run-out.
    PlacePlayer(finishStart + direction * (finishDistance * (1.0f - rest * rest * rest * rest)));
}

void BiathlonSkiingCharacterController::HandToSkier() {
    if (character == nullptr) {
        return;
    }
    character->leanFactor = balance;
    character->accelerateFactor = accelerationFactor;
    character->direction = direction;
    character->progress = progress;
    character->speed = speed;
    character->exhaustion = exhaustion;
    character->SetSprint(state == STATE_SPRINTING);
    character->SetSprintSpeed(sprintSpeed);
}

void BiathlonSkiingCharacterController::AddToBalance(float amount) {
    balance = std::clamp(balance + amount, -1.0f, 1.0f);
}

void BiathlonSkiingCharacterController::UpdateBalance(float deltaTime) {
    // The bend's push is skipped when the balance is already past half on the side of the steer's
    // sign, so the bend never moves such a balance back toward the centre.
    if (!((balance < -0.5f && steer < 0.0f) || (balance > 0.5f && steer > 0.0f))) {
        AddToBalance(-steer * settings.slopeWeight * deltaTime * accelerationFactor);
    }
    // The drift always pushes away from the centre, strongest at 0 and at ±1 (1.5) and weakest at
    // ±0.5 (1.0).
    const float drift = Sign(balance) * (1.0f + std::fabs(std::fabs(balance) - 0.5f));
    AddToBalance(drift * settings.unBalancedWeight * deltaTime * accelerationFactor);
    // Slow skiing caps how far the balance may go: at pace 0.4 the reach is 0.6, and any excess is
    // pulled back at twice its size per second.
    const float reach = std::clamp(LEAN_PER_SPEED * speed, 0.0f, 1.0f);
    if (std::fabs(balance) > reach) {
        AddToBalance(LEAN_PULL_BACK * (Sign(balance) * reach - balance) * deltaTime);
    }
    if (balanceIndicator != nullptr) {
        balanceIndicator->balance = balance;
    }
    // The timer restarts whenever the balance drops below full imbalance, so only an unbroken
    // spell over unBalancedTimeOut (0.25 s by default) crashes.
    unBalancedTime = std::fabs(balance) >= FULL_IMBALANCE ? unBalancedTime + deltaTime : 0.0f;
    if (unBalancedTime > settings.unBalancedTimeOut) {
        // Counts crashes since the last downhill trigger, for the voice line at the downhill's
        // end.
        ++crashCounter;
        SwitchState(STATE_CRASHING);
    }
}

void BiathlonSkiingCharacterController::UpdateInput(float deltaTime) {
    if (state != STATE_RIDING && state != STATE_SPRINTING) {
        return;
    }
    InputController* const input = InputController::Instance();
    if (state == STATE_SPRINTING) {
        // The sprint pace moves toward the sprint input at a rate of 2 per second: a 16 ms frame
        // closes about 3% of the gap.
        sprintSpeed = sprintSpeed * (1.0f - 2.0f * deltaTime) + input->ReadInput(INPUT_SPRINT, GetPad()) * 2.0f * deltaTime;
    } else if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        // Half deflection already gives full tilt, since the gain is 2 before the clamp.
        const float tilt = std::clamp(BALANCE_INPUT_GAIN * input->ReadInput(INPUT_LEAN, GetPad()), -1.0f, 1.0f);
        AddToBalance(deltaTime * tilt * settings.inputWeight);
        // Set straight from the input each frame, with no smoothing, and read by UpdateBalance and
        // DoStep.
        accelerationFactor = input->ReadInput(INPUT_ACCELERATION, GetPad());
    } else {
        UpdateSwing(deltaTime);
    }
}

// Each reversal of the swing is a kick, judged by how far the swing's extreme lay from the
// target amplitude.
void BiathlonSkiingCharacterController::UpdateSwing(float deltaTime) {
    const float target = rythmIndicator != nullptr ? rythmIndicator->marker : 0.0f;
    const float x = std::clamp(SWING_INPUT_GAIN * InputController::Instance()->ReadInput(INPUT_LEAN, GetPad()),
                               -1.0f, 1.0f);
    // True just after a kick, while lean is still on the old side; the swing then comes back
    // faster.
    const bool farSide = (leanSide < 0.0f && lean > 0.0f) || (leanSide > 0.0f && lean < 0.0f);
    const float f = farSide ? 1.0f + std::fabs(lean) : 1.0f;
    // At leanSpeed 1.5 and lean 0.6 on the far side, lean may move 2.4 per second toward the
    // input.
    const float reach = leanSpeed * f * deltaTime;
    lean = std::clamp(lean + std::clamp(x - lean, -reach, reach), -1.0f, 1.0f);
    // Until the swing passes 0.1 either way, no side is tracked and the extreme is reset to 0.
    if (leanSide == 0.0f) {
        if (lean > SIDE_DECIDED) {
            leanSide = 1.0f;
        } else if (lean < -SIDE_DECIDED) {
            leanSide = -1.0f;
        }
        lastLean = 0.0f;
    }
    if (leanSide > 0.0f) {
        // A kick needs the swing to fall back more than SWING_MIN from its peak while still past
        // SWING_MIN on this side.
        if (lean > SWING_MIN && lean < lastLean - SWING_MIN) {
            Kick(LEFT, std::fabs(lastLean) - target);
            // The peak is not reset: the next block runs in this same call and starts tracking the
            // other side from the current lean.
            leanSide = -1.0f;
        }
        lastLean = std::max(lastLean, lean);
    }
    if (leanSide < 0.0f) {
        if (lean < -SWING_MIN && lean > lastLean + SWING_MIN) {
            Kick(RIGHT, std::fabs(lastLean) - target);
            leanSide = 1.0f;
        }
        lastLean = std::min(lastLean, lean);
    }
    if (rythmIndicator != nullptr) {
        rythmIndicator->lean = lean;
    }
}

void BiathlonSkiingCharacterController::Kick(Side side, float missTime) {
    lastKick[side] = 0.0f;
    // The highlight needs a miss strictly under 0.06, and it lights the marker at the index
    // opposite the kicking side.
    if (std::fabs(missTime) < KICK_TOLERANCE && rythmIndicator != nullptr) {
        rythmIndicator->HighlightMarker(static_cast<unsigned int>((side + 1) % SIDE_COUNT));
    }
    if (character != nullptr) {
        character->MakeKick(side == LEFT ? -1 : 1);
    }
    // A negative miss is a swing that fell short of the target: 0.6 against 0.7 raises
    // exhaustionDir by 0.1 × exhaustionToFast.
    if (missTime < 0.0f) {
        exhaustionDir += -missTime * settings.exhaustionToFast;
    }
    // The best kick overshoots by exactly KICK_TOLERANCE: a 0.76 peak against 0.7 gives force 1, a
    // 0.72 peak gives 0.96, and a 0.6 peak also gives 0.96.
    kickForce = 1.0f - std::fabs(std::fabs(missTime) - KICK_TOLERANCE);
}

void BiathlonSkiingCharacterController::UpdatePhysics(float deltaTime) {
    // The impulse is added once per call and is not scaled by time, so only the character's
    // kickForce value decides it.
    const float impulse = character != nullptr ? character->kickForce : 0.0f;
    if (state == STATE_SPRINTING) {
        speed += settings.sprintSpeedKick * impulse;
    } else {
        speed += settings.speedKick * kickForce * impulse;
    }
    if (deltaTime == 0.0f) {
        // A zero-time call still runs one step, so the skier is placed and the slope is updated.
        DoStep(0.0f);
    } else {
        float left = deltaTime;
        // A 16 ms frame runs six full 2.5 ms steps and one of about 1 ms.
        while (left >= PHYSICS_STEP) {
            DoStep(PHYSICS_STEP);
            left -= PHYSICS_STEP;
        }
        if (left > 0.0f) {
            DoStep(left);
        }
    }
    UpdateSteer();
    // Exhaustion is held still while the skier stops for the range.
    if (state != STATE_PREPARE_FOR_SHOOTING) {
        exhaustion = std::clamp(exhaustion + exhaustionDir * deltaTime, 0.0f, 1.0f);
    }
    // exhaustionDir decays by 0.1 per second, so a kick's exhaustion fades and then turns into
    // recovery, capped at 0.1 upward and at the recovery share downward.
    exhaustionDir = std::clamp(exhaustionDir - PENALTY_DECAY * deltaTime, -RECOVERY_SHARE * exhaustion, PENALTY_DECAY);
    CheckTriggers();
}

// How much the course bends one unit ahead, signed by the side it turns to.
void BiathlonSkiingCharacterController::UpdateSteer() {
    if (course == nullptr) {
        return;
    }
    Vector3 ahead = direction;
    // The same call that DoStep uses for direction fills ahead with the course's direction one
    // unit further on.
    course->GetSplinePosition(course->TravelOnSpline(progress, BEND_LOOKAHEAD), ahead);
    Vector3 along = direction;
    if (!Flatten(along) || !Flatten(ahead)) {
        steer = 0.0f;
        return;
    }
    float bend = 1.0f - along.DotProduct(ahead);
    // This is the vertical part of along × ahead, so its sign gives the side the course turns to.
    if (along.z * ahead.x - along.x * ahead.z < 0.0f) {
        bend = -bend;
    }
    steer = std::clamp(BEND_GAIN * bend, -1.0f, 1.0f);
}

void BiathlonSkiingCharacterController::DoStep(float h) {
    // Pace is a share of the logic's maxSpeed; without logic the skier does not move.
    const float distance = h * speed * (logic != nullptr ? logic->settings.maxSpeed : 0.0f);
    Vector3 ski;
    // On the course, progress drives the position; while stopping for a range, after the end, or
    // with no course, the skier slides straight along direction.
    if (state != STATE_PREPARE_FOR_SHOOTING && progress < 1.0f && course != nullptr) {
        progress = std::clamp(course->TravelOnSpline(progress, distance), 0.0f, 1.0f);
        const Vector3 position = course->GetSplinePosition(progress, direction);
        SetRotation(Quaternion(Math::MatrixFromForwardVector(direction)));
        ski = PlacePlayer(position);
    } else {
        ski = PlacePlayer(GetPosition() + direction * distance);
    }
    // Runs on every step once the course end is reached.
    if (progress == 1.0f) {
        EnableSound(false);
    }
    // ski is the unit vector along the skis, so a descent gives a positive slope; a failed
    // placement returns zero, and the slope then decays toward 0.
    slope = SLOPE_SMOOTHING * slope + (1.0f - SLOPE_SMOOTHING) * -ski.y;
    // minSlope (default -0.15) caps how hard a climb can brake.
    float gain = settings.slope[terrain] * h * std::max(slope, settings.minSlope);
    if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
        if (speed > 0.2f) {
            // Below pace 0.2 imbalance no longer brakes, so a wobbling skier still keeps moving.
            speed -= h * std::fabs(balance) * settings.unbalanceSlowDown;
        }
        // Acceleration input scales the downhill gain from 0.25 (none) to 1 (full).
        gain *= 0.75f * accelerationFactor + 0.25f;
    }
    speed = (speed + gain) * (1.0f - h * settings.friction);
    LimitSpeed(h);
}

void BiathlonSkiingCharacterController::LimitSpeed(float h) {
    float limit = settings.speedLimit[terrain];
    float strength = settings.speedLimitStrength[terrain];
    float floor = settings.minSpeed[terrain];
    if (state == STATE_PREPARE_FOR_SHOOTING) {
        limit = 0.0f;
        strength = SHOOTING_BRAKE;
    } else if (state == STATE_FINISHED) {
        limit = finishSpeedLimit;
        strength = FINISH_BRAKE;
        floor = 0.0f;
    }
    // The floor applies only on a descent, and it raises the pace at most 1 per second.
    if (slope > 0.0f && speed < floor) {
        speed += std::min(h, floor - speed);
    }
    if (speed > limit) {
        const float excess = speed - limit;
        // The brake grows with the square of the excess: pace 1.5 over limit 1 with strength 3
        // loses 0.25 × 0.0075 ≈ 0.0019 per 2.5 ms step, and a small excess brakes very little.
        speed = std::max(speed - excess * excess * std::min(h * strength, 1.0f), 0.0f);
    }
    speed = std::max(speed, 0.0f);
}

Vector3 BiathlonSkiingCharacterController::CalcContactPointPosition(int index) const {
    // The offsets are in the controller's own frame, so PlacePlayer must set the position first.
    return GetMatrix() * contactPointOffsets[index];
}

bool BiathlonSkiingCharacterController::CalcTerrainContacts(Vector3* contacts) const {
    for (int i = 0; i < CONTACT_COUNT; ++i) {
        Vector3 normal;
        // Stops at the first contact without terrain; the contacts before it are already filled.
        if (!DisciplineHelper::CalcTerrain(CalcContactPointPosition(i), contacts[i], normal, nullptr)) {
            return false;
        }
    }
    return true;
}

// The skis on the terrain: the element at the contacts' middle, the skier along the line from
// the first contact to the second.
Vector3 BiathlonSkiingCharacterController::PlacePlayer(const Vector3& position) {
    // Set first so that GetMatrix, and with it the contact points, uses the new position.
    SetPosition(position);
    Vector3 contacts[CONTACT_COUNT];
    if (!CalcTerrainContacts(contacts)) {
        Warning("No collision geometry!");
        // On failure the controller keeps the requested position, the character's matrix is
        // untouched, and the zero vector tells DoStep there is no slope.
        return Vector3::ZERO;
    }
    Vector3 middle = Vector3::ZERO;
    for (const Vector3& contact : contacts) {
        middle = middle + contact;
    }
    middle = middle * (1.0f / CONTACT_COUNT);
    SetPosition(middle);
    // Only the first two contacts set the heading; all four set the height.
    Vector3 along = contacts[1] - contacts[0];
    along.Normalize();
    if (character != nullptr) {
        Vector3 right = along.CrossProduct(Vector3::Y_AXIS);
        right.Normalize();
        Matrix4 placed = Matrix4::IDENTITY;
        placed.SetDir(along);
        placed.SetUp(Vector3::Y_AXIS);
        placed.SetRight(-right);
        placed.SetTranslation(middle.x, middle.y, middle.z);
        character->SetMatrix(placed);
    }
    return along;
}

void BiathlonSkiingCharacterController::CheckTriggers() {
    BiathlonTrigger* current = nullptr;
    const Vector3 position = GetPosition();
    for (BiathlonTrigger* const trigger : triggers) {
        // The first containing trigger in list order wins where triggers overlap.
        if (trigger != nullptr && trigger->Contains(position)) {
            current = trigger;
            break;
        }
    }
    // A section fires once when entered, and leaving into open ground clears lastTrigger, so
    // entering the same section again fires it again.
    if (current == lastTrigger) {
        return;
    }
    lastTrigger = current;
    if (current != nullptr) {
        EnterSection(*current);
    }
}

void BiathlonSkiingCharacterController::EnterSection(const BiathlonTrigger& trigger) {
    const int oldTerrain = terrain;
    State newState = state;
    switch (trigger.type) {
    case BiathlonTrigger::TYPE_EVEN:
    case BiathlonTrigger::TYPE_UPHILL:
        terrain = trigger.type;
        newState = STATE_RIDING;
        break;
    case BiathlonTrigger::TYPE_DOWNHILL:
        terrain = trigger.type;
        newState = STATE_RIDING;
        crashCounter = 0;
        break;
    case BiathlonTrigger::TYPE_SHOOTING:
        // A range whose param is below logic->shootingEvent leaves the state unchanged.
        if (trigger.param >= logic->shootingEvent) {
            shootingIdx = trigger.param;
            newState = STATE_PREPARE_FOR_SHOOTING;
        }
        break;
    case BiathlonTrigger::TYPE_SPRINT:
        logic->AddPositiveIngameText(TextManager::Instance()->GetText(SPRINT_TEXT, 0));
        sprintSpeed = 0.0f;
        // Every terrain trigger sets riding, which also ends a sprint.
        newState = STATE_SPRINTING;
        break;
    default:
        break;
    }
    // The message and the voice-over play for any trigger type, the ignored range included.
    if (trigger.msgId >= 0) {
        logic->AddNeutralIngameText(TextManager::Instance()->GetText(trigger.msgId, 0));
    }
    if (!trigger.voiceOver.IsEmpty()) {
        VoiceOver::Instance()->Play(trigger.voiceOver.c_str(), 1, 10);
    }
    if (terrain != oldTerrain) {
        // Here state is still the old one, since SwitchState runs only at the end.
        if (oldTerrain == BiathlonTrigger::TYPE_DOWNHILL && state == STATE_RIDING) {
            logic->ShowSlidingInfo();
            // No crashes play one line and two or more play the other; a single crash plays
            // nothing.
            if (crashCounter == 0) {
                VoiceOver::Instance()->Play("BA", 1, 10);
            } else if (crashCounter >= 2) {
                VoiceOver::Instance()->Play("BB", 1, 10);
            }
        }
        if (terrain == BiathlonTrigger::TYPE_DOWNHILL && state == STATE_RIDING) {
            logic->ShowBalacingInfo();
        }
        // Called here because SwitchState does nothing when the state stays riding; a real switch
        // into riding runs it once more through EnterState.
        OnChangeTerrain();
    }
    SwitchState(newState);
}

void BiathlonSkiingCharacterController::ShowIndicators(bool rythm, bool balanceShown) {
    if (rythmIndicator != nullptr) {
        rythmIndicator->SetAlpha(rythm ? 1.0f : 0.0f, false);
    }
    if (balanceIndicator != nullptr) {
        balanceIndicator->SetAlpha(balanceShown ? 1.0f : 0.0f, false);
    }
}

void BiathlonSkiingCharacterController::OnChangeTerrain() {
    leanSpeed = LEAN_SPEED;
    switch (terrain) {
    case BiathlonTrigger::TYPE_DOWNHILL:
        ShowIndicators(false, true);
        // A new downhill starts centred, with the crash timer cleared.
        balance = 0.0f;
        unBalancedTime = 0.0f;
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_DOWNHILL);
        }
        break;
    case BiathlonTrigger::TYPE_UPHILL:
        ShowIndicators(true, false);
        if (rythmIndicator != nullptr) {
            rythmIndicator->SetMarker(UPHILL_MARKER, false);
        }
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_UPHILL);
        }
        break;
    default:
        ShowIndicators(true, false);
        if (rythmIndicator != nullptr) {
            rythmIndicator->SetMarker(EVEN_MARKER, false);
        }
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_EVEN);
        }
        break;
    }
}

void BiathlonSkiingCharacterController::SwitchState(State newState) {
    if (newState == state) {
        return;
    }
    const State oldState = state;
    // LeaveState sees the old state still set, and EnterState the new one.
    LeaveState(newState, oldState);
    state = newState;
    EnterState(newState, oldState);
}

void BiathlonSkiingCharacterController::EnterState(State newState, State) {
    switch (newState) {
    case STATE_RIDING:
    case STATE_SPRINTING:
        // Every entry into riding or sprinting resets the indicators and the character's terrain
        // pose before the hints.
        OnChangeTerrain();
        if (newState == STATE_SPRINTING) {
            logic->ShowSprintingInfo();
            ShowIndicators(false, false);
        } else if (terrain == BiathlonTrigger::TYPE_DOWNHILL) {
            logic->ShowBalacingInfo();
        } else {
            logic->ShowSlidingInfo();
        }
        break;
    case STATE_CRASHING:
        balance = 0.0f;
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_DOWNHILL_CRASH);
        }
        break;
    case STATE_PREPARE_FOR_SHOOTING:
        ShowIndicators(false, false);
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_PREPARE_FOR_SHOOTING);
        }
        break;
    case STATE_FINISH_SHOOTING:
        // Moves the skier a little along the course and runs physics, which also checks the
        // triggers, before he starts from rest.
        progress += START_OFF_PROGRESS;
        UpdatePhysics(START_OFF_PROGRESS);
        speed = 0.0f;
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_FINISH_SHOOTING);
        }
        break;
    case STATE_FINISHED:
        speed = 0.0f;
        finishSpeedLimit = 1.0f;
        finishStart = GetPosition();
        finishEnd = course != nullptr ? course->finishPosition : finishStart;
        finishProgress = 0.0f;
        direction = finishEnd - finishStart;
        direction.y = 0.0f;
        // The run-out is flat; a finish at the crossing point leaves a zero direction and a
        // run-out of length 0.
        finishDistance = direction.Length();
        if (finishDistance > 0.0f) {
            direction = direction * (1.0f / finishDistance);
        }
        if (character != nullptr) {
            character->GotoState(BiathlonCharacter::STATE_FINISHED);
        }
        break;
    case STATE_COUNT:
        break;
    }
}
