/*
 * Runs the skiing state's frame. OnUpdate picks by phase which of physics, rider controller, sound
 * and camera run, then updates the logic, glitter and HUD in every phase. The countdown advances
 * the race time up to 0 and then switches to the race. The race advances the clock only while the
 * screen is fully shown, judges gates on the segment the rider moved this frame, and at the finish
 * fades out before entering the post-game. Loop volumes come from the rider's speed and how far
 * its travel is off its heading. Render draws the rider, markers and trails unless a finished
 * full-screen menu covers them.
 */
#include "Game/Disciplines/Skiing/SkiingState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingSpeedEffects.h"
#include "Game/Disciplines/Skiing/SkiingTrails.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* GATE_GOOD_SOUND = "WSD_GATE_GOOD";
constexpr const char* GATE_FAIL_SOUND = "WSD_GATE_FAIL";
// The speed at which the loops reach their full level (units per step), and the turn's gain.
constexpr float FULL_SOUND_SPEED = 0.1f;
constexpr float TURN_THRESHOLD = 0.1f;
constexpr float SNOWBOARD_TURN_GAIN = 4.0f;
constexpr float TURN_GAIN = 2.0f;

// Any loop can be null for a kind of race, so every volume change goes through this check.
void SetFrameVoiceVolume(Voice* voice, float volume) {
    if (voice != nullptr) {
        voice->SetVolume(volume);
    }
}

// Asks for the current event on every call; with no event the answer is false.
bool IsSnowboarding() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SNOWBOARDING;
}

}  // namespace

bool SkiingState::IsScreenVisible() {
    const ScreenFader* const fader = ScreenFader::Instance();
    // The exact test against 1 makes any running fade, or a screen faded to 0, count as not
    // visible.
    return fader->FinishedFading() && fader->GetAlpha() == 1.0f;
}

bool SkiingState::IsSledding() const {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SLEDDING;
}

bool SkiingState::IsTubeRace() const {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->competitionType == SLEDDING_TOBOGGAN;
}

bool SkiingState::OnUpdate(float deltaTime) {
    // Re-applied every frame, so switching the board on or off takes effect on the next frame.
    ApplyMagnetValues();
    if (light != nullptr) {
        GraphicsManager::Instance()->SetActiveLight(0, light);
        light->Update(deltaTime);
    }
    // Motion blur is cleared before any phase update runs.
    if (ImageSpaceParameters* const params = VisualFxImageSpace::Instance()->params) {
        params->SetMotionBlurIntensity(0.0f, 0.0f);
    }
    SkiingBaseCharacter* const rider = characterController != nullptr ? characterController->character : nullptr;
    // The pre-game, confirm and best-times branches call the rider controller with no null check,
    // so it must exist by then.
    switch (phase) {
    case PHASE_PREGAME:
        UpdatePhysics(deltaTime);
        characterController->Update(deltaTime);
        UpdateSound(deltaTime);
        UpdateCamera(deltaTime);
        break;
    case PHASE_PLAYERCONFIRM:
    case PHASE_BESTTIMES:
        if (rider != nullptr) {
            rider->PlayerConfirm();
        }
        UpdatePhysics(deltaTime);
        characterController->Update(deltaTime);
        UpdateCamera(deltaTime);
        break;
    case PHASE_COUNTDOWN:
        UpdateCountdown(deltaTime);
        break;
    case PHASE_GAME:
        UpdateRace(deltaTime);
        break;
    case PHASE_POSTGAME:
        if (rider != nullptr) {
            rider->Update(deltaTime);
        }
        // In the post-game the physics is no longer stepped, and the loops are silenced every
        // frame.
        SilenceLoops();
        UpdateCamera(deltaTime);
        break;
    default:
        break;
    }
    if (baseLogic != nullptr) {
        baseLogic->Update(deltaTime);
    }
    UpdateGlitter(deltaTime);
    UpdateHud(deltaTime);
    if (characterController != nullptr) {
        // Copied last, so it holds this frame's position after physics.
        playerPosition = characterController->GetPosition();
    }
    return true;
}

