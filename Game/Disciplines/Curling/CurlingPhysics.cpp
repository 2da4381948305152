/*
 * Moves the curling stones of the CurlingStones set given to Reset in fixed time steps, and works
 * out collisions, scoring and predictions over them. Each step moves the active stones with a
 * damping blended by sweeping, resolves stone-on-stone and border hits with sounds and touch
 * flags, then pins the stones to the ice and stops slow ones. Only stones with physics enabled
 * take part; scoring counts stones in the score area that never touched the border, a stone
 * scoring when it lies nearer the target than the other side's nearest. CalcPhysicsSteps and
 * CalcDistance predict a stone's run from the same per-step damping.
 */
#include "Game/Disciplines/Curling/CurlingPhysics.h"

#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Sound/SoundEngine.h"

#include <cmath>

namespace {

constexpr int HIT_SOUND_VARIANTS = 3;
constexpr float RAIL_SOUND_MIN_TIME = 0.2f;
// The rail sound is at full volume from this speed after the bounce.
constexpr float RAIL_SOUND_FULL_SPEED = 5.0f;

// A spin for a stone leaving a hit: a random share of its speed.
float RandomSpin(const Vector3& velocity) {
    return static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT * velocity.Length();
}

} // namespace

CurlingPhysics::CurlingPhysics(CurlingSettings* newSettings) : settings(newSettings) {}

// Reset clears the border flag and the sweeping as well as the touch flags cleared by NextStone.
void CurlingPhysics::Reset(CurlingStones* newStones) {
    stones = newStones;
    stoneTouchedBorder = false;
    sweepFactor = 0.0f;
    NextStone();
}

// Clears only the per-stone touch flags; stoneTouchedBorder stays until Reset.
void CurlingPhysics::NextStone() {
    for (bool& touched : stoneTouched) {
        touched = false;
    }
}

// sweepFactor is the mean of the two sweepers, and the result is their difference over it: s0 = 0,
// s1 = 1 gives factor 0.5 and steer 2; equal sweepers give 0; no sweeping gives 0 without a
// division by zero.
float CurlingPhysics::ApplySweepFactors(float s0, float s1) {
    sweepFactor = 0.5f * (s0 + s1);
    return sweepFactor == 0.0f ? 0.0f : (s1 - s0) / sweepFactor;
}

void CurlingPhysics::SteerStone(CurlingStone* stone, float steer) const {
    if (stone != nullptr) {
        stone->RotateVelocity(steer * settings->stoneSweepSteerFactor);
    }
}

// The frame runs as whole steps of STEP_TIME, and a remainder of at least MIN_REMAINDER_TIME as
// one shorter step; a smaller remainder is dropped rather than carried over. A frame of 2.5 steps
// thus runs two full steps and a half step.
int CurlingPhysics::UpdateFrame(float deltaTime) {
    int steps = 0;
    float physicsTime = deltaTime;
    while (physicsTime >= STEP_TIME) {
        UpdatePhysicsStep(STEP_TIME);
        physicsTime -= STEP_TIME;
        ++steps;
    }
    if (physicsTime >= MIN_REMAINDER_TIME) {
        UpdatePhysicsStep(physicsTime);
        ++steps;
    }
    return steps;
}

// Null when no set is given, the set has no stone at the index, or the stone's physics is off.
CurlingStone* CurlingPhysics::ActiveStone(int index) const {
    CurlingStone* const stone = stones != nullptr ? stones->GetStone(index) : nullptr;
    return stone != nullptr && stone->physicsEnabled ? stone : nullptr;
}

void CurlingPhysics::UpdatePhysicsStep(float stepTime) {
    // Collisions use the positions just moved to, and settling comes last so every stone ends the
    // step on the ice plane.
    MoveStones(stepTime);
    CollideStones();
    SettleStones();
}

