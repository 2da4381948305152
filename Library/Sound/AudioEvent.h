#pragma once
#include "Library/Base/Object.h"
#include "Library/Sound/AudioEventSettings.h"

// The playback parameters of one sound event, named after it and filled from its group's
// settings file. The sound group is not in the file: it comes from the event list or from
// SoundEngine::SetSoundGroup.
class AudioEvent : public Object, public AudioEventSettings {
public:
    AudioEvent() = default;
    AudioEvent(const AudioEvent& other) = default;
    AudioEvent& operator=(const AudioEvent& other) = default;
    ~AudioEvent() override;

    void Serialize(Serializer* serializer, const char* section) override;
};
