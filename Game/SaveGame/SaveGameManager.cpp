#include "Game/SaveGame/SaveGameManager.h"

void SaveGameManager::Init() {
    profiles.clear();
    profiles.push_back(std::make_unique<unsigned char[]>(PROFILE_SIZE));
    isInitialized = true;
    ScopedLock scoped(lock);
    isSaving = 0;
}

void SaveGameManager::Exit() {
    profiles.clear();
    profiles.shrink_to_fit();
    isInitialized = false;
}

bool SaveGameManager::IsSaving() {
    ScopedLock scoped(lock);
    return isSaving != 0;
}

void SaveGameManager::BeginSaving() {
    ScopedLock scoped(lock);
    ++isSaving;
}

void SaveGameManager::EndSaving() {
    ScopedLock scoped(lock);
    if (isSaving > 0) {
        --isSaving;
    }
}
