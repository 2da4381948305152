// The menus a discipline puts over its race: the pause menu with its audio, exit and restart
// menus, the player confirm, the best times, and the message handler that drives them.
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/AudioOptionsTexts.h"
#include "Game/Hud/HudTextFormat.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/Debug/StackWalker.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuCaptionedImage.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Name of the state that ExitToMainMenu hands to MainProgram::Switch.
constexpr const char* MENU_QUIT_STATE = "MainMenuState";
// Name of the player-confirm group used when one human is active; ShowPlayerConfirm and
// HideContinueButton look it up by this name.
constexpr const char* ONE_PLAYER_GROUP = "OnePlayerConfirm";
constexpr const char* TWO_PLAYER_GROUP = "TwoPlayerConfirm";
// Placeholder in the TEXT_TEAM string; ShowTeamText replaces it with the team's letter.
constexpr const char* TEAM_LETTER = "%teamLetter%";
// Remote images have children named Light1 to Light4; ShowRemoteLights walks them in that order.
constexpr int LIGHT_COUNT = 4;
// Taken from VOLUME_VOICES itself, so PlayVoiceSample's range follows the array's length.
constexpr int VOICE_SAMPLE_COUNT = static_cast<int>(std::size(DisciplineState::VOLUME_VOICES));
// Room for a best time as the menu shows it.
constexpr size_t MENU_TIME_TEXT_ROOM = 64;

// Lets the volume helpers take plain ints and turns them into the engine's group enum only when
// the engine is called.
SoundEngine::SoundGroup Group(int group) {
    return static_cast<SoundEngine::SoundGroup>(group);
}

// Does nothing on null, so a missing item in the menu data hides nothing and does not crash.
void SetVisible(MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, visible, false);
    }
}

// Shows or hides a group and takes its buttons in or out of play with it.
void SetGroupInPlay(MenuItem* group, bool inPlay) {
    // A missing button group is skipped; the other group is still set by the caller.
    if (group == nullptr) {
        return;
    }
    group->SetBoolState(MenuItem::STATE_VISIBLE, inPlay, false);
    group->SetBoolState(MenuItem::STATE_ENABLED, inPlay, true);
}

// Null-tolerant lookups: ItemIn and ChildOf can be chained over a menu that failed to load, and
// yield null instead of dereferencing it.
MenuItem* ItemIn(const Menu* menu, const char* name) {
    return menu != nullptr ? menu->GetItem(name) : nullptr;
}

MenuItem* ChildOf(const MenuItem* item, const char* name) {
    return item != nullptr ? item->GetChild(name) : nullptr;
}

void StopVoiceOver() {
    VoiceOver::Instance()->Stop();
}

}  // namespace

// Looks the id up by name on every call; the handlers compare the incoming id against these
// lookups one by one.
int DisciplineState::MessageId(const char* name) const {
    return MessageServer::Instance()->GetMessageId(name);
}

// Pausing shows the pause menu and silences game effects, and resuming closes whichever menu is up
// and restores volumes. The result is false only when a pause is asked for while the pause menu is
// already loaded.
bool DisciplineState::Pause(bool doPause) {
    // OnPauseStateChanged runs before the early return below, so it also fires when the pause menu
    // turns out to be loaded already and the state stays unpaused.
    if (doPause != isPaused) {
        OnPauseStateChanged(doPause);
    }
    VoiceOver* const voiceOver = VoiceOver::Instance();
    if (!isPaused && doPause) {
        MenuManager* const menus = MenuManager::Instance();
        // The pause menu is already loaded, so the state is not marked paused.
        if (menus->IsMenuLoaded(PAUSE_MENU, false)) {
            return false;
        }
        pauseMenu = menus->ShowMenu(PAUSE_MENU, 0, false);
        if (pauseMenu != nullptr) {
            pauseMenu->pauseInputs = false;
        }
        ShowHud(false);
        // ReadVolumes copies the current volumes into the old fields before SilenceGame zeroes
        // SG_SFX, so StoreVolumes and CancelAudio can bring back the game's levels.
        ReadVolumes();
        SilenceGame();
        // Stops any running line first, then pauses the voice-over channel, so no line resumes
        // when the game is unpaused.
        voiceOver->Stop();
        InitPauseMenu();
        voiceOver->Pause(true);
        isPaused = true;
        return true;
    }
    if (isPaused && !doPause) {
        // An open restart confirm is closed before the pause menu is considered. CloseStateMenu
        // clears the field, so a second resume does not reach this branch again.
        if (restartYesNoMenu != nullptr) {
            CloseStateMenu(RESTART_YES_NO_MENU, MenuManager::CLOSE_QUEUED, restartYesNoMenu);
        } else if (pauseMenu != nullptr) {
            // Resume is the pause menu's own button: carried out at once, the close would unload
            // the menu under the click still being handled. Without the flag that skips the
            // queue it closes in the menus' own update, after the click.
            CloseStateMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, pauseMenu);
        } else {
            // A sub-menu is up: the pause goes on until its answer.
            return true;
        }
        // These steps run only after one of the two closes above: rumble is reset, the HUD comes
        // back, and StoreVolumes writes sfxVolume back into SG_SFX, which was zeroed while paused.
        ForceFeedback::Instance()->ResetRumbles();
        LoadRequiredState();
        ShowHud(true);
        StoreVolumes();
        voiceOver->Pause(false);
        isPaused = false;
        return true;
    }
    // Reached only when doPause already equals isPaused; the voice-over pause is applied again
    // with no menu change.
    voiceOver->Pause(doPause);
    isPaused = doPause;
    return true;
}

