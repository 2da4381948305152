// The phase machine of a race, its start and restart, and the end of the event.
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/Career.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Hud/Hud.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/TerrainSoundTrigger.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Text/TextManager.h"

namespace {

// The names passed to MainProgram::Switch by EndEvent: the main menu, or the ceremony after a
// career stage that asks for one or after the last tournament event.
constexpr const char* MAIN_MENU_STATE = "MainMenuState";
constexpr const char* CEREMONY_STATE = "CeremonialState";
// The threshold a multiplayer score is measured against before any player has one.
constexpr float NO_SCORE_YET = 1000000.0f;

// The music channel; ResetGame stops it and EnterPostGame switches it to the won or lost track.
MusicPlayer::Channel* Music() {
    return MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC);
}

// True for single-player quickplay and for multiplayer in quickplay mode; UpdateHighscorePhase
// sends both straight to the overlay and passes over the ranking.
bool IsQuickplay() {
    const PlayerLogic* const players = PlayerLogic::Instance();
    return players->gameMode == GAMEMODE_1P_QUICKPLAY ||
           (players->gameMode == GAMEMODE_MULTIPLAYER && players->multiplayerMode == MULTIPLAYERMODE_QUICKPLAY);
}

// Multiplayer in any mode but quickplay. UpdateRankingPhase ends such an event straight from the
// ranking, and EndEvent then asks EventLogic for the next tournament event.
bool IsTournament() {
    const PlayerLogic* const players = PlayerLogic::Instance();
    return players->gameMode == GAMEMODE_MULTIPLAYER && players->multiplayerMode != MULTIPLAYERMODE_QUICKPLAY;
}

// The career of the character current in slot 0, read only in single-player career mode.
Career& CurrentCareer() {
    CharacterManager* const characters = CharacterManager::Instance();
    return characters->GetCareer(characters->GetCurrentCharacter(0));
}

// The lowest active player index; players 1 and 3 active gives 1, and no active player gives 0.
int FirstActivePlayer() {
    const PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PlayerLogic::PLAYER_COUNT; ++player) {
        if (players->IsActive(player)) {
            return player;
        }
    }
    return 0;
}

}  // namespace

// Runs the old phase's leave hook, sets phase, then runs the enter hook, and swaps the overlays
// last. Asking for the current phase does nothing, so no hook runs twice and a menu shown on entry
// is not reopened.
void DisciplineState::SwitchPhase(Phase newPhase) {
    if (newPhase == phase) {
        return;
    }
    const Phase oldPhase = phase;
    OnLeavePhase(oldPhase);
    phase = newPhase;
    OnEnterPhase(newPhase);
    SwitchPhaseMenu(oldPhase, newPhase);
}

// The old overlay is hidden before the new one is shown, so the two are not up together.
void DisciplineState::SwitchPhaseMenu(Phase oldPhase, Phase newPhase) {
    ShowPhaseOverlay(oldPhase, false);
    ShowPhaseOverlay(newPhase, true);
}

// Starts a round from its first phase. With showPreRaceCamera the tutorial leads to the pre-race
// cutscene and the confirmation. Without it, a discipline with a coin toss skips the confirmation
// and goes to the best times (once per Restart) or the toss, and any other discipline waits for
// the confirmation. If the chosen phase is the current one, SwitchPhase leaves it as it is.
void DisciplineState::ResetGame(bool showPreRaceCamera) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // The music keeps playing between curling rounds; with no current event it is not stopped
    // either.
    if (event != nullptr && event->disciplineType != DISCIPLINE_CURLING) {
        Music()->Stop();
    }
    VoiceOver::Instance()->Stop();
    ClearCheckpointDisplay();
    if (showPreRaceCamera) {
        SwitchPhase(PHASE_TUTORIAL);
    } else if (hasTossCoin) {
        SwitchPhase(hasBestTime && !bestTimeShown ? PHASE_BESTTIMES : PHASE_TOSSCOIN);
    } else {
        SwitchPhase(PHASE_PLAYERCONFIRM);
    }
}

// Puts the event back to its start: only entry 0 of requiredState stays set, the game is no longer
// over, the best times may show again, and player 0 is active with cleared scores. OnRestart runs
// before the volumes are stored.
void DisciplineState::Restart() {
    requiredState[0] = true;
    for (int i = 1; i <= PLAYER_COUNT; ++i) {
        requiredState[i] = false;
    }
    isGameOver = false;
    bestTimeShown = false;
    SetActivePlayer(0);
    PlayerLogic::Instance()->ResetPlayerScores();
    OnRestart();
    StoreVolumes();
}

