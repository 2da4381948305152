/*
 * Owns a character model and takes the rider through a push-start state and a driving state. The
 * constructor and SetCustomizationOptions both set the animation library and then look up the
 * "Drive" group, so driveGroup tracks the library now in use. Update moves from the push to
 * driving near the push's end; while driving it lets UpdatePose apply the eased lean and speed
 * factors, which SetLeanFactor and SetSpeedFactor only set as targets.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingCharacter.h"

#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationSyncPoint.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

BobsleddingCharacter::BobsleddingCharacter() {
    characterModel = new CharacterModel(CHARACTER_BOBSLEDDING, false, false);
    characterModel->LoadAssets(CustomizationOptions());
    animLibName = ANIMATION_LIB_NAME;
    SetAnimationLibrary(ANIMATION_LIB_NAME);
    SyncAllAnimationTrackers(true);
    TakeDriveGroup();
}

BobsleddingCharacter::~BobsleddingCharacter() = default;

void BobsleddingCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BobsleddingCharacter", name);
    BaseCharacter::Serialize(serializer, name);
    if (characterModel != nullptr) {
        characterModel->Serialize(serializer, name);
    }
    serializer->SectionEnd();
}

void BobsleddingCharacter::TakeDriveGroup() {
    // dynamic_cast leaves driveGroup null when the sequence is missing or is not a group, and
    // UpdatePose checks for that.
    driveGroup = dynamic_cast<AnimationGroup*>(GetAnimationSequence(DRIVE_ANIMATION));
}

void BobsleddingCharacter::Update(float deltaTime) {
    BaseCharacter::Update(deltaTime);
    if (state == STATE_START) {
        const Animation* const active = GetActiveAnimation();
        // With no active animation the push counts as finished, so the rider still moves on to
        // driving.
        if (active == nullptr || active->GetRemainingTime() < START_END_TIME) {
            Drive();
        }
    } else if (state == STATE_DRIVE) {
        // The pose is applied before the factors step, so each frame shows the previous frame's
        // factors.
        UpdatePose();
        // At FACTOR_RATE 5 and 60 frames a second a factor moves at most about 0.083 a frame, so a
        // full lean swing from -1 to 1 takes 0.4 s.
        currentLeanFactor = Approach(currentLeanFactor, targetLeanFactor, FACTOR_RATE * deltaTime);
        currentSpeedFactor = Approach(currentSpeedFactor, targetSpeedFactor, FACTOR_RATE * deltaTime);
    }
}

float BobsleddingCharacter::Approach(float current, float target, float maxStep) {
    // Current 0, target 1 and maxStep 0.1 give 0.1; a gap within maxStep reaches the target
    // exactly.
    return current + std::clamp(target - current, -maxStep, maxStep);
}

void BobsleddingCharacter::UpdateModelMatrices() { BaseCharacter::UpdateModelMatrices(); }

void BobsleddingCharacter::Render() { BaseCharacter::Render(); }

void BobsleddingCharacter::Reset() {
    GameElement::Reset();
    if (characterModel != nullptr) {
        characterModel->SetMatrix(Matrix4::IDENTITY);
    }
}

void BobsleddingCharacter::SetCustomizationOptions(const CustomizationOptions& options) {
    // The overlays stop and the library is removed before the avatar changes, and driveGroup is
    // cleared so nothing points into the removed library until it is looked up again.
    StopOverlays();
    RemoveAnimationLibrary();
    driveGroup = nullptr;
    characterModel->UpdateAvatar(options);
    characterModel->UseSpecialEquipment(true);
    characterModel->EnableHeadGear(true);
    SetAnimationLibrary(ANIMATION_LIB_NAME);
    SyncAllAnimationTrackers(false);
    TakeDriveGroup();
    PlayAnimation(DRIVE_ANIMATION);
}

void BobsleddingCharacter::Start(float) {
    state = STATE_START;
    PlayAnimation(START_ANIMATION);
    Animation* const push = GetAnimation(START_ANIMATION);
    const AnimationSyncPoint* const sync =
        push != nullptr ? push->GetSyncPoint(AnimationSyncPoint::ASPT_ANIMATION_SYNC, START_SYNC_POINT) : nullptr;
    if (sync != nullptr) {
        // Jumps the push to the sync point, skipping the part before the sled starts to move.
        push->SetPlayTime(sync->GetTime());
    }
}

void BobsleddingCharacter::Drive() {
    state = STATE_DRIVE;
    PlayAnimation(DRIVE_ANIMATION);
}

void BobsleddingCharacter::SetLeanFactor(float factor) { targetLeanFactor = std::clamp(factor, -1.0f, 1.0f); }

void BobsleddingCharacter::SetSpeedFactor(float factor) { targetSpeedFactor = std::clamp(factor, 0.0f, 1.0f); }

void BobsleddingCharacter::StopOverlays() {
    StopOverlayAnimation(HARD_FAST_OVERLAY, OVERLAY_EASE_TIME);
    StopOverlayAnimation(HARD_SLOW_OVERLAY, OVERLAY_EASE_TIME);
}

void BobsleddingCharacter::RunOverlay(const char* running, const char* stopped, float speed) {
    StopOverlayAnimation(stopped, OVERLAY_EASE_TIME);
    PlayOverlayAnimation(running, OVERLAY_EASE_TIME);
    if (Animation* const overlay = GetOverlayAnimation(running); overlay != nullptr) {
        overlay->SetSpeed(speed);
    }
}

void BobsleddingCharacter::UpdatePose() {
    if (driveGroup == nullptr) {
        return;
    }
    const float f = currentSpeedFactor;
    // The overlays run from 0.65 times normal speed at the 0.1 threshold up to 2 at full speed.
    const float overlaySpeed = 1.5f * f + 0.5f;
    if (f < OVERLAY_MIN_SPEED || state != STATE_DRIVE) {
        StopOverlays();
    } else if (f < OVERLAY_FAST_SPEED) {
        RunOverlay(HARD_SLOW_OVERLAY, HARD_FAST_OVERLAY, overlaySpeed);
    } else {
        RunOverlay(HARD_FAST_OVERLAY, HARD_SLOW_OVERLAY, overlaySpeed);
    }
    // The group is started again whenever it has stopped and a model is there to play it on.
    if (!driveGroup->IsPlaying() && characterModel != nullptr) {
        driveGroup->Play(characterModel->GetBaseModel());
    }
    // Lean -1 puts the clock at the group's start, 0 in its middle, 1 at its end: a 2 s group with
    // lean 0.5 sits at 1.5 s.
    driveGroup->SetClock(0.5f * (1.0f + currentLeanFactor) * driveGroup->GetTotalTime());
    // A speed of 0.5 weighs both parts 0.5; below 0.4 only the slow part shows, above 0.6 only the
    // fast one.
    const float w = std::clamp((f - BLEND_START) / (BLEND_END - BLEND_START), 0.0f, 1.0f);
    driveGroup->SetAnimationPartWeight(FAST_PART, w);
    driveGroup->SetAnimationPartWeight(SLOW_PART, 1.0f - w);
}
