#include "Library/Sound/SampleManager.h"

#include "Library/Sound/AudioStream.h"
#include "Library/Sound/WiiSound.h"

#include <algorithm>

// Only the streams: the sound layer may be gone already when the runtime destroys the services.
SampleManager::~SampleManager() {
    for (AudioStream* stream : streams) {
        delete stream;
    }
}

bool SampleManager::Init(void* /*handle*/) {
    WiiSound::Instance()->Init();
    isInitialized = true;
    return true;
}

void SampleManager::Exit() {
    sampleMapping.clear();
    for (AudioStream* stream : streams) {
        delete stream;
    }
    streams.clear();
    streams.shrink_to_fit();
    if (isInitialized) {
        WiiSound::Instance()->Exit();
    }
    heapLevel = 0;
    isInitialized = false;
}

void SampleManager::Update(float deltaTime) { WiiSound::Instance()->Update(deltaTime); }

bool SampleManager::CreateSample(const char* name, const char* filename, int /*flags*/) {
    if (name == nullptr || filename == nullptr) {
        return false;
    }
    const auto found = sampleMapping.find(std::string_view(name));
    if (found != sampleMapping.end()) {
        ++found->second.refCount;
        return true;
    }
    const unsigned long id = WiiSound::Instance()->GetOutput().FindSoundId(filename);
    if (id == SoundOutput::NO_ID) {
        return false;
    }
    sampleMapping.emplace(name, SampleCollection{1, id});
    return true;
}

void SampleManager::UnloadSample(const char* name) {
    if (name == nullptr) {
        return;
    }
    const auto found = sampleMapping.find(std::string_view(name));
    if (found == sampleMapping.end()) {
        return;
    }
    if (--found->second.refCount <= 0) {
        sampleMapping.erase(found);
    }
}

bool SampleManager::IsMapped(const char* name) const {
    return name != nullptr && sampleMapping.find(std::string_view(name)) != sampleMapping.end();
}

Sample* SampleManager::FindFreeSample(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = sampleMapping.find(std::string_view(name));
    if (found == sampleMapping.end()) {
        return nullptr;
    }
    Sample* const sample = WiiSound::Instance()->FindFreeSample();
    if (sample != nullptr) {
        sample->SetId(found->second.id);
    }
    return sample;
}

AudioStream* SampleManager::CreateStreamingSample(const char* /*name*/, const char* filename,
                                                  int /*flags*/) {
    SoundOutput& output = WiiSound::Instance()->GetOutput();
    const unsigned long id = output.FindSoundId(filename);
    if (id == SoundOutput::NO_ID) {
        return nullptr;
    }
    return new AudioStream(output, id);
}

AudioStream* SampleManager::CreateAudioStream(const char* label) {
    AudioStream* const stream = CreateStreamingSample("_music_", label, 21);
    if (stream != nullptr) {
        streams.push_back(stream);
    }
    return stream;
}

void SampleManager::DestroyAudioStream(AudioStream* stream) {
    const auto found = std::find(streams.begin(), streams.end(), stream);
    if (found != streams.end()) {
        streams.erase(found);
    }
    if (stream != nullptr && stream->IsPlaying()) {
        stream->Stop();
    }
    delete stream;
}

int SampleManager::LoadGroup(const char* name) {
    WiiSound* const sound = WiiSound::Instance();
    sound->LoadGroup(name);
    heapLevel = sound->SaveHeap();
    return heapLevel;
}

int SampleManager::UnloadGroup() {
    heapLevel = std::max(heapLevel - 1, 0);
    WiiSound::Instance()->SetHeapLevel(heapLevel);
    return heapLevel;
}