// Fades to alpha 0 and keeps the reason in fadeType. A restart fade also stops the restart menu
// and the statistic screen from taking input while it runs.
void DisciplineState::FadeOut(FadeType type) {
    fadeType = type;
    ScreenFader::Instance()->Fade(0.0f, FADE_TIME);
    if (type != FT_RESTART) {
        return;
    }
    if (restartYesNoMenu != nullptr) {
        restartYesNoMenu->pauseInputs = true;
    }
    PauseStatisticInputs();
}

// Clears fadeType, so no fade-out reason is left pending, and fades back to alpha 1.
void DisciplineState::FadeIn() {
    fadeType = FT_NONE;
    ScreenFader::Instance()->Fade(1.0f, FADE_TIME);
}

// Called with the frame time; only the phases listed advance themselves here, each through
// SwitchPhase from its update.
void DisciplineState::UpdatePhase(float deltaTime) {
    switch (phase) {
        case PHASE_TUTORIAL:
            // The tutorial ends once IsTutorialShown turns false; the pre-race cutscene follows.
            if (!IsTutorialShown()) {
                SwitchPhase(PHASE_PREGAME);
            }
            break;
        case PHASE_PREGAME:
            UpdatePreGame();
            break;
        case PHASE_PLAYERCONFIRM:
            UpdatePlayerConfirmPhase();
            break;
        case PHASE_BESTTIMES:
            UpdateBestTimes();
            break;
        case PHASE_POSTGAME:
            UpdatePostGame(deltaTime);
            break;
        case PHASE_HIGHSCORE:
            UpdateHighscorePhase(deltaTime);
            break;
        case PHASE_RANKING:
            UpdateRankingPhase();
            break;
        default:
            // The coin toss, the countdown and the game wait for the discipline.
            break;
    }
}

void DisciplineState::UpdatePreGame() {
    if (AnyPlayerInput(INPUT_SKIP, false)) {
        StopCutscene(preRaceCutscene);
        SwitchPhase(PHASE_PLAYERCONFIRM);
    }
}

// Waits for every player to confirm, then goes on in a fixed order: best times if not yet shown,
// the coin toss, the countdown, the game. Each step the discipline lacks is passed over.
void DisciplineState::UpdatePlayerConfirmPhase() {
    if (!AllPlayersConfirmed()) {
        return;
    }
    if (hasBestTime && !bestTimeShown) {
        SwitchPhase(PHASE_BESTTIMES);
    } else if (hasTossCoin) {
        SwitchPhase(PHASE_TOSSCOIN);
    } else {
        SwitchPhase(hasCountdown ? PHASE_COUNTDOWN : PHASE_GAME);
    }
}

void DisciplineState::UpdateBestTimes() {
    const ScreenFader* const fader = ScreenFader::Instance();
    // Nothing happens until the fader has settled at full alpha, so the menu does not appear
    // during a fade.
    if (!fader->FinishedFading() || fader->GetAlpha() != 1.0f) {
        return;
    }
    MenuManager* const menus = MenuManager::Instance();
    // OnEnterPhase only loads the menu. It is filled with the scores and shown here on the first
    // frame after the fade, and again whenever it is no longer visible.
    if (bestTimesMenu == nullptr || !menus->IsMenuVisible(bestTimesMenu)) {
        FillBestScoreMenu();
        bestTimesMenu = menus->ShowMenu(BEST_TIMES_MENU, 0, false);
    }
    if (!AnyPlayerInput(INPUT_SKIP, false)) {
        return;
    }
    // The flag keeps ResetGame and the confirmation from showing the best times again until
    // Restart clears it. Unlike the confirmation, this path puts the countdown before the coin
    // toss.
    bestTimeShown = true;
    if (hasCountdown) {
        SwitchPhase(PHASE_COUNTDOWN);
    } else {
        SwitchPhase(hasTossCoin ? PHASE_TOSSCOIN : PHASE_GAME);
    }
}

// Counts time from EnterPostGame's reset. While the fader is at full alpha, a skip starts a fade
// to 0. When a fade settles below full alpha, the fader is brought back up, the cutscene is
// stopped and the highscore phase begins.
void DisciplineState::UpdatePostGame(float deltaTime) {
    timeInPhase += deltaTime;
    ScreenFader* const fader = ScreenFader::Instance();
    if (!fader->FinishedFading()) {
        return;
    }
    if (fader->GetAlpha() == 1.0f) {
        // The skip only starts the fade-out; the results follow once it is over.
        if (AnyPlayerInput(INPUT_SKIP, true)) {
            fader->Fade(0.0f, FADE_TIME);
        }
        return;
    }
    fader->Fade(1.0f, FADE_TIME);
    StopCutscene(postRaceCutscene);
    SwitchPhase(PHASE_HIGHSCORE);
}

