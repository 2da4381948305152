#include "Library/Graphics/Granny/Granny.h"

#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"

Granny::~Granny() { Exit(); }

void Granny::Init() {
    if (isInitialized) {
        return;
    }
    recentreInterval = CLOCK_RECENTRE_INTERVAL;
    accumulatedClock = 0.0f;
    isInitialized = true;
}

void Granny::Exit() {
    if (!isInitialized) {
        return;
    }
    isInitialized = false;
    UnloadAll();
    FreeStl();
    GrannyVertexLayout::ClearNames();
}

void Granny::Update(float dt) {
    accumulatedClock += dt;
    if (accumulatedClock > recentreInterval) {
        accumulatedClock -= recentreInterval;
        ++recentreCount;
        GrannyRecenterAllControlClocks(-recentreInterval);
    }
}
