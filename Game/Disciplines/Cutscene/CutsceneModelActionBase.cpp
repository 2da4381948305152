/*
 * Places and animates an actor across Start, Update and End. Start plays the animation on a
 * character, saves its root-motion switch and scale, applies any configured position and rotation,
 * and records the resulting matrix. With root motion on, Update moves the character along the
 * animation's accumulated motion from that matrix. End restores the saved switch and scale. A game
 * element that is not a character gets only the position and rotation.
 */
#include "Game/Disciplines/Cutscene/CutsceneModelActionBase.h"
#include "Game/Disciplines/BaseCharacter.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Serialization/Serializer.h"

BaseCharacter* CutsceneModelActionBase::Character() const {
    return dynamic_cast<BaseCharacter*>(gameElement);
}

void CutsceneModelActionBase::Start() {
    CutsceneAction::Start();
    if (gameElement == nullptr) {
        return;
    }
    if (BaseCharacter* const character = Character()) {
        const String animation = GetAnimationName();
        if (!animation.IsEmpty() && character->HasAnimation(animation)) {
            character->PlayAnimation(animation);
        }
        // The clock restarts with the animation, so the accumulated motion is sampled from its
        // beginning.
        animTime = 0.0f;
        if (GrannyModel* const model = character->GetModel()) {
            oldVdaState = model->IsVdaEnabled();
            model->EnableVda(enableVda);
        }
        originalScaleFactor = character->scaleFactor;
    }
    if (applyPosition) {
        gameElement->SetPosition(position);
    }
    if (applyRotation) {
        gameElement->SetRotation(Quaternion(rotation));
    }
    // Taken after the position and rotation are applied, so root motion starts from the placed
    // pose.
    startMatrix = gameElement->GetMatrix();
}

void CutsceneModelActionBase::Update(float deltaTime) {
    animTime += deltaTime;
    BaseCharacter* const character = Character();
    if (enableVda && character != nullptr) {
        MoveAlongRootMotion(*character);
    }
    CutsceneAction::Update(deltaTime);
}

void CutsceneModelActionBase::MoveAlongRootMotion(BaseCharacter& character) {
    GrannyModel* const model = character.GetModel();
    if (model == nullptr) {
        return;
    }
    Matrix4 rootMotion;
    model->GetAccumulatedVdaMatrix(rootMotion, animTime);
    // Only the translation is scaled: with movementScaleFactor 0.5, a motion of 2 units forward
    // moves the actor 1 unit, turned by the start rotation and added to the start position.
    const Vector3 offset = rootMotion.GetTranslation() * movementScaleFactor;
    Vector3 moved = startMatrix.GetRotation() * offset + startMatrix.GetTranslation();
    if (snapToGround) {
        Vector3 ground;
        Vector3 normal;
        // If no terrain is found, the point keeps its animated height.
        if (DisciplineHelper::CalcTerrain(moved, ground, normal, nullptr)) {
            moved = ground;
        }
    }
    character.SetPosition(moved);
    character.SetRotation(Quaternion(startMatrix.GetRotation() * rootMotion.GetRotation()));
    // The scale is set only on this root-motion path; End puts originalScaleFactor back.
    character.scaleFactor = scaleFactor;
}

void CutsceneModelActionBase::End() {
    // Restoring depends on started, so ending an action that never ran, or has already ended (End
    // clears started), leaves the character alone and never uses unset saved values.
    if (started) {
        if (BaseCharacter* const character = Character()) {
            if (GrannyModel* const model = character->GetModel()) {
                model->EnableVda(oldVdaState);
            }
            character->scaleFactor = originalScaleFactor;
        }
    }
    CutsceneAction::End();
}

void CutsceneModelActionBase::SerializeBase(Serializer* serializer) {
    serializer->Section("CutsceneModelActionBase", "CutsceneModelActionBase");
    serializer->Update("ApplyPosition", &applyPosition);
    serializer->Update("Position", &position);
    serializer->Update("ApplyRotation", &applyRotation);
    serializer->Update("RotationMatrix", &rotation);
    serializer->Update("EnableVda", &enableVda);
    serializer->Update("scaleFactor", &scaleFactor);
    serializer->Update("movementScaleFactor", &movementScaleFactor);
    serializer->Update("SnapToGround", &snapToGround);
    serializer->SectionEnd();
}
