#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

class GeParticleSystem;

// Nine common particle effects (chests, barriers, picked items, ...) that game elements start
// and stop without owning particle systems of their own. The presets own the systems; the
// "Global" cast only names them, so that the global settings file configures each under
// "ParticleFxPresets|<name>".
class ParticleFxPresets : public Singleton<ParticleFxPresets>, public Object {
public:
    enum Effect : int {
        EFFECT_CHEST = 0,
        EFFECT_BARRIER1 = 1,
        EFFECT_BARRIER2 = 2,
        EFFECT_PICK_ITEM = 3,
        EFFECT_EFFECT1 = 4,
        EFFECT_EFFECT2 = 5,
        EFFECT_EFFECT3 = 6,
        EFFECT_EFFECT4 = 7,
        EFFECT_EFFECT5 = 8,
        EFFECT_COUNT = 9,
    };

    static const char* const effectNames[EFFECT_COUNT];

    ~ParticleFxPresets() override;

    // Creates the nine systems and enters each into the "Global" cast (which must exist).
    void Init();
    // Destroys every system created.
    void Exit();
    // Null before Init and for an index that names no effect.
    GeParticleSystem* GetEffect(Effect effect) const;

    void Serialize(Serializer* serializer, const char* name) override;

    float GetTimeToFade() const { return timeToFade; }

private:
    friend class Singleton<ParticleFxPresets>;
    ParticleFxPresets() = default;

    float timeToFade = 1.0f;
    GeParticleSystem* effects[EFFECT_COUNT] = {};
};
