#pragma once
#include "Library/Sound/SoundNameHash.h"
#include "Library/Base/Object.h"
#include "Library/Sound/AudioEvent.h"

#include <memory>

// The events of one sound group, in a fixed array handed out in order: the n-th added event is
// element n. A list holds at most CAPACITY events.
class AudioEventList : public Object {
public:
    static constexpr int CAPACITY = 512;

    // Every event stays in the effects group.
    AudioEventList();
    // Every event gets soundGroup.
    explicit AudioEventList(int soundGroup);
    ~AudioEventList() override;

    // Sorted by name, each event a sub-object under its name.
    void Serialize(Serializer* serializer, const char* section) override;

    // The next free element, named and entered; null when the list is full.
    AudioEvent* AddAudioEvent(const char* name);
    AudioEvent* GetAudioEvent(const char* name);
    AudioEvent* GetAudioEvent(int index);
    int GetCount() const { return count; }

private:

    SoundNameTable<AudioEvent*> audioEvents;
    std::unique_ptr<AudioEvent[]> audioEventObjects;
    int count = 0;
};