// Lets the highscore run while it wants to, then picks the next step: another round without the
// tutorial when the game is not over, the overlay for quickplay, the ranking otherwise.
void DisciplineState::UpdateHighscorePhase(float deltaTime) {
    if (HighscoreWantsToShow()) {
        UpdateHighscore(deltaTime);
        return;
    }
    if (!isGameOver) {
        ResetGame(false);
    } else if (IsQuickplay()) {
        SetStatisticLabel(TEXT_LABEL_QUICKPLAY);
        SwitchPhase(PHASE_OVERLAY);
    } else {
        SwitchPhase(PHASE_RANKING);
    }
}

// Waits while the ranking wants to show, then labels the statistic button by mode. A tournament
// does not stop at the overlay: it hides the confirmation and the results and ends the event at
// once.
void DisciplineState::UpdateRankingPhase() {
    if (RankingWantsToShow()) {
        return;
    }
    const PlayerLogic* const players = PlayerLogic::Instance();
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        const unsigned int stage = EventLogic::Instance()->GetCurrentStage();
        const bool finished = CurrentCareer().GetStageProgress(stage).IsStageFinished();
        SetStatisticLabel(finished ? TEXT_LABEL_STAGE_FINISHED : TEXT_LABEL_STAGE_GOES_ON);
        SwitchPhase(PHASE_OVERLAY);
    } else if (players->gameMode == GAMEMODE_MULTIPLAYER) {
        SetStatisticLabel(TEXT_LABEL_STAGE_FINISHED);
        if (IsTournament()) {
            HidePlayerConfirm();
            HideResults();
            EndEvent();
        } else {
            SwitchPhase(PHASE_OVERLAY);
        }
    } else {
        SetStatisticLabel(TEXT_LABEL_OTHER_MODES);
        SwitchPhase(PHASE_OVERLAY);
    }
}

void DisciplineState::SetStatisticLabel(int textId) {
    SetStatisticButtonLabel(TextManager::Instance()->GetText(textId, 0));
}

// Runs after phase already holds newPhase. Entering the confirmation clears the required remotes
// before marking the active ones, so remotes of players who left drop out. It requires the balance
// board only when IsBalanceBoardUsed says so, and leaving the game phase clears that again.
void DisciplineState::OnEnterPhase(Phase newPhase) {
    switch (newPhase) {
        case PHASE_TUTORIAL:
            ShowTutorial();
            break;
        case PHASE_PREGAME:
            // Terrain sounds are turned on for the cutscene and the game, and off again in
            // EnterHighscore.
            TerrainSoundTrigger::soundTriggersEnabled = true;
            RestartCutscene(preRaceCutscene);
            cutsceneMenu = MenuManager::Instance()->ShowMenu(CUTSCENE_MENU, 0, false);
            break;
        case PHASE_TOSSCOIN:
            SetActiveWiimotesAsRequired();
            break;
        case PHASE_PLAYERCONFIRM:
            ClearRequiredWiimotes();
            SetActiveWiimotesAsRequired();
            ShowPlayerConfirm();
            BalanceBoardInput::Instance()->isRequired = IsBalanceBoardUsed();
            break;
        case PHASE_BESTTIMES:
            // The menu is only loaded here; UpdateBestTimes shows it once the fade is over.
            bestTimesMenu = MenuManager::Instance()->LoadMenu(BEST_TIMES_MENU, false);
            break;
        case PHASE_GAME:
            TerrainSoundTrigger::soundTriggersEnabled = true;
            break;
        case PHASE_POSTGAME:
            EnterPostGame();
            break;
        case PHASE_HIGHSCORE:
            EnterHighscore();
            break;
        default:
            // The ranking and the statistic overlay are shown by the phase switch.
            break;
    }
}

// Restarts the phase clock for UpdatePostGame, lowers the spectators' detail to the
// post-discipline factor, and plays the post-race cutscene with the won or lost music.
void DisciplineState::EnterPostGame() {
    timeInPhase = 0.0f;
    // A text floated in the last moments of the race would live on over the final score and
    // the results that take its place on screen.
    if (hud != nullptr) {
        hud->ClearAllInagmeText();
    }
    SpectatorSettings::Instance()->SetLodSettings(SpectatorLevelSettings::Instance()->postDisciplineDetailFactor);
    RestartCutscene(postRaceCutscene);
    Music()->Switch(IsMoodWellDone() ? WON_MUSIC : LOST_MUSIC, true);
}

