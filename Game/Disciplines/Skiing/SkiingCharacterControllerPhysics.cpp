/*
 * Advances one skiing rider by one physics step and keeps its animation, rumble, voice and boost
 * state in line with it. UpdatePhysicsStep runs a chain in order: terrain contacts, jump-trigger
 * checks, steering of rotationAngle, slope acceleration and grip on velocity, boost easing, then
 * Move, which follows DoJump's arc in the air or snaps the rider to the ground. velocity is a
 * displacement per step, not per second: Move adds it to position as it stands. Obstacle bounces
 * enter as bounceForce, which is applied per second and damped, and AddBounce crashes the rider
 * when bounces come too close together.
 */
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>
#include <cmath>

namespace {

// The heading h faces (0, 0, -1) turned by h about the Y axis; v is turned the same way.
Vector3 RotateY(const Vector3& v, float angle) {
    // With angle = Math::PI / 2, v = (0, 0, -1) becomes (-1, 0, 0), so that heading faces -X;
    // CalcRotation maps that direction back to Math::PI / 2.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

float Clamp01(float value) { return Math::Clamp(value, 0.0f, 1.0f); }

// v with its direction kept and the given length; a zero vector stays zero.
Vector3 WithLength(const Vector3& v, float length) {
    Vector3 direction = v;
    direction.Normalize();
    return direction * length;
}

}  // namespace

float SkiingCharacterController::ReadInput(int action) const {
    return InputController::Instance()->ReadInput(action, playerIndex);
}

// Inverts the heading rule of RotateY using only the x and z parts: (-1, 0, 0) gives Math::PI +
// atan2(-1, 0) = Math::PI / 2, and (0, 0, -1) gives 2 * Math::PI before ShiftAngle.
float SkiingCharacterController::CalcRotation(const Vector3& dir) {
    return Math::ShiftAngle(Math::PI + std::atan2(dir.x, dir.z));
}

// Moves from by the share factor of the two wrapped differences from→over and over→to, so the turn
// is measured through over rather than straight to to; factor 0 leaves from as it is.
// SteerAlongCourse passes the course heading as over.
float SkiingCharacterController::BlendAngle(float from, float to, float over, float factor) {
    return Math::ShiftAngle(from +
                            factor * (Math::GetAngleDifference(from, over) + Math::GetAngleDifference(over, to)));
}

// Keeps angle when it lies closer to the middle of the range than max does, measured with wrapped
// differences so the test holds across the wrap; otherwise it snaps to the nearer bound. Example:
// min -0.5, max 0.5, mid 0: angle 0.3 gives 0.3 < 0.5 and is kept; angle 0.8 is nearer 0.5 than
// -0.5 and becomes 0.5.
float SkiingCharacterController::ClampAngle(float angle, float min, float max) {
    const float mid = (min + max) * 0.5f;
    if (std::fabs(Math::GetAngleDifference(angle, mid)) < std::fabs(Math::GetAngleDifference(mid, max))) {
        return angle;
    }
    if (std::fabs(Math::GetAngleDifference(angle, min)) < std::fabs(Math::GetAngleDifference(angle, max))) {
        return Math::ShiftAngle(min);
    }
    return Math::ShiftAngle(max);
}

// Gives the height change over a step of velocity's horizontal length when moving along dir's
// slope: dir.y per horizontal unit of dir, times that length. Example: dir (0, -0.6, 0.8) and a
// horizontal velocity length of 2 give -0.6 * 2 / 0.8 = -1.5. A vertical or zero dir has no
// horizontal part and gives 0.
float SkiingCharacterController::CalcGradYForVelocity(const Vector3& velocity, const Vector3& dir) {
    const float horizontalDir = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    if (horizontalDir == 0.0f) {
        return 0.0f;
    }
    return dir.y * std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) / horizontalDir;
}

