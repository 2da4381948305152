#pragma once
#include "Library/Sound/SoundPlayTimes.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <memory>
#include <vector>

class AudioEvent;
class AudioEventList;
class Voice;

// Plays short sound effects by event name, in sound groups loaded and unloaded as a stack:
// the two persistent groups of start-up and one group per game state on top. A played event
// becomes a Voice, which borrows one of the twelve sample slots while it sounds. Runs on real
// time, not on game time, on the main thread only.
class SoundEngine : public Singleton<SoundEngine> {
public:
    enum SoundGroup : int {
        SG_MUSIC = 0,
        SG_SFX = 1,
        SG_VOICE_OVERS = 2,
        SG_MENU = 3,
        SG_LEVEL_SFX = 4,
        SG_MAX = 5,
    };

    struct GroupSettings {
        float volume = 1.0f;
        // A factor on every voice's pitch.
        float pitch = 1.0f;
        // Added to every voice's pan.
        float pan = 0.0f;
    };

    // Group volumes at start-up, before any profile is loaded.
    static constexpr float START_VOLUME = 0.8f;
    static constexpr float START_MUSIC_VOLUME = 0.7f;
    // Group volumes of a new profile: music keeps its start-up volume.
    static constexpr float NEW_PROFILE_VOLUME = 1.0f;
    // Variants PlaySfxRandom draws before it settles for one equal to the last.
    static constexpr int RANDOM_DRAWS = 16;

    ~SoundEngine() override;

    // Sets isInitalised and gives every sound group its start-up settings: music START_MUSIC_VOLUME,
    // every other group START_VOLUME.
    void Init();
    // When initialised, clears the engine.
    void Exit();
    // Destroys the engine's voices and the pool and deletes the event lists; voices still
    // held by callers are only forgotten. The random sounds' times and last variant start
    // afresh.
    void Clear();
    // Advances the engine by dt seconds of real time. A muted engine (DisableUntilUpdate)
    // comes back to full volume here.
    void Update(float dt);
    // When initialised: stores the master volume and applies it to every voice and stream at once.
    void SetMasterVolume(float volume);
    // Mutes until the next Update of the running engine.
    void DisableUntilUpdate();
    // Re-applies every voice's and stream's volume after a change of the group settings.
    void UpdateVolumes();

    // The engine owns the list from here on; lists are searched in the order they were added.
    void AddAudioEventList(AudioEventList* list);
    // The first list's event of that name, or null.
    AudioEvent* FindAudioEvent(const char* name) const;
    // Registers the sample of an event with the sample manager.
    bool LoadSfx(const String& name, const String& label, int flags);
    // Loads the sound archive's group of that name; answers the heap level.
    int LoadGroup(const char* group);
    // Stops every voice and removes the topmost event list and its samples.
    void UnloadGroup();
    // The list loaded last, or null.
    AudioEventList* GetTopList() const { return audioEventLists.empty() ? nullptr : audioEventLists.back().get(); }
    unsigned int GetListCount() const { return static_cast<unsigned int>(audioEventLists.size()); }

    // Puts the event (first list holding it) into a sound group; false when no list has it.
    bool SetSoundGroup(const char* eventName, SoundGroup group);
    // The group of the event; SG_SFX when no list has it.
    SoundGroup GetSoundGroup(const char* eventName) const;

    // Fire and forget; nothing for an unknown name.
    void PlaySfx(const char* name, float volume, float pan);
    // One of the variants "<name>_01" … of the event, not the one played last when another can
    // be drawn, and the name no more often than once per minTimeSinceLastPlay seconds.
    void PlaySfxRandom(const char* name, int totalCount, float minTimeSinceLastPlay, float volume);
    // A voice the caller drives and gives back with ReleaseSfx; null for an unknown name.
    Voice* CreateSfx(const char* name);
    // The engine destroys the voice once it is silent; the caller's pointer becomes null.
    void ReleaseSfx(Voice*& voice);

    // The volumes of a new profile: NEW_PROFILE_VOLUME for effects, voice-overs, menu and
    // level effects, music back to START_MUSIC_VOLUME.
    void ResetSoundEngine();
    // The three volumes a profile keeps; the menu takes the effects' settings, and the level
    // effects, which no profile keeps, stay as they are.
    void ApplySavedVolumes(float sfx, float music, float voiceOvers);

    float GetMasterVolume() const { return masterVolume; }
    float GetCurrentTime() const { return currentTime; }
    const GroupSettings& GetGroupSettings(SoundGroup group) const { return groupSettings[group]; }
    GroupSettings& GetGroupSettings(SoundGroup group) { return groupSettings[group]; }
    const String& GetLastRandomSfx() const { return lastRandomSfx; }
    unsigned int GetLiveVoiceCount() const { return static_cast<unsigned int>(voicesToUpdate.size()); }

    bool isInitalised = false;
    bool disableUntilUpdate = false;

private:
    friend class Singleton<SoundEngine>;
    SoundEngine();

    Voice* CreateVoice(const char* eventName);
    void DestroyVoice(Voice* voice);
    void TidyUpOwnedVoices();
    // Music at musicVolume, every other group at volume.
    void SetAllVolumes(float volume, float musicVolume);


    float currentTime = 0.0f;
    float masterVolume = 1.0f;
    SoundPlayTimes lastPlayed;
    GroupSettings groupSettings[SG_MAX];
    std::vector<std::unique_ptr<AudioEventList>> audioEventLists;
    std::vector<Voice*> voicesToUpdate;
    std::vector<Voice*> ownedVoices;
    std::vector<Voice*> voicePool;
    String lastRandomSfx;
};
