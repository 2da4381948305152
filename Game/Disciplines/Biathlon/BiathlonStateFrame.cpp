/*
 * Runs the biathlon state frame by frame. OnUpdate sets the light and steps the active character
 * controller. It then runs either the countdown or, in the game phase, the race logic with the
 * skiing or the shooting branch, and ends with the HUD and the motion blur. The isShooting flag
 * picks the branch, and SetShooting flips it: EnterRange and LeaveRange swap the camera's view
 * controller, the character controller and the HUD items. logic->shootingEvent picks the range
 * area and is raised once the shooting controller reports the range over.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudBullets.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/Hud/HudShootingInfo.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursors.h"
#include "Library/Sound/SoundEngine.h"

#include <cmath>

namespace {

constexpr const char* CHEER = "WSD_CROWD_2D_CHEER";
constexpr const char* DISAPPOINT = "WSD_CROWD_2D_DISAPPOINT";
// Passed to PlaySfxRandom as the number of variants of each crowd sound.
constexpr int CROWD_VARIANTS = 4;
// Duration of each of the two finish fades, out and back in.
constexpr float FINISH_FADE_TIME = 0.5f;
constexpr float SPEED_LINE_ALPHA = 0.25f;
constexpr float BLUR_MASK_SIZE = 1.0f;
// The result's lines, from the top of the screen.
constexpr float SKIING_TIME_Y = 50.0f;
constexpr float PENALTY_TIME_Y = 150.0f;
constexpr float TOTAL_TIME_Y = 250.0f;

// HUD items the level does not provide are null and simply skipped.
void SetVisible(HudItem* item, bool visible) {
    if (item != nullptr) {
        item->SetVisible(visible);
    }
}

}  // namespace

bool BiathlonState::OnUpdate(float deltaTime) {
    // The light is made active and updated before the controller, so the controller's update
    // already sees this frame's lighting.
    GraphicsManager::Instance()->SetActiveLight(0, light);
    light->Update(deltaTime);
    if (activeController != nullptr) {
        activeController->Update(deltaTime);
    }
    if (phase == PHASE_COUNTDOWN) {
        timer -= deltaTime;
        // Exhaustion is pinned to START_EXHAUSTION through the whole countdown, so each run starts
        // from the same value whatever the controller did meanwhile.
        skiingController->SetExhaustion(START_EXHAUSTION);
        // A frame that overshoots zero still switches once; the leftover time is not carried into
        // the game phase.
        if (timer <= 0.0f) {
            SwitchPhase(PHASE_GAME);
        }
    } else if (phase == PHASE_GAME) {
        logic->Update(deltaTime);
        if (isShooting) {
            UpdateShooting(deltaTime);
        } else {
            UpdateSkiing();
        }
    }
    // Both run in every phase and check the phase themselves, so the HUD and the blur settle to
    // their non-game state.
    UpdateHud(deltaTime);
    UpdateMotionBlur(deltaTime);
    // Copied after UpdateMotionBlur, so the speed lines are placed at the previous frame's
    // position.
    if (activeController != nullptr) {
        playerPosition = activeController->GetPosition();
    }
    return true;
}

// At the range the state takes over; at the finish the screen fades out and in again on the
// result.
void BiathlonState::UpdateSkiing() {
    // A range takes precedence: the finish is only checked on frames with no pending shooting
    // event.
    if (logic->ShootingEventReached()) {
        SetShooting(true);
    } else if (logic->CheckFinishCondition()) {
        ScreenFader* const fader = ScreenFader::Instance();
        // Waits for any running fade. While the screen is not fully faded, the run ends: texts
        // cleared, post-game entered, fade to black started. With alpha already at 1, a fade back
        // to 0 starts instead.
        if (fader->FinishedFading()) {
            if (fader->GetAlpha() != 1.0f) {
                if (hud != nullptr) {
                    hud->ClearAllInagmeText();
                }
                SwitchPhase(PHASE_POSTGAME);
                fader->Fade(1.0f, FINISH_FADE_TIME);
            } else {
                fader->Fade(0.0f, FINISH_FADE_TIME);
            }
        }
    }
    // The pulse indicator is shown or hidden every skiing frame by the controller, overriding
    // ShowSkiingHud.
    SetVisible(hudPulse, skiingController->ShowPulse());
}

void BiathlonState::UpdateShooting(float deltaTime) {
    // The crosshair moves before the trigger is read, so a shot uses this frame's eased position.
    crosshair->Update(deltaTime);
    const int remote = PlayerLogic::Instance()->GetWiiMote(currentPlayerIndex);
    InputController* const input = InputController::Instance();
    const bool fire = input->ReadInput(INPUT_FIRE, remote) != 0.0f;
    // A ready rifle also switches the crosshair to its loaded picture through the active flag.
    if (shootingController->IsShootingReady()) {
        crosshair->active = true;
        if (fire) {
            Fire();
        }
    } else {
        crosshair->active = false;
        // Pressing fire on an empty rifle shows the reload hint only while shots remain; once
        // shotCount reaches SHOTS a press does nothing.
        if (fire && shootingController->shotCount < BiathlonShootingCharacterController::SHOTS) {
            if (hudShootingInfo != nullptr) {
                hudShootingInfo->ShowReload();
            }
            logic->ShowReloadInfo();
        }
        if (input->ReadInput(INPUT_RELOAD, remote) != 0.0f) {
            shootingController->Reload();
            // shotCount is read after Reload: a count of 0 brings back the shooting hint,
            // otherwise the tutorial text is hidden.
            if (shootingController->shotCount == 0) {
                logic->ShowShootingInfo();
            } else {
                logic->HideTutorialInfo();
            }
        }
    }
    if (shootingController->IsShootingOver()) {
        // The next range index is used on the next EnterRange. Exhaustion is scaled by the
        // regeneration setting, so a factor of 0.5 would halve it.
        ++logic->shootingEvent;
        character->exhaustion *= logic->settings.regenerationAfterShooting;
        SetShooting(false);
    }
}

// The shot's voice-over is the shooting controller's; the state answers with the HUD and the
// crowd.
void BiathlonState::Fire() {
    SoundEngine* const sounds = SoundEngine::Instance();
    if (shootingController->Shoot(crosshair->position)) {
        if (hudShootingInfo != nullptr) {
            hudShootingInfo->ShowHit();
        }
        // All targets down passes 1.0 instead of 0.75 as the cheer's third argument.
        const bool allHit = shootingController->GetTargetHits() == BiathlonShootingCharacterController::SHOTS;
        sounds->PlaySfxRandom(CHEER, CROWD_VARIANTS, allHit ? 1.0f : 0.75f, 1.0f);
    } else {
        if (hudShootingInfo != nullptr) {
            // The penalty is truncated for display, so 10.7 would show as 10.
            hudShootingInfo->ShowMiss(static_cast<int>(logic->settings.shootTimePenalty));
        }
        sounds->PlaySfxRandom(DISAPPOINT, CROWD_VARIANTS, 1.0f, 1.0f);
    }
    logic->HideTutorialInfo();
}

void BiathlonState::SetShooting(bool on) {
    // Entering always runs EnterRange, but leaving runs LeaveRange only from a range, so repeated
    // calls with false do not swap controllers again.
    if (on) {
        EnterRange();
    } else if (isShooting) {
        LeaveRange();
    }
    logic->HideTutorialInfo();
    if (on) {
        logic->ShowReloadInfo();
    } else {
        logic->ShowSlidingInfo();
    }
    if (hud != nullptr) {
        hud->ClearAllInagmeText();
    }
    isShooting = on;
}

// A range the level lacks is entered without an area: the shooting controller counts it as
// shot at once, so the run goes on.
void BiathlonState::EnterRange() {
    ShowSkiingHud(false);
    character->SetVisible(false);
    SetVisible(hudBullets, true);
    // The controller still active here is the one being left; the shooting controller takes over
    // below.
    if (activeController != nullptr) {
        activeController->OnSwitchState();
        activeController->allowUserInput = true;
    }
    SetVisible(hudShootingInfo, true);
    Cursors::Instance()->forceWiiUpdate = true;
    // Index 1 is taken as the shooting camera's controller and index 0 as the skiing one, as
    // LeaveRange restores it.
    auto* const shootingCamera = static_cast<BiathlonShootingCameraController*>(camControllers[1]);
    if (camera != nullptr) {
        camera->SetViewController(shootingCamera);
    }
    ChangeCharacterController(shootingController);
    // The cross jumps to the pointer, so it does not glide in from where the last range left it.
    crosshair->SetPositionCurrent();
    const int range = logic->shootingEvent;
    // With two areas, shootingEvent 2 gives a null area.
    BiathlonShootingArea* const area =
        range >= 0 && static_cast<std::size_t>(range) < shootingAreas.size() ? shootingAreas[range] : nullptr;
    shootingController->EnterShootingArea(area, shootingCamera);
}

void BiathlonState::LeaveRange() {
    character->SetVisible(true);
    Cursors::Instance()->forceWiiUpdate = false;
    if (camera != nullptr) {
        camera->SetViewController(camControllers[0]);
    }
    ChangeCharacterController(skiingController);
    // Called after the swap, so it reaches the skiing controller that is now active.
    activeController->OnSwitchState();
    SetVisible(hudBullets, false);
    SetVisible(hudShootingInfo, false);
    activeController->allowUserInput = true;
    ShowSkiingHud(true);
}

void BiathlonState::UpdateHud(float) {
    // HUD values change only during the race; other phases keep what was last set.
    if (phase != PHASE_GAME) {
        return;
    }
    if (hudTimer != nullptr) {
        hudTimer->SetTime(logic->timer);
    }
    if (isShooting) {
        if (hudBullets != nullptr) {
            // Remaining rounds: with two shots fired the display shows SHOTS minus 2.
            hudBullets->SetValue(static_cast<unsigned int>(BiathlonShootingCharacterController::SHOTS -
                                                           shootingController->shotCount));
        }
        // While shooting, the pulse and map keep their last values.
        return;
    }
    if (hudPulse != nullptr) {
        hudPulse->SetHeartbeat(skiingController->exhaustion);
    }
    if (hudMap != nullptr) {
        hudMap->playerPosition = character->GetPosition();
    }
}

// The result: the skiing time, the penalties and the total.
void BiathlonState::RenderFinalScore(float alpha) {
    // Skiing time is the total less the penalties: a timer of 95 with 20 s of penalties shows 75.
    // The HUD timer then holds the skiing time, not the total.
    const float skiing = logic->timer - logic->penaltyTime;
    if (hudTimer != nullptr) {
        hudTimer->SetTime(skiing);
    }
    RenderTimeLine(TEXT_SKIING_TIME, skiing, SKIING_TIME_Y, Hud::TC_NEUTRAL, alpha);
    RenderTimeLine(TEXT_PENALTY_TIME, logic->penaltyTime, PENALTY_TIME_Y, Hud::TC_NEGATIVE, alpha);
    RenderTimeLine(TEXT_TOTAL_TIME, logic->timer, TOTAL_TIME_Y, postGameHudColor, alpha);
}

void BiathlonState::UpdateMotionBlur(float deltaTime) {
    // Blur and speed lines drop to zero at once whenever the skier is not racing on skis.
    const bool skiing = phase == PHASE_GAME && !isShooting;
    const float blur = skiing ? skiingController->GetBlurFactor() : 0.0f;
    const float lines = skiing ? skiingController->GetSpeedLineStrength() : 0.0f;
    if (ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params; image != nullptr) {
        image->SetMotionBlurIntensity(blur, 0.0f);
        image->SetMotionBlurMaskSize(BLUR_MASK_SIZE);
    }
    if (speedLine != nullptr) {
        // The speed lines are centred one unit above the skier.
        speedLine->UpdateAtLookPosition(playerPosition + Vector3(0.0f, 1.0f, 0.0f));
        speedLine->speed = lines;
        speedLine->SetBaseAlpha(SPEED_LINE_ALPHA, 0);
        speedLine->Update(deltaTime);
    }
}