// Must follow every showing of the pause menu (Pause and ReturnToPauseMenu), because the menu is
// shown anew each time and its groups are set here. In multiplayer the exit caption reads as
// quickplay or tournament.
void DisciplineState::InitPauseMenu() {
    MenuItem* const buttons = ItemIn(pauseMenu, "Buttons");
    MenuItem* const buttonsMp = ItemIn(pauseMenu, "ButtonsMp");
    const PlayerLogic* const players = PlayerLogic::Instance();
    const bool multiplayer = players->gameMode == GAMEMODE_MULTIPLAYER;
    if (multiplayer) {
        const auto* const exitButton = dynamic_cast<MenuCaptionedImage*>(ChildOf(buttonsMp, "ExitToMenuButtonMp"));
        if (exitButton != nullptr && exitButton->GetCaption() != nullptr) {
            exitButton->GetCaption()->textId = players->multiplayerMode == MULTIPLAYERMODE_QUICKPLAY
                                                   ? TEXT_EXIT_TO_MENU_QUICKPLAY
                                                   : TEXT_EXIT_TO_MENU_TOURNAMENT;
        }
    }
    // Exactly one of the two button groups is visible and enabled, chosen by the game mode.
    SetGroupInPlay(buttons, !multiplayer);
    SetGroupInPlay(buttonsMp, multiplayer);
}

// Handlers are tried in a fixed order, and the first one that takes the message ends the search:
// pause-menu messages, then paused commands, then the overlays, then the statistic screen's
// buttons, then BaseState. While paused, Restart and ExitToMenu are therefore handled by
// OnPausedCommand, never by the statistic branch.
bool DisciplineState::OnMessage(int message, void* data) {
    // While messages are disallowed, the call stack is printed and the message is reported as
    // handled, so BaseState never sees it.
    if (!allowOnMessage) {
        StackWalker::Print("Callstack:", 2);
        return true;
    }
    if (isPaused && OnPausedMessage(message)) {
        return true;
    }
    if (isPaused && OnPausedCommand(message)) {
        return true;
    }
    if (OnOverlayMessage(message, data)) {
        return true;
    }
    // Restart and ExitToMenu reach this point only when they were not taken above, which includes
    // every case where the game is not paused.
    if (IsStatisticShown()) {
        if (message == MessageId("Restart")) {
            FadeOut(FT_RESTART);
            return true;
        }
        if (message == MessageId("ExitToMenu")) {
            MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
            HidePlayerConfirm();
            HideOverlays(false);
            EndEvent();
            return true;
        }
    }
    // DisableSound silences the game while the statistic overlay exists, then still falls through
    // to BaseState.
    if (overlay != nullptr && message == MessageId("DisableSound")) {
        ReadVolumes();
        SilenceGame();
        StopVoiceOver();
    }
    return BaseState::OnMessage(message, data);
}

