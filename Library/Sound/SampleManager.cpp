#include "Library/Sound/SampleManager.h"

bool SampleManager::Init(void* /*handle*/) {
    isInitialized = true;
    return true;
}

void SampleManager::Exit() {
    isInitialized = false;
}
