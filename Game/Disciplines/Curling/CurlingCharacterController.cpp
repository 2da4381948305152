/*
 * Runs the thrower through its states. STATE_ROTATE aims and tracks the swing back, and
 * STATE_PREPAREMOVE lasts one update before handing over to STATE_MOVEFORWARD. Its "Shoot"
 * animation leads to STATE_WANTSTORELEASE at the release sync point, and AttachStone(false) ends
 * in STATE_RELEASED. Aiming comes either from the player's remote or from curlingAi's
 * targetRotation and throwSpeed. ReadPlayerInput yields 0 on the computer's turn, so remote input
 * never mixes into its throw, and ResetPosition leaves the controller idle in STATE_NONE until
 * Start.
 */
#include "Game/Disciplines/Curling/CurlingCharacterController.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

const Vector3 UP(0.0f, 1.0f, 0.0f);

}  // namespace

void CurlingCharacterController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->SectionEnd();
}

bool CurlingCharacterController::IsAiTurn() const {
    return curlingAi != nullptr && curlingAi->isAiTurn;
}

float CurlingCharacterController::ReadPlayerInput(int action, int player) const {
    if (IsAiTurn()) {
        return 0.0f;
    }
    return InputController::Instance()->ReadInput(action, PlayerLogic::Instance()->GetWiiMote(player));
}

bool CurlingCharacterController::SwitchCurlingCamera() const {
    return ReadPlayerInput(CurlingInputMapper::ACTION_CAMERA, playerIndex) != 0.0f;
}

void CurlingCharacterController::ResetPosition(const Vector3& position, Team) {
    if (character != nullptr) {
        character->Reset();
        character->SetPosition(position);
    }
    SetPosition(position);
    rotationY = 0.0f;
    throwStrength = 0.0f;
    prepareFactor = 0.5f;
    isStoneAttached = false;
    // In STATE_NONE, Update runs no state step until Start is called.
    Switch(STATE_NONE);
    if (character != nullptr) {
        character->ShowEquipment(true);
    }
}

void CurlingCharacterController::Start() {
    Switch(STATE_ROTATE);
}

void CurlingCharacterController::Switch(State newState) {
    state = newState;
    // Entering STATE_ROTATE restarts the aim: straight ahead, no strength, and the computer's full
    // pause.
    if (newState == STATE_ROTATE) {
        rotationY = 0.0f;
        SetRotation(Quaternion(UP, 0.0f));
        prepareFactor = 0.5f;
        throwStrength = 0.0f;
        aiWaitTime = AI_WAIT_TIME;
    } else if (newState == STATE_MOVEFORWARD) {
        PlayAnimation("Shoot");
    }
}

void CurlingCharacterController::Rotate(float delta) {
    const float limit = settings->maxShootAngle;
    // For example, with a limit of 0.5, a rotationY of 0.45 and a delta of 0.1 end at 0.5.
    rotationY = std::clamp(rotationY + delta, -limit, limit);
    SetRotation(Quaternion(UP, rotationY));
}

Vector3 CurlingCharacterController::CalcShootVelocity() const {
    const float v = settings->CalcShootVelocity(throwStrength);
    // A rotation of 0 throws along -z at full speed; a positive rotation turns the throw towards
    // -x.
    return Vector3(-v * std::sin(rotationY), 0.0f, -v * std::cos(rotationY));
}

void CurlingCharacterController::AttachStone(bool attach) {
    isStoneAttached = attach;
    if (!attach) {
        Switch(STATE_RELEASED);
    }
}

void CurlingCharacterController::PlayAnimation(const String& name) {
    if (character != nullptr) {
        character->PlayAnimation(name);
    }
}

void CurlingCharacterController::SetPostGame() {
    if (character != nullptr) {
        character->ShowEquipment(false);
    }
    // Set directly rather than through Switch, so no state-entry step runs.
    state = STATE_RELEASED;
}