// With sweepFactor 0.5 the damping lies half way between the normal and the swept damping.
void CurlingPhysics::MoveStones(float stepTime) const {
    // The same damping for every stone: sweeping the shot stone makes the whole sheet run on.
    const float damping =
        settings->stoneVelocityDamping * (1.0f - sweepFactor) + settings->stoneSweepVelocityDamping * sweepFactor;
    for (int t = TEAM_A; t < TEAM_COUNT; ++t) {
        for (int i = 0; i < CurlingStones::STONES_PER_TEAM; ++i) {
            CurlingStone* const stone = ActiveStone(CurlingStones::GetIndex(static_cast<Team>(t), i));
            if (stone == nullptr) {
                continue;
            }
            stone->SetPosition(stone->position + stone->velocity * stepTime);
            stone->velocity *= damping;
            stone->rotation += stepTime * stone->angularVelocity;
            stone->angularVelocity *= settings->stoneAngularVelocityDamping;
        }
    }
}

// Each pair is tested once (j > i), and both stones are marked touched. A stone's border is
// checked after all of its pairs.
void CurlingPhysics::CollideStones() {
    SoundEngine* const sound = SoundEngine::Instance();
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        CurlingStone* const a = ActiveStone(i);
        if (a == nullptr) {
            continue;
        }
        for (int j = i + 1; j < CurlingStones::STONE_COUNT; ++j) {
            CurlingStone* const b = ActiveStone(j);
            if (b == nullptr || !HandleCollision(a, b)) {
                continue;
            }
            stoneTouched[i] = true;
            stoneTouched[j] = true;
            const float speed = std::fmax(a->velocity.Length(), b->velocity.Length());
            if (speed > Math::FLOAT_EPSILON) {
                // The volume is the faster stone's speed, cut at 1.
                sound->PlaySfxRandom("WSD_CURL_HIT_STONE", HIT_SOUND_VARIANTS, Math::Clamp(speed, 0.0f, 1.0f), 1.0f);
            }
        }
        if (HandleBorderCollision(a)) {
            a->hasTouchedBorder = true;
            stoneTouchedBorder = true;
            const float volume = Math::Clamp(a->velocity.Length() / RAIL_SOUND_FULL_SPEED, 0.0f, 1.0f);
            sound->PlaySfxRandom("WSD_CURL_HIT_RAIL", HIT_SOUND_VARIANTS, RAIL_SOUND_MIN_TIME, volume);
        }
    }
}

// A stone below the stop speed is stopped outright; any other loses only its vertical speed. The
// height is always set back to 0.
void CurlingPhysics::SettleStones() const {
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        CurlingStone* const stone = ActiveStone(i);
        if (stone == nullptr) {
            continue;
        }
        if (stone->IsStandingStill(settings->stopSpeedSquared)) {
            stone->velocity = Vector3(0.0f, 0.0f, 0.0f);
        } else {
            stone->velocity.y = 0.0f;
        }
        stone->SetPosition(Vector3(stone->position.x, 0.0f, stone->position.z));
    }
}

// Touching counts as a hit, but two still stones are left alone, so stones resting against each
// other do not keep colliding.
bool CurlingPhysics::HandleCollision(CurlingStone* a, CurlingStone* b) const {
    const Vector3 d = b->position - a->position;
    const float reach = a->radius + b->radius;
    const float distanceSquared = d.SquaredLength();
    if (distanceSquared > reach * reach) {
        return false;
    }
    if (a->velocity.SquaredLength() == 0.0f && b->velocity.SquaredLength() == 0.0f) {
        return false;
    }
    // Two stones on the same spot have no line between them: the later one is pushed on in
    // the direction of play rather than both being sent to a position of NaN.
    const Vector3 n = distanceSquared > 0.0f ? d / std::sqrt(distanceSquared) : Vector3(0.0f, 0.0f, -1.0f);
    // The stones swap their speeds along the line between them: with a moving at 2 along n and b
    // still, the exchange is 2, a keeps none along n and b takes 2.
    const float exchange = a->velocity.DotProduct(n) - b->velocity.DotProduct(n);
    const Vector3 newA = a->velocity - n * exchange;
    const Vector3 newB = b->velocity + n * exchange;
    a->velocity = newA * settings->stoneCollisionDamping;
    b->velocity = newB * settings->stoneCollisionDamping;
    const Vector3 middle = (a->position + b->position) * 0.5f;
    // Both stones are set exactly touching, a radius each side of their midpoint.
    a->SetPosition(middle - n * a->radius);
    b->SetPosition(middle + n * b->radius);
    a->angularVelocity = RandomSpin(newA);
    b->angularVelocity = RandomSpin(newB);
    return true;
}

