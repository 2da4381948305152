#pragma once
#include "Library/Base/Object.h"

// The playback parameters of one sound event, named after it and filled from its group's
// settings file. The sound group is not in the file: it comes from the event list or from
// SoundEngine::SetSoundGroup.
class AudioEvent : public Object {
public:
    AudioEvent() = default;
    AudioEvent(const AudioEvent& other) = default;
    AudioEvent& operator=(const AudioEvent& other) = default;
    ~AudioEvent() override;

    void Serialize(Serializer* serializer, const char* section) override;

    bool isLooping = false;
    float volume = 1.0f;
    float volumeVariation = 0.0f;
    float pitch = 1.0f;
    float pitchVariation = 0.0f;
    // Kept in the file and copied into voices; playback does not use them.
    float priority = 0.5f;
    float minDistance = 0.0f;
    float maxDistance = 20.0f;
    int soundGroup = 1;
    bool playRemote = false;
};
