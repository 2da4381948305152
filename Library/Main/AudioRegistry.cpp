/*
 * Keeps a stack of sound-group names in load order and ties each group to a cast and an event
 * list. Create does its work only when the group's list file exists. It builds the cast, then an
 * event list that registers each listed event and loads its sample, then loads the group in the
 * engine and pushes the name. The names pushed and popped here follow the engine's LoadGroup and
 * UnloadGroup calls, so the last name always matches the engine's top group. UnloadLast relies on
 * that when it detaches the engine's top list from the casts before unloading.
 */
#include "Library/Main/AudioRegistry.h"

#include "Library/File/FileSystem.h"
#include "Library/Main/CastManager.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundList.h"

AudioRegistry::~AudioRegistry() {
    Exit();
}

void AudioRegistry::Create(const char* name, const char* castFile, Cast::Group group) {
    Create(name, castFile, group, SoundEngine::SG_SFX);
}

void AudioRegistry::Create(const char* name, const char* castFile, Cast::Group group,
                           int soundGroup) {
    if (name == nullptr) {
        return;
    }
    const String groupFile = String::Create("<CP>\\Sound\\%s.txt", name);
    if (!FileSystem::Instance()->FileExists(groupFile.c_str(), true)) {
        return;
    }
    // The cast is null when the manager is full. The list is still made, handed to the engine,
    // loaded and recorded, but belongs to no cast.
    Cast* const cast = CastManager::Instance()->CreateCast(String::Create("%sSFX", name), String(castFile), group);
    AudioEventList* const list = CreateAudioEventList(name, groupFile.c_str(), soundGroup);
    if (cast != nullptr) {
        cast->AddMember(list, EVENT_MEMBER, false, false);
    }
    SoundEngine::Instance()->LoadGroup(name);
    groups.push_back(String(name));
}

AudioEventList* AudioRegistry::CreateAudioEventList(const char* groupName, const char* fileName) {
    return CreateAudioEventList(groupName, fileName, SoundEngine::SG_SFX);
}

AudioEventList* AudioRegistry::CreateAudioEventList(const char* groupName, const char* fileName,
                                                    int soundGroup) {
    SoundEngine* const engine = SoundEngine::Instance();
    AudioEventList* const list = new AudioEventList(soundGroup);
    engine->AddAudioEventList(list);
    int dropped = 0;
    // The callback runs once per entry of the list file. The list is already with the engine, so
    // the events added here are registered there as they come.
    SoundList::Read(fileName, [&](const std::string& eventName) {
        // The list's storage is fixed: the lines past it are left out, not written over it.
        if (list->AddAudioEvent(eventName.c_str()) == nullptr) {
            ++dropped;
            return;
        }
        const String event(eventName.c_str());
        // The event's own name serves as its sample's archive label.
        engine->LoadSfx(event, event, SAMPLE_FLAGS);
    });
    if (dropped > 0) {
        Warning("Sound group %s: %d events past the first %d left out\n", groupName, dropped,
                AudioEventList::CAPACITY);
    }
    return list;
}

void AudioRegistry::UnloadLast() {
    if (groups.empty()) {
        return;
    }
    // The engine deletes the group's event list: its cast, which may live on (the persistent
    // ones do), must not keep pointing at it.
    SoundEngine* const engine = SoundEngine::Instance();
    AudioEventList* const list = engine->GetTopList();
    if (list != nullptr) {
        CastManager* const casts = CastManager::Instance();
        // The search starts over after each removal because the list may sit in several casts.
        // RemoveMember drops only one entry, so a cast that holds it twice is found again. The
        // loop ends when no cast holds it.
        for (Cast* cast = casts->FindCastFromObject(list); cast != nullptr; cast = casts->FindCastFromObject(list)) {
            cast->RemoveMember(list);
        }
    }
    engine->UnloadGroup();
    groups.pop_back();
}

void AudioRegistry::Exit() {
    // The destructor calls Exit too, so every group is unloaded top to bottom when the registry
    // goes.
    while (!groups.empty()) {
        UnloadLast();
    }
    groups.shrink_to_fit();
}
