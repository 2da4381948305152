#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/VisualFx/CharacterShadow.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Util/String.h"

#include <algorithm>

namespace {
// Where the start animation hands the motion over to the physics.
constexpr const char* START_SYNC_POINT = "AccelerateStart";
// The crash stars circle over this bone (named without the rig's prefix).
constexpr const char* HEAD_BONE = "bjHead";
constexpr int FIRST_CRASH_BURST = 0;
constexpr int LAST_CRASH_BURST = 3;
}  // namespace

void SkiingCharacterController::Update(float deltaTime) {
    bounceTimer += deltaTime;
    if (IsInState(SkiingBaseCharacter::STATE_CRASH)) {
        crashTime += deltaTime;
        if (crashTime > CRASH_DURATION) {
            Respawn();
        }
    }
    slopeSmoother.AddValue(slope);
    UpdatePose();
    TakeSpeedSample();
    UpdateSnowParticles(deltaTime);
    if (doMagnetSteering && course != nullptr && course->HasMagnetSpline()) {
        UpdateMagnetSteering();
    }
    // Airborne riders keep the ice and deep-snow flags of their take-off.
    if (!isJumping) {
        CalcModifiers();
    }
    character->Update(deltaTime);
    UpdateShadow(deltaTime);
    UpdateStartMotion();
}

// Back on the crash spline near the crash, or, without one, where both contacts last found
// terrain: a rider that left the terrain would otherwise crash again at once, for ever, and
// the race could not end.
void SkiingCharacterController::Respawn() {
    if (!PlaceOnCrashSpline()) {
        position = lastGroundPosition;
    }
    character->ResetReversed();
    character->StandUp();
    velocity = Vector3::ZERO;
    Vector3 contacts[CONTACT_COUNT];
    if (CalcTerrainContacts(contacts)) {
        position.y = (contacts[0].y + contacts[1].y) * 0.5f;
    }
    crashTime = 0.0f;
    isJumping = false;
}

// The character model faces the opposite way of the element.
void SkiingCharacterController::UpdatePose() {
    Matrix4 pose = Matrix4::IDENTITY;
    pose.SetRotation(Matrix3::CreateRotationX(slopeSmoother.GetAverage()) * Matrix3::CreateRotationY(rotationAngle));
    pose.SetTranslation(position.x, position.y, position.z);
    SetMatrix(pose);
    character->SetMatrix(Matrix4::CreateRotationY(Math::PI) * pose);
}

void SkiingCharacterController::TakeSpeedSample() {
    if (timeStepSum != 0.0f) {
        speedSmoother.AddValue(velocitySum.Length() / timeStepSum);
    }
    timeStepSum = 0.0f;
    velocitySum = Vector3::ZERO;
}

// The last box in list order that holds the rider sets the factor.
void SkiingCharacterController::CalcModifiers() {
    isModifyIce = false;
    isModifyDeepSnow = false;
    for (const RaceModifyBox* box : modifiers) {
        if (box == nullptr || !box->IsInside(character->GetPosition())) {
            continue;
        }
        if (box->type == RaceModifyBox::TYPE_ICE) {
            isModifyIce = true;
        } else if (box->type == RaceModifyBox::TYPE_DEEP_SNOW) {
            isModifyDeepSnow = true;
        } else {
            continue;
        }
        modifyFactor = box->factor;
    }
    if (isModifyIce) {
        ForceFeedback::Instance()->PlaySingularRumble("RideOverIce", playerIndex, false);
    }
}