// The board's magnet values while the board is in play, else the remote's.
void SkiingState::ApplyMagnetValues() {
    if (characterController == nullptr || eventSettings == nullptr) {
        return;
    }
    SkiingCharacterController& rider = *characterController;
    const EventSettings& values = *eventSettings;
    if (BalanceBoardInput::Instance()->IsActivated()) {
        rider.doMagnetSteering = values.doMagnetSteeringWbc;
        rider.magnetDeadZone = values.magnetDeadZoneWbc;
        rider.magnetWeakZone = values.magnetWeakZoneWbc;
        rider.magnetWeakForceMultiplier = values.magnetWeakForceMultiplierWbc;
        rider.magnetStrongForceMultiplier = values.magnetStrongForceMultiplierWbc;
    } else {
        rider.doMagnetSteering = values.doMagnetSteering;
        rider.magnetDeadZone = values.magnetDeadZone;
        rider.magnetWeakZone = values.magnetWeakZone;
        rider.magnetWeakForceMultiplier = values.magnetWeakForceMultiplier;
        rider.magnetStrongForceMultiplier = values.magnetStrongForceMultiplier;
    }
}

void SkiingState::UpdateCountdown(float deltaTime) {
    // The controller sees the still-negative countdown time before the power start is checked.
    characterController->raceTime = raceTime;
    if (course != nullptr) {
        // Markers appear once the time passes -2.5; nothing here hides them again.
        if (raceTime > MARKERS_SHOWN_FROM) {
            course->showMarkers = true;
        }
        course->Update(deltaTime);
    }
    characterController->CheckPowerStart();
    UpdatePhysics(deltaTime);
    characterController->Update(deltaTime);
    // Raised after the physics. For example, -0.01 plus a 0.016 step gives 0.006 and switches to
    // the race; the overshoot stays in the clock.
    raceTime += deltaTime;
    if (raceTime > 0.0f) {
        SwitchPhase(PHASE_GAME);
    }
    UpdateSound(deltaTime);
    UpdateCamera(deltaTime);
}

// The clock runs only while the screen is fully shown: the finish's fade-out stops it.
void SkiingState::UpdateRace(float deltaTime) {
    // Sampled once, so the clock and CheckFinish agree on the same frame's visibility.
    const bool visible = IsScreenVisible();
    if (visible) {
        raceTime += deltaTime;
    }
    // Captured around physics and the controller update, so gates are tested on exactly this
    // frame's move.
    const Vector3 oldPosition = characterController->position;
    UpdatePhysics(deltaTime);
    characterController->Update(deltaTime);
    const Vector3 newPosition = characterController->position;
    if (course != nullptr) {
        course->Update(deltaTime);
        JudgeGates(oldPosition, newPosition);
    }
    UpdateCamera(deltaTime);
    UpdateTrail(deltaTime);
    UpdateImageSpaceFx(deltaTime);
    UpdateSound(deltaTime);
    CheckFinish(visible);
}

// A passed gate rings; a missed one sounds and says so, except in sledding.
void SkiingState::JudgeGates(const Vector3& oldPosition, const Vector3& newPosition) {
    SkiingCourse::GateState gate = SkiingCourse::GS_NONE;
    course->UpdatePlayerMovement(oldPosition, newPosition, gate);
    // The course still records the crossing for its penalty; sledding only skips the sounds and
    // text.
    if (gate == SkiingCourse::GS_NONE || IsSledding()) {
        return;
    }
    SoundEngine* const sounds = SoundEngine::Instance();
    if (gate == SkiingCourse::GS_SUCCEEDED) {
        sounds->PlaySfx(GATE_GOOD_SOUND, 1.0f, 0.0f);
        return;
    }
    sounds->PlaySfx(GATE_FAIL_SOUND, 1.0f, 0.0f);
    if (hud != nullptr) {
        // Earlier texts are cleared, so repeated misses do not stack.
        hud->ClearAllInagmeText();
        hud->AddIngameText(String(TextManager::Instance()->GetText(TEXT_GATE_MISSED, 0)), Vector2(0.0f, GATE_TEXT_Y),
                           Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEGATIVE, 1.0f);
    }
}

