/*
 * Runs the phase flow of the freestyle jump state: it resets the rider and HUD for each run, acts
 * on entering and leaving each phase, and scores a player's jumps. OnEnterPhase shows the timer
 * only in the game phase and scores the post-game before handing the phase to DisciplineState.
 * After that, the phase's own actions run; OnLeavePhase lets the base class act first.
 * currentPlayerIndex, isGameOver and roundPoints are shared by these handlers. Leaving the game
 * phase may end the event, and otherwise leaving the highscore phase moves on to the next human
 * player.
 */
#include "Game/Disciplines/Skiing/FreeStyleState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Disciplines/Skiing/FreeStyleCharacterController.h"
#include "Game/Disciplines/Skiing/Logics/FreeStyleLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/Voice.h"
#include "Library/Util/Color.h"

#include <algorithm>

namespace {

// Lets the handlers pass HUD items that may be null without checking each one.
void SetVisible(HudItem* item, bool visible) {
    if (item != nullptr) {
        item->SetVisible(visible);
    }
}

}  // namespace

// Hands the player HUD the customisation options of the current player's character; nothing
// happens without that HUD.
void FreeStyleState::ShowPlayerCustomisation() {
    if (hudPlayer == nullptr) {
        return;
    }
    CharacterManager* const characters = CharacterManager::Instance();
    hudPlayer->SetCustomizationOptions(
        characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned>(currentPlayerIndex))));
}

// The rider of the current player back at the top of the in-run.
void FreeStyleState::ResetRider(bool showPreRace) {
    ShowPlayerCustomisation();
    characterController->playerIndex = currentPlayerIndex;
    // Without an active level the rider is placed at a default-made position with heading 0.
    Vector3 start;
    float heading = 0.0f;
    if (const Level* const level = World::Instance()->activeLevel) {
        start = level->GetLevelStartPosition();
        heading = level->GetLevelStartRotation();
    }
    characterController->ResetPosition(start, heading, showPreRace);
}

void FreeStyleState::ResetGame(bool first) {
    // The base reset runs first, then the rider, counter, multiplier, crowd, timers, camera and
    // trail. The crowd is muted only on the first reset, but its ambient volume is set to 0 either
    // way, so it stays silent until something raises it.
    DisciplineState::ResetGame(first);
    if (characterController != nullptr) {
        ResetRider(first);
        characterController->ClearParticleSystems();
    }
    ResetCounter();
    if (hudMultiplicator != nullptr) {
        hudMultiplicator->Reset();
    }
    if (freeStyleLogic != nullptr) {
        freeStyleLogic->Reset();
        freeStyleLogic->MuteAudience(first);
        freeStyleLogic->SetAudienceVolume(0.0f);
    }
    logicTimer = 0.0f;
    if (preRaceCamera != nullptr) {
        preRaceCamera->Reset();
    }
    if (trailFx != nullptr) {
        trailFx->Reset();
    }
    currentRound = 0;
    renderRoundResult = false;
    if (poseLoop != nullptr) {
        poseLoop->Stop();
    }
    // Cleared together with stopping the pose loop, so that leaving a pause cannot start the loop
    // again.
    isPosing = false;
    MenuManager::Instance()->CloseMenu(A_BUTTON_MENU, 0, false);
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(
        IsSkiing() ? "STRM_MUSIC_BOBSLED4" : "STRM_MUSIC_BOBSLED2", true);
}

void FreeStyleState::OnRestart() {
    // A restart begins again at the first player and resets as a later run, so the crowd's
    // excitement loops are not muted.
    currentPlayerIndex = 0;
    ResetGame(false);
    if (camera != nullptr) {
        CameraManager::Instance()->SetActiveCamera(camera, false, 0.0f, 0);
    }
}

void FreeStyleState::OnEnterPhase(Phase newPhase) {
    SetVisible(hudTimer, newPhase == PHASE_GAME);
    // Scoring happens before the base class handles the post-game phase, and the phase's own
    // actions follow it.
    if (newPhase == PHASE_POSTGAME) {
        EnterPostGame();
    }
    DisciplineState::OnEnterPhase(newPhase);
    EnterPhaseActions(newPhase);
}

