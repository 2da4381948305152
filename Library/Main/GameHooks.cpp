#include "Library/Main/GameHooks.h"

void GameHooks::Clear() {
    updateRealTime = nullptr;
    updateGameTime = nullptr;
    render2dTop = nullptr;
    beforeStateCreated = nullptr;
    elementsLoaded = nullptr;
    afterStateInitialised = nullptr;
    isSaving = nullptr;
    isVideoPlaying = nullptr;
    isStorageErrorPending = nullptr;
    currentEventId = nullptr;
    activeLevelFrustum = nullptr;
    particleEffectCount = nullptr;
    particleEffect = nullptr;
}