// Each contact is a rider offset turned with the heading and dropped onto the terrain; at the
// first point with no terrain it returns false, leaving later entries unset. UpdatePhysicsStep
// reads entries 0 and 1.
bool SkiingCharacterController::CalcTerrainContacts(Vector3 out[CONTACT_COUNT]) const {
    for (int i = 0; i < CONTACT_COUNT; ++i) {
        out[i] = position + RotateY(contactPointOffsets[i], rotationAngle);
        if (!DisciplineHelper::CalcTerrain(out[i], out[i])) {
            return false;
        }
    }
    return true;
}

bool SkiingCharacterController::IsInState(int characterState) const {
    return character->state == characterState;
}

CustomizationOptions::Gender SkiingCharacterController::GetGender() const {
    // Without a character model the voice gender falls back to male.
    if (character->characterModel == nullptr) {
        return CustomizationOptions::GENDER_MALE;
    }
    return static_cast<CustomizationOptions::Gender>(character->characterModel->GetOptions().gender);
}

// Puts the character into the fast crash and starts its rumble and voice calls; crashPosition
// keeps where this happened.
void SkiingCharacterController::CrashRider() {
    character->Crash(SkiingBaseCharacter::CRASH_FAST);
    ForceFeedback::Instance()->PlayRumble("SkiingCrash", playerIndex, false);
    crashPosition = position;
    VoiceOver::Instance()->Play("CR", 1, 4);
    VoiceOver::Instance()->PlayNonVerbal("CRASH", GetGender(), 3);
}

void SkiingCharacterController::UpdatePhysicsStep(float stepTime) {
    // old is the position at the start of the step; the take-off height, the ground velocity.y and
    // the summed displacement are all measured against it.
    const Vector3 old = position;
    Vector3 contacts[CONTACT_COUNT];
    if (!CalcTerrainContacts(contacts)) {
        // Off the terrain the rider stays put until the respawn; the crash, its rumble and its
        // voice are asked for once, on the step that finds no terrain first.
        if (!IsInState(SkiingBaseCharacter::STATE_CRASH)) {
            CrashRider();
        }
        return;
    }
    // Set only when every contact lies on terrain, and before Move, so it holds the last
    // start-of-step position that had ground under it.
    lastGroundPosition = position;
    // slopeDir runs from contact 1 to contact 0; slopeAngle is its pitch above the horizontal, and
    // groundHeight is the mean height of those two contacts, where Move puts the rider.
    Vector3 slopeDir = contacts[0] - contacts[1];
    slopeDir.Normalize();
    const float slopeAngle =
        std::atan2(slopeDir.y, std::sqrt(slopeDir.x * slopeDir.x + slopeDir.z * slopeDir.z));
    const float groundHeight = (contacts[0].y + contacts[1].y) * 0.5f;

    const float horizontalSpeedSquared = velocity.x * velocity.x + velocity.z * velocity.z;
    // This runs before velocity.y is cleared, because the passive launch compares last step's
    // height change, still held in velocity.y, with the new slope.
    if (horizontalSpeedSquared > JUMP_TRIGGER_MIN_SPEED_SQUARED && IsInState(SkiingBaseCharacter::STATE_DRIVE)) {
        CheckJumpTriggers(old, slopeDir, AllowsActiveJumps());
    }
    velocity.y = 0.0f;
    UpdateSteering();
    // Acceleration and boost are stepped with the constant STEP_TIME, while Move, timeStepSum and
    // the bounce force use stepTime.
    UpdateAcceleration(STEP_TIME, slopeDir);
    UpdateBoost(STEP_TIME);
    character->SetSpeedFactor(CalcSpeedFactor());
    character->SetCurrentSpeed(GetSpeed() / ANIMATION_SPEED_SCALE);
    Move(stepTime, old, slopeDir, slopeAngle, groundHeight);
    timeStepSum += stepTime;
    velocitySum += position - old;
}

// Skiers and snowboarders jump and hop on the button; sled riders never do.
bool SkiingCharacterController::AllowsActiveJumps() const {
    // With no current event, no jumps are allowed.
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr &&
           (event->disciplineType == DISCIPLINE_SKIING || event->disciplineType == DISCIPLINE_SNOWBOARDING);
}

