/*
 * Plans the computer's throws and decides, on each call, whether one of its sweepers sweeps.
 * CalcAiTurn picks an aim point with AimAtStone or AimAtCenter, then derives the aiming angle
 * (with a small random jitter) and a random speed, which the thrower's controller reads.
 * GetSweepFactor compares the stone's predicted slide with the distance to that aim point. It
 * keeps each sweeper's last decision in oldSweepFactor, which CalcAiTurn and ResetAi clear so that
 * no decision carries over to a new throw.
 */
#include "Game/Disciplines/Curling/CurlingAi.h"

#include "Game/Disciplines/Curling/CurlingPhysics.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

float RandomShare() {
    return static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT;
}

} // namespace

CurlingAi::CurlingAi(Team newTeam, CurlingSettings* newSettings, CurlingPhysics* newPhysics)
    : team(newTeam), settings(newSettings), physics(newPhysics) {}

void CurlingAi::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Update("SweepThreshold", &sweepThreshold);
    serializer->SectionEnd();
}

void CurlingAi::ResetAi() {
    isAiTurn = false;
    oldSweepFactor[0] = 0.0f;
    oldSweepFactor[1] = 0.0f;
}

void CurlingAi::CalcAiTurn() {
    oldSweepFactor[0] = 0.0f;
    oldSweepFactor[1] = 0.0f;
    const Team opponent = team == TEAM_A ? TEAM_B : TEAM_A;
    Vector3 nearest;
    if (physics->CalcNearestStone(opponent, nearest) &&
        (nearest - settings->targetPosition).Length() < TAKEOUT_DISTANCE) {
        AimAtStone(nearest);
    } else {
        AimAtCenter();
    }
    // The jitter is uniform within ±AIM_JITTER: a share of 0.75 adds 0.005.
    targetRotation = CalcAimRotation() + AIM_JITTER * (2.0f * RandomShare() - 1.0f);
    throwSpeed = settings->minAiShootVelocity + (settings->maxAiShootVelocity - settings->minAiShootVelocity) * RandomShare();
}

float CurlingAi::CalcAimRotation() const {
    // For example, an aim at (0,0,0) gives d = (0,0,-15.84) and acos(1) = 0, a straight throw.
    const Vector3 d = targetPosition - THROW_ORIGIN;
    const float length = d.Length();
    // An aim point on the origin itself has no direction: straight ahead.
    const float a = length > 0.0f ? std::acos(Math::Clamp(-d.z / length, -1.0f, 1.0f)) : 0.0f;
    const float rotation = Math::Clamp(-a, -settings->maxShootAngle, settings->maxShootAngle);
    // acos gives only the angle's size, so the sign comes from the aim's side: aims with x ≥ 0
    // take a negative rotation, which CalcShootVelocity turns into a throw towards +x.
    return targetPosition.x < 0.0f ? -rotation : rotation;
}

void CurlingAi::AimAtCenter() {
    targetPosition = settings->targetPosition;
    impactFactor = 0.0f;
}

void CurlingAi::AimAtStone(const Vector3& stonePosition) {
    Vector3 towardsHouse = settings->targetPosition - stonePosition;
    const float length = towardsHouse.Length();
    // A stone on the very centre is hit full on.
    towardsHouse = length > 0.0f ? towardsHouse / length : Vector3();
    // For example, a stone 0.3 right of the centre gives an aim 0.2 nearer the centre, 0.1 right
    // of it.
    targetPosition = stonePosition + towardsHouse * TAKEOUT_AIM_OFFSET;
    impactFactor = 0.5f + 0.5f * RandomShare();
}

// With a threshold of 0.4, a slide of 5.0 against 5.5 wanted returns 1 and a slide of 6.0 returns
// 0. Within 0.4, the previous decision stands, so sweeping doesn't flicker from one call to the
// next.
float CurlingAi::DecideCarry(float s, float slide, float wanted) const {
    if (slide + sweepThreshold < wanted) {
        return 1.0f;
    }
    if (slide - sweepThreshold > wanted) {
        return 0.0f;
    }
    return s;
}

// Steering works on half a threshold. The sweeper towards the bend starts only if the stone isn't
// over half a threshold long, and the other stops only if it isn't that short, so steering never
// overrides a clear need for more or less carry.
float CurlingAi::DecideSteering(int index, float s, float slide, float wanted, float offsetX) const {
    const float half = 0.5f * sweepThreshold;
    // The sweeper on the side the stone should bend towards sweeps; the other one stops.
    const int towards = offsetX > 0.0f ? 0 : 1;
    if (index == towards) {
        return s == 0.0f && slide - half < wanted ? 1.0f : s;
    }
    return s == 1.0f && slide + half > wanted ? 0.0f : s;
}

float CurlingAi::GetSweepFactor(int index, const CurlingStone* stone) {
    const int slot = index == 0 ? 0 : 1;
    // A stone that is not moving has no path to sweep.
    if (stone == nullptr || stone->velocity.SquaredLength() == 0.0f) {
        oldSweepFactor[slot] = 0.0f;
        return 0.0f;
    }
    // wanted adds impactFactor to the z distance left, so a takeout carries 0.5 to 1 past the aim
    // point.
    const float slide = physics->CalcDistance(std::fabs(stone->velocity.z), settings->stoneVelocityDamping);
    const Vector3 rel = targetPosition - stone->position;
    const float wanted = impactFactor + std::fabs(rel.z);
    float s = DecideCarry(oldSweepFactor[slot], slide, wanted);
    Vector3 dir = stone->velocity;
    dir.Normalize();
    const float along = dir.DotProduct(rel);
    // An aim point level with or behind the stone can only be overshot, so both sweepers stop.
    if (along <= 0.0f) {
        s = 0.0f;
    } else {
        const Vector3 off = rel - dir * along;
        if (std::fabs(off.x) > STEER_OFFSET) {
            s = DecideSteering(slot, s, slide, wanted, off.x);
        }
    }
    oldSweepFactor[slot] = s;
    return s;
}