// Returns true when the message belonged to the pause menus, and false for anything else.
bool DisciplineState::OnPausedMessage(int message) {
    MenuManager* const menus = MenuManager::Instance();
    if (message == MessageId("Resume")) {
        Cursors::Instance()->SetActiveCursor(0);
        Pause(false);
    } else if (message == MessageId("AudioOptions")) {
        // Each sub-menu replaces the pause menu. CloseStateMenu nulls pauseMenu, so a Pause(false)
        // while the sub-menu is up takes the "sub-menu is up" branch and keeps the game paused.
        CloseStateMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, pauseMenu);
        pauseAudioMenu = menus->ShowMenu(PAUSE_AUDIO_MENU, 0, false);
        UpdateAudioOptionsDisplay();
    } else if (message == MessageId("ExitYesNo")) {
        CloseStateMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, pauseMenu);
        exitYesNoMenu = menus->ShowMenu(EXIT_YES_NO_MENU, 0, false);
    } else if (message == MessageId("RestartYesNo")) {
        CloseStateMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, pauseMenu);
        restartYesNoMenu = menus->ShowMenu(RESTART_YES_NO_MENU, 0, false);
    } else if (message == MessageId("BackFromExit")) {
        ReturnToPauseMenu(EXIT_YES_NO_MENU, exitYesNoMenu);
    } else if (message == MessageId("BackFromRestart")) {
        ReturnToPauseMenu(RESTART_YES_NO_MENU, restartYesNoMenu);
    } else if (message == MessageId("BackToPauseMenu")) {
        CancelAudio();
    } else if (message == MessageId("SaveAudio")) {
        SaveAudio();
    } else if (message == MessageId("SfxRight") || message == MessageId("SfxLeft")) {
        // While paused, the effects slider drives SG_MENU rather than SG_SFX, because the game's
        // effects group stays at zero until the pause ends.
        StepVolume(sfxVolume, message == MessageId("SfxRight") ? VOLUME_STEP : -VOLUME_STEP, SoundEngine::SG_MENU);
    } else if (message == MessageId("MusicRight") || message == MessageId("MusicLeft")) {
        StepVolume(musicVolume, message == MessageId("MusicRight") ? VOLUME_STEP : -VOLUME_STEP,
                   SoundEngine::SG_MUSIC);
    } else if (message == MessageId("VoiceRight") || message == MessageId("VoiceLeft")) {
        StepVolume(voiceVolume, message == MessageId("VoiceRight") ? VOLUME_STEP : -VOLUME_STEP,
                   SoundEngine::SG_VOICE_OVERS);
        // StepVolume has already stopped any voice line, so a new sample is tried after each voice
        // step.
        PlayVoiceSample();
    } else {
        if (message == MessageId("ShowTutorial")) {
            // Shown over the pause menu; the message goes on to the overlays.
            ShowTutorial();
        }
        return false;
    }
    return true;
}

bool DisciplineState::OnPausedCommand(int message) {
    // The pause menu is closed before the fade, so it does not stay up during the restart.
    if (message == MessageId("Restart")) {
        MenuManager::Instance()->CloseMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, false);
        FadeOut(FT_RESTART);
        return true;
    }
    if (message == MessageId("ExitToMenu")) {
        ExitToMainMenu();
        return true;
    }
    // While paused, Ceremony and NextTournamentEvent are swallowed: the result is true, nothing is
    // done, and the overlays and BaseState never see them.
    return message == MessageId("Ceremony") || message == MessageId("NextTournamentEvent");
}

void DisciplineState::ExitToMainMenu() {
    // Runs first so the next state starts with SG_SFX back at the player's level, not the pause's
    // silence.
    StoreVolumes();
    MenuManager* const menus = MenuManager::Instance();
    menus->CloseMenu(PAUSE_MENU, MenuManager::CLOSE_IMMEDIATELY, false);
    HideOverlays(true);
    // The yes/no menus are only hidden, not closed, and their pointer fields are left as they are.
    for (const char* name : {EXIT_YES_NO_MENU, RESTART_YES_NO_MENU}) {
        if (Menu* const menu = menus->GetMenu(name, false)) {
            menu->menuVisible = false;
        }
    }
    MainProgram::Instance()->Switch(MENU_QUIT_STATE, std::vector<ParamEntry>());
    ForceFeedback::Instance()->ResetRumbles();
}

Menu* DisciplineState::ShowStateMenu(const char* name) {
    return MenuManager::Instance()->ShowMenu(name, 0, false);
}

// Takes the member by reference and nulls it, so no stale pointer remains to a closed menu; every
// close in this file goes through here.
void DisciplineState::CloseStateMenu(const char* name, int closeFlags, Menu*& field) {
    MenuManager::Instance()->CloseMenu(name, closeFlags, false);
    field = nullptr;
}