// Past the last gate the screen fades out with steering off; once it is dark the run is over.
void SkiingState::CheckFinish(bool visible) {
    ScreenFader* const fader = ScreenFader::Instance();
    // While a fade runs, nothing happens. Visible and finished starts a fade to 0 and stops
    // steering. Once that fade ends, alpha is no longer 1, so the next call switches to the
    // post-game and fades back in.
    if (course == nullptr || !course->IsFinished() || !fader->FinishedFading()) {
        return;
    }
    if (visible) {
        fader->Fade(0.0f, FINISH_FADE_TIME);
        characterController->steeringEnabled = false;
        return;
    }
    SwitchPhase(PHASE_POSTGAME);
    fader->Fade(1.0f, FINISH_FADE_TIME);
}

void SkiingState::UpdateHud(float deltaTime) {
    // Set once the power start timer is positive; it is not cleared here.
    if (phase == PHASE_COUNTDOWN && hudCountdown != nullptr && characterController != nullptr &&
        characterController->powerStartTimer > 0.0f) {
        hudCountdown->powerStart = true;
    }
    if (baseLogic != nullptr) {
        baseLogic->UpdateHud(deltaTime);
    }
    if (characterController == nullptr) {
        return;
    }
    if (hudMap != nullptr) {
        hudMap->playerPosition = characterController->GetPosition();
    }
    if (hudPlayer != nullptr) {
        hudPlayer->SetBoostValue(characterController->boost, false);
    }
}

// The sliding loops follow the speed and how far the rider travels off its heading; the wind
// rises with the speed.
void SkiingState::UpdateSound(float) {
    if (characterController == nullptr) {
        return;
    }
    const SkiingCharacterController& rider = *characterController;
    // The speed's share of full sound speed: a speed of 0.05 gives 0.5, and 0.1 or more gives 1.
    const float s = std::clamp(rider.velocity.Length() / FULL_SOUND_SPEED, 0.0f, 1.0f);
    Vector3 travel(rider.velocity.x, 0.0f, rider.velocity.z);
    travel.Normalize();
    // An angle of 0 faces -z.
    Vector3 heading(-std::sin(rider.rotationAngle), 0.0f, -std::cos(rider.rotationAngle));
    heading.Normalize();
    // 0 when moving along the heading, forwards or backwards because of fabs; 1 when moving
    // sideways.
    const float off = std::clamp(1.0f - std::fabs(travel.DotProduct(heading)), 0.0f, 1.0f);
    // The fourth root lifts small offsets: an offset of 0.0625 gives 0.5, then a gain of 4 gives
    // 1.6, clamped to 1; a gain of 2 gives 0.8.
    const float t0 = std::clamp(std::pow(off, 0.25f), 0.0f, 1.0f);
    const float gain = IsSnowboarding() ? SNOWBOARD_TURN_GAIN : TURN_GAIN;
    const float t = std::clamp(gain * (t0 - TURN_THRESHOLD), 0.0f, 1.0f);
    const SkiingBaseCharacter* const character = rider.character;
    const bool sliding = character != nullptr && (character->state == SkiingBaseCharacter::STATE_DRIVE ||
                                                  character->state == SkiingBaseCharacter::STATE_LANDING);
    // Speed squared, reduced by the turn: s 0.5 and t 0 give 0.25.
    const float slide = std::clamp((1.0f - t) * s * s, 0.0f, 1.0f);
    // The ice loop needs only the ice flag, not the driving or landing state. With neither loop
    // present, no slide volume is set.
    if (skiLoopIce != nullptr && rider.isModifyIce) {
        SetFrameVoiceVolume(skiLoop, 0.0f);
        SetFrameVoiceVolume(skiLoopIce, 0.5f * slide);
    } else if (skiLoop != nullptr) {
        SetFrameVoiceVolume(skiLoopIce, 0.0f);
        // A tube race plays the slide at full level, the others at half.
        SetFrameVoiceVolume(skiLoop, sliding ? (IsTubeRace() ? slide : 0.5f * slide) : 0.0f);
    }
    if (skiWindLoop != nullptr) {
        // The wind stays at 0.2 or more even at rest, and its pitch runs from 1 to 1.25.
        skiWindLoop->SetVolume(std::clamp(s * s, 0.2f, 1.0f));
        skiWindLoop->SetPitch(1.0f + 0.25f * s * s);
    }
    SetFrameVoiceVolume(skiTurnLoop, sliding ? 0.5f * std::clamp(s * t, 0.0f, 1.0f) : 0.0f);
}