// Three checks run in order, each only while not airborne: an active take-off in a trigger area
// with the jump button held, a passive launch when the ground under the rider changes grade
// abruptly, and otherwise a hop on the button. TakeOff sets isJumping, so at most one of them
// takes effect per step.
void SkiingCharacterController::CheckJumpTriggers(const Vector3& old, const Vector3& slopeDir, bool allowActive) {
    JumpTriggerArea* trigger = nullptr;
    // The lookup with true leads to the active take-off and the one with false to the passive
    // launch; each leaves the area it finds in trigger.
    if (!isJumping && allowActive && DisciplineHelper::IsInJumpTrigger(position, jumpTriggerAreas, trigger, true) &&
        ReadInput(SkiingInputMapper::ACTION_JUMP) != 0.0f) {
        // The area's gravity factor stays in force for the whole arc, since DoJump reads
        // triggerAreaGravityFactor on every airborne step.
        triggerAreaGravityFactor = trigger->gravityFactor;
        AddBoost(trigger->boostPoints);
        TakeOff(old, trigger->jumpFactor, SkiingBaseCharacter::JUMPTYPE_LARGE_ACTIVE);
        VoiceOver::Instance()->Play("JU", 1, 10);
        VoiceOver::Instance()->PlayNonVerbal("JUMP", GetGender(), 6);
    }
    // velocity.y still holds last step's height change, and CalcGradYForVelocity gives the change
    // this slope would make. Example: threshold 0.3, last step rose 0.1 and the new slope gives
    // -0.4 for the same horizontal length: 0.5 > 0.3, so the rider launches.
    if (!isJumping && DisciplineHelper::IsInJumpTrigger(position, jumpTriggerAreas, trigger, false)) {
        // Only an abrupt change of the slope under the rider, as at a kicker's lip, throws it.
        if (std::fabs(velocity.y - CalcGradYForVelocity(velocity, slopeDir)) > trigger->passiveJumpThreshold) {
            triggerAreaGravityFactor = trigger->passiveGravityFactor;
            TakeOff(old, trigger->passiveJumpFactor, SkiingBaseCharacter::JUMPTYPE_LARGE_PASSIVE);
        }
    }
    // The hop needs no trigger area and goes to the character only; it starts no arc in this
    // controller.
    if (!isJumping && allowActive && ReadInput(SkiingInputMapper::ACTION_JUMP) != 0.0f) {
        character->Hop();
    }
}

void SkiingCharacterController::TakeOff(const Vector3& old, float jumpFactor, SkiingBaseCharacter::JumpType type) {
    // The arc starts no lower than the position at the start of the step, so a take-off on a
    // dropping lip does not begin below it.
    position.y = std::max(position.y, old.y);
    // The take-off rise per step is last step's height change plus JUMP_TAKE_OFF_SCALE times the
    // area's factor.
    Jump(velocity.y + JUMP_TAKE_OFF_SCALE * jumpFactor);
    character->StartJump(type);
}

void SkiingCharacterController::Jump(float newJumpY) {
    // DoJump measures the arc from jumpStartPosition and jumpTime, so both are reset here; jumpY
    // is the rise per step at take-off.
    isJumping = true;
    jumpStartPosition = position;
    jumpTime = 0.0f;
    jumpY = newJumpY;
}

void SkiingCharacterController::UpdateSteering() {
    const bool allowed = steeringEnabled && !isJumping && !IsInState(SkiingBaseCharacter::STATE_CRASH) &&
                         !IsInState(SkiingBaseCharacter::STATE_STANDUP);
    // While steering is disabled, or the rider is airborne, crashed or standing up, the heading is
    // kept and the lean is set back to zero.
    if (!allowed) {
        character->SetLeanFactor(0.0f);
        return;
    }
    float steer = ReadInput(SkiingInputMapper::ACTION_STEER);
    // On a reversed character the input is mirrored.
    if (character->IsReversed()) {
        steer = -steer;
    }
    // The magnet assist strengthens steering towards the course only.
    if ((steer < 0.0f && steerAssistFactor < 0.0f) || (steer > 0.0f && steerAssistFactor > 0.0f)) {
        // Example: steerAssistFactor -1.4 scales steer -0.5 to -0.7 but leaves +0.5 as it is; the
        // result is then clamped to -1 ... 1.
        steer *= std::fabs(steerAssistFactor);
    }
    steer = Math::Clamp(steer, -1.0f, 1.0f);
    const Settings& tuning = GetSettings();
    // The roll at full steer is maxRotationZ, opposite in sign to steer.
    rotationAngleZ = -steer * tuning.maxRotationZ;
    // useWiiFitSteering chooses between following the course heading and turning freely; in the
    // course mode the lean is also reduced by wiiFitPoseReduceFactor.
    if (tuning.useWiiFitSteering) {
        SteerAlongCourse(steer);
        character->SetLeanFactor(LEAN_GAIN * -steer * tuning.wiiFitPoseReduceFactor);
    } else {
        SteerFreely(steer);
        character->SetLeanFactor(LEAN_GAIN * -steer);
    }
}

