#include "Library/Graphics/Granny/Granny.h"

#include "Library/GrannyKit/GrannyKit.h"
#include "Library/GrannyKit/ModelInstance.h"
#include "Library/Graphics/Granny/GrannyAllocator.h"
#include "Library/Graphics/Granny/GrannyVertexLayout.h"

namespace {

// The runtime's memory comes from the program heaps, under the caller's heap hint and group.
void* AllocateForKit(const char*, int, std::size_t alignment, std::size_t size) {
    return GrannyAllocator::Allocate(alignment, size);
}

void FreeForKit(const char*, int, void* memory) { GrannyAllocator::Free(memory); }

}  // namespace

Granny::~Granny() { Exit(); }

void Granny::Init() {
    if (isInitialized) {
        return;
    }
    recentreInterval = CLOCK_RECENTRE_INTERVAL;
    accumulatedClock = 0.0f;
    GrannySetAllocator(AllocateForKit, FreeForKit);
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
