/*
 * Keeps a material's texture list and its observer list. Each texture entry may carry a reference.
 * Destruction first tells every observer and then lets go of the textures.
 */
#include "Library/Graphics/BaseMaterial.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/MaterialObserver.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"

#include <algorithm>

BaseMaterial::~BaseMaterial() {
    // Observers may drop the material from their lists; walk a copy.
    const std::vector<MaterialObserver*> notify = observers;
    for (MaterialObserver* observer : notify) {
        observer->OnDestroy(this);
    }
    // Observers are told while the material still holds its textures.
    for (Texture* texture : textures) {
        if (texture != nullptr) {
            texture->RemoveReference();
        }
    }
}

void BaseMaterial::AddTexture(Texture* texture, bool addReference) {
    if (textures.size() >= MAX_TEXTURES) {
        Error("Material '%s' already has %u textures\n", name.c_str(), MAX_TEXTURES);
        return;
    }
    if (texture != nullptr && addReference) {
        texture->AddReference();
    }
    textures.push_back(texture);
}

void BaseMaterial::SetTexture(unsigned int i, Texture* newTexture, bool addReference) {
    // Only existing entries can be replaced; AddTexture is the way to grow the list.
    if (i >= textures.size()) {
        Error("Material '%s' has no texture %u\n", name.c_str(), i);
        return;
    }
    if (newTexture != nullptr && addReference) {
        newTexture->AddReference();
    }
    Texture* previous = textures[i];
    textures[i] = newTexture;
    if (previous != nullptr) {
        previous->RemoveReference();
    }
}

// Records how many textures are expected, so AllReservedTexturesAvailable can tell when enough
// were added. Reserving sizes only the capacity and adds no entries.
void BaseMaterial::ReserveTextures(unsigned n) {
    numReservedTextures = n;
    textures.reserve(n);
}

void BaseMaterial::RemoveObserver(const MaterialObserver* observer) {
    // Removes only the first match, so an observer added twice stays registered once.
    const auto found = std::find(observers.begin(), observers.end(), observer);
    if (found != observers.end()) {
        observers.erase(found);
    }
}

void BaseMaterial::ApplyTextures(RenderStatesBuffer& buffer) const {
    // Walks every stage rather than the list, relying on GetTexture's null past the end. With 2
    // textures, stages 2 onward get null, which clears what an earlier material left there.
    for (unsigned stage = 0; stage < MAX_TEXTURES; ++stage) {
        buffer.Set(RenderStates::TEXTURE, GetTexture(stage), static_cast<unsigned char>(stage));
    }
}