void DisciplineState::ReturnToPauseMenu(const char* closing, Menu*& field) {
    CloseStateMenu(closing, MenuManager::CLOSE_IMMEDIATELY, field);
    pauseMenu = ShowStateMenu(PAUSE_MENU);
    InitPauseMenu();
}

// Throws away the slider changes. The old fields hold the values read at pause time, or the last
// saved ones.
void DisciplineState::CancelAudio() {
    ReturnToPauseMenu(PAUSE_AUDIO_MENU, pauseAudioMenu);
    sfxVolume = oldSfxVolume;
    musicVolume = oldMusicVolume;
    voiceVolume = oldVoiceVolume;
    // The game's effects stay silent while paused; the menus sound at the restored volume.
    ApplyVolume(SoundEngine::SG_MENU, sfxVolume);
    ApplyVolume(SoundEngine::SG_MUSIC, musicVolume);
    ApplyVolume(SoundEngine::SG_VOICE_OVERS, voiceVolume);
    StopVoiceOver();
}

// SG_SFX is set only for the profile save, then silenced again below. A failed save shows the
// file-system error menu. A save is not attempted at all unless the save system reports STATUS_OK.
void DisciplineState::SaveAudio() {
    ReturnToPauseMenu(PAUSE_AUDIO_MENU, pauseAudioMenu);
    // The profile saved next holds the effects volume of the game, not the pause's silence.
    ApplyVolume(SoundEngine::SG_SFX, sfxVolume);
    SaveGameManager* const saves = SaveGameManager::Instance();
    if (saves->GetStatus() == STATUS_OK && !saves->SaveProfile(0)) {
        ShowStateMenu(FILE_SYSTEM_ERROR_MENU);
    }
    // The saved values become the new baseline, so a later cancel returns to them.
    oldSfxVolume = sfxVolume;
    oldMusicVolume = musicVolume;
    oldVoiceVolume = voiceVolume;
    SilenceGame();
    StopVoiceOver();
}

// The result is clamped to 0..100: a step that would pass 100 stops at 100, and one below 0 stops
// at 0. The new level is heard at once and shown in the audio menu.
void DisciplineState::StepVolume(int& percent, int step, int group) {
    percent = Math::Clamp(percent + step, 0, 100);
    ApplyVolume(group, percent);
    UpdateAudioOptionsDisplay();
    StopVoiceOver();
}

// Starts a random sample from VOLUME_VOICES only when nothing is playing, so a line already
// running is not cut off.
void DisciplineState::PlayVoiceSample() {
    VoiceOver* const voiceOver = VoiceOver::Instance();
    if (!voiceOver->IsPlaying()) {
        voiceOver->PlayNoDisciplineNoRandom(VOLUME_VOICES[Random::Int(0, VOICE_SAMPLE_COUNT)], false);
    }
}

// After InitVolumes has filled the current volume fields, the same values are copied into the old
// fields that CancelAudio restores from.
void DisciplineState::ReadVolumes() {
    InitVolumes();
    oldSfxVolume = sfxVolume;
    oldMusicVolume = musicVolume;
    oldVoiceVolume = voiceVolume;
}

void DisciplineState::SilenceGame() {
    ApplyVolume(SoundEngine::SG_SFX, 0);
}

// Turns a percentage into the engine's 0..1 scale, for example 50 becomes 0.5. The group's
// settings are replaced by a fresh GroupSettings that carries only the volume, and then the engine
// recomputes its volumes.
void DisciplineState::ApplyVolume(int group, int percent) {
    SoundEngine* const sound = SoundEngine::Instance();
    SoundEngine::GroupSettings settings;
    settings.volume = static_cast<float>(percent) / 100.0f;
    sound->GetGroupSettings(Group(group)) = settings;
    sound->UpdateVolumes();
}

// Both SG_SFX and SG_MENU follow the single effects slider.
void DisciplineState::StoreVolumes() {
    ApplyVolume(SoundEngine::SG_SFX, sfxVolume);
    ApplyVolume(SoundEngine::SG_MENU, sfxVolume);
    ApplyVolume(SoundEngine::SG_MUSIC, musicVolume);
    ApplyVolume(SoundEngine::SG_VOICE_OVERS, voiceVolume);
}

