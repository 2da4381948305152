#include "Game/Disciplines/Skiing/SkiingState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FixedStepLoop.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/ISphereIntersection.h"
#include "Game/GameElements/IntersectionInfo.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/Hud/Hud.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector2.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"

#include <vector>

namespace {

constexpr const char* SLED_CRASH_SOUND = "WSD_SLED_CRASH";

// The contacts of the sphere with the shape, pushed out along each normal in the order the
// shape reports them; the normals' sum goes to normalSum.
int PushOut(const ISphereIntersection* shape, Vector3& position, float radius, Vector3& normalSum) {
    // One list for all calls: a steady frame allocates nothing once it has grown.
    static std::vector<IntersectionInfo> contacts;
    contacts.clear();
    shape->GetSphereIntersection(Sphere(position, radius), contacts);
    normalSum = Vector3::ZERO;
    for (const IntersectionInfo& contact : contacts) {
        position += contact.normal * contact.distance;
        normalSum += contact.normal;
    }
    return static_cast<int>(contacts.size());
}

}  // namespace

void SkiingState::UpdatePhysics(float deltaTime) {
    FixedStepLoop::Run(physicsTime, deltaTime, [this](float step) { UpdatePhysicsStep(step); });
}

void SkiingState::UpdatePhysicsStep(float stepTime) {
    const Vector3 oldPosition = characterController->position;
    characterController->UpdatePhysicsStep(stepTime);
    HandleCharacterCollision(oldPosition, characterController->position);
}

int SkiingState::SubStepCount(float moveLength, float radius) {
    const float steps = moveLength / (SUB_STEP_FACTOR * radius);
    // Also catches a length that is no number or endless.
    if (!(steps < static_cast<float>(MAX_SUB_STEPS - 1))) {
        return MAX_SUB_STEPS;
    }
    return static_cast<int>(steps) + 1;
}

// The move is swept in sub-steps shorter than the rider's radius, so that the sphere cannot
// pass a thin wall in one go. The contact count runs over the whole call: once a contact was
// counted, every later obstacle test of the call counts as a collision.
void SkiingState::HandleCharacterCollision(const Vector3& oldPosition, const Vector3& newPosition) {
    touchesInvisibleWall = false;
    const Vector3 delta = newPosition - oldPosition;
    Vector3 position = oldPosition;
    int contacts = 0;
    bool collided = false;
    const float length = delta.Length();
    if (length != 0.0f && eventSettings != nullptr) {
        const int subSteps = SubStepCount(length, eventSettings->CheckedRadius());
        const Vector3 subStep = delta / static_cast<float>(subSteps);
        const bool tubeRace = IsTubeRace();
        for (int i = 0; i < subSteps; ++i) {
            position += subStep;
            CollideWalls(position, contacts, collided, tubeRace);
            CollideObstacles(position, contacts, collided, tubeRace);
            CollectBoosts();
        }
    }
    characterController->position = position;
    if (collided) {
        characterController->OnCollision(oldPosition, newPosition, position);
    }
}

void SkiingState::CollideWalls(Vector3& position, int& contacts, bool& collided, bool tubeRace) {
    const float radius = eventSettings->CheckedWallRadius();
    for (const InvisibleWall* wall : invisibleWalls) {
        if (tubeRace) {
            contacts += HandleCharacterIntersectionTubeRacingWall(
                wall, position, radius, characterController->invisibleWallBounceFactor);
            if (contacts > 0) {
                touchesInvisibleWall = true;
            }
        } else {
            contacts += HandleCharacterIntersection(wall, position, radius, WALL_BOUNCE_FACTOR);
            if (contacts > 0) {
                collided = true;
                touchesInvisibleWall = true;
            }
        }
    }
}

