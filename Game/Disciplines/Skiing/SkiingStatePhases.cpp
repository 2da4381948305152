/*
 * Handles a skiing race's phase changes: it resets the run, enters and leaves phases, and pauses
 * and resumes the sound. ResetGame zeroes the physics and race clocks, puts the current player's
 * rider at the start, re-arms every boost pickup and runs physics once. OnEnterPhase scores the
 * run on entering post-game, then stops loops, sets the racing hud and runs the actions of the new
 * phase. OnLeavePhase moves currentPlayerIndex from one human's run to the next and sets
 * isGameOver after the last run. The wind loop and the three ski loops are shared by all of these
 * and are stopped, muted or restarted by phase and pause.
 */
#include "Game/Disciplines/Skiing/SkiingState.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FixedStepLoop.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingSpeedEffects.h"
#include "Game/Disciplines/Skiing/SkiingTrails.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/Level.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/Voice.h"
#include "Library/Util/Color.h"

namespace {

// Name under which the post-race cutscene receives the current rider.
constexpr const char* CURRENT_PLAYER = "CurrentPlayer";

// Null-tolerant wrapper: a missing voice is skipped.
void SetPhaseVoiceVolume(Voice* voice, float volume) {
    if (voice != nullptr) {
        voice->SetVolume(volume);
    }
}

// Starts the voice at zero volume, so it begins inaudible until its volume is set again.
void PlayFromSilence(Voice* voice) {
    if (voice != nullptr) {
        voice->SetVolume(0.0f);
        voice->Play();
    }
}

void SetVisible(HudItem* item, bool visible) {
    if (item != nullptr) {
        item->SetVisible(visible);
    }
}

}  // namespace

// The time, map and player items are always shown or hidden together.
void SkiingState::ShowRacingHud(bool show) {
    SetVisible(hudTime, show);
    SetVisible(hudMap, show);
    SetVisible(hudPlayer, show);
}

// Stops the wind loop and the three ski loops; a stopped loop has to be played again, not just
// turned up.
void SkiingState::StopLoops() {
    if (skiWindLoop != nullptr) {
        skiWindLoop->Stop();
    }
    for (Voice* loop : {skiLoop, skiLoopIce, skiTurnLoop}) {
        if (loop != nullptr) {
            loop->Stop();
        }
    }
}

// Mutes the same four loops without stopping them, so they keep running at zero volume.
void SkiingState::SilenceLoops() {
    if (skiWindLoop != nullptr) {
        skiWindLoop->SetVolume(0.0f);
    }
    SetPhaseVoiceVolume(skiLoop, 0.0f);
    SetPhaseVoiceVolume(skiLoopIce, 0.0f);
    SetPhaseVoiceVolume(skiTurnLoop, 0.0f);
}

// Restarts only the three ski loops; the wind loop is started on its own with Play(true).
void SkiingState::PlayLoops() {
    for (Voice* loop : {skiLoop, skiLoopIce, skiTurnLoop}) {
        if (loop != nullptr) {
            loop->Play();
        }
    }
}

// Drops trail and particle state so a new run starts without the last run's marks.
void SkiingState::ClearEffects() {
    if (trails != nullptr) {
        trails->Reset();
    }
    if (characterController != nullptr) {
        characterController->ClearParticleSystems();
    }
}

// Clocks are zeroed before the rider reset and the physics step, so that step starts from time
// zero at the start position.
void SkiingState::ResetGame(bool first) {
    DisciplineState::ResetGame(first);
    physicsTime = 0.0f;
    raceTime = 0.0f;
    ClearEffects();
    if (characterController != nullptr) {
        ResetRider();
    }
    // Every pickup is unpicked, so each can give its boost again in the new run.
    for (BoostPickup* pickup : boostPickups) {
        pickup->SetPicked(false);
    }
    if (postRaceCutscene != nullptr && characterController != nullptr) {
        postRaceCutscene->Set(CURRENT_PLAYER, characterController->character);
    }
    if (baseLogic != nullptr) {
        baseLogic->Reset();
    }
    if (hudCountdown != nullptr) {
        hudCountdown->Stop();
    }
    if (characterController != nullptr) {
        // Feeds one fixed step's worth of time to the physics loop, with the rider just placed at
        // its start.
        UpdatePhysics(FixedStepLoop::STEP_TIME);
    }
    if (course != nullptr) {
        course->showMarkers = false;
    }
    StopLoops();
    // Loops are stopped last, after the physics step, and the music follows the current event.
    SwitchMusic();
}