// Records the result before the scores go into the highscore: a career records player 0's score, a
// multiplayer game the tournament result, and other modes neither.
void DisciplineState::EnterHighscore() {
    TerrainSoundTrigger::soundTriggersEnabled = false;
    const PlayerLogic* const players = PlayerLogic::Instance();
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        EventLogic::Instance()->UpdateCareerResult(players->GetScore(0), RankingHighestWins());
    } else if (players->gameMode == GAMEMODE_MULTIPLAYER) {
        EventLogic::Instance()->UpdateTournamentResult(RankingHighestWins());
    }
    AddScoresToHighscore(FirstActivePlayer());
}

// Tears down what the phase set up. Menus used again later are closed but kept loaded. The
// best-times menu is closed at once and its pointer dropped, so UpdateBestTimes does not test a
// closed menu.
void DisciplineState::OnLeavePhase(Phase oldPhase) {
    MenuManager* const menus = MenuManager::Instance();
    switch (oldPhase) {
        case PHASE_PREGAME:
            StopCutscene(preRaceCutscene);
            ScreenFader::Instance()->Fade(1.0f, -1.0f);
            menus->CloseMenu(CUTSCENE_MENU, MenuManager::CLOSE_KEEP_LOADED, false);
            break;
        case PHASE_PLAYERCONFIRM:
            menus->CloseMenu(PLAYER_CONFIRM_MENU, MenuManager::CLOSE_KEEP_LOADED, false);
            break;
        case PHASE_BESTTIMES:
            menus->CloseMenu(BEST_TIMES_MENU, MenuManager::CLOSE_IMMEDIATELY, false);
            bestTimesMenu = nullptr;
            break;
        case PHASE_GAME:
            // The balance board stays required from the confirmation to the end of the game phase.
            BalanceBoardInput::Instance()->isRequired = false;
            break;
        case PHASE_POSTGAME:
            StopCutscene(postRaceCutscene);
            menus->CloseMenu(CUTSCENE_MENU, MenuManager::CLOSE_KEEP_LOADED, false);
            break;
        default:
            break;
    }
}

// Decides whether a score counts as a success and sets the mood to match. In multiplayer the bar
// is the best score of the players before playerIndex: with highest wins and players 0 and 1 at 50
// and 70, player 2 needs 70 or more. Player 0 is measured against NO_SCORE_YET. Quickplay uses the
// event's happy score, career the bronze medal score, other modes 0. A score equal to the bar
// counts as a success.
bool DisciplineState::CalculateMood(int playerIndex, float score) {
    const bool highestWins = HighscoreHighestWins();
    const PlayerLogic* const players = PlayerLogic::Instance();
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    float threshold = 0.0f;
    if (players->gameMode == GAMEMODE_MULTIPLAYER) {
        threshold = highestWins ? -NO_SCORE_YET : NO_SCORE_YET;
        for (int other = 0; other < playerIndex && other < PLAYER_COUNT; ++other) {
            const float otherScore = players->GetScore(other);
            if (highestWins ? otherScore > threshold : otherScore < threshold) {
                threshold = otherScore;
            }
        }
    } else if (players->gameMode == GAMEMODE_1P_QUICKPLAY) {
        threshold = event != nullptr ? event->GetHappyScore(IsBalanceBoardUsed()) : 0.0f;
    } else if (players->gameMode == GAMEMODE_1P_CAREER) {
        threshold = EventLogic::Instance()->GetCurrentMedalScore(!IsBalanceBoardUsed(), EventLogic::MEDAL_BRONZE);
    }
    const bool success = highestWins ? score >= threshold : score <= threshold;
    SetMood(success);
    return success;
}

void DisciplineState::EndEvent() {
    // A phase or a button may ask again while the switch fades out; a second switch would
    // restart the fade and a tournament would skip an event.
    if (hasEndedEvent) {
        return;
    }
    hasEndedEvent = true;
    const std::vector<ParamEntry> noParams;
    MainProgram* const program = MainProgram::Instance();
    const PlayerLogic* const players = PlayerLogic::Instance();
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        Career::StageProgress& progress = CurrentCareer().GetStageProgress(EventLogic::Instance()->GetCurrentStage());
        // The ceremony request is read and cleared before switching, so it is acted on only once.
        const bool ceremony = progress.showCeremony;
        progress.showCeremony = false;
        program->Switch(ceremony ? CEREMONY_STATE : MAIN_MENU_STATE, noParams);
    } else if (players->gameMode == GAMEMODE_MULTIPLAYER) {
        HidePlayerConfirm();
        if (!IsTournament()) {
            program->Switch(MAIN_MENU_STATE, noParams);
        } else if (!EventLogic::Instance()->IncreaseTournamentEvent()) {
            program->Switch(CEREMONY_STATE, noParams);
        }
    } else {
        program->Switch(MAIN_MENU_STATE, noParams);
    }
}
