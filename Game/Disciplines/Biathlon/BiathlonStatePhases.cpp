/*
 * Handles the biathlon state's resets and phase changes. ResetGame puts the character, both
 * controllers, both camera controllers and the logic back to the start and makes skiing the active
 * mode. OnEnterPhase and OnLeavePhase set up HUD items, cameras, voice-over and input for each
 * phase, and EnterPostGame records the score. Players take turns: leaving the game phase marks the
 * game over after the last human, and leaving the highscore phase otherwise moves on to the next
 * player.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Util/Color.h"

#include <cstdio>

namespace {

// Key under which the character is handed to the post-race cutscene.
constexpr const char* CURRENT_PLAYER = "CurrentPlayer";
// Duration of the camera's fade to black when a player is confirmed.
constexpr float CONFIRM_FADE_TIME = 0.5f;

void SetHudItemVisible(HudItem* item, bool visible) {
    if (item != nullptr) {
        item->SetVisible(visible);
    }
}

}  // namespace

void BiathlonState::ResetGame(bool first) {
    // The base reset runs first; everything below is reset after it.
    DisciplineState::ResetGame(first);
    if (perspectiveController != nullptr) {
        perspectiveController->fov = defaultFov;
    }
    character->Reset();
    skiingController->Reset();
    shootingController->Reset();
    // Skiing is made active before SetShooting(false). That call runs LeaveRange only when
    // isShooting is set, so a reset from a range restores camera, HUD and character visibility
    // too.
    ChangeCharacterController(skiingController);
    SetShooting(false);
    if (hudCountdown != nullptr) {
        hudCountdown->Stop();
    }
    // Both camera controllers are reset, so the next range starts its camera fresh.
    camControllers[0]->Reset();
    camControllers[1]->Reset();
    logic->Reset();
    // The PLAYERCONFIRM phase sets the same indices again, along with the crosshair's.
    skiingController->playerIndex = currentPlayerIndex;
    shootingController->playerIndex = currentPlayerIndex;
    if (hudPlayer != nullptr) {
        CharacterManager* const characters = CharacterManager::Instance();
        hudPlayer->SetCustomizationOptions(
            characters->GetCustomizationOptions(characters->GetCurrentCharacter(currentPlayerIndex)));
        hudPlayer->ResetBoost();
    }
    checkPointCount = 0;
    if (postRaceCutscene != nullptr) {
        // The cutscene gets the character object itself under the CURRENT_PLAYER key.
        postRaceCutscene->Set(CURRENT_PLAYER, character);
    }
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(MUSIC, true);
}

void BiathlonState::OnRestart() {
    if (hud != nullptr) {
        hud->ClearAllInagmeText();
    }
    // A restart always goes back to the first player before the reset reads the index.
    currentPlayerIndex = 0;
    ResetGame(false);
    if (camera != nullptr) {
        CameraManager::Instance()->SetActiveCamera(camera, false, 0.0f, 0);
    }
}

void BiathlonState::ChangeCharacterController(BiathlonCharacterController* controller) {
    // Reselecting the active controller does not deactivate and reactivate it. Null is accepted:
    // the old one is deactivated and none becomes active.
    if (controller == activeController) {
        return;
    }
    if (activeController != nullptr) {
        activeController->SetActiveController(false);
    }
    activeController = controller;
    if (activeController != nullptr) {
        activeController->SetActiveController(true);
    }
}

// The pulse's visibility is later overridden each skiing frame by UpdateSkiing.
void BiathlonState::ShowSkiingHud(bool show) {
    SetHudItemVisible(hudMap, show);
    SetHudItemVisible(hudRythmIndicator, show);
    SetHudItemVisible(hudPulse, show);
}

void BiathlonState::OnEnterPhase(Phase newPhase) {
    // The score is recorded before the base class handles the post-game phase.
    if (newPhase == PHASE_POSTGAME) {
        EnterPostGame();
    }
    DisciplineState::OnEnterPhase(newPhase);
    if (activeController != nullptr) {
        // Input is allowed only in the game phase; the countdown case below turns it off again
        // explicitly.
        activeController->allowUserInput = newPhase == PHASE_GAME;
    }
    // Visible only in the game phase; PLAYERCONFIRM hides it once more.
    SetHudItemVisible(hudTimer, newPhase == PHASE_GAME);
    VoiceOver* const voice = VoiceOver::Instance();
    switch (newPhase) {
    case PHASE_PREGAME:
        voice->Play(VoiceOver::RACE_INTRO, VoiceOver::FIRST_LINE, VoiceOver::LAST_LINE);
        if (ambienceStream != nullptr) {
            ambienceStream->Play(true);
        }
        if (PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER) {
            hasBestTime = true;
            showBestPoints = false;
        }
        break;
    case PHASE_PLAYERCONFIRM:
        skiingController->playerIndex = currentPlayerIndex;
        shootingController->playerIndex = currentPlayerIndex;
        crosshair->currentPlayerIndex = currentPlayerIndex;
        if (camera != nullptr) {
            CameraManager::Instance()->FadeActiveCamera(camera, CONFIRM_FADE_TIME, Color::BLACK, 0);
        }
        SetHudItemVisible(hudTimer, false);
        break;
    case PHASE_COUNTDOWN:
        voice->Stop();
        if (activeController != nullptr) {
            activeController->allowUserInput = false;
        }
        // OnUpdate counts this down and switches to the game phase at zero.
        timer = COUNTDOWN_TIME;
        if (hudCountdown != nullptr) {
            hudCountdown->Start(COUNTDOWN_TIME);
        }
        break;
    case PHASE_GAME:
        SetHudItemVisible(hudPlayer, true);
        SetHudItemVisible(hudIngameTutorial, true);
        SetHudItemVisible(hudBalanceIndicator, true);
        if (hudIngameTutorial != nullptr) {
            hudIngameTutorial->SetSlide(HudIngameTutorial::SLIDE_NONE, -1.0f);
        }
        // Put up the skiing HUD as after a range.
        isShooting = true;
        // isShooting is forced true first so that this call runs LeaveRange, which also selects
        // camera 0 and the skiing controller with input on.
        SetShooting(false);
        break;
    default:
        break;
    }
}

// The run's time with its penalties, rounded as the tables show it, is the player's score.
void BiathlonState::EnterPostGame() {
    // Without a highscore table the raw timer is the score.
    const float score =
        highscore != nullptr ? Highscore::ApplyDisplayFormat(logic->timer, highscore->displayFormat) : logic->timer;
    PlayerLogic::Instance()->SetScore(currentPlayerIndex, score);
    calcPostGameHudColor(currentPlayerIndex);
    const bool mood = CalculateMood(currentPlayerIndex, score);
    if (activeController != nullptr) {
        activeController->allowUserInput = false;
    }
    character->isHappyMood = mood;
    // The finish animation starts after input is switched off.
    skiingController->CrossFinishLine();
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Play(mood ? VoiceOver::GOOD_RESULT : VoiceOver::POOR_RESULT, VoiceOver::FIRST_LINE, VoiceOver::LAST_LINE);
    CharacterManager* const characters = CharacterManager::Instance();
    // The customization's gender value is cast to the voice-over's gender type to choose the
    // non-verbal sound.
    const auto gender = static_cast<CustomizationOptions::Gender>(
        characters->GetCustomizationOptions(characters->GetCurrentCharacter(currentPlayerIndex)).gender);
    if (mood) {
        voice->PlayNonVerbal(VoiceOver::WIN_CHEER, gender, VoiceOver::WIN_VARIANTS);
    } else {
        voice->PlayNonVerbal("JUMP", gender, 3);
    }
}

// Each human player skis once in turn; the last one's run ends the game.
void BiathlonState::OnLeavePhase(Phase oldPhase) {
    DisciplineState::OnLeavePhase(oldPhase);
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    switch (oldPhase) {
    case PHASE_PREGAME:
        if (camera != nullptr) {
            CameraManager::Instance()->SetActiveCamera(camera, false, 0.0f, 0);
        }
        SetHudItemVisible(hudTimer, true);
        break;
    case PHASE_GAME:
        ShowSkiingHud(false);
        SetHudItemVisible(hudPlayer, false);
        SetHudItemVisible(hudIngameTutorial, false);
        SetHudItemVisible(hudBalanceIndicator, false);
        // With two humans, the run of index 1 ends the game.
        if (currentPlayerIndex + 1 == humans) {
            isGameOver = true;
        }
        break;
    case PHASE_HIGHSCORE:
        // With index 0 of two humans the next is 1. The humans > 0 guard keeps the modulo from
        // dividing by zero.
        if (!isGameOver && humans > 0) {
            currentPlayerIndex = (currentPlayerIndex + 1) % humans;
            SetActivePlayer(currentPlayerIndex);
        }
        break;
    default:
        break;
    }
}

// "1G" when the first checkpoint is passed in good time, "1B" in bad time, and so on.
void BiathlonState::TriggerCheckpoint(float goodTime, float badTime) {
    DisciplineState::TriggerCheckpoint(goodTime, badTime);
    // snprintf truncates rather than overflows if the checkpoint number grows long.
    char code[16];
    // A time at or under goodTime counts as good, at or over badTime as bad; a time between plays
    // no line but still counts the checkpoint.
    if (logic->timer <= goodTime) {
        std::snprintf(code, sizeof(code), "%iG", checkPointCount + 1);
        VoiceOver::Instance()->Play(code, 1, 10);
    } else if (logic->timer >= badTime) {
        std::snprintf(code, sizeof(code), "%iB", checkPointCount + 1);
        VoiceOver::Instance()->Play(code, 1, 10);
    }
    ++checkPointCount;
}