// The rider of the current player at the level's start, or at the event's own start position.
void SkiingState::ResetRider() {
    // The controller, the hud's customization and its boost all follow currentPlayerIndex, so it
    // must be set before this call.
    characterController->playerIndex = currentPlayerIndex;
    if (hudPlayer != nullptr) {
        CharacterManager* const characters = CharacterManager::Instance();
        hudPlayer->SetCustomizationOptions(
            characters->GetCustomizationOptions(characters->GetCurrentCharacter(currentPlayerIndex)));
        hudPlayer->ResetBoost();
    }
    Vector3 start;
    float heading = 0.0f;
    RiderStart(start, heading);
    characterController->ResetController(start, heading);
    if (cameraController != nullptr) {
        cameraController->ResetController();
        cameraController->SetInvisibleWalls(&invisibleWalls);
    }
}

// Starts at the origin with heading zero when no level is active; a level's start replaces that,
// and a StartPosition in the event cast under OVERRIDE_START_MEMBER replaces both. A member of
// another type fails the dynamic_cast and is ignored.
void SkiingState::RiderStart(Vector3& start, float& heading) const {
    start = Vector3::ZERO;
    heading = 0.0f;
    if (const Level* const level = World::Instance()->activeLevel) {
        start = level->GetLevelStartPosition();
        heading = level->GetLevelStartRotation();
    }
    const CastMember* const member = eventCast != nullptr ? eventCast->FindMember(OVERRIDE_START_MEMBER, 0) : nullptr;
    if (const auto* const override = member != nullptr ? dynamic_cast<StartPosition*>(member->object) : nullptr) {
        start = override->GetPosition();
        heading = override->GetRotationY();
    }
}

void SkiingState::SwitchMusic() {
    const char* const music = MusicFor(EventLogic::Instance()->GetCurrentEvent());
    // With no music for the event, whatever plays keeps playing.
    if (music != nullptr) {
        MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(music, true);
    }
}

void SkiingState::OnRestart() {
    if (hud != nullptr) {
        hud->ClearAllInagmeText();
    }
    if (hudPlayer != nullptr) {
        hudPlayer->ResetBoostText();
    }
    // A restart always begins again with the first player, after the in-game texts and boost text
    // are cleared.
    currentPlayerIndex = 0;
    ResetGame(false);
    if (camera != nullptr) {
        CameraManager::Instance()->SetActiveCamera(camera, false, 0.0f, 0);
    }
}

void SkiingState::OnEnterPhase(Phase newPhase) {
    // Scoring runs before the base class handles the phase.
    if (newPhase == PHASE_POSTGAME) {
        EnterPostGame();
    }
    DisciplineState::OnEnterPhase(newPhase);
    SkiingSpeedEffects::SwitchOff();
    // Loops keep running through pre-game and the race; every other phase stops them.
    if (newPhase != PHASE_PREGAME && newPhase != PHASE_GAME) {
        StopLoops();
    }
    ShowRacingHud(newPhase == PHASE_GAME);
    EnterPhaseActions(newPhase);
}

// The run's time with its penalty, rounded as the tables show it, is the player's score.
void SkiingState::EnterPostGame() {
    SkiingBaseCharacter* const rider = characterController != nullptr ? characterController->character : nullptr;
    if (rider != nullptr) {
        rider->Finish();
        rider->SetCurrentSpeed(0.0f);
    }
    const float penalty = course != nullptr ? course->CalcPenaltyTime() : 0.0f;
    // The penalty adds to the raw time: 62.4 s with a 3 s penalty gives 65.4 before the highscore
    // format rounds it.
    float score = raceTime + penalty;
    if (highscore != nullptr) {
        score = Highscore::ApplyDisplayFormat(score, highscore->displayFormat);
    }
    PlayerLogic::Instance()->SetScore(currentPlayerIndex, score);
    calcPostGameHudColor(currentPlayerIndex);
    ClearEffects();
    // Male is used when the rider has no model.
    CustomizationOptions::Gender gender = CustomizationOptions::GENDER_MALE;
    if (rider != nullptr && rider->characterModel != nullptr) {
        gender = static_cast<CustomizationOptions::Gender>(rider->characterModel->GetOptions().gender);
    }
    VoiceOver* const voice = VoiceOver::Instance();
    // CalculateMood picks the reaction: a good result gets a spoken line and a cheer, any other a
    // sigh.
    if (CalculateMood(currentPlayerIndex, score)) {
        voice->Play(VoiceOver::GOOD_RESULT, VoiceOver::FIRST_LINE, VoiceOver::LAST_LINE);
        voice->PlayNonVerbal(VoiceOver::WIN_CHEER, gender, VoiceOver::WIN_VARIANTS);
    } else {
        voice->PlayNonVerbal(VoiceOver::LOSE_SIGH, gender, VoiceOver::LOSE_VARIANTS);
    }
}