// Only moving stones are checked, and one border per call, the side walls before the fence: the
// speed across that border is reversed and damped and the stone set back just inside.
bool CurlingPhysics::HandleBorderCollision(CurlingStone* stone) const {
    if (stone->velocity.SquaredLength() == 0.0f) {
        return false;
    }
    const float half = settings->sweepAreaWidth * 0.5f;
    Vector3 position = stone->position;
    const Vector3& v = stone->velocity;
    if (position.x - stone->radius < -half) {
        position.x = -half + stone->radius;
        stone->velocity = Vector3(-v.x, v.y, v.z) * settings->stoneCollisionDamping;
    } else if (position.x + stone->radius > half) {
        position.x = half - stone->radius;
        stone->velocity = Vector3(-v.x, v.y, v.z) * settings->stoneCollisionDamping;
    } else if (position.z - stone->radius < settings->fenceZ) {
        position.z = settings->fenceZ + stone->radius;
        stone->velocity = Vector3(v.x, v.y, -v.z) * settings->fenceCollisionDamping;
    } else {
        return false;
    }
    stone->SetPosition(position);
    return true;
}

// Stones without physics count as standing still.
bool CurlingPhysics::AllStonesAreStandingStill() const {
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        const CurlingStone* const stone = ActiveStone(i);
        if (stone != nullptr && !stone->IsStandingStill(settings->stopSpeedSquared)) {
            return false;
        }
    }
    return true;
}

bool CurlingPhysics::IsStoneOutOfArea() const {
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        const CurlingStone* const stone = ActiveStone(i);
        if (stone != nullptr && !stone->IsInValidArea()) {
            return true;
        }
    }
    return false;
}

// True when any of the side's active stones has left the valid area or touched the border.
bool CurlingPhysics::Takeout(Team team) const {
    for (int i = 0; i < CurlingStones::STONES_PER_TEAM; ++i) {
        const CurlingStone* const stone = ActiveStone(CurlingStones::GetIndex(team, i));
        if (stone != nullptr && (!stone->IsInValidArea() || stone->hasTouchedBorder)) {
            return true;
        }
    }
    return false;
}

// Only a stone in the score area that never touched the border can count.
CurlingStone* CurlingPhysics::CountingStone(int index) const {
    CurlingStone* const stone = ActiveStone(index);
    return stone != nullptr && stone->IsInScoreArea() && !stone->hasTouchedBorder ? stone : nullptr;
}

// A side with no counting stone keeps NO_DISTANCE.
void CurlingPhysics::CalcNearestDistances(float out[TEAM_COUNT]) const {
    out[TEAM_A] = NO_DISTANCE;
    out[TEAM_B] = NO_DISTANCE;
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        const CurlingStone* const stone = CountingStone(i);
        if (stone != nullptr) {
            float& nearest = out[CurlingStones::GetTeamFromStoneIndex(i)];
            nearest = std::fmin(nearest, stone->CalcDistanceToTarget());
        }
    }
}

// With A's stones at 0.5 and 1.2 and B's nearest at 1.0, A's 0.5 scores and its 1.2 does not,
// while no B stone scores; equal distances score for neither side.
bool CurlingPhysics::IsScoring(int index, const float nearest[TEAM_COUNT]) const {
    const CurlingStone* const stone = CountingStone(index);
    const Team other = static_cast<Team>(1 - CurlingStones::GetTeamFromStoneIndex(index));
    return stone != nullptr && stone->CalcDistanceToTarget() < nearest[other];
}

