#pragma once
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class BaseCharacter;
class GameElement;

// An actor of the cutscene placed and animated: a character plays its animation, and with
// root motion moves along the animation's accumulated motion from where it stood when the
// action started, scaled, on the ground if asked. The subclasses find the actor and name the
// animation. These actions run until the cutscene stops; ending puts the character's root
// motion switch and scale back.
class CutsceneModelActionBase : public CutsceneAction {
public:
    void Start() override;
    void Update(float deltaTime) override;
    void End() override;
    virtual String GetAnimationName() const = 0;

    GameElement* gameElement = nullptr;
    bool applyPosition = false;
    Vector3 position;
    bool applyRotation = false;
    Matrix3 rotation = Matrix3::IDENTITY;
    Matrix4 startMatrix;
    bool enableVda = false;
    bool oldVdaState = false;
    float scaleFactor = 1.0f;
    float movementScaleFactor = 1.0f;
    float originalScaleFactor = 1.0f;
    float animTime = 0.0f;
    bool snapToGround = true;

protected:
    // The base's keys in a section of their own, inside the action's section.
    void SerializeBase(Serializer* serializer);

private:
    BaseCharacter* Character() const;
    // Follows the animation's root motion from the start matrix.
    void MoveAlongRootMotion(BaseCharacter& character);
};