bool SkiingState::Render() {
    if (!DisciplineState::Render()) {
        return false;
    }
    const MenuManager* const menus = MenuManager::Instance();
    // Race time is updated even when a full-screen menu hides the race.
    if (!(menus->AreEffectsFinished() && menus->IsFullScreen())) {
        if (characterController != nullptr) {
            characterController->Render();
        }
        if (course != nullptr) {
            course->RenderMarkers();
        }
        if (trails != nullptr) {
            trails->RenderTrail();
        }
        if (speedEffects != nullptr) {
            speedEffects->RenderGlitter();
        }
        if (trails != nullptr) {
            trails->RenderSpeedLinesAndCarving();
        }
    }
    RenderRaceTime();
    return true;
}

float SkiingState::GetClockTime() {
    // For example, 42.3 seconds with 5 seconds of penalty reads 47.3.
    return raceTime + (course != nullptr ? course->CalcPenaltyTime() : 0.0f);
}

// Called from Render, so the timer shows the time as of the render.
void SkiingState::RenderRaceTime() {
    if (hudTime != nullptr) {
        hudTime->SetTime(GetClockTime());
    }
}

bool SkiingState::Render2d() {
    return DisciplineState::Render2d();
}

// Skiing and snowboarding show the run's time, the penalty and the total; sledding only the
// total.
void SkiingState::RenderFinalScore(float alpha) {
    const float penalty = course != nullptr ? course->CalcPenaltyTime() : 0.0f;
    if (IsSledding()) {
        // Sledding shows only the total, on the first line, in the post-game colour.
        RenderTimeLine(TEXT_TOTAL_TIME, raceTime + penalty, RACE_TIME_LINE_Y, postGameHudColor, alpha);
        return;
    }
    RenderTimeLine(TEXT_RACE_TIME, raceTime, RACE_TIME_LINE_Y, Hud::TC_NEUTRAL, alpha);
    RenderTimeLine(TEXT_PENALTY_TIME, penalty, PENALTY_LINE_Y, Hud::TC_NEGATIVE, alpha);
    RenderTimeLine(TEXT_TOTAL_TIME, raceTime + penalty, TOTAL_LINE_Y, postGameHudColor, alpha);
}

void SkiingState::UpdateTrail(float deltaTime) {
    if (trails != nullptr) {
        // Dereferences the controller unchecked; this is called only from the race phase. The wall
        // flag comes from the collision pass.
        trails->Update(deltaTime, *characterController, touchesInvisibleWall);
    }
}

void SkiingState::UpdateImageSpaceFx(float deltaTime) {
    // Both are needed, since the speed line comes from the trails.
    if (speedEffects != nullptr && trails != nullptr) {
        speedEffects->UpdateImageSpaceFx(deltaTime, *characterController, trails->GetSpeedLine());
    }
}

void SkiingState::UpdateGlitter(float deltaTime) {
    if (speedEffects != nullptr && characterController != nullptr) {
        speedEffects->UpdateGlitter(deltaTime, *characterController);
    }
}
