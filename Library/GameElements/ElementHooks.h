#pragma once
#include "Library/Util/Singleton.h"

#include <functional>

class Frustum;
class GeParticleSystem;

// What the game elements ask of the game: the world's active level they are culled against and
// the shared particle effects they emit into. The elements sit below the program and cannot
// name the game, so the game fills these together with the program's hooks (GameHooks) at
// start-up; an answer nobody filled is none.
class ElementHooks : public Singleton<ElementHooks> {
public:
    // The camera frustum of the world's active level, or null when no level is active.
    std::function<const Frustum*()> activeLevelFrustum;
    // The shared particle effects elements emit into; null for a slot without an effect.
    std::function<int()> particleEffectCount;
    std::function<GeParticleSystem*(int)> particleEffect;

    // Empties every hook.
    void Clear();

    // The answers, safe when nothing was filled in.
    const Frustum* ActiveLevelFrustum() const {
        return activeLevelFrustum != nullptr ? activeLevelFrustum() : nullptr;
    }
    int ParticleEffectCount() const { return particleEffectCount != nullptr ? particleEffectCount() : 0; }
    GeParticleSystem* ParticleEffect(int index) const {
        return particleEffect != nullptr ? particleEffect(index) : nullptr;
    }

private:
    friend class Singleton<ElementHooks>;
    ElementHooks() = default;
};
