/*
 * Empties every game hook, so each call does nothing and each answer gives its none value, then
 * has the element hooks clear theirs.
 */
#include "Library/Main/GameHooks.h"

#include "Library/GameElements/ElementHooks.h"

void GameHooks::Clear() {
    updateRealTime = nullptr;
    updateGameTime = nullptr;
    render2dTop = nullptr;
    beforeStateCreated = nullptr;
    elementsLoaded = nullptr;
    afterStateInitialised = nullptr;
    isSaving = nullptr;
    isVideoPlaying = nullptr;
    pauseVideo = nullptr;
    muteVideo = nullptr;
    frozenPicture = nullptr;
    isStorageErrorPending = nullptr;
    currentEventId = nullptr;
    ElementHooks::Instance()->Clear();
}
