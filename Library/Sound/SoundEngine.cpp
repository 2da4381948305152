/*
 * Events are looked up by name across the owned event lists, and each played event becomes a Voice
 * taken from voicePool or newly allocated. voicesToUpdate holds every live voice for the per-frame
 * updates and volume passes. Fire-and-forget and released voices also sit in ownedVoices, and each
 * Update returns the silent ones to the pool. Volume changes flow from the group settings and
 * master volume through UpdateVolumes to the voices and the music player's streams.
 */
#include "Library/Sound/SoundEngine.h"

#include "Library/Debug/Debug.h"
#include "Library/Math/Random.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/Voice.h"

#include <algorithm>
#include <cstdio>

SoundEngine::SoundEngine() = default;

SoundEngine::~SoundEngine() {
    for (Voice* voice : ownedVoices) {
        delete voice;
    }
    for (Voice* voice : voicePool) {
        delete voice;
    }
}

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
        UpdateVolumes();
    }
    groupSettings[SG_MUSIC].volume = musicVolume;
    UpdateVolumes();
}

void SoundEngine::ApplySavedVolumes(float sfx, float music, float voiceOvers) {
    groupSettings[SG_SFX].volume = sfx;
    groupSettings[SG_MUSIC].volume = music;
    groupSettings[SG_VOICE_OVERS].volume = voiceOvers;
    // The whole settings struct is copied, so the menu also takes the effects' pitch and pan.
    groupSettings[SG_MENU] = groupSettings[SG_SFX];
    UpdateVolumes();
}

void SoundEngine::Exit() {
    if (isInitalised) {
        Clear();
        isInitalised = false;
    }
}

void SoundEngine::Clear() {
    if (!isInitalised) {
        return;
    }
    // DestroyVoice moves each owned voice into the pool, so the pool deletion below frees those
    // voices as well.
    while (!ownedVoices.empty()) {
        Voice* const voice = ownedVoices.back();
        ownedVoices.pop_back();
        DestroyVoice(voice);
    }
    for (Voice* voice : voicePool) {
        delete voice;
    }
    voicePool.clear();
    voicesToUpdate.clear();
    audioEventLists.clear();
    lastPlayed.Clear();
    // The variant last played belongs to the lists just deleted: the next run's first random
    // sound must not avoid it.
    lastRandomSfx = "";
    disableUntilUpdate = false;
    currentTime = 0.0f;
}

void SoundEngine::Update(float dt) {
    if (!isInitalised) {
        return;
    }
    if (disableUntilUpdate) {
        // The master volume comes back as exactly 1.0, not as the value it had before the mute.
        SetMasterVolume(1.0f);
        disableUntilUpdate = false;
    }
    // A voice's update never adds or removes voices, so the list holds still under it.
    for (Voice* voice : voicesToUpdate) {
        voice->Update(dt);
    }
    // Tidying after the voice updates lets a voice that went silent this frame return to the pool
    // at once.
    TidyUpOwnedVoices();
    MusicPlayer::Instance()->Update(dt);
    SampleManager::Instance()->Update(dt);
    currentTime += dt;
}

void SoundEngine::SetMasterVolume(float volume) {
    if (!isInitalised) {
        return;
    }
    masterVolume = volume;
    UpdateVolumes();
    // The music player's zero-time update re-applies its stream and channel volumes without
    // advancing the channels.
    MusicPlayer::Instance()->Update(0.0f);
    SampleManager::Instance()->Update(0.0f);
}

void SoundEngine::DisableUntilUpdate() {
    disableUntilUpdate = true;
    SetMasterVolume(0.0f);
}

void SoundEngine::UpdateVolumes() {
    if (!isInitalised) {
        return;
    }
    for (Voice* voice : voicesToUpdate) {
        voice->SetVolume(voice->GetVolume());
    }
    MusicPlayer::Instance()->UpdateVolume();
}

void SoundEngine::AddAudioEventList(AudioEventList* list) {
    audioEventLists.emplace_back(list);
}

AudioEvent* SoundEngine::FindAudioEvent(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (const std::unique_ptr<AudioEventList>& list : audioEventLists) {
        // The first list that has the name wins, so an earlier list shadows a later list's event
        // of the same name.
        AudioEvent* const event = list->GetAudioEvent(name);
        if (event != nullptr) {
            return event;
        }
    }
    return nullptr;
}

bool SoundEngine::LoadSfx(const String& name, const String& label, int flags) {
    return SampleManager::Instance()->CreateSample(name.c_str(), label.c_str(), flags);
}

int SoundEngine::LoadGroup(const char* group) { return SampleManager::Instance()->LoadGroup(group); }