void CurlingPhysics::CalcScore(int out[TEAM_COUNT]) const {
    bool scoring[CurlingStones::STONE_COUNT];
    CalcScoringStones(scoring);
    out[TEAM_A] = 0;
    out[TEAM_B] = 0;
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        out[CurlingStones::GetTeamFromStoneIndex(i)] += scoring[i] ? 1 : 0;
    }
}

void CurlingPhysics::CalcScoringStones(bool out[CurlingStones::STONE_COUNT]) const {
    float nearest[TEAM_COUNT];
    CalcNearestDistances(nearest);
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        out[i] = IsScoring(i, nearest);
    }
}

// Disabling clears the flag of every stone, with or without physics; enabling sets it only on
// counting stones and leaves the others as they were.
void CurlingPhysics::EnalbeBlinking(bool enable) const {
    bool scoring[CurlingStones::STONE_COUNT];
    CalcScoringStones(scoring);
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        CurlingStone* const stone = stones != nullptr ? stones->GetStone(i) : nullptr;
        if (stone == nullptr) {
            continue;
        }
        if (!enable) {
            stone->blink = false;
        } else if (CountingStone(i) != nullptr) {
            stone->blink = scoring[i];
        }
    }
}

// out is written only when a counting stone is found; on equal distances the first stone found is
// kept.
bool CurlingPhysics::CalcNearestStone(Team team, Vector3& out) const {
    const CurlingStone* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < CurlingStones::STONES_PER_TEAM; ++i) {
        const CurlingStone* const stone = CountingStone(CurlingStones::GetIndex(team, i));
        if (stone != nullptr && (best == nullptr || stone->CalcDistanceToTarget() < bestDistance)) {
            best = stone;
            bestDistance = stone->CalcDistanceToTarget();
        }
    }
    if (best != nullptr) {
        out = best->position;
    }
    return best != nullptr;
}

// The index over all stones, or −1 when none counts.
int CurlingPhysics::CalcNearestStone() const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < CurlingStones::STONE_COUNT; ++i) {
        const CurlingStone* const stone = CountingStone(i);
        if (stone != nullptr && (best < 0 || stone->CalcDistanceToTarget() < bestDistance)) {
            best = i;
            bestDistance = stone->CalcDistanceToTarget();
        }
    }
    return best;
}

// The speed after n steps is speed·damping^n, so it reaches the stop speed at n = ln(stop / speed)
// / ln(damping): stop 0.1, speed 1 and damping 0.9 give 21.85, truncated to 21 and capped at
// MAX_PREDICTED_STEPS. The negated comparisons also send NaN to 0.
int CurlingPhysics::CalcPhysicsSteps(float speed, float damping) const {
    // A stone at or below the stop speed stops in this step; a damping outside 0..1 has no
    // logarithm to divide by (1 never stops a stone, 0 or less stops it at once).
    if (!(speed > settings->stopSpeed) || !(damping > 0.0f)) {
        return 0;
    }
    if (!(damping < 1.0f)) {
        return MAX_PREDICTED_STEPS;
    }
    const float steps = std::log(settings->stopSpeed / speed) / std::log(damping);
    return steps < static_cast<float>(MAX_PREDICTED_STEPS) ? static_cast<int>(steps) : MAX_PREDICTED_STEPS;
}

float CurlingPhysics::CalcDistance(float speed, float damping) const {
    const int steps = CalcPhysicsSteps(speed, damping);
    if (steps == 0) {
        return 0.0f;
    }
    if (!(damping < 1.0f)) {
        return STEP_TIME * speed * static_cast<float>(steps);
    }
    return STEP_TIME * speed * (std::pow(damping, static_cast<float>(steps)) - 1.0f) / std::log(damping);
}