// The turn rate per step blends steerFactorSlow into steerFactorFast by how near the speed is to
// steerFastSpeed. Example: steerFastSpeed 2 and speed 1 give t 0.5 and the mean of the two
// factors; steerFastSpeed 0 or below uses the fast factor only. With a course spline the heading
// is then held within maxRotation of the course direction.
void SkiingCharacterController::SteerFreely(float steer) {
    const Settings& tuning = GetSettings();
    if (isModifyIce) {
        steer *= modifyFactor;
    }
    const float t = tuning.steerFastSpeed > 0.0f ? Clamp01(GetSpeed() / tuning.steerFastSpeed) : 1.0f;
    const float turn = tuning.steerFactorSlow * (1.0f - t) + tuning.steerFactorFast * t;
    rotationAngle = Math::ShiftAngle(rotationAngle + steer * turn * tuning.rotationBlendSpeed);
    if (HasCourseSpline()) {
        const float base = Math::ShiftAngle(CalcRotation(CourseDirection()));
        rotationAngle = ClampAngle(rotationAngle, base - tuning.maxRotation, base + tuning.maxRotation);
    }
}

// Heads towards the course direction turned by steer * wiiFitMaxSteer, one blend step per call, so
// steer 0 blends back to the course heading. Without a course spline the heading is left as it is.
void SkiingCharacterController::SteerAlongCourse(float steer) {
    const Settings& tuning = GetSettings();
    if (isModifyIce) {
        steer *= modifyFactor;
    }
    if (!HasCourseSpline()) {
        return;
    }
    const float base = CalcRotation(CourseDirection());
    const float target = steer * tuning.wiiFitMaxSteer + base;
    rotationAngle = BlendAngle(rotationAngle, target, base, tuning.wiiFitRotationBlendSpeed);
}

bool SkiingCharacterController::IsSledding() const {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SLEDDING;
}