void DisciplineState::UpdateAudioOptionsDisplay() {
    AudioOptionsTexts::Show(pauseAudioMenu, sfxVolume, musicVolume, voiceVolume);
}

// Not shown when exactly one human plays. The visible group follows the number of active humans,
// and every player's confirm flag is cleared before the names and lights are filled.
void DisciplineState::ShowPlayerConfirm() {
    const PlayerLogic* const players = PlayerLogic::Instance();
    if (players->GetHumanPlayerCount() == 1) {
        return;
    }
    playerConfirmMenu = ShowStateMenu(PLAYER_CONFIRM_MENU);
    if (playerConfirmMenu == nullptr) {
        return;
    }
    playerConfirmMenu->menuVisible = true;
    const int active = players->GetActiveHumanPlayerCount();
    SetVisible(playerConfirmMenu->GetItem(ONE_PLAYER_GROUP), active == 1);
    SetVisible(playerConfirmMenu->GetItem(TWO_PLAYER_GROUP), active > 1);
    MenuItem* const group = playerConfirmMenu->GetItem(active == 2 ? TWO_PLAYER_GROUP : ONE_PLAYER_GROUP);
    SetVisible(ChildOf(group, "ContinueButton"), true);
    SetVisible(ChildOf(group, "ContinueButton2"), true);
    ShowTeamText(group);
    for (bool& confirmed : playerConfirmed) {
        confirmed = false;
    }
    bool first = true;
    // The first active human fills the plain-named items and later ones fill the items ending in
    // 2.
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (!players->IsActive(player) || players->GetPlayerType(player) != PlayerLogic::PLAYERTYPE_HUMAN) {
            continue;
        }
        FillConfirmPlayer(group, player, first);
        first = false;
    }
}

// The label is shown only for toss-coin events. The team is the index of the first active human,
// halved when three or more humans play: player 3 gives team 1, so the letter text is
// TEXT_FIRST_TEAM_LETTER + 1.
void DisciplineState::ShowTeamText(MenuItem* group) {
    MenuItem* const item = ChildOf(group, "TeamText");
    SetVisible(item, hasTossCoin);
    auto* const teamText = dynamic_cast<MenuText*>(item);
    if (!hasTossCoin || teamText == nullptr) {
        return;
    }
    const PlayerLogic* const players = PlayerLogic::Instance();
    int team = 0;
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (players->IsActive(player) && players->GetPlayerType(player) == PlayerLogic::PLAYERTYPE_HUMAN) {
            team = player;
            break;
        }
    }
    if (players->GetHumanPlayerCount() >= 3) {
        team /= 2;
    }
    TextManager* const texts = TextManager::Instance();
    String text(texts->GetText(TEXT_TEAM, 0));
    text.Replace(TEAM_LETTER, texts->GetText(TEXT_FIRST_TEAM_LETTER + team, 0), 0, true);
    teamText->text = text;
}

// The name comes from the customization options of the character currently chosen for this player,
// and the lights show the player's remote.
void DisciplineState::FillConfirmPlayer(MenuItem* group, int player, bool first) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    CharacterManager* const characters = CharacterManager::Instance();
    const CustomizationOptions& looks =
        characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned int>(player)));
    if (auto* const name = dynamic_cast<MenuText*>(ChildOf(group, first ? "PlayerName" : "PlayerName2"))) {
        name->text = looks.GetName();
    }
    ShowRemoteLights(ChildOf(group, first ? "WiimoteImage" : "WiimoteImage2"), players->GetWiiMote(player));
}

// Sets only the light matching the remote to frame 1: remote 0 lights Light1 and remote 3 lights
// Light4. Any remote outside 0..3 leaves all four on frame 0.
void DisciplineState::ShowRemoteLights(MenuItem* image, int remote) {
    for (int light = 1; light <= LIGHT_COUNT; ++light) {
        char name[24];
        std::snprintf(name, sizeof(name), "Light%d", light);
        if (auto* const lightImage = dynamic_cast<MenuImage*>(ChildOf(image, name))) {
            lightImage->SetFrame(light == remote + 1 ? 1 : 0);
        }
    }
}