void SoundEngine::UnloadGroup() {
    // With no event list there is nothing to unload, and the heap level is left untouched.
    if (audioEventLists.empty()) {
        return;
    }
    // Voices are stopped before the heap level drops. TidyUpOwnedVoices then returns the
    // now-silent owned ones to the pool, and voices held by callers are only dropped from the
    // update list.
    for (Voice* voice : voicesToUpdate) {
        voice->Stop();
    }
    TidyUpOwnedVoices();
    voicesToUpdate.clear();
    SampleManager* const samples = SampleManager::Instance();
    samples->UnloadGroup();
    AudioEventList* const list = audioEventLists.back().get();
    // Each event of the top list drops one reference to its sample mapping; a mapping also loaded
    // for a lower list survives on its remaining count.
    for (int index = 0; index < list->GetCount(); ++index) {
        samples->UnloadSample(list->GetAudioEvent(index)->GetName());
    }
    audioEventLists.pop_back();
}

bool SoundEngine::SetSoundGroup(const char* eventName, SoundGroup group) {
    AudioEvent* const event = FindAudioEvent(eventName);
    if (event == nullptr) {
        return false;
    }
    event->soundGroup = group;
    return true;
}

SoundEngine::SoundGroup SoundEngine::GetSoundGroup(const char* eventName) const {
    const AudioEvent* const event = FindAudioEvent(eventName);
    // A stored group outside the enum also falls back to SG_SFX, so the result is always a valid
    // groupSettings index.
    if (event == nullptr || event->soundGroup < 0 || event->soundGroup >= SG_MAX) {
        return SG_SFX;
    }
    return static_cast<SoundGroup>(event->soundGroup);
}

Voice* SoundEngine::CreateVoice(const char* eventName) {
    const AudioEvent* const event = FindAudioEvent(eventName);
    if (event == nullptr) {
        return nullptr;
    }
    Voice* voice = nullptr;
    if (!voicePool.empty()) {
        voice = voicePool.back();
        voicePool.pop_back();
    } else {
        voice = new Voice;
    }
    voice->Create(event);
    voicesToUpdate.push_back(voice);
    return voice;
}

void SoundEngine::DestroyVoice(Voice* voice) {
    voice->Stop();
    voice->Destroy();
    // remove takes out every copy of the pointer, and the voice is pooled even when it was not
    // listed.
    voicesToUpdate.erase(std::remove(voicesToUpdate.begin(), voicesToUpdate.end(), voice), voicesToUpdate.end());
    voicePool.push_back(voice);
}

void SoundEngine::TidyUpOwnedVoices() {
    for (size_t index = 0; index < ownedVoices.size();) {
        Voice* const voice = ownedVoices[index];
        if (voice->IsPlaying()) {
            ++index;
            continue;
        }
        // index is not advanced after the erase, because the next voice has moved into this place.
        ownedVoices.erase(ownedVoices.begin() + static_cast<std::ptrdiff_t>(index));
        DestroyVoice(voice);
    }
}

void SoundEngine::PlaySfx(const char* name, float volume, float pan) {
    Voice* const voice = CreateVoice(name);
    if (voice == nullptr) {
        return;
    }
    voice->Play();
    voice->SetVolume(volume);
    voice->SetPan(pan);
    ownedVoices.push_back(voice);
}

void SoundEngine::PlaySfxRandom(const char* name, int totalCount, float minTimeSinceLastPlay, float volume) {
    if (name == nullptr) {
        return;
    }
    // The name must have last played more than minTimeSinceLastPlay seconds ago, measured by the
    // engine's currentTime.
    if (!(lastPlayed.Get(name) + minTimeSinceLastPlay < currentTime)) {
        return;
    }
    char variant[256];
    for (int draw = 0; draw < RANDOM_DRAWS; ++draw) {
        // For example, name "HIT" with a Random::Int result of 2 gives "HIT_03". If all
        // RANDOM_DRAWS draws equal the last variant, that one is used again.
        std::snprintf(variant, sizeof(variant), "%s_%02d", name, Random::Int(totalCount) + 1);
        if (!(lastRandomSfx == variant)) {
            break;
        }
    }
    // The variant and the time are recorded even when no event of that variant exists and nothing
    // plays.
    lastRandomSfx = variant;
    PlaySfx(variant, volume, 0.0f);
    lastPlayed.Set(name, currentTime);
}

Voice* SoundEngine::CreateSfx(const char* name) { return CreateVoice(name); }

void SoundEngine::ReleaseSfx(Voice*& voice) {
    if (voice == nullptr) {
        return;
    }
    // The engine takes ownership, and the voice is destroyed at the first Update where it no
    // longer plays.
    ownedVoices.push_back(voice);
    voice = nullptr;
}