// Skipped while disabled, standing up or airborne, so the horizontal velocity is not changed here
// in the air.
void SkiingCharacterController::UpdateAcceleration(float stepLength, const Vector3& slopeDir) {
    if (!accelerationEnabled || IsInState(SkiingBaseCharacter::STATE_STANDUP) || isJumping) {
        return;
    }
    const Settings& tuning = GetSettings();
    const bool crashed = IsInState(SkiingBaseCharacter::STATE_CRASH);
    const bool followsSpline = HasFollowSpline();
    // Following a spline or sledding means full throttle; otherwise the accelerate input sets it.
    userAcceleration = (followsSpline || IsSledding()) ? 1.0f : ReadInput(SkiingInputMapper::ACTION_ACCELERATE);
    const float u = userAcceleration;
    // This is the speed before grip and slope force; KeepMinimumSpeed uses it to tell a rider at
    // rest.
    const float startSpeed = velocity.Length();
    const Vector3 gripped = ApplyGrip(startSpeed);

    // The slope pull grows with the downhill grade -slopeDir.y and blends the brake factor into
    // the accelerate factor by the throttle. Example: stepLength 1, grade 0.2, throttle 0.5,
    // factors 1 and 3 give 0.2 * 2 = 0.4.
    float a = stepLength * -slopeDir.y * (tuning.accelerationFactorBrake * (1.0f - u) + tuning.accelerationFactor * u);
    if (bounceForce.Length() > BOUNCE_FORCE_EPSILON) {
        a *= BOUNCE_ACCELERATION_DAMPING;
    }
    // Uphill the pull is further scaled by the throttle, so with no throttle the slope exerts no
    // pull at all.
    if (-slopeDir.y < 0.0f) {
        a = u * a * tuning.reverseAccelerationFactor;
    }
    if (crashed) {
        a *= tuning.accelerationFactorCrashing;
    }
    Vector3 acceleration = slopeDir * a;
    if (isModifyDeepSnow) {
        acceleration *= modifyFactor;
    }
    // Crashed riders use one damping; otherwise it blends from braking to accelerating by the
    // throttle.
    const float damping = crashed ? tuning.dampingFactorCrashing
                                  : tuning.dampingFactorBrake * (1.0f - u) + tuning.dampingFactorAccelerate * u;
    velocity = gripped * damping + acceleration;

    // On a followed spline while driving, speeds below minVelocity ease towards it by the share
    // MIN_SPEED_EASING: length 1, minVelocity 2 and easing 0.1 give 1.1.
    if (followsSpline && IsInState(SkiingBaseCharacter::STATE_DRIVE)) {
        const float length = velocity.Length();
        if (length < tuning.minVelocity) {
            velocity = WithLength(velocity, length * (1.0f - MIN_SPEED_EASING) + tuning.minVelocity * MIN_SPEED_EASING);
        }
    }
    if (crashed) {
        // crashStopSpeed is compared with the squared length, so it is a squared per-step speed; a
        // crashed rider stops below it and never gets the minimum speed.
        if (velocity.SquaredLength() < tuning.crashStopSpeed) {
            velocity = Vector3::ZERO;
        }
        return;
    }
    if (tuning.useMinSpeed) {
        KeepMinimumSpeed(startSpeed, slopeDir);
    }
}

// Pulls the velocity towards the heading; sliding across the heading loses speed.
Vector3 SkiingCharacterController::ApplyGrip(float speed) const {
    if (speed == 0.0f) {
        return velocity;
    }
    const Settings& tuning = GetSettings();
    const Vector3 heading = RotateY(Vector3(0.0f, 0.0f, -speed), rotationAngle);
    // cant is 1 minus the cosine between heading and velocity, clamped: 0 when they are aligned, 1
    // at a right angle or more. Example: 30 degrees off gives 1 - 0.866 = 0.134.
    const float cant = Clamp01(1.0f - heading.DotProduct(velocity) / (speed * speed));
    // The heading part loses cant squared times cantDampingFactor and never goes below zero.
    const float kept = std::max(0.0f, 1.0f - cant * cant * tuning.cantDampingFactor);
    // additionalGrip fades out linearly and is gone from cant 2/3 on; at cant 0.134 it counts 0.8.
    const float grip = tuning.baseGrip + tuning.additionalGrip * Clamp01(1.0f - 1.5f * cant);
    // grip is the share of velocity replaced by the heading of the same speed, shortened by kept.
    return velocity * (1.0f - grip) + heading * kept * grip;
}

// Holds the step's speed at a floor that grows with the downhill grade: t is 0 at evenGrade and 1
// at steepGrade, linear between and clamped. Example: grades 0.1 and 0.3 with -slopeDir.y 0.2 give
// t 0.5 and the mean of evenMinSpeed and steepMinSpeed, times STEP_TIME.
void SkiingCharacterController::KeepMinimumSpeed(float startSpeed, const Vector3& slopeDir) {
    const Settings& tuning = GetSettings();
    const float gradeRange = tuning.steepGrade - tuning.evenGrade;
    // Equal grades make a step between the two minimum speeds rather than a division by zero.
    const float t = gradeRange != 0.0f ? Clamp01((-slopeDir.y - tuning.evenGrade) / gradeRange)
                                       : (-slopeDir.y >= tuning.steepGrade ? 1.0f : 0.0f);
    // A bounce lowers the floor: a bounce force of length 5 halves it, and one of 10 or more
    // removes it.
    const float minimum = STEP_TIME * (tuning.evenMinSpeed * (1.0f - t) + tuning.steepMinSpeed * t) *
                          (1.0f - Clamp01(bounceForce.Length() / 10.0f));
    const float length = velocity.Length();
    if (length >= minimum) {
        return;
    }
    // From rest the rider gets a fixed kick-off along the course, or along +Z without one, because
    // easing keeps the direction of velocity, which a rider at rest may not have.
    if (startSpeed == 0.0f) {
        if (HasCourseSpline()) {
            velocity = CourseDirection() * KICK_OFF_SPEED;
        } else {
            velocity.z = KICK_OFF_SPEED;
        }
        return;
    }
    velocity = WithLength(velocity, length * (1.0f - MIN_SPEED_EASING) + minimum * MIN_SPEED_EASING);
}