void SkiingState::EnterPhaseActions(Phase newPhase) {
    VoiceOver* const voice = VoiceOver::Instance();
    switch (newPhase) {
    case PHASE_PREGAME:
        voice->Play(VoiceOver::RACE_INTRO, VoiceOver::FIRST_LINE, VoiceOver::LAST_LINE);
        if (skiWindLoop != nullptr) {
            skiWindLoop->SetVolume(0.0f);
            skiWindLoop->Play(true);
        }
        // In career mode the best time is shown instead of best points.
        if (PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER) {
            hasBestTime = true;
            showBestPoints = false;
        }
        break;
    case PHASE_PLAYERCONFIRM:
        if (characterController != nullptr) {
            characterController->playerIndex = currentPlayerIndex;
            if (characterController->character != nullptr) {
                characterController->character->PlayerConfirm();
            }
        }
        if (camera != nullptr) {
            CameraManager::Instance()->FadeActiveCamera(camera, CONFIRM_CAMERA_FADE_TIME, Color::BLACK, 0);
        }
        // Confirmation mutes the loops rather than stopping them.
        SilenceLoops();
        break;
    case PHASE_COUNTDOWN:
        voice->Stop();
        // The race clock starts negative by the countdown length, so a 3 s countdown gives -3, and
        // the rider's Start gets that value.
        raceTime = -COUNTDOWN_TIME;
        if (course != nullptr) {
            course->showMarkers = false;
            course->ResetCourse();
        }
        if (hudCountdown != nullptr) {
            hudCountdown->Start(COUNTDOWN_TIME);
        }
        if (characterController != nullptr && characterController->character != nullptr) {
            characterController->character->Start(raceTime);
        }
        if (skiWindLoop != nullptr) {
            skiWindLoop->SetVolume(0.0f);
            skiWindLoop->Play(true);
        }
        break;
    case PHASE_GAME: {
        // A power-start timer still running when the race begins selects the power-start line.
        const bool powerStart = characterController != nullptr && characterController->powerStartTimer > 0.0f;
        voice->Play(powerStart ? VoiceOver::POWER_START : VoiceOver::PLAIN_START, VoiceOver::FIRST_LINE,
                    VoiceOver::LAST_LINE);
        // The clock is set to zero again whatever the countdown left in it.
        raceTime = 0.0f;
        if (hudTime != nullptr && highscore != nullptr) {
            hudTime->SetBestTime(highscore->GetBestScore());
        }
        ShowRacingHud(true);
        if (characterController != nullptr) {
            characterController->steeringEnabled = true;
            characterController->accelerationEnabled = true;
        }
        // The ski loops start silent; their volume is raised elsewhere.
        for (Voice* loop : {skiLoop, skiLoopIce, skiTurnLoop}) {
            PlayFromSilence(loop);
        }
        break;
    }
    default:
        break;
    }
}

// Each human player makes one run in turn; the last one's run ends the game.
void SkiingState::OnLeavePhase(Phase oldPhase) {
    DisciplineState::OnLeavePhase(oldPhase);
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    // Without a human player the first run is the last: the runs would otherwise never end.
    if (oldPhase == PHASE_GAME && currentPlayerIndex + 1 >= humans) {
        isGameOver = true;
    } else if (oldPhase == PHASE_HIGHSCORE && !isGameOver && humans > 0) {
        // With 2 humans, leaving the high score after player 0's run moves to player 1; the modulo
        // keeps the index within the human count.
        currentPlayerIndex = (currentPlayerIndex + 1) % humans;
        SetActivePlayer(currentPlayerIndex);
    }
}

void SkiingState::OnPauseStateChanged(bool paused) {
    // Pausing stops every loop and any screen shake; resuming plays the wind only in pre-game,
    // countdown or race, and the ski loops only in the race.
    if (paused) {
        StopLoops();
        if (speedEffects != nullptr && speedEffects->GetScreenShakeSettings().isEnabled) {
            SkiingSpeedEffects::StopShake();
        }
        return;
    }
    if ((phase == PHASE_GAME || phase == PHASE_COUNTDOWN || phase == PHASE_PREGAME) && skiWindLoop != nullptr) {
        skiWindLoop->Play(true);
    }
    if (phase == PHASE_GAME) {
        PlayLoops();
    }
}
