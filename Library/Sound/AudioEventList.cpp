/*
 * Keeps up to CAPACITY events in one array made at construction, hands out its elements in order
 * and indexes them by name in a table. Serialization walks the names sorted, so the output order
 * does not depend on the table's order.
 */
#include "Library/Sound/AudioEventList.h"

#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

#include <algorithm>
#include <vector>

AudioEventList::AudioEventList() : AudioEventList(1) {}

// All CAPACITY events exist from the start; only soundGroup is set here, and every other setting
// keeps its default until serialized.
AudioEventList::AudioEventList(int soundGroup) : audioEventObjects(std::make_unique<AudioEvent[]>(CAPACITY)) {
    for (int index = 0; index < CAPACITY; ++index) {
        audioEventObjects[index].soundGroup = soundGroup;
    }
}

AudioEventList::~AudioEventList() = default;

AudioEvent* AudioEventList::AddAudioEvent(const char* name) {
    if (count >= CAPACITY) {
        return nullptr;
    }
    // The element is used even when the name is already entered, so a duplicate still takes a slot
    // but is reachable only by index.
    AudioEvent* const event = &audioEventObjects[count++];
    event->SetName(name);
    // A name added twice keeps its first element for lookups.
    audioEvents.emplace(name, event);
    return event;
}

AudioEvent* AudioEventList::GetAudioEvent(const char* name) {
    const auto found = audioEvents.find(std::string_view(name));
    return found == audioEvents.end() ? nullptr : found->second;
}

AudioEvent* AudioEventList::GetAudioEvent(int index) {
    return index >= 0 && index < count ? &audioEventObjects[index] : nullptr;
}

void AudioEventList::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("AudioEvents", section);
    std::vector<String> names;
    names.reserve(audioEvents.size());
    for (const auto& entry : audioEvents) {
        names.emplace_back(entry.first.c_str());
    }
    // Names come from the table, so each appears once, and each is written through its first-added
    // event.
    std::sort(names.begin(), names.end(),
              [](const String& a, const String& b) { return a.Compare(b.c_str()) < 0; });
    for (const String& name : names) {
        serializer->Hint("popup", "");
        serializer->Update(name.c_str(), GetAudioEvent(name.c_str()));
    }
    serializer->SectionEnd();
}
