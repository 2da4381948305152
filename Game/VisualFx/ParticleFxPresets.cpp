#include "Game/VisualFx/ParticleFxPresets.h"

#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

const char* const ParticleFxPresets::effectNames[EFFECT_COUNT] = {
    "Chest", "Barrier1", "Barrier2", "PickItem", "Effect1",
    "Effect2", "Effect3", "Effect4", "Effect5",
};

ParticleFxPresets::~ParticleFxPresets() = default;

void ParticleFxPresets::Init() {
    // A second Init must not leak the systems of the first.
    Exit();
    Cast* const global = CastManager::Instance()->GetCast("Global");
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        effects[i] = new GeParticleSystem();
        if (global != nullptr) {
            const String member = String::Create("ParticleFxPresets|%s", effectNames[i]);
            global->AddMember(effects[i], member.c_str(), false, false);
        }
    }
}

void ParticleFxPresets::Exit() {
    // The "Global" cast outlives the presets: it must not keep members that are gone. Without
    // it (the first Init comes here too) there is nothing to take out, and nothing to report.
    Cast* const global = CastManager::Instance()->FindCast("Global");
    for (GeParticleSystem*& effect : effects) {
        if (effect != nullptr && global != nullptr) {
            global->RemoveMember(effect);
        }
        delete effect;
        effect = nullptr;
    }
}

GeParticleSystem* ParticleFxPresets::GetEffect(Effect effect) const {
    return effect >= 0 && effect < EFFECT_COUNT ? effects[effect] : nullptr;
}

void ParticleFxPresets::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("ParticleFxPresets", name);
    serializer->Update("Time to fade", &timeToFade);
    serializer->SectionEnd();
}