// The magnet spline pulls the steering, not the rider: the sign says on which side the line
// lies, and the physics step strengthens steering of that sign by the factor's size.
void SkiingCharacterController::UpdateMagnetSteering() {
    const EditableSpline* const line = course->magnetSpline->GetSpline();
    const Vector3 here = GetPosition();
    Vector3 toLine = line->GetPosition(line->GetClosestPointOnSpline(here)) - here;
    const float distance = toLine.Length();
    if (distance <= magnetDeadZone) {
        steerAssistFactor = 0.0f;
        return;
    }
    Vector3 forward = -GetMatrix().GetDir();
    toLine.y = 0.0f;
    forward.y = 0.0f;
    // Flat after dropping y (the line straight above or below, or the rider facing straight
    // up or down): no side to pull towards, and normalising would divide by zero.
    if (toLine.SquaredLength() == 0.0f || forward.SquaredLength() == 0.0f) {
        steerAssistFactor = 0.0f;
        return;
    }
    toLine.Normalize();
    forward.Normalize();
    const float side = forward.CrossProduct(toLine).y;
    const float strength = distance < magnetWeakZone ? magnetWeakForceMultiplier : magnetStrongForceMultiplier;
    steerAssistFactor = side == 0.0f ? 0.0f : (side < 0.0f ? -strength : strength);
}

// The body's blob and one under each arm, laid on the terrain under them.
void SkiingCharacterController::UpdateShadow(float deltaTime) {
    const Vector3 dir = GetMatrix().GetDir();
    Vector3 point;
    Vector3 normal;
    const Vector3 center = character->GetCenterPosition();
    DisciplineHelper::CalcTerrain(center, point, normal, nullptr);
    shadow->SetParameters(center, point, dir, normal);
    const Vector3 leftArm = character->GetLeftArmPosition();
    DisciplineHelper::CalcTerrain(leftArm, point, normal, nullptr);
    shadow->SetLeftBlobParams(true, leftArm, point, dir, normal);
    const Vector3 rightArm = character->GetRightArmPosition();
    DisciplineHelper::CalcTerrain(rightArm, point, normal, nullptr);
    shadow->SetRightBlobParams(true, rightArm, point, dir, normal);
    shadow->Update(deltaTime);
}

// The start animation's push-off moves the rider until its hand-over point, then hands the
// motion over to the physics linearly until the animation ends; the physics step scales its
// own ground motion by the rest.
void SkiingCharacterController::UpdateStartMotion() {
    if (!IsInState(SkiingBaseCharacter::STATE_START)) {
        vdaPhysicsMixValue = 0.0f;
        return;
    }
    vdaPhysicsMixValue = CalcStartMixValue();
    const GrannyModel* const model = character->GetModel();
    if (model != nullptr) {
        position += model->GetWorldMatrix().GetRotation() * model->GetVdaMotion() * vdaPhysicsMixValue;
    }
}

float SkiingCharacterController::CalcStartMixValue() const {
    const Animation* const animation = character->GetActiveAnimation();
    const AnimationSyncPoint* const sync =
        animation != nullptr ? animation->GetSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, START_SYNC_POINT) : nullptr;
    if (sync == nullptr) {
        return 1.0f;
    }
    return StartMixValue(animation->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, START_SYNC_POINT),
                         sync->GetTime(), animation->GetTotalTime());
}

float SkiingCharacterController::StartMixValue(float untilSync, float syncTime, float totalTime) {
    if (untilSync >= 0.0f) {
        return 1.0f;
    }
    // A sync point at (or after) the animation's end leaves no hand-over time: the physics
    // takes over at once rather than dividing by zero.
    const float handOver = totalTime - syncTime;
    if (handOver <= 0.0f) {
        return 0.0f;
    }
    // Past the end (a held last frame) the physics has it all, never more.
    return std::max(0.0f, 1.0f - -untilSync / handOver);
}

void SkiingCharacterController::UpdateSnowParticles(float deltaTime) {
    UpdateSpray(deltaTime);
    EmitSpray(deltaTime);
    UpdateBursts(deltaTime);
    UpdateCrashStars(deltaTime);
}

// The spray shows from a brisk speed on, fully at racing speed.
void SkiingCharacterController::UpdateSpray(float deltaTime) {
    particleSystem->position = GetMatrix() * snowOffset;
    particleSystem->opacity = std::clamp((GetSpeed() - SPRAY_MIN_SPEED) / SPRAY_SPEED_RANGE, 0.0f, 1.0f);
    particleSystem->Update(deltaTime);
}

