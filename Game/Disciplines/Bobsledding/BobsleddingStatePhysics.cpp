/*
 * Moves the bobsled each frame. UpdatePhysics cuts the frame into fixed steps through
 * BobsledTrack::RunWhole, then moves the runners' shine by how far the sled went. Each step runs a
 * set order. Push start and travel add distance, and the progress picks the centre line's point
 * and tangent. Steering, the curve and the throw-back set a resting angle, and the ideal line
 * changes the speed. The angle then relaxes and is clamped, and a ray at that angle finds the ice;
 * if it misses, the crash search finds the edge. Pose smooths heading, bank and position into the
 * sled's matrix. rotAngle, currentSpeed, coveredDistance and throwBackForce carry from one step to
 * the next.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"

#include "Game/Disciplines/Bobsledding/BobsledTrack.h"

#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>
#include <cmath>

namespace {

// A quarter turn: the limit of rotAngle on either wall, and the offset that turns a side vector's
// acos into a bank angle.
constexpr float HALF_PI = 1.57079632679f;

// Folds a missing element and a missing spline into one null, so callers need a single check.
const EditableSpline* SplineOf(const EditableSplineElement* element) {
    return element != nullptr ? element->GetSpline() : nullptr;
}

}  // namespace

float BobsleddingState::ClampedAcos(float cosine) { return BobsledTrack::ClampedAcos(cosine); }

void BobsleddingState::UpdatePhysics(float deltaTime) {
    // physicsTime goes to RunWhole together with the frame's time, and each step it cuts runs
    // UpdatePhysicsStep. The shine is updated once, after all steps, so it sees the whole frame's
    // distance.
    BobsledTrack::RunWhole(physicsTime, deltaTime, [this](float step) { UpdatePhysicsStep(step); });
    UpdateRunnerShine();
}

void BobsleddingState::UpdateRunnerShine() {
    if (characterController == nullptr) {
        return;
    }
    const Vector3 position = characterController->GetPosition();
    float shine = 0.0f;
    if (phase == PHASE_COUNTDOWN || phase == PHASE_GAME) {
        // The distance moved since the last call is clamped to 1 and square-rooted, so small moves
        // still show: 0.25 m gives 0.5, and 1 m or more gives 1. Outside the countdown and the
        // race the shine stands still.
        shine = std::sqrt(std::clamp((position - lastShinePosition).Length(), 0.0f, 1.0f));
    }
    // Stored on every call, also outside the race, so the first racing frame does not count a jump
    // from an old place.
    lastShinePosition = position;
    ShineRunners(shine);
}

void BobsleddingState::ShineRunners(float amount) {
    const BobsleddingCharacter* const rider = characterController != nullptr ? characterController->GetCharacter() : nullptr;
    if (rider != nullptr && rider->characterModel != nullptr) {
        // Scrolls the runner parameter along its second axis. At amount 1 it moves -0.0075 per
        // call.
        rider->characterModel->GetSpecialGearParameters().AddParameter(SHINE_PARAMETER,
                                                                       Vector2(0.0f, -SHINE_SPEED * amount), -1);
    }
}

// The remote of the player whose run this is; steering, rumble and carving all read it.
int BobsleddingState::PlayerRemote() const { return PlayerLogic::Instance()->GetWiiMote(currentPlayerIndex); }

void BobsleddingState::UpdatePhysicsStep(float dt) {
    const BobsleddingSettings* const values = GetSettings();
    const EditableSpline* const track = SplineOf(raceTrack);
    // Without its settings, its sled or its track the state has nothing to move.
    if (values == nullptr || characterController == nullptr || track == nullptr) {
        return;
    }
    PushStart(dt, *values);
    Travel(dt, *values);
    // Distance is added before this check; everything after it divides by the track's length and
    // samples the spline.
    if (!BobsledTrack::CanTravel(track)) {
        return;
    }
    const float trackLength = track->GetTotalArcLength();
    // Progress as a share of the spline: 450 m covered on a 1500 m track gives 0.3.
    raceProgress = coveredDistance / trackLength;
    // Past the finish the sled only coasts, and the curve, steering, speed and ray work is
    // skipped.
    if (Finish(dt)) {
        return;
    }
    Vector3 tangent;
    const Vector3 centre = track->GetPosition(raceProgress, &tangent);
    const float curveAngle = CurveAngle(trackLength, tangent);
    bool steering = false;
    const float steer = Steer(dt, *values, steering);
    const float restingAngle = RestingAngle(curveAngle, steering, *values);
    DecayThrowBack(dt);
    FollowIdealLine();
    // Green while on or near the line (factor ≥ 0) and through the whole countdown, so the line
    // shows green before the start.
    targetGreenValue = (trackFollowFactor >= 0.0f || phase == PHASE_COUNTDOWN) ? 1.0f : 0.0f;
    ChangeSpeed(dt, *values);
    if (cameraController != nullptr) {
        // Maps the follow factor's -4..1 onto -2/3..1: 1 on the line, 2/3 in the neutral band,
        // -2/3 at the worst stray.
        cameraController->idealLineFactor = (2.0f + trackFollowFactor) / 3.0f;
    }
    UpdateTargetFov(dt, *values);
    // Clamped after the ideal line's change. CastSurface's obstacle loss later in the step can
    // still take the speed below the minimum until the next step's clamp.
    LimitSpeed(*values);
    characterController->SetSpeedFactor(
        DisciplineHelper::Stretch(currentSpeed, values->minSpeed, values->maxSpeed, 0.0f, 1.0f));
    Relax(dt, restingAngle, steering);
    // The ray uses the angle after relaxing and clamping, so the sled goes where this step's angle
    // points.
    const Surface surface = CastSurface(centre, tangent, rotAngle, dt);
    // A miss leaves the centre line and an upright normal as the fallback pose before the crash
    // search.
    Vector3 position = surface.hitTrack ? surface.position : centre;
    Vector3 normal = surface.hitTrack ? surface.normal : Vector3(0.0f, 1.0f, 0.0f);
    // If the crash search finds no angle that meets anything, the sled keeps last step's pose and
    // lean.
    if (!surface.hitTrack && !Crash(centre, tangent, position, normal)) {
        return;
    }
    Lean(steering, steer);
    Pose(position, normal, tangent, dt);
}

void BobsleddingState::PushStart(float dt, const BobsleddingSettings& values) {
    // Only in the countdown's last two seconds, while raceTime is above -2.
    if (phase != PHASE_COUNTDOWN || !(raceTime > PUSH_START_TIME)) {
        return;
    }
    // Ramps from 0 at -2 s to 1 at the start signal. At -1 s push is 0.5, so the sled moves 2·0.5
    // = 1 times speed·powerStartFactor per second.
    const float push = 1.0f + 0.5f * raceTime;
    coveredDistance += dt * 2.0f * currentSpeed * push * values.powerStartFactor;
    // Rumbles on every step of the push.
    ForceFeedback::Instance()->PlaySingularRumble(RIDE_RUMBLE, PlayerRemote(), false);
}

// A power start runs at top speed for exactly its time: a step that outlasts it goes on at the
// sled's own speed, and the rounding left of the timer after its last whole step is no time.
void BobsleddingState::Travel(float dt, const BobsleddingSettings& values) {
    if (phase != PHASE_GAME) {
        return;
    }
    if (powerStartTimer > 0.0f) {
        // Example: with 0.01 s of boost left in a 0.016 s step, 0.01 s runs at maxSpeed and 0.006
        // s at currentSpeed.
        const float boosted = std::min(powerStartTimer, dt);
        coveredDistance += values.maxSpeed * boosted + currentSpeed * (dt - boosted);
        powerStartTimer -= boosted;
        if (powerStartTimer < MIN_REMAINDER_STEP) {
            powerStartTimer = 0.0f;
        }
        return;
    }
    coveredDistance += currentSpeed * dt;
}

bool BobsleddingState::Finish(float dt) {
    // The negated test lets a NaN progress count as not finished.
    if (!(raceProgress > FINISH_PROGRESS)) {
        return false;
    }
    ScreenFader* const fader = ScreenFader::Instance();
    // Acts only once the previous fade has settled. With alpha at 1 it fades to 0; at any other
    // settled alpha it enters the postgame and fades to 1.
    if (fader->FinishedFading()) {
        if (fader->GetAlpha() == 1.0f) {
            fader->Fade(0.0f, FINISH_FADE_OUT_TIME);
        } else {
            SwitchPhase(PHASE_POSTGAME);
            fader->Fade(1.0f, FINISH_FADE_IN_TIME);
        }
    }
    const Matrix4& sled = characterController->GetMatrix();
    // Moves along the sled's own heading at the current speed instead of sampling the spline.
    characterController->SetPosition(sled.GetTranslation() + sled.GetDir() * (currentSpeed * dt));
    return true;
}

// The signed horizontal turn of the track over the look-ahead: positive where it bends to the
// rider's right, negative to the left, 0 where the track runs straight up or down. The resting
// angle takes its opposite, which is the outer wall's side.
float BobsleddingState::CurveAngle(float, const Vector3& tangent) const {
    return BobsledTrack::CurveAngle(*SplineOf(raceTrack), coveredDistance, CURVE_LOOKAHEAD, tangent);
}

float BobsleddingState::Steer(float dt, const BobsleddingSettings& values, bool& steering) {
    steering = false;
    if (phase != PHASE_GAME) {
        return 0.0f;
    }
    const float steer = InputController::Instance()->ReadInput(BobsleddingInputMapper::INPUT_STEER, PlayerRemote());
    // The turn rate grows with the stick past the dead zone: controlability 2, deadzone 0.1 and
    // steer 0.6 give 2.5 rad/s. Positive steer lowers the angle, negative raises it.
    const float rate = values.controlability + std::fabs(steer) - values.deadzone;
    if (steer > values.deadzone) {
        rotAngle -= dt * rate;
        steering = true;
    } else if (steer < -values.deadzone) {
        rotAngle += dt * rate;
        steering = true;
    }
    return steer;
}

float BobsleddingState::RestingAngle(float curveAngle, bool steering, const BobsleddingSettings& values) const {
    float resting = 0.0f;
    if (phase == PHASE_GAME && std::fabs(curveAngle) > MIN_CURVE_ANGLE) {
        // While steering, the curve's pull is scaled by centrifugalDampening.
        const float gain = steering ? values.centrifugal * values.centrifugalDampening : values.centrifugal;
        // Grows with speed: curve 0.01 rad, centrifugal 2 and speed 30 give a resting angle of
        // -0.6 rad.
        resting = -curveAngle * gain * currentSpeed;
    }
    // The throw-back shifts the resting angle even outside the race, scaled by bouncyness.
    return resting + throwBackForce * values.bouncyness;
}

void BobsleddingState::DecayThrowBack(float dt) {
    // Moves towards 0 by 1 per second without crossing it, so a full ±1 push is gone after one
    // second.
    if (throwBackForce > 0.0f) {
        throwBackForce = std::max(0.0f, throwBackForce - dt);
    } else if (throwBackForce < 0.0f) {
        throwBackForce = std::min(0.0f, throwBackForce + dt);
    }
}

void BobsleddingState::FollowIdealLine() {
    // Reset first, so a missing line, or a sled between 0.52 and 1.04 from it, counts as neutral.
    trackFollowFactor = 0.0f;
    const EditableSpline* const line = SplineOf(idealLine);
    const EditableSpline* const track = SplineOf(raceTrack);
    if (line == nullptr || line->GetNodeCount() < 2) {
        return;
    }
    const Vector3 sled = characterController->GetPosition();
    // The ideal line's point nearest the sled, then the centre line's point nearest that.
    Vector3 ideal = line->GetPosition(line->GetClosestPointOnSpline(sled));
    const Vector3 centre = track->GetPosition(track->GetClosestPointOnSpline(ideal));
    Vector3 outwards = ideal - centre;
    outwards.Normalize();
    Vector3 normal;
    DisciplineHelper::CalcBobTerrain(centre, outwards, ideal, normal, nullptr);
    const float d = (sled - ideal).Length();
    // Inside 0.52 the factor falls from 1 on the line (d 0.2 gives 0.6) to -0.04 at the band's
    // edge. Past 1.04 the stray is capped at 2 and squared: d 1.5 gives -0.25, d 3 or more gives
    // -4.
    if (d < IDEAL_LINE_NEAR) {
        trackFollowFactor = 1.0f - 2.0f * d;
    } else if (d > IDEAL_LINE_FAR) {
        const float stray = std::max(-(d - 1.0f), -MAX_STRAY);
        trackFollowFactor = -stray * stray;
    }
}

void BobsleddingState::ChangeSpeed(float dt, const BobsleddingSettings& values) {
    if (phase != PHASE_GAME) {
        return;
    }
    // A positive factor accelerates and a negative one brakes, each with its own rate: factor
    // -0.25 with braking 8 loses 2 speed per second.
    if (trackFollowFactor > 0.0f) {
        currentSpeed += dt * trackFollowFactor * values.acceleration;
    } else if (trackFollowFactor < 0.0f) {
        currentSpeed += dt * trackFollowFactor * values.braking;
    }
}

// The speed asks for a field of view; the race camera keeps its own lens, so nothing applies
// it (the settings keep their keys for the files).
void BobsleddingState::UpdateTargetFov(float dt, const BobsleddingSettings& values) {
    const float range = values.maxSpeed - values.minSpeed;
    // A range of 0 would divide by zero, and NaN also fails the negated test, so the fov stays as
    // it was.
    if (!(range > 0.0f)) {
        return;
    }
    // Degrees from minFov by speed over range, turned to radians (HALF_PI/90 is π/180). Fov 40..60
    // and speed 20 over a range of 40 give 50°.
    targetFov = (values.minFov + currentSpeed / range * (values.maxFov - values.minFov)) * (HALF_PI / 90.0f);
    if (perspectiveController != nullptr) {
        (void)InterpolateValue(targetFov, perspectiveController->fov, FOV_SMOOTHING, dt);
    }
}

void BobsleddingState::LimitSpeed(const BobsleddingSettings& values) {
    currentSpeed = BobsledTrack::LimitSpeed(currentSpeed, values.minSpeed, values.maxSpeed);
}

void BobsleddingState::Relax(float dt, float restingAngle, bool steering) {
    const float rate = steering ? STEERING_RELAXATION : FREE_RELAXATION;
    // Closes rate·dt of the gap each step: free, with dt 0.01 and a gap of 1, it closes 0.005.
    // Steering relaxes five times slower, so a steered angle holds.
    if (rotAngle != restingAngle) {
        rotAngle += rate * dt * (restingAngle - rotAngle);
    }
    // Keeps the sled within a quarter turn up either wall.
    rotAngle = std::clamp(rotAngle, -HALF_PI, HALF_PI);
}

BobsleddingState::Surface BobsleddingState::CastSurface(const Vector3& centre, const Vector3& tangent, float angle,
                                                        float dt) {
    const Surface surface = BobsledTrack::Cast(centre, tangent, angle);
    // Each obstacle the ray reports costs 20 speed per second.
    currentSpeed -= OBSTACLE_SPEED_LOSS * dt * static_cast<float>(surface.obstacles);
    return surface;
}

bool BobsleddingState::Crash(const Vector3& centre, const Vector3& tangent, Vector3& position, Vector3& normal) {
    const int remote = PlayerRemote();
    // The crash rumble plays on the remote only when no balance board is active.
    if (!BalanceBoardInput::Instance()->IsActivated()) {
        ForceFeedback::Instance()->PlaySingularRumble(CRASH_RUMBLE, remote, false);
    }
    // Pushes back towards the bottom: a negative angle gives +1, any other gives -1. RestingAngle
    // adds it scaled by bouncyness.
    throwBackForce = rotAngle < 0.0f ? 1.0f : -1.0f;
    SoundEngine::Instance()->PlaySfxRandom(CRASH_SOUND, CRASH_SOUND_VARIANTS, CRASH_SOUND_INTERVAL, 1.0f);
    Sparks();
    // The search's result tells the step whether to pose the sled at all.
    return SearchEdge(centre, tangent, position, normal);
}

void BobsleddingState::Sparks() {
    if (crashParticleSystem != nullptr) {
        // Turns spark emission on at each crash.
        crashParticleSystem->autoGenerateParticles = true;
    }
    if (particleParent == nullptr) {
        return;
    }
    const Matrix4& sled = characterController->GetMatrix();
    particleParent->SetRotation(characterController->GetRotation());
    // Puts the emitter half a unit out towards the throw-back's side, half a unit up and one unit
    // along the sled's local z.
    particleParent->SetPosition(sled * Vector3(0.5f * throwBackForce, 0.5f, 1.0f));
}

// Steps from the angle that missed towards the bottom of the channel until a ray meets
// something, then halves the gap between the last miss and the hit. At exactly 0 there is no
// side to search from: the sled stays at the centre.
bool BobsleddingState::SearchEdge(const Vector3& centre, const Vector3& tangent, Vector3& position,
                                  Vector3& normal) {
    if (rotAngle == 0.0f) {
        return true;
    }
    // Here any hit counts, ice or not; only the final cast below must hit the track.
    const auto meetsAnything = [&](float angle) { return BobsledTrack::Cast(centre, tangent, angle).hitAnything; };
    float hitAngle = rotAngle;
    int tried = 0;
    // Steps from rotAngle by EDGE_SEARCH_STEP, at most its step limit, and reports the first angle
    // that meets something and how many steps that took.
    if (!BobsledTrack::SearchEdge(rotAngle, EDGE_SEARCH_STEP, meetsAnything, hitAngle, tried)) {
        return false;
    }
    float missAngle = rotAngle;
    // The tolerance grows with the steps taken: after 3 steps, halving stops once hit and miss are
    // within 0.03 rad.
    const float precision = EDGE_SEARCH_PRECISION * static_cast<float>(tried);
    while (std::fabs(hitAngle - missAngle) > precision) {
        const float middle = 0.5f * (missAngle + hitAngle);
        if (meetsAnything(middle)) {
            hitAngle = middle;
        } else {
            missAngle = middle;
        }
    }
    const Surface edge = BobsledTrack::Cast(centre, tangent, hitAngle);
    // If the edge angle meets something other than ice, the centre-line pose stays, though the
    // angle still moves to the edge.
    if (edge.hitTrack) {
        position = edge.position;
        normal = edge.normal;
    }
    rotAngle = hitAngle;
    return true;
}

void BobsleddingState::Lean(bool steering, float steer) {
    // Leans by the raw steer only while steering in the race; otherwise the rider sits upright.
    characterController->SetLeanFactor(phase == PHASE_GAME && steering ? steer : 0.0f);
}

void BobsleddingState::Pose(const Vector3& position, const Vector3& normal, const Vector3& tangent, float dt) {
    const Vector3 side = normal.CrossProduct(tangent);
    // side is the sideways axis at the contact. acos of its height minus a quarter turn is the
    // bank: a level side gives 0, a side rising 45° gives -45°.
    const float bank = ClampedAcos(side.y) - HALF_PI;
    // The first pose takes the values as they are, so smoothing does not ease in from the zero
    // vectors.
    if (!currentSet) {
        currentDir = tangent;
        currentNormalAlignAngle = bank;
        currentPosition = position;
        currentSet = true;
    } else {
        InterpolateVector(dt, tangent, currentDir, DIRECTION_SMOOTHING);
        currentNormalAlignAngle = InterpolateValue(bank, currentNormalAlignAngle, BANK_SMOOTHING, dt);
        InterpolateVector(dt, position, currentPosition, POSITION_SMOOTHING);
    }
    Vector3 axis = currentDir;
    // BuildRotation needs a unit axis, and the smoothed heading need not be one.
    axis.Normalize();
    Matrix3 bankRotation;
    bankRotation.BuildRotation(axis, currentNormalAlignAngle);
    Matrix4 banked = Matrix4::IDENTITY;
    banked.SetRotation(bankRotation);
    // The heading, the bank about it and the smoothed position combine into the sled's matrix.
    characterController->SetMatrix(RotationFromVector(currentDir, 0.0f) * banked *
                                   Matrix4::CreateTranslation(currentPosition));
}
