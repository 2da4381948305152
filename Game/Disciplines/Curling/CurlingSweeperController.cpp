/*
 * Drives one sweeper each frame. Update advances the character, blends the brush animation and
 * loop volume from the sweep factor and the stone's speed, then follows the target stone while it
 * moves. Following ends when the stone reaches the end of the sweep area or the sweeper runs off
 * its side. GoToStartPosition places the sweeper, clears its target and its sweeping, and enters
 * READY; following only begins once targetStone is set from outside. The state moves from READY to
 * SLIDING to DONE.
 */
#include "Game/Disciplines/Curling/CurlingSweeperController.h"

#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingInputMapper.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingStone.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

CurlingSweeperController::CurlingSweeperController(int newIndex) : index(newIndex) {
    // The loop is created silent. Only EnableSweep(true) plays it.
    sweepLoop = SoundEngine::Instance()->CreateSfx(SWEEP_LOOP);
    if (sweepLoop != nullptr) {
        sweepLoop->Stop();
    }
}

CurlingSweeperController::~CurlingSweeperController() {
    if (sweepLoop != nullptr) {
        sweepLoop->Stop();
        SoundEngine::Instance()->ReleaseSfx(sweepLoop);
    }
}

void CurlingSweeperController::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("MaxSpeed", &maxSpeed);
    serializer->SectionEnd();
}

void CurlingSweeperController::EnableSound(bool enable) {
    if (!enable && sweepLoop != nullptr) {
        // Enabling leaves the volume alone; UpdateAnimation sets it on each frame the brush
        // animation is active.
        sweepLoop->SetVolume(0.0f);
    }
}

void CurlingSweeperController::ResetSweeper(Team) {
    velocityX = 0.0f;
    GoToStartPosition();
    if (character != nullptr) {
        character->ShowEquipment(true);
    }
}

void CurlingSweeperController::GoToStartPosition() {
    // Index 0 gives +1 and index 1 gives -1, so the two sweepers start on opposite sides of the
    // path.
    const float side = 1.0f - 2.0f * static_cast<float>(index);
    const Vector3 start(side * settings->sweepOffset.x, 0.0f, settings->sweepAreaStartZ);
    // The yaw is pi/2 for index 0 and 3pi/2 for index 1, so the two face opposite ways across the
    // sheet.
    SetMatrix(Matrix4::CreateRotationY(std::numbers::pi_v<float> / 2.0f + static_cast<float>(index) *
                                                                        std::numbers::pi_v<float>) *
              Matrix4::CreateTranslation(start));
    lastPosition = start;
    endOfAreaReached = false;
    EnableSweep(false);
    targetStone = nullptr;
    SetVisible(true);
    Switch(STATE_READY);
}

void CurlingSweeperController::EnableSweep(bool enable) {
    enableSweep = enable;
    if (sweepLoop == nullptr) {
        return;
    }
    if (enable) {
        sweepLoop->Play();
    } else {
        sweepLoop->Stop();
    }
}

float CurlingSweeperController::GetSweepFactor() const {
    if (!enableSweep) {
        return 0.0f;
    }
    // On the computer's turn, its decision replaces the player's input.
    if (curlingAi != nullptr && curlingAi->isAiTurn) {
        return curlingAi->GetSweepFactor(index, targetStone);
    }
    return InputController::Instance()->ReadInput(CurlingInputMapper::ACTION_SWEEP_0 + index,
                                                  PlayerLogic::Instance()->GetWiiMote(playerIndex));
}

Vector3 CurlingSweeperController::Predict(float z) const {
    const Vector3& p = targetStone->position;
    // At the stone's own z the stone's position is returned directly, without normalizing the
    // velocity.
    if (z == p.z) {
        return p;
    }
    Vector3 direction = targetStone->velocity;
    direction.Normalize();
    // Steps along the velocity direction by the z difference. For a stone heading straight down -z
    // at z = -5, z = -6 gives the point 1 further on.
    return p - direction * (z - p.z);
}

void CurlingSweeperController::Switch(State newState) {
    // Switching to the current state does not restart its animation.
    if (newState == state) {
        return;
    }
    state = newState;
    if (character == nullptr) {
        return;
    }
    if (newState == STATE_READY || newState == STATE_SLIDING) {
        character->PlayAnimation("BrushGroup");
    } else if (newState == STATE_DONE) {
        character->PlayAnimation("Idle");
    }
}

void CurlingSweeperController::SetPostGame() {
    if (character != nullptr) {
        character->ShowEquipment(true);
    }
    SetVisible(true);
    // Set directly instead of through Switch, so no animation is started.
    state = STATE_DONE;
}

