#include "Library/Sound/SoundEngine.h"

void SoundEngine::Init() {
    isInitalised = true;
    for (GroupSettings& settings : groupSettings) {
        settings = GroupSettings{};
    }
    SetAllVolumes(START_VOLUME, START_MUSIC_VOLUME);
}

void SoundEngine::ResetSoundEngine() {
    SetAllVolumes(NEW_PROFILE_VOLUME, START_MUSIC_VOLUME);
}

void SoundEngine::SetAllVolumes(float volume, float musicVolume) {
    for (GroupSettings& settings : groupSettings) {
        settings.volume = volume;
    }
    groupSettings[SG_MUSIC].volume = musicVolume;
}

void SoundEngine::ApplySavedVolumes(float sfx, float music, float voiceOvers) {
    groupSettings[SG_SFX].volume = sfx;
    groupSettings[SG_MUSIC].volume = music;
    groupSettings[SG_VOICE_OVERS].volume = voiceOvers;
    groupSettings[SG_MENU] = groupSettings[SG_SFX];
}

void SoundEngine::Exit() {
    if (isInitalised) {
        Clear();
    }
}

void SoundEngine::Clear() {
    loadedGroups.clear();
    loadedGroups.shrink_to_fit();
    disableUntilUpdate = false;
    currentTime = 0.0f;
    isInitalised = false;
}

void SoundEngine::Update(float dt) {
    if (!isInitalised) {
        return;
    }
    currentTime += dt;
    if (disableUntilUpdate) {
        SetMasterVolume(1.0f);
        disableUntilUpdate = false;
    }
}

void SoundEngine::SetMasterVolume(float volume) {
    if (!isInitalised) {
        return;
    }
    masterVolume = volume;
}

void SoundEngine::DisableUntilUpdate() {
    disableUntilUpdate = true;
    SetMasterVolume(0.0f);
}

void SoundEngine::LoadSoundGroup(const char* name) {
    loadedGroups.push_back(String(name));
}

void SoundEngine::UnloadLastSoundGroup() {
    if (!loadedGroups.empty()) {
        loadedGroups.pop_back();
    }
}

void SoundEngine::SetSoundGroup(const char* eventName, SoundGroup group) {
    for (EventGroup& entry : eventGroups) {
        if (entry.eventName == eventName) {
            entry.group = group;
            return;
        }
    }
    eventGroups.push_back(EventGroup{String(eventName), group});
}

SoundEngine::SoundGroup SoundEngine::GetSoundGroup(const char* eventName) const {
    for (const EventGroup& entry : eventGroups) {
        if (entry.eventName == eventName) {
            return entry.group;
        }
    }
    return SG_SFX;
}
