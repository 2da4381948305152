#include "Library/Graphics/Granny/Granny.h"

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
}

void Granny::Update(float dt) {
    accumulatedClock += dt;
    if (accumulatedClock > recentreInterval) {
        accumulatedClock -= recentreInterval;
        ++recentreCount;
    }
}
