/*
 * Reads or writes an event's playback settings through the serializer, each under its field's name
 * inside an AudioEvent section; soundGroup is never serialized, so it keeps whatever the list or
 * engine set.
 */
#include "Library/Sound/AudioEvent.h"

#include "Library/Serialization/Serializer.h"

AudioEvent::~AudioEvent() = default;

void AudioEvent::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("AudioEvent", section);
    serializer->Update("isLooping", &isLooping);
    serializer->Update("volume", &volume);
    serializer->Update("volumeVariation", &volumeVariation);
    serializer->Update("pitch", &pitch);
    serializer->Update("pitchVariation", &pitchVariation);
    serializer->Update("priority", &priority);
    serializer->Update("minDistance", &minDistance);
    serializer->Update("maxDistance", &maxDistance);
    serializer->Update("playRemote", &playRemote);
    serializer->SectionEnd();
}