void SkiingCharacterController::UpdateBoost(float stepLength) {
    if (boost > 0.0f && IsInState(SkiingBaseCharacter::STATE_DRIVE) && ReadInput(SkiingInputMapper::ACTION_BOOST) != 0.0f && !isJumping) {
        // The check comes before spending, so boost can end a step just below zero; the next step
        // then takes another branch.
        boost -= stepLength * boostDepletionRate;
        EaseBoostUp(stepLength);
    } else if (powerStartTimer > 0.0f) {
        powerStartTimer -= stepLength;
        EaseBoostUp(stepLength);
    } else {
        isBoosting = false;
        currentBoostFactor += stepLength * boostEndTightness * (1.0f - currentBoostFactor);
    }
    if (boostSoundTimeout > 0.0f) {
        boostSoundTimeout = std::max(0.0f, boostSoundTimeout - stepLength);
    }
    // The rumble is asked for on every boosting step.
    if (isBoosting) {
        ForceFeedback::Instance()->PlaySingularRumble("RideOverIce", playerIndex, false);
    }
}

void SkiingCharacterController::EaseBoostUp(float stepLength) {
    // The sound plays only when boosting starts and the lock time since the last one has run out.
    if (!isBoosting && boostSoundTimeout <= 0.0f) {
        SoundEngine::Instance()->PlaySfx("WSD_BOOST", 1.0f, 0.0f);
        boostSoundTimeout = BOOST_SOUND_LOCK;
    }
    isBoosting = true;
    // The factor moves towards boostMultiplier by the share stepLength * boostStartTightness on
    // each call.
    currentBoostFactor += stepLength * boostStartTightness * (boostMultiplier - currentBoostFactor);
}

// Boosting shows full speed. With the balance board in a sledding obstacle race, the speed maps
// linearly and unclamped from evenMinSpeed as 0 to ANIMATION_SPEED_SCALE as 1: evenMinSpeed 0.5,
// scale 2 and speed 1.25 give 0.5. Otherwise the throttle is used.
float SkiingCharacterController::CalcSpeedFactor() const {
    if (isBoosting) {
        return 1.0f;
    }
    if (BalanceBoardInput::Instance()->IsConnected()) {
        const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
        if (event != nullptr && event->competitionType == SLEDDING_OBSTACLE_RACE) {
            const float evenMinSpeed = GetSettings().evenMinSpeed;
            return (GetSpeed() - evenMinSpeed) / (ANIMATION_SPEED_SCALE - evenMinSpeed);
        }
    }
    return userAcceleration;
}

void SkiingCharacterController::Move(float stepTime, const Vector3& old, const Vector3& slopeDir, float slopeAngle,
                                     float groundHeight) {
    // In the air the whole velocity is applied with neither boost factor nor bounce force, and
    // DoJump then sets the height; velocity.y becomes the height change this slope would give for
    // the step.
    if (isJumping) {
        position += velocity;
        DoJump(STEP_TIME, groundHeight);
        velocity.y = CalcGradYForVelocity(velocity, slopeDir);
        return;
    }
    // A crashed rider on the ground does not move.
    if (IsInState(SkiingBaseCharacter::STATE_CRASH)) {
        return;
    }
    // On the ground the step is scaled by the boost factor and by 1 - vdaPhysicsMixValue, and the
    // bounce force adds per second.
    position += velocity * (currentBoostFactor * (1.0f - vdaPhysicsMixValue)) + bounceForce * stepTime;
    DampBounceForce(stepTime);
    // The rider is snapped to the ground height, and velocity.y keeps this step's height change
    // for the next step's passive jump test.
    position.y = groundHeight;
    slope = slopeAngle;
    velocity.y = groundHeight - old.y;
}