void CurlingCharacterController::Update(float deltaTime) {
    if (character != nullptr) {
        character->Update(deltaTime);
    }
    if (!IsAiTurn()) {
        const float strength = ReadPlayerInput(CurlingInputMapper::ACTION_STRENGTH, playerIndex);
        // While aiming, the strength follows the input; later it keeps the maximum, so easing off
        // during the throw cannot weaken it. This is skipped on the computer's turn, since
        // ReadPlayerInput's 0 would wipe the strength that UpdateAiAiming builds.
        throwStrength = state == STATE_ROTATE ? strength : std::max(throwStrength, strength);
    }
    switch (state) {
    case STATE_ROTATE:
        if (IsAiTurn()) {
            UpdateAiAiming(deltaTime);
        } else {
            UpdatePlayerAiming(deltaTime);
        }
        FollowSwing();
        break;
    case STATE_PREPAREMOVE:
        if (character != nullptr) {
            // Rewinds whichever sequence is active now, before Switch plays "Shoot" in the same
            // update.
            if (AnimationSequence* const active = character->GetActiveAnimationSequence(); active != nullptr) {
                active->SetClock(0.0f);
            }
        }
        Switch(STATE_MOVEFORWARD);
        break;
    case STATE_MOVEFORWARD:
        UpdateThrow();
        break;
    default:
        break;
    }
}

void CurlingCharacterController::AccelerateRotation(float deltaTime) {
    // The speed grows by rotateAcceleration per second up to the rotateSpeed cap;
    // UpdatePlayerAiming sets it back to 0 once no direction is held.
    rotateSpeed = std::clamp(rotateSpeed + deltaTime * settings->rotateAcceleration, 0.0f, settings->rotateSpeed);
}

void CurlingCharacterController::UpdateAiAiming(float deltaTime) {
    aiWaitTime -= deltaTime;
    if (aiWaitTime >= 0.0f) {
        return;
    }
    AccelerateRotation(deltaTime);
    const float step = deltaTime * rotateSpeed;
    // Turns at most one step per update towards the computer's angle; strength only builds once
    // the angle is within AIM_TOLERANCE.
    Rotate(std::clamp(curlingAi->targetRotation - rotationY, -step, step));
    if (std::fabs(rotationY - curlingAi->targetRotation) >= AIM_TOLERANCE) {
        return;
    }
    const float wanted = settings->CalcShootStrength(curlingAi->throwSpeed);
    if (throwStrength < wanted) {
        // At an AI_STRENGTH_RATE of 0.7 and 0.1 s updates, each update adds 0.07, so a wanted
        // strength of 0.7 takes about 10 updates; the last step can pass wanted.
        throwStrength += std::clamp(AI_STRENGTH_RATE * deltaTime, 0.0f, wanted);
    }
    if (!(throwStrength < wanted)) {
        Switch(STATE_PREPAREMOVE);
    }
}

void CurlingCharacterController::UpdatePlayerAiming(float deltaTime) {
    const bool left = ReadPlayerInput(CurlingInputMapper::ACTION_LEFT, playerIndex) != 0.0f;
    const bool right = ReadPlayerInput(CurlingInputMapper::ACTION_RIGHT, playerIndex) != 0.0f;
    if (left || right) {
        AccelerateRotation(deltaTime);
    } else {
        rotateSpeed = 0.0f;
    }
    const float step = deltaTime * rotateSpeed;
    // Holding both directions turns one way and then back.
    if (left) {
        Rotate(-step);
    }
    if (right) {
        Rotate(step);
    }
    if (ReadPlayerInput(CurlingInputMapper::ACTION_RELEASE, playerIndex) != 0.0f) {
        Switch(STATE_PREPAREMOVE);
    }
}

void CurlingCharacterController::FollowSwing() {
    Animation* const prepare = character != nullptr ? character->GetAnimation("Prepare") : nullptr;
    if (prepare == nullptr) {
        return;
    }
    // The swing-back input, which is 0 on the computer's turn, sets how far into "Prepare" the
    // pose is held: 0.5 shows its middle.
    prepareFactor = ReadPlayerInput(CurlingInputMapper::ACTION_SWING_BACK, playerIndex);
    prepare->SetLoopCount(1);
    prepare->SetPlayTime(prepareFactor * prepare->GetTotalTime());
}

void CurlingCharacterController::UpdateThrow() {
    AnimationSequence* const active = character != nullptr ? character->GetActiveAnimationSequence() : nullptr;
    if (active == nullptr) {
        return;
    }
    if (active->GetTimeUntilSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, RELEASE_SYNC) <= 0.0f) {
        // The controller then stays in STATE_WANTSTORELEASE until AttachStone(false) is called.
        Switch(STATE_WANTSTORELEASE);
    }
}
