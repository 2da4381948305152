#pragma once
#include "Library/Main/Cast.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class AudioEventList;

// The bottom-to-top record of the sound groups loaded in the sound engine: the shared effects
// and the voice-over bank at start-up, then one bank per game state, named after its class.
class AudioRegistry : public Singleton<AudioRegistry> {
public:
    ~AudioRegistry() override;

    // The flags the engine registers every event's sample with.
    static constexpr int SAMPLE_FLAGS = 7;
    // The event list's member name in the group's cast.
    static constexpr const char* EVENT_MEMBER = "SFX";

    // When "<CP>\Sound\<name>.txt" exists: creates the cast "<name>SFX" from castFile in the
    // group with the group's event list as its member "SFX" (the cast's settings fill the
    // events), loads the archive's sound group name and records it. Nothing when the file is
    // missing. The second form puts every event of the group into soundGroup.
    void Create(const char* name, const char* castFile, Cast::Group group);
    void Create(const char* name, const char* castFile, Cast::Group group, int soundGroup);
    // A new event list, handed to the sound engine, filled from the list file fileName: each
    // entry an event whose sample is the archive label of the same name. Past the list's
    // capacity the rest is left out with a warning.
    AudioEventList* CreateAudioEventList(const char* groupName, const char* fileName);
    AudioEventList* CreateAudioEventList(const char* groupName, const char* fileName, int soundGroup);
    // Unloads the last group in the sound engine and forgets its name.
    void UnloadLast();
    // UnloadLast until nothing is left, then frees the list.
    void Exit();

    unsigned int GetLoadedCount() const { return static_cast<unsigned int>(groups.size()); }
    const std::vector<String>& GetGroups() const { return groups; }

private:
    friend class Singleton<AudioRegistry>;
    AudioRegistry() = default;

    std::vector<String> groups;
};