// Follows a ballistic arc from the take-off: height = start + (jumpY / stepTime) * t - gravity *
// t² / 2, with jumpY the rise per step turned into a rate. jumpTime advances after the test, so
// the first call gives the take-off height.
void SkiingCharacterController::DoJump(float stepTime, float terrainHeight) {
    const float t = jumpTime;
    const float gravity = GRAVITY * triggerAreaGravityFactor * GetSettings().jumpFactor;
    position.y = jumpStartPosition.y + (jumpY / stepTime) * t - 0.5f * gravity * t * t;
    slope += AIRBORNE_SLOPE_EASING * (AIRBORNE_SLOPE - slope);
    // Landing counts only after LANDING_GUARD_TIME, so the arc cannot end on the step it began;
    // the landing animation and rumble play only if the character is in its jump state.
    if (position.y <= terrainHeight && t > LANDING_GUARD_TIME) {
        if (IsInState(SkiingBaseCharacter::STATE_JUMP)) {
            character->Land();
            ForceFeedback::Instance()->PlayRumble("SkiingLanding", playerIndex, false);
        }
        isJumping = false;
        position.y = terrainHeight;
    }
    jumpTime += stepTime;
}

void SkiingCharacterController::DampBounceForce(float stepTime) {
    // Along -bounceForce by the share stepTime x bounceDampening of its length.
    bounceForce -= bounceForce * (stepTime * bounceDampening);
}

// Boost stays within 0 ... 1. The HUD text shows the points asked for and appears only when the
// stored boost actually rose, so a full bar gets none.
void SkiingCharacterController::AddBoost(float points) {
    const float old = boost;
    boost = Clamp01(boost + points);
    if (boost > old && hudPlayer != nullptr) {
        hudPlayer->AddBoostText(points);
    }
}

void SkiingCharacterController::CheckPowerStart() {
    // A negative timer is required, so a power start that is already running is not restarted; the
    // input counts only inside the race-time window.
    if (powerStartTimer < 0.0f && raceTime > powerStartStart && raceTime < powerStartEnd &&
        ReadInput(SkiingInputMapper::ACTION_POWER_START) != 0.0f) {
        powerStartTimer = powerStartDuration;
    }
}

// Each bounce stops the rider, adds its force and records bounceTimer in a window of the last
// BOUNCE_WINDOW bounces. A full window whose first and last bounce lie closer than
// bounceCountInterval crashes the rider and clears the force and the count; otherwise the oldest
// time is dropped. Between calls this method leaves bounceCount below BOUNCE_WINDOW.
void SkiingCharacterController::AddBounce(const Vector3& force) {
    bounceForce += force;
    velocity = Vector3::ZERO;
    bounceTimes[bounceCount] = bounceTimer;
    ++bounceCount;
    if (bounceCount < BOUNCE_WINDOW) {
        return;
    }
    if (bounceTimes[BOUNCE_WINDOW - 1] - bounceTimes[0] < bounceCountInterval) {
        CrashRider();
        bounceForce = Vector3::ZERO;
        bounceCount = 0;
        return;
    }
    std::copy(bounceTimes + 1, bounceTimes + BOUNCE_WINDOW, bounceTimes);
    bounceCount = BOUNCE_WINDOW - 1;
}

void SkiingCharacterController::BounceDrift(float driftAngle) {
    // With a course spline the heading first turns one blend step towards the course direction.
    if (HasCourseSpline()) {
        const float courseHeading = CalcRotation(CourseDirection());
        rotationAngle = BlendAngle(rotationAngle, courseHeading, courseHeading, GetSettings().wiiFitRotationBlendSpeed);
    }
    character->Bounce(driftAngle);
}

void SkiingCharacterController::Reverse() { character->Reverse(); }
