#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"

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
    // Airborne riders keep the ice and deep-snow flags of their take-off.
    if (!isJumping) {
        CalcModifiers();
    }
    character->Update(deltaTime);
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
