#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

// Plays short sound effects by event name, in sound groups loaded and unloaded as a stack:
// the two persistent groups of start-up and one group per game state on top. Runs on real
// time, not on game time. So far it keeps the group stack, the group settings and the master
// volume; the voices and the platform's sound layer join it with the rest of the sound.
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
        float pitch = 1.0f;
        float pan = 0.0f;
    };

    // Group volumes at start-up, before any profile is loaded.
    static constexpr float START_VOLUME = 0.8f;
    static constexpr float START_MUSIC_VOLUME = 0.7f;
    // Group volumes of a new profile: music keeps its start-up volume.
    static constexpr float NEW_PROFILE_VOLUME = 1.0f;

    // Sets isInitalised and gives every sound group its start-up settings: music START_MUSIC_VOLUME,
    // every other group START_VOLUME.
    void Init();
    // When initialised, clears the engine.
    void Exit();
    // Advances the engine by dt seconds of real time. A muted engine (DisableUntilUpdate)
    // comes back to full volume here.
    void Update(float dt);
    // When initialised: stores the master volume and applies it to every group at once.
    void SetMasterVolume(float volume);
    // Mutes until the next Update of the running engine.
    void DisableUntilUpdate();

    // The group stack: name on top / the top removed (nothing when empty).
    void LoadSoundGroup(const char* name);
    void UnloadLastSoundGroup();
    const std::vector<String>& GetLoadedGroups() const { return loadedGroups; }

    // Puts the event into a sound group, whose settings then scale it.
    void SetSoundGroup(const char* eventName, SoundGroup group);
    // The group of the event; SG_SFX unless it was put elsewhere.
    SoundGroup GetSoundGroup(const char* eventName) const;

    // The volumes of a new profile: NEW_PROFILE_VOLUME for effects, voice-overs, menu and
    // level effects, music back to START_MUSIC_VOLUME.
    void ResetSoundEngine();
    // The three volumes a profile keeps; the menu takes the effects' settings, and the level
    // effects, which no profile keeps, stay as they are.
    void ApplySavedVolumes(float sfx, float music, float voiceOvers);

    float GetMasterVolume() const { return masterVolume; }
    float GetCurrentTime() const { return currentTime; }
    const GroupSettings& GetGroupSettings(SoundGroup group) const { return groupSettings[group]; }

    bool isInitalised = false;
    bool disableUntilUpdate = false;

private:
    friend class Singleton<SoundEngine>;
    SoundEngine() = default;

    void Clear();
    // Music at musicVolume, every other group at volume.
    void SetAllVolumes(float volume, float musicVolume);

    float currentTime = 0.0f;
    float masterVolume = 1.0f;
    GroupSettings groupSettings[SG_MAX];
    std::vector<String> loadedGroups;
    struct EventGroup {
        String eventName;
        SoundGroup group;
    };
    std::vector<EventGroup> eventGroups;
};
