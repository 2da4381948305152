/*
 * Keeps the lists of projected-shadow casters and receivers and frees what the manager owns.
 * Lookups are linear searches over vectors, and each add searches first so an element is listed
 * once. Exit deletes the pooled shadows and the boxes and empties both lists. The destructor calls
 * Exit, so nothing owned outlives the manager.
 */
#include "Library/Graphics/Lighting/ShadowManager.h"

#include "Library/Graphics/Lighting/ProjectiveShadow.h"
#include "Library/Graphics/Lighting/ShadowBox.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>

ShadowManager::~ShadowManager() {
    Exit();
}

void ShadowManager::AddCaster(GameElement* element, unsigned int resolution) {
    // Checked first, so a duplicate returns before any allocation group is opened.
    if (FindCaster(element) != nullptr) {
        return;
    }
    // The casters' list is accounted to the shadows, whoever registers.
    BeginAllocGroup(ALLOCGROUP_SHADOWS);
    ShadowCasterItem item;
    item.element = element;
    // Requests outside the range are clamped: 4 gives 8, 1024 gives 256, 64 stays 64.
    item.resolution = std::clamp(resolution, MIN_RESOLUTION, MAX_RESOLUTION);
    item.shadowColor = defaultShadowColor;
    item.samples = defaultFilterSamples;
    item.blurFactor = defaultBlurFactor;
    // push_back may reallocate, so pointers returned earlier by FindCaster can no longer be used
    // after it.
    shadowCasters.push_back(item);
    EndAllocGroup();
}

void ShadowManager::RemoveCaster(GameElement* element) {
    const auto it = std::find_if(shadowCasters.begin(), shadowCasters.end(),
                                 [element](const ShadowCasterItem& item) { return item.element == element; });
    if (it != shadowCasters.end()) {
        // erase shifts the later entries down one place, which also moves any pointers FindCaster
        // gave to them.
        shadowCasters.erase(it);
    }
}

void ShadowManager::AddReceiver(GameElement* element) {
    if (!IsReceiver(element)) {
        shadowReceivers.push_back(element);
    }
}

void ShadowManager::RemoveReceiver(GameElement* element) {
    const auto it = std::find(shadowReceivers.begin(), shadowReceivers.end(), element);
    if (it != shadowReceivers.end()) {
        shadowReceivers.erase(it);
    }
}

void ShadowManager::DestroyShadowBoxes() {
    for (ShadowBox* box : shadowBoxes) {
        delete box;
    }
    // Cleared after deleting so the list holds no pointer to a freed box.
    shadowBoxes.clear();
}

void ShadowManager::Exit() {
    // Each pool entry's shadow is deleted; clear() then drops the entries themselves.
    for (ShadowPoolElement& element : shadowPool) {
        delete element.shadow;
    }
    shadowPool.clear();
    // The elements are only forgotten, not deleted, since the manager does not own them.
    shadowCasters.clear();
    shadowReceivers.clear();
    DestroyShadowBoxes();
}

const ShadowManager::ShadowCasterItem* ShadowManager::FindCaster(const GameElement* element) const {
    for (const ShadowCasterItem& item : shadowCasters) {
        if (item.element == element) {
            return &item;
        }
    }
    return nullptr;
}

bool ShadowManager::IsReceiver(const GameElement* element) const {
    return std::find(shadowReceivers.begin(), shadowReceivers.end(), element) != shadowReceivers.end();
}
