#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The audio options: the volumes of effects, music and voice in steps of ten percent, each
// step heard at once; "Save" keeps them and writes the profile, "Back" restores the volumes
// found on entry.
class OptionsAudioSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "OptionsAudioMenu";
    static constexpr const char* FILE_SYSTEM_ERROR_MENU = "FileSystemError";
    static constexpr int VOLUME_STEP = 10;
    // The voice-overs one of which is played as a sample of the voice volume.
    static constexpr const char* SAMPLE_VOICES[] = {"SN_SU_OP_04", "SK_SU_OP_09", "SK_DO_OP_05"};
    static constexpr int SAMPLE_VOICE_COUNT = 3;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States) override;
    // Reads the volumes as they are now; they are also the ones "Back" restores.
    void EnterState(States) override;
    // Closes the screen's menu: the host enters the next screen only once it has gone.
    void LeaveState(States) override;
    int OnMessage(int message, void* data) override;

    // The three percentages in the texts "SfxText", "MusicText" and "VoiceText".
    void UpdateDisplay();

    int GetSfxVolume() const { return sfxVolume; }
    int GetMusicVolume() const { return musicVolume; }
    int GetVoiceVolume() const { return voiceVolume; }

private:
    void Step(int& percent, int step);
    void ApplyVolumes(int sfx, int music, int voice) const;
    void PlayVoiceSample() const;
    void Save();

    Menu* menu = nullptr;
    int sfxVolume = 0;
    int oldSfxVolume = 0;
    int musicVolume = 0;
    int oldMusicVolume = 0;
    int voiceVolume = 0;
    int oldVoiceVolume = 0;
};