void SkiingState::CollideObstacles(Vector3& position, int& contacts, bool& collided, bool tubeRace) {
    const float radius = eventSettings->CheckedRadius();
    for (const Obstacle* obstacle : obstacles) {
        const float bounce = bounceMapping != nullptr ? bounceMapping->GetBounceFactor(obstacle->modelName) : 1.0f;
        if (tubeRace) {
            contacts += HandleCharacterIntersectionTubeRacingObstacle(obstacle, position, radius, bounce, TUBE_DRIFT);
            if (contacts > 0) {
                collided = true;
            }
        } else if (obstacle->isBouncyObstacle) {
            contacts +=
                HandleCharacterIntersectionTubeRacingObstacle(obstacle, position, radius, bounce, BOUNCY_OBSTACLE_DRIFT);
        } else {
            contacts += HandleCharacterIntersection(obstacle, position, radius, bounce);
            if (contacts > 0) {
                collided = true;
            }
        }
    }
}

// Each pickup gives its boost once a run, tested at the rider's element position.
void SkiingState::CollectBoosts() {
    const Vector3 rider = characterController->GetPosition();
    const float radius = eventSettings->CheckedRadius();
    for (BoostPickup* pickup : boostPickups) {
        if (!pickup->IsPicked() && pickup->IsInside(rider, radius)) {
            characterController->AddBoost(pickup->boostValue);
            pickup->SetPicked(true);
        }
    }
}

// The plain resolution only pushes the rider out; the bounce factor plays no part.
int SkiingState::HandleCharacterIntersection(const ISphereIntersection* shape, Vector3& position, float radius,
                                             float) {
    Vector3 normalSum;
    return PushOut(shape, position, radius, normalSum);
}

bool SkiingState::BounceOff(const ISphereIntersection* shape, const Vector3& normalSum, float bounceFactor,
                            float& lateral) {
    const SkiingBaseCharacter* const rider = characterController->character;
    if (rider != nullptr && rider->state == SkiingBaseCharacter::STATE_BOUNCING) {
        return false;
    }
    Vector3 normal = normalSum;
    normal.Normalize();
    characterController->AddBounce(normal * (BOUNCE_SCALE * shape->GetBounceFactor() * bounceFactor));
    lateral = (characterController->GetMatrix().GetRotation().Inverse() * normal).x;
    return true;
}

// The rider drifts away from the side of the wall that was hit.
int SkiingState::HandleCharacterIntersectionTubeRacingWall(const ISphereIntersection* shape, Vector3& position,
                                                           float radius, float bounceFactor) {
    Vector3 normalSum;
    const int contacts = PushOut(shape, position, radius, normalSum);
    float lateral = 0.0f;
    if (contacts > 0 && BounceOff(shape, normalSum, bounceFactor, lateral)) {
        characterController->BounceDrift(lateral > 0.0f ? -TUBE_DRIFT : TUBE_DRIFT);
    }
    return contacts;
}

// A bounce off an obstacle also turns the rider round; the tube race names the new direction,
// the sled race crashes audibly.
int SkiingState::HandleCharacterIntersectionTubeRacingObstacle(const ISphereIntersection* shape, Vector3& position,
                                                               float radius, float bounceFactor, float drift) {
    Vector3 normalSum;
    const int contacts = PushOut(shape, position, radius, normalSum);
    float lateral = 0.0f;
    if (contacts == 0 || !BounceOff(shape, normalSum, bounceFactor, lateral)) {
        return contacts;
    }
    characterController->BounceDrift(lateral > 0.0f ? -drift : drift);
    characterController->Reverse();
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    const CompetitionType competition = event != nullptr ? event->competitionType : NO_COMPETITION;
    if (competition == SLEDDING_TOBOGGAN && hud != nullptr) {
        const bool reversed = characterController->character != nullptr && characterController->character->IsReversed();
        const int text = reversed ? TEXT_TUBE_BACKWARDS : TEXT_TUBE_FORWARDS;
        hud->AddIngameText(String(TextManager::Instance()->GetText(text, 0)), Vector2(0.0f, 0.0f),
                           Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL, 1.0f);
    } else if (competition == SLEDDING_OBSTACLE_RACE) {
        SoundEngine::Instance()->PlaySfxRandom(SLED_CRASH_SOUND, CRASH_SOUND_VARIANTS, CRASH_SOUND_INTERVAL, 1.0f);
    }
    return contacts;
}