void CurlingSweeperController::Update(float deltaTime) {
    if (character != nullptr) {
        character->Update(deltaTime);
    }
    UpdateAnimation(deltaTime);
    // While ready, the character is held on Idle, even though Switch to READY starts BrushGroup.
    if (state == STATE_READY && character != nullptr) {
        const AnimationSequence* const active = character->GetActiveAnimationSequence();
        if (active == nullptr || std::strcmp(active->GetName(), "Idle") != 0) {
            character->PlayAnimation("Idle");
        }
    }
    // Only a stone moving faster than the minimum draws the sweeper along.
    if (state != STATE_DONE && targetStone != nullptr &&
        targetStone->velocity.SquaredLength() > MIN_STONE_SPEED_SQUARED) {
        if (targetStone->EndOfSweepAreaReached()) {
            endOfAreaReached = true;
            EnableSweep(false);
            Switch(STATE_DONE);
        } else {
            FollowStone(deltaTime);
        }
    }
    // Taken from the character when there is one, otherwise from the controller itself.
    lastPosition = character != nullptr ? character->GetPosition() : GetPosition();
}

void CurlingSweeperController::FollowStone(float deltaTime) {
    const Vector3 position = GetPosition();
    // The goal z lies sweepOffset.y further down the sheet (smaller z) than the stone.
    float z = targetStone->position.z - settings->sweepOffset.y;
    // A sweeper already past that z keeps its place and never moves back. Otherwise it jumps to
    // the goal z and starts sliding.
    if (position.z < z) {
        z = position.z;
    } else if (state != STATE_SLIDING) {
        Switch(STATE_SLIDING);
    }
    // Adds the lateral offset along the facing direction, which keeps the sweeper to its side of
    // the path.
    const Vector3 goal = Predict(z) + GetMatrix().GetDir() * settings->sweepOffset.x;
    // A damped spring on x. With deltaTime 0.02, a 1 m gap and no velocity, it yields 40 * 0.02 *
    // 1 = 0.8, and 80% of the previous velocity is kept.
    velocityX = std::clamp(SPRING * deltaTime * (goal.x - position.x) +
                               velocityX * std::clamp(1.0f - SPRING_DAMPING * deltaTime, 0.0f, 1.0f),
                           -MAX_VELOCITY_X, MAX_VELOCITY_X);
    // z and y come straight from the goal; only x is eased.
    const Vector3 next(position.x + velocityX * deltaTime, goal.y, z);
    SetPosition(next);
    // Each sweeper stops past SIDE_LIMIT on its own side: sweeper 0 beyond +2.3, sweeper 1 below
    // -2.3.
    if ((index == 0 && next.x > SIDE_LIMIT) || (index == 1 && next.x < -SIDE_LIMIT)) {
        Switch(STATE_DONE);
    }
}

void CurlingSweeperController::UpdateAnimation(float deltaTime) {
    // settings is read here without a check, so it must be set before the first Update.
    const float step = deltaTime * settings->sweepBlendSpeed;
    const bool sweeping = GetSweepFactor() > 0.0f;
    // Ramps toward 1 while sweeping and toward 0 otherwise, at sweepBlendSpeed per second.
    brushGroupFactor = std::clamp(brushGroupFactor + (sweeping ? step : -step), 0.0f, 1.0f);
    AnimationSequence* const active = character != nullptr ? character->GetActiveAnimationSequence() : nullptr;
    if (active == nullptr || std::strcmp(active->GetName(), "BrushGroup") != 0) {
        return;
    }
    // The stone's speed along z as a fraction of maxSpeed. For example, 2.5 / 5 gives 0.5.
    const float f =
        targetStone != nullptr ? std::clamp(std::fabs(targetStone->velocity.z) / maxSpeed, 0.0f, 1.0f) : 0.0f;
    const float b = brushGroupFactor;
    if (auto* const group = dynamic_cast<AnimationGroup*>(active); group != nullptr) {
        // A bilinear split that always sums to 1. With b = 1 and f = 0.5 the weights are 0.5, 0.5,
        // 0, 0, so the whole share goes to the first two parts.
        const float weights[] = {b * f, b * (1.0f - f), (1.0f - b) * f, (1.0f - b) * (1.0f - f)};
        // A group with fewer than four parts gets only the first weights.
        for (int i = 0; i < std::min(group->GetAnimationSequencePartCount(), 4); ++i) {
            group->SetAnimationPartWeight(i, weights[i]);
        }
    }
    if (sweepLoop != nullptr) {
        // While sweeping, the loop is as loud as the stone is fast relative to maxSpeed.
        sweepLoop->SetVolume(sweeping ? f : 0.0f);
    }
}
