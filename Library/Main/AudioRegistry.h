#pragma once
#include "Library/Main/Cast.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

// The bottom-to-top record of the sound groups loaded in the sound engine: the shared effects
// and the voice-over bank at start-up, then one bank per game state, named after its class.
class AudioRegistry : public Singleton<AudioRegistry> {
public:
    ~AudioRegistry() override;

    // When "<CP>\Sound\<name>.txt" exists: creates the cast "<name>SFX" from castFile in the
    // group, loads the sound group name in the sound engine and records it. Nothing when the
    // file is missing. count is handed on to the reading of the event list.
    void Create(const char* name, const char* castFile, Cast::Group group);
    void Create(const char* name, const char* castFile, Cast::Group group, int count);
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
