/*
 * Keeps the name-to-sound-id table with reference counts, the list of live streams taken from
 * streamPool, and the sound-heap level, on top of the WiiSound layer. Sound ids come from archive
 * 0; a missing archive or an unknown label yields NO_ID, which makes both sample mapping and
 * stream creation fail. LoadGroup and UnloadGroup are meant to pair like a stack.
 */
#include "Library/Sound/SampleManager.h"

#include "Library/Sound/AudioStream.h"
#include "Library/Sound/wii/WiiSound.h"

#include <algorithm>

SampleManager::~SampleManager() = default;

bool SampleManager::Init(void* /*handle*/) {
    // As many as the pool holds: a stream made in a race takes no room in the list either.
    streams.reserve(AudioStreamPool::CAPACITY);
    WiiSound::Instance()->Init();
    isInitialized = true;
    return true;
}

void SampleManager::Exit() {
    sampleMapping.Clear();
    // Streams still listed at exit go back to the pool. shrink_to_fit also frees the list's
    // storage, and the heap level returns to 0.
    for (AudioStream* stream : streams)
        streamPool.Give(stream);
    streams.clear();
    streams.shrink_to_fit();
    WiiSound::Instance()->Exit();
    heapLevel = 0;
    isInitialized = false;
}

void SampleManager::Update(float deltaTime) {
    WiiSound::Instance()->Update(deltaTime);
}

unsigned long SampleManager::FindSoundId(const char* label) const {
    VelmoraDvdSoundArchive* archive = WiiSound::Instance()->GetArchive(0);
    return archive != nullptr ? archive->ConvertLabelStringToSoundId(label) : Sample::NO_ID;
}

bool SampleManager::CreateSample(const char* name, const char* filename, int /*flags*/) {
    if (SampleCollection* collection = sampleMapping.Get(String(name))) {
        // A second CreateSample of the same name only counts up. Two calls give refCount 2, so the
        // first UnloadSample leaves the mapping in place.
        ++collection->refCount;
        return true;
    }
    const unsigned long id = FindSoundId(filename);
    if (id == Sample::NO_ID)
        return false;
    sampleMapping.Add(String(name), SampleCollection{1, id});
    return true;
}

void SampleManager::UnloadSample(const char* name) {
    const String key(name);
    SampleCollection* collection = sampleMapping.Get(key);
    if (collection == nullptr)
        return;
    if (--collection->refCount <= 0)
        sampleMapping.Remove(key);
}

bool SampleManager::IsMapped(const char* name) const {
    return sampleMapping.Contains(String(name));
}

Sample* SampleManager::FindFreeSample(const String& name) {
    const SampleCollection* collection = sampleMapping.Get(name);
    if (collection == nullptr)
        return nullptr;
    Sample* sample = WiiSound::Instance()->FindFreeSample();
    // The slot is re-aimed at the mapped id; SetId also stops whatever the slot was still playing.
    if (sample != nullptr)
        sample->SetId(collection->id);
    return sample;
}

AudioStream* SampleManager::CreateAudioStream(const char* label) {
    const unsigned long id = FindSoundId(label);
    AudioStream* const stream = id == Sample::NO_ID ? nullptr : streamPool.Take(id);
    if (stream != nullptr)
        streams.push_back(stream);
    return stream;
}

void SampleManager::DestroyAudioStream(AudioStream* stream) {
    const auto found = std::find(streams.begin(), streams.end(), stream);
    if (found != streams.end())
        streams.erase(found);
    // A stream missing from the list is still stopped if playing and given back to the pool.
    if (stream == nullptr)
        return;
    if (stream->IsPlaying())
        stream->Stop();
    streamPool.Give(stream);
}

int SampleManager::LoadGroup(const char* name) {
    WiiSound::Instance()->LoadGroup(0, name);
    heapLevel = WiiSound::Instance()->SaveHeap();
    return heapLevel;
}

int SampleManager::UnloadGroup() {
    // At level 0 the level stays 0, since max(0, -1) is 0; from level 2 it goes to 1 and
    // SetHeapLevel receives 1.
    heapLevel = std::max(0, heapLevel - 1);
    WiiSound::Instance()->SetHeapLevel(heapLevel);
    return heapLevel;
}
