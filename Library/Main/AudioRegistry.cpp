#include "Library/Main/AudioRegistry.h"

#include "Library/File/FileSystem.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/SoundEngine.h"

AudioRegistry::~AudioRegistry() {
    Exit();
}

void AudioRegistry::Create(const char* name, const char* castFile, Cast::Group group) {
    Create(name, castFile, group, 1);
}

void AudioRegistry::Create(const char* name, const char* castFile, Cast::Group group,
                           int /*count*/) {
    if (name == nullptr) {
        return;
    }
    const String groupFile = String::Create("<CP>\\Sound\\%s.txt", name);
    if (!FileSystem::Instance()->FileExists(groupFile.c_str(), true)) {
        return;
    }
    CastManager::Instance()->CreateCast(String::Create("%sSFX", name), String(castFile), group);
    SoundEngine::Instance()->LoadSoundGroup(name);
    groups.push_back(String(name));
}

void AudioRegistry::UnloadLast() {
    if (groups.empty()) {
        return;
    }
    SoundEngine::Instance()->UnloadLastSoundGroup();
    groups.pop_back();
}

void AudioRegistry::Exit() {
    while (!groups.empty()) {
        UnloadLast();
    }
    groups.shrink_to_fit();
}