// At most one burst a frame, however long the frame.
void SkiingCharacterController::EmitSpray(float deltaTime) {
    snowFlakesTimer += deltaTime;
    if (snowFlakesTimer <= SPRAY_INTERVAL) {
        return;
    }
    const float speed = GetSpeed() * SPRAY_PARTICLE_SPEED_SCALE;
    for (int i = 0; i < SPRAY_PARTICLES_PER_BURST; ++i) {
        FastParticle* const particle = particleSystem->CreateParticle();
        if (particle == nullptr) {
            continue;
        }
        Vector3 velocity(particle->velocityX, particle->velocityY, particle->velocityZ);
        // An emitter that gives no direction leaves the particle at rest.
        if (velocity.SquaredLength() > 0.0f) {
            velocity.Normalize();
        }
        particle->velocityX = velocity.x * speed;
        particle->velocityY = velocity.y * speed;
        particle->velocityZ = velocity.z * speed;
    }
    snowFlakesTimer = 0.0f;
}

// Each burst fires once per entry into its state: entering re-arms the emitters, and the
// systems emit only while the state lasts.
void SkiingCharacterController::UpdateBursts(float deltaTime) {
    const SkiingBaseCharacter::State state = character->state;
    const bool entered = state != lastState;
    if (entered && (state == SkiingBaseCharacter::STATE_CRASH || state == SkiingBaseCharacter::STATE_LANDING)) {
        for (FastParticleSystem* burst : hitParticleSystem) {
            for (int i = 0; i < burst->positionEmitter.GetCount(); ++i) {
                burst->positionEmitter.MarkEmitterAsAlive(i);
            }
            burst->emitterTime = 0.0f;
        }
    }
    lastState = state;
    for (int i = 0; i < BURST_SYSTEM_COUNT; ++i) {
        const bool isCrashBurst = i >= FIRST_CRASH_BURST && i <= LAST_CRASH_BURST;
        const SkiingBaseCharacter::State burstState =
            isCrashBurst ? SkiingBaseCharacter::STATE_CRASH : SkiingBaseCharacter::STATE_LANDING;
        hitParticleSystem[i]->autoGenerateParticles = state == burstState;
        hitParticleSystem[i]->Update(deltaTime);
    }
}

// The stars start anew with each crash and circle over the head while it lasts.
void SkiingCharacterController::UpdateCrashStars(float deltaTime) {
    crashStarFx->FollowCrash(IsInState(SkiingBaseCharacter::STATE_CRASH),
                             character->useBiasMatrix ? character->depthBias : 0.0f);
    static const String headBone(HEAD_BONE);
    const int bone = character->CalcBoneIndex(headBone);
    if (bone >= 0) {
        Matrix4 head = Matrix4::IDENTITY;
        character->GetBoneMatrix(bone, head, false);
        crashStarFx->pivotPoint = head.GetTranslation();
    }
    crashStarFx->Update(deltaTime);
}

// A fast rider stopped or sharply slowed by an obstacle crashes, as does one hit in the air
// or pushed upwards; the tube rider only loses speed, whatever the hit.
void SkiingCharacterController::OnCollision(const Vector3& startPos, const Vector3& realPos,
                                            const Vector3& resolvedPos) {
    if (IsInState(SkiingBaseCharacter::STATE_CRASH)) {
        return;
    }
    const Settings& tuning = GetSettings();
    const float wanted = (realPos - startPos).Length();
    const float actual = (resolvedPos - startPos).Length();
    const bool stopped = wanted >= tuning.crashMinSpeed &&
                         (actual <= COLLISION_STILL_STAND || wanted / actual > tuning.crashSpeedChangeFactor);
    const bool crashes = stopped || isJumping || resolvedPos.y > startPos.y;
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    const bool tubeRace = event != nullptr && event->competitionType == SLEDDING_TOBOGGAN;
    if (crashes && !tubeRace) {
        CrashRider();
    } else {
        velocity *= tuning.collisionDamping;
    }
}