// Each active player confirms once. confirmedBefore counts the active players seen before this
// one, so the first active player hides ContinueButton and any later one hides ContinueButton2.
// The menu is shown again on each confirm to keep the pointer current, and it closes once every
// active player has confirmed.
void DisciplineState::UpdatePlayerConfirm(float) {
    if (!IsPlayerConfirmShown()) {
        return;
    }
    const PlayerLogic* const players = PlayerLogic::Instance();
    int confirmedBefore = 0;
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (!players->IsActive(player)) {
            continue;
        }
        if (!playerConfirmed[player] && PlayerInput(player, INPUT_PLAYER_CONFIRM)) {
            playerConfirmed[player] = true;
            playerConfirmMenu = ShowStateMenu(PLAYER_CONFIRM_MENU);
            if (playerConfirmMenu != nullptr) {
                playerConfirmMenu->menuVisible = true;
            }
            HideContinueButton(confirmedBefore);
        }
        ++confirmedBefore;
    }
    if (AllPlayersConfirmed()) {
        HidePlayerConfirm();
    }
}

void DisciplineState::HideContinueButton(int activeBefore) {
    const bool onePlayer = PlayerLogic::Instance()->GetActiveHumanPlayerCount() == 1;
    MenuItem* const group = ItemIn(playerConfirmMenu, onePlayer ? ONE_PLAYER_GROUP : TWO_PLAYER_GROUP);
    SetVisible(ChildOf(group, activeBefore == 0 ? "ContinueButton" : "ContinueButton2"), false);
}

// Returns true when the confirm menu is not shown, so callers waiting on confirmations are not
// held up.
bool DisciplineState::AllPlayersConfirmed() const {
    if (!IsPlayerConfirmShown()) {
        return true;
    }
    const PlayerLogic* const players = PlayerLogic::Instance();
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        if (players->IsActive(player) && !playerConfirmed[player]) {
            return false;
        }
    }
    return true;
}

bool DisciplineState::IsPlayerConfirmShown() const {
    return playerConfirmMenu != nullptr && playerConfirmMenu->menuVisible;
}

// The menu stays loaded and playerConfirmMenu keeps pointing at it. Only the cleared menuVisible
// flag makes IsPlayerConfirmShown false afterwards.
void DisciplineState::HidePlayerConfirm() {
    if (!IsPlayerConfirmShown()) {
        return;
    }
    MenuManager::Instance()->CloseMenu(PLAYER_CONFIRM_MENU, MenuManager::CLOSE_KEEP_LOADED, false);
    playerConfirmMenu->menuVisible = false;
}

// Prefers the state's own best-times menu and otherwise looks for a loaded one. Does nothing if
// neither exists.
void DisciplineState::FillBestScoreMenu() {
    Menu* const menu = bestTimesMenu != nullptr ? bestTimesMenu : MenuManager::Instance()->GetMenu(BEST_TIMES_MENU, false);
    if (menu == nullptr) {
        return;
    }
    TextManager* const texts = TextManager::Instance();
    menu->SetVariable("%BestTimesHeader%", texts->GetText(showBestPoints ? TEXT_BEST_POINTS_HEADER : TEXT_BEST_TIMES_HEADER, 0));
    const char* const format = texts->GetText(TEXT_TIME_FORMAT, 0);
    const EventLogic* const events = EventLogic::Instance();
    // Walks the medals from gold to bronze by their enum values, which must be consecutive. The
    // score for each medal is chosen by whether the balance board is used.
    for (int medal = EventLogic::MEDAL_GOLD; medal <= EventLogic::MEDAL_BRONZE; ++medal) {
        const float score = events->GetCurrentMedalScore(!IsBalanceBoardUsed(), static_cast<EventLogic::Medal>(medal));
        char value[MENU_TIME_TEXT_ROOM];
        if (showBestPoints) {
            // Points are shown truncated to a whole number, so 12.9 shows as 12.
            std::snprintf(value, sizeof(value), "%d", static_cast<int>(score));
        } else {
            int parts[3] = {};
            DisciplineHelper::GetTimeString(score, parts[0], parts[1], parts[2]);
            // The format is data: only its whole-number conversions are filled.
            if (!HudTextFormat::FormatIntegers(format, parts, 3, value, sizeof(value))) {
                Warning("DisciplineState: text %d is no format of minutes, seconds and hundredths\n",
                        TEXT_TIME_FORMAT);
            }
        }
        char variable[32];
        // The doubled percent signs print literally, so medal value n sets the variable
        // "%bestTimen%".
        std::snprintf(variable, sizeof(variable), "%%bestTime%i%%", medal);
        menu->SetVariable(variable, value);
    }
}
