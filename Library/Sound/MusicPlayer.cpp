#include "Library/Sound/MusicPlayer.h"

#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/AudioStreamPool.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundList.h"

#include <algorithm>



MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::LoadMapping(const char* path) {
    // As many as the sample manager makes: a stream started in a race takes no room here either.
    streams.reserve(AudioStreamPool::CAPACITY);
    mapping.clear();
    // The second string of a line must be there, but a stream is found in the sound archive
    // by its own name.
    const bool read = SoundList::Read(path, [this](const std::string& name) { mapping.emplace(name, name); });
    if (read && mapping.empty()) {
        Warning("The stream list '%s' names no stream: no music plays\n", FileSystem::Instance()->DecodePath(path).c_str());
    }
}

void MusicPlayer::Exit() {
    for (Channel& channel : channels) {
        channel.Stop();
    }
    // Free streams their owners did not give back are the sample manager's to delete at its
    // own exit: kept here, the next volume update would reach freed streams.
    streams.clear();
    mapping.clear();
    mapping.rehash(0);
}

bool MusicPlayer::Contains(const char* name) const {
    return name != nullptr && mapping.find(std::string_view(name)) != mapping.end();
}

const char* MusicPlayer::FindStream(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = mapping.find(std::string_view(name));
    return found == mapping.end() ? nullptr : found->second.c_str();
}

AudioStream* MusicPlayer::CreateAudioStream(const char* streamName) {
    const char* const label = FindStream(streamName);
    if (label == nullptr) {
        return nullptr;
    }
    AudioStream* const stream = SampleManager::Instance()->CreateAudioStream(label);
    if (stream != nullptr) {
        streams.push_back(stream);
    }
    return stream;
}

void MusicPlayer::DestroyAudioStream(AudioStream*& audioStream) {
    if (audioStream == nullptr) {
        return;
    }
    const auto found = std::find(streams.begin(), streams.end(), audioStream);
    if (found != streams.end()) {
        streams.erase(found);
    }
    audioStream->Stop();
    SampleManager::Instance()->DestroyAudioStream(audioStream);
    audioStream = nullptr;
}

void MusicPlayer::Update(float deltaTime) {
    UpdateVolume();
    for (Channel& channel : channels) {
        channel.Update(deltaTime);
    }
}

void MusicPlayer::UpdateVolume() {
    for (AudioStream* stream : streams) {
        stream->SetVolume(stream->GetVolume());
    }
    for (Channel& channel : channels) {
        channel.UpdateVolume();
    }
}
