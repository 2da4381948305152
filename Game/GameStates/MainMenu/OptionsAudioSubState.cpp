/*
 * Audio options screen that edits three volume percentages and applies each change to the sound
 * engine at once. On entry the current group volumes are read into both the working and the saved
 * copies. Arrow messages step a working copy through Step, which clamps it and writes the matching
 * sound groups. Save writes the profile and leaves, and Back reapplies the saved copies. The
 * display is refreshed only while the menu is visible.
 */
#include "Game/GameStates/MainMenu/OptionsAudioSubState.h"

#include "Game/GameStates/AudioOptionsTexts.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Math/Random.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>

namespace {

int ReadPercent(SoundEngine::SoundGroup group) {
    // The value is truncated, not rounded: a stored volume of 0.699 reads as 69, and further steps
    // then land on 79, 89 and so on.
    return static_cast<int>(100.0f * SoundEngine::Instance()->GetGroupSettings(group).volume);
}

// Fresh settings of the group at the percentage: pitch and pan go back to their defaults.
void ApplyPercent(SoundEngine::SoundGroup group, int percent) {
    SoundEngine::GroupSettings settings;
    settings.volume = static_cast<float>(percent) / 100.0f;
    SoundEngine::Instance()->GetGroupSettings(group) = settings;
}

}  // namespace

void OptionsAudioSubState::PrepareState(States) {
    mainMenuState->SwitchMenuColor(MenuHelper::MC_GREEN);
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
}

void OptionsAudioSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_OPTIONS;
    menu = MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
    sfxVolume = oldSfxVolume = ReadPercent(SoundEngine::SG_SFX);
    musicVolume = oldMusicVolume = ReadPercent(SoundEngine::SG_MUSIC);
    voiceVolume = oldVoiceVolume = ReadPercent(SoundEngine::SG_VOICE_OVERS);
    UpdateDisplay();
}

void OptionsAudioSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
    menu = nullptr;
}

void OptionsAudioSubState::UpdateDisplay() {
    // The menu pointer is set in EnterState and cleared in LeaveState. The texts are skipped
    // whenever the menu manager reports the menu as not visible.
    if (menu != nullptr && MenuManager::Instance()->IsMenuVisible(menu)) {
        AudioOptionsTexts::Show(menu, sfxVolume, musicVolume, voiceVolume);
    }
}

// Only the stepped volume's groups change.
void OptionsAudioSubState::Step(int& percent, int step) {
    // The result is clamped to 0..100: stepping 100 up by 10 stays at 100, and stepping 5 down by
    // 10 gives 0.
    percent = std::clamp(percent + step, 0, 100);
    // The volume is identified by comparing the reference's address with the three fields, so
    // percent must be one of this object's own fields. Anything that is neither sfx nor music is
    // treated as voice.
    if (&percent == &sfxVolume) {
        ApplyPercent(SoundEngine::SG_SFX, percent);
        ApplyPercent(SoundEngine::SG_MENU, percent);
    } else {
        ApplyPercent(&percent == &musicVolume ? SoundEngine::SG_MUSIC : SoundEngine::SG_VOICE_OVERS, percent);
    }
    SoundEngine::Instance()->UpdateVolumes();
    UpdateDisplay();
}

// The effects volume drives the game's effects and the menus' alike.
void OptionsAudioSubState::ApplyVolumes(int sfx, int music, int voice) const {
    ApplyPercent(SoundEngine::SG_SFX, sfx);
    ApplyPercent(SoundEngine::SG_MENU, sfx);
    ApplyPercent(SoundEngine::SG_MUSIC, music);
    ApplyPercent(SoundEngine::SG_VOICE_OVERS, voice);
    SoundEngine::Instance()->UpdateVolumes();
}

void OptionsAudioSubState::PlayVoiceSample() const {
    VoiceOver* const voiceOver = VoiceOver::Instance();
    // A sample starts only when no voice-over is playing, so repeated presses neither cut off nor
    // stack samples.
    if (!voiceOver->IsPlaying()) {
        voiceOver->PlayNoDisciplineNoRandom(SAMPLE_VOICES[Random::Int(0, SAMPLE_VOICE_COUNT)], false);
    }
}

// A profile that cannot be written keeps the screen open, the new volumes applied; with the
// storage already in error the volumes are kept without writing.
void OptionsAudioSubState::Save() {
    ApplyVolumes(sfxVolume, musicVolume, voiceVolume);
    SaveGameManager* const saves = SaveGameManager::Instance();
    // SaveProfile is attempted only when the status is STATUS_OK. If it fails, the error menu is
    // shown over this screen and the voice sample is not stopped.
    if (saves->GetStatus() == STATUS_OK && !saves->SaveProfile(0)) {
        MenuManager::Instance()->ShowMenu(FILE_SYSTEM_ERROR_MENU, 0, false);
        return;
    }
    VoiceOver::Instance()->Stop();
    mainMenuState->Switch(returnToState);
}

int OptionsAudioSubState::OnMessage(int message, void* data) {
    // Only the three right messages raise the volume. Every other message gets a negative step,
    // which only the left branches below use.
    const bool right = message == MessageId("SfxRight") || message == MessageId("MusicRight") ||
                       message == MessageId("VoiceRight");
    const int step = right ? VOLUME_STEP : -VOLUME_STEP;
    if (message == MessageId("SfxRight") || message == MessageId("SfxLeft")) {
        Step(sfxVolume, step);
        VoiceOver::Instance()->Stop();
    } else if (message == MessageId("MusicRight") || message == MessageId("MusicLeft")) {
        Step(musicVolume, step);
        VoiceOver::Instance()->Stop();
    } else if (message == MessageId("VoiceRight") || message == MessageId("VoiceLeft")) {
        Step(voiceVolume, step);
        PlayVoiceSample();
    } else if (message == MessageId("Save")) {
        Save();
    } else {
        // Back reverts the engine to the volumes read on entry before the base switches away. The
        // working percentages are left as they are, but EnterState reads them again on the next
        // visit.
        if (message == MessageId(BACK_MESSAGE)) {
            ApplyVolumes(oldSfxVolume, oldMusicVolume, oldVoiceVolume);
            VoiceOver::Instance()->Stop();
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    return 1;
}