// The better jump (never below 0) is the player's result.
void FreeStyleState::EnterPostGame() {
    if (trailFx != nullptr) {
        trailFx->Reset();
    }
    // Rounds of 4200 and -300 give 4200; two negative rounds give 0.
    const float best = std::max({roundPoints[0], roundPoints[1], 0.0f});
    ShowCounter(false);
    if (hudScore != nullptr) {
        hudScore->SetBestScore(static_cast<int>(best));
    }
    // Without a highscore table the unformatted best is stored as the player's score.
    const float result =
        highscore != nullptr ? Highscore::ApplyDisplayFormat(best, highscore->displayFormat) : best;
    PlayerLogic::Instance()->SetScore(currentPlayerIndex, result);
    calcPostGameHudColor(currentPlayerIndex);
    CalculateMood(currentPlayerIndex, result);
}

void FreeStyleState::EnterPhaseActions(Phase newPhase) {
    switch (newPhase) {
    case PHASE_PREGAME:
        VoiceOver::Instance()->Play(VoiceOver::RACE_INTRO, 1, 10);
        if (PlayerLogic::Instance()->gameMode == GAMEMODE_1P_CAREER) {
            hasBestTime = true;
            showBestPoints = true;
        }
        break;
    case PHASE_PLAYERCONFIRM:
        if (camera != nullptr) {
            CameraManager::Instance()->FadeActiveCamera(camera, CONFIRM_CAMERA_FADE_TIME, Color::BLACK, 0);
        }
        if (characterController != nullptr) {
            characterController->playerIndex = currentPlayerIndex;
        }
        SetActivePlayer(currentPlayerIndex);
        break;
    case PHASE_BESTTIMES:
        if (characterController != nullptr) {
            // The rider is started and updated once with no elapsed time while the best times
            // show; it is started again when this phase is left and when the game begins.
            characterController->Start();
            characterController->Update(0.0f);
        }
        SetVisible(prewindHud, false);
        SetVisible(hudStatus, false);
        break;
    case PHASE_GAME:
        currentRound = 0;
        if (freeStyleLogic != nullptr) {
            freeStyleLogic->MuteAudience(false);
        }
        if (characterController != nullptr) {
            characterController->Start();
        }
        SetScore(0);
        if (hudScore != nullptr) {
            hudScore->SetBestScore(0);
        }
        ResetCounter();
        break;
    default:
        break;
    }
}

void FreeStyleState::OnLeavePhase(Phase oldPhase) {
    DisciplineState::OnLeavePhase(oldPhase);
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    switch (oldPhase) {
    case PHASE_BESTTIMES:
        SetVisible(prewindHud, true);
        SetVisible(hudStatus, true);
        if (characterController != nullptr) {
            characterController->Start();
        }
        break;
    case PHASE_GAME:
        // Without a human player (a count of 0 or -1) the first player's jumps end the event.
        if (currentPlayerIndex + 1 >= humans) {
            // With two humans, leaving player 0's game sets nothing, since 1 is below 2; leaving
            // player 1's sets isGameOver, since 2 reaches 2.
            isGameOver = true;
        }
        break;
    case PHASE_POSTGAME:
        if (freeStyleLogic != nullptr) {
            freeStyleLogic->MuteAudience(true);
        }
        break;
    case PHASE_HIGHSCORE:
        if (!isGameOver) {
            // The next human in turn, wrapping to the first: with three humans index 2 goes to 0.
            // A count of 0 or -1 gives 0 without dividing by it.
            currentPlayerIndex = humans != -1 && humans != 0 ? (currentPlayerIndex + 1) % humans : 0;
            SetActivePlayer(currentPlayerIndex);
        }
        break;
    default:
        break;
    }
}

void FreeStyleState::OnPauseStateChanged(bool paused) {
    if (characterController != nullptr) {
        characterController->Pause(paused);
    }
    // On pausing the counter is hidden and the pose loop stopped; on resuming the loop plays again
    // only while posing and the rider still reports a pose, and the counter is not shown again
    // here.
    if (paused) {
        ShowCounter(false);
        if (poseLoop != nullptr) {
            poseLoop->Stop();
        }
    } else if (poseLoop != nullptr && isPosing && characterController != nullptr && characterController->IsPose()) {
        poseLoop->Play();
    }
}

// Rank 1 is positive, 2 and 3 are neutral, and every other rank is negative, including 0 when
// there is no ranking.
int FreeStyleState::calcHudColor(int player) {
    const int rank = ranking != nullptr ? ranking->GetPlayerRank(player) : 0;
    if (rank == 1) {
        return Hud::TC_POSITIVE;
    }
    return rank == 2 || rank == 3 ? Hud::TC_NEUTRAL : Hud::TC_NEGATIVE;
}
