#pragma once
#include "Library/Sound/SoundNameHash.h"
#include "Library/Util/Singleton.h"

#include <vector>

class AudioStream;
class Sample;

// Maps the names of sound events to the archive's sound ids, hands out free sample slots to
// voices, makes and destroys the streams of music and voice-over, and loads and unloads the
// archive's sound groups as a stack of heap levels. Main thread only.
class SampleManager : public Singleton<SampleManager> {
public:
    struct SampleCollection {
        int refCount = 0;
        unsigned long id = 0;
    };

    ~SampleManager() override;

    // Sets up the console sound layer; answers true. The program passes a null handle.
    bool Init(void* handle);
    // Clears every sample and collection, deletes every stream, shuts the sound layer down.
    void Exit();
    void Update(float deltaTime);

    bool IsInitialized() const { return isInitialized; }

    // Maps name to the archive id of the label filename (one more reference when mapped);
    // false when the archive does not know the label.
    bool CreateSample(const char* name, const char* filename, int flags);
    // Drops one reference; at zero the name is forgotten. An unmapped name is ignored.
    void UnloadSample(const char* name);
    void ClearSamples() {}
    // A free slot given the mapped id; null for an unmapped name or when no slot is free.
    Sample* FindFreeSample(const char* name);
    bool IsMapped(const char* name) const;

    // A new stream of the archive label, or null; the caller owns it.
    AudioStream* CreateStreamingSample(const char* name, const char* filename, int flags);
    // A stream kept in the manager's list until DestroyAudioStream.
    AudioStream* CreateAudioStream(const char* label);
    void DestroyAudioStream(AudioStream* stream);

    // Loads the archive group and saves the heap level after it; answers the level.
    int LoadGroup(const char* name);
    // Back one level (not below 0), freeing the topmost group's data.
    int UnloadGroup();
    int GetHeapLevel() const { return heapLevel; }

private:
    friend class Singleton<SampleManager>;
    SampleManager() = default;


    bool isInitialized = false;
    int heapLevel = 0;
    std::vector<AudioStream*> streams;
    SoundNameTable<SampleCollection> sampleMapping;
};
