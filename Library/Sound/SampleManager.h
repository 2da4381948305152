#pragma once
#include "Library/Sound/AudioStreamPool.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/StringHashTable.h"

#include <vector>

class AudioStream;
class Sample;

// Maps the names of sound events to the archive's sound ids, hands out free sample slots to
// voices, creates and destroys the audio streams of music and voice-over, and loads and
// unloads the archive's sound groups as a stack of sound-heap levels. Main thread only.
class SampleManager : public Singleton<SampleManager> {
public:
    static constexpr u32 MAPPING_BUCKETS = 512;
    static constexpr int STREAMING_FLAG = 16;

    struct SampleCollection {
        int refCount = 0;
        unsigned long id = 0;
    };

    // Sets up the console sound layer; answers true. The program passes a null handle.
    bool Init(void* handle);
    // Clears the mapping, deletes every stream, shuts the sound layer down.
    void Exit();
    bool IsInitialized() const { return isInitialized; }
    void Update(float deltaTime);

    // Maps name to the archive sound labelled filename, or adds a reference to an existing
    // mapping; false when the archive does not know the label. The flags are not used.
    bool CreateSample(const char* name, const char* filename, int flags);
    // Drops one reference; the last removes the mapping. An unmapped name is ignored.
    void UnloadSample(const char* name);
    // Does nothing: samples live in the sound heap's groups.
    void ClearSamples() {}
    // A free slot given the mapped sound; null for an unmapped name or when no slot is free.
    // The name is a String already: a voice keeps its sound's name in one, and a String made
    // from the text at each start took new room each time.
    Sample* FindFreeSample(const String& name);
    bool IsMapped(const char* name) const;

    // A new stream of the archive label, kept in the manager's list until destroyed; null when
    // the archive does not know the label or the pool's places are all taken.
    AudioStream* CreateAudioStream(const char* label);
    void DestroyAudioStream(AudioStream* stream);
    const std::vector<AudioStream*>& GetStreams() const { return streams; }

    // Loads the group and saves the heap level after it (also when the group could not be
    // loaded, so the levels stay in step with the groups); answers the level.
    int LoadGroup(const char* name);
    // Back one level, never below 0; frees the topmost group's data. Answers the level.
    int UnloadGroup();
    int GetHeapLevel() const { return heapLevel; }

private:
    friend class Singleton<SampleManager>;
    SampleManager() = default;
    ~SampleManager() override;

    unsigned long FindSoundId(const char* label) const;

    bool isInitialized = false;
    int heapLevel = 0;
    std::vector<AudioStream*> streams;
    AudioStreamPool streamPool;
    StringHashTable<SampleCollection> sampleMapping{MAPPING_BUCKETS};
};
