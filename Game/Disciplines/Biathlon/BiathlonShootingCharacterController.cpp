/*
 * Runs one shooting stop for the skier. EnterShootingArea resets the range and the counters,
 * places the skier and saves the field of view. Update then zooms in over time after entry and
 * back out after the last shot, and sets the sway from exhaustion plus elapsed time. Each Shoot
 * counts the shot, requires a reload, starts the recoil, rumble and sound, and lets the area judge
 * hit or miss. IsShootingOver becomes true once all shots are fired and the post-shooting wait has
 * run out.
 */
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>

BiathlonShootingCharacterController::BiathlonShootingCharacterController(BiathlonCharacter* character_,
                                                                         BiathlonLogic* logic_,
                                                                         PerspectiveController* perspective)
    : BiathlonCharacterController(character_, logic_), perspectiveController(perspective) {}

void BiathlonShootingCharacterController::EnterShootingArea(BiathlonShootingArea* newArea,
                                                            BiathlonShootingCameraController* camera) {
    area = newArea;
    if (area != nullptr) {
        area->ResetTargetState();
    }
    cameraController = camera;
    if (perspectiveController != nullptr) {
        // This field of view is the zoom's starting point and is restored when the controller is
        // deactivated.
        originalFov = perspectiveController->fov;
    }
    // A reload is needed before the first shot.
    requireReload = true;
    shotCount = 0;
    numGoodShots = 0;
    // This wait counts down only after the last shot.
    postShootingWaitTime = POST_SHOOTING_WAIT;
    // This needs area to be set first; PlaceSkier does nothing without it.
    PlaceSkier();
    if (cameraController != nullptr) {
        cameraController->SetAimTransitionFactor(0.0f);
    }
    timeSinceStart = 0.0f;
}

// The skier stands where the range says, looking along it.
void BiathlonShootingCharacterController::PlaceSkier() {
    if (area == nullptr || character == nullptr) {
        return;
    }
    const Matrix4& placed = area->GetMatrix();
    character->SetMatrix(placed);
    character->direction = placed.GetDir();
    // A zero-time update applies the new placement without advancing the character.
    character->Update(0.0f);
}

void BiathlonShootingCharacterController::SetActiveController(bool on) {
    active = on;
    if (!on && perspectiveController != nullptr) {
        perspectiveController->fov = originalFov;
    }
}

bool BiathlonShootingCharacterController::IsShootingReady() const {
    return timeSinceStart > READY_TIME && !requireReload;
}

void BiathlonShootingCharacterController::Reload() {
    // Once all shots are fired no reload is allowed, so IsShootingReady stays false.
    if (shotCount >= SHOTS) {
        return;
    }
    requireReload = false;
    SoundEngine::Instance()->PlaySfx("WSD_BA_RELOAD_RIFLE", 1.0f, 0.0f);
}

bool BiathlonShootingCharacterController::Shoot(const Vector2& screenPosition) {
    if (area == nullptr) {
        return false;
    }
    // Shoot itself does not check IsShootingReady, and it counts the shot whether it hits or
    // misses.
    ++shotCount;
    requireReload = true;
    if (cameraController != nullptr) {
        cameraController->StartRecoil();
    }
    ForceFeedback::Instance()->PlayRumble("Shoot", GetPad(), false);
    SoundEngine::Instance()->PlaySfxRandom("WSD_BA_SHOOT", 2, 0.2f, 1.0f);
    const bool hit = area->Shoot(screenPosition);
    if (hit) {
        ++numGoodShots;
    } else if (logic != nullptr) {
        logic->AddWrongShoot();
    }
    SayShot(hit);
    return hit;
}

// A clean sweep or a blank range after the fifth shot gets its own line.
void BiathlonShootingCharacterController::SayShot(bool hit) const {
    VoiceOver* const voice = VoiceOver::Instance();
    // Only the shot that brings the count to exactly SHOTS counts as the last.
    const bool last = shotCount == SHOTS;
    if (hit) {
        if (last && numGoodShots == SHOTS) {
            voice->Play("5H", 1, 3);
        } else {
            voice->Play("HI", 1, 7);
        }
    } else if (last && numGoodShots == 0) {
        voice->Play("5M", 1, 3);
    } else {
        voice->Play("MI", 1, 5);
    }
}

bool BiathlonShootingCharacterController::IsShootingOver() const {
    // Without an area, shooting counts as over at once.
    return area == nullptr || (shotCount >= SHOTS && postShootingWaitTime < 0.0f);
}

int BiathlonShootingCharacterController::GetTargetHits() const { return area != nullptr ? area->GetTargetHits() : 0; }

void BiathlonShootingCharacterController::ZoomTo(float factor) {
    // This smoothstep maps 0.25 to 0.15625 and 0.5 to 0.5. It needs a camera controller, which
    // Update has already checked.
    const float e = factor * factor * (3.0f - 2.0f * factor);
    cameraController->SetAimTransitionFactor(e);
    if (perspectiveController != nullptr) {
        perspectiveController->fov = originalFov + e * (cameraController->targetFov - originalFov);
    }
}

void BiathlonShootingCharacterController::Update(float deltaTime) {
    if (cameraController == nullptr) {
        return;
    }
    timeSinceStart += deltaTime;
    float zoom = 0.0f;
    // After READY_TIME with every shot fired, the zoom follows the remaining wait and so zooms
    // out; otherwise it grows with the time since entry.
    if (timeSinceStart >= READY_TIME && shotCount >= SHOTS) {
        postShootingWaitTime -= deltaTime;
        zoom = std::clamp(ZOOM_RATE * postShootingWaitTime, 0.0f, 1.0f);
    } else {
        zoom = std::clamp(ZOOM_RATE * timeSinceStart, 0.0f, 1.0f);
    }
    ZoomTo(zoom);
    const float exhaustion = character != nullptr ? character->exhaustion : 0.0f;
    // SetShakyness clamps this sum to at most 1, so the added time raises the sway only until it
    // reaches full.
    cameraController->SetShakyness(exhaustion + timeSinceStart * SWAY_PER_SECOND);
    BiathlonCharacterController::Update(deltaTime);
}
