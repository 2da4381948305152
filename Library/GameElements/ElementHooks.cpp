/*
 * Empties every hook, so each answer falls back to none until the game fills it again.
 */
#include "Library/GameElements/ElementHooks.h"

void ElementHooks::Clear() {
    activeLevelFrustum = nullptr;
    particleEffectCount = nullptr;
    particleEffect = nullptr;
    terrain = nullptr;
    disciplinePlayer = nullptr;
    disciplineInPostGame = nullptr;
    checkpointPassed = nullptr;
}
