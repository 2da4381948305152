/*
 * Manages a list of owned vector emitters behind one settings emitter. Set creates entry 0, which
 * is never erased; AddEmitter and DeleteEmitter add and remove tagged secondary entries. Update
 * ages the timers that MarkEmitterAsAlive resets and deletes secondary entries that outlive the
 * given life. The two Choose methods pick indices among live or enabled entries. Serialize
 * switches entry 0's kind and makes the secondary entries follow it.
 */
#include "Library/ParticleSystem/GenericVectorEmitter.h"

#include "Library/Math/Random.h"
#include "Library/ParticleSystem/VectorEmitter.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Serialization/Serializer.h"

GenericVectorEmitter::GenericVectorEmitter(VectorEmitter* emitter) {
    Set(emitter);
}

GenericVectorEmitter::~GenericVectorEmitter() {
    Clear();
}

void GenericVectorEmitter::Clear() {
    for (EmitterInfo& info : emitters) {
        VectorEmitterFactory::Delete(info.emitter);
    }
    emitters.clear();
}

void GenericVectorEmitter::Set(VectorEmitter* emitter) {
    // Clearing first leaves the new emitter as entry 0 of a one-entry list.
    Clear();
    EmitterInfo info;
    info.emitter = emitter != nullptr ? emitter : VectorEmitterFactory::CreatePointEmitter(Vector3::ZERO);
    emitters.push_back(info);
}

void GenericVectorEmitter::AddEmitter(void* identifier) {
    EmitterInfo info;
    info.emitter = VectorEmitterFactory::CreatePointEmitter(Vector3::ZERO);
    info.emitter->identifier = identifier;
    emitters.push_back(info);
}

void GenericVectorEmitter::DeleteEmitter(void* identifier) {
    for (std::size_t i = 1; i < emitters.size(); ++i) {
        if (emitters[i].emitter != nullptr && emitters[i].emitter->identifier == identifier) {
            VectorEmitterFactory::Delete(emitters[i].emitter);
            emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void* GenericVectorEmitter::GetOwner(int i) const {
    if (i < 0 || i >= GetCount() || Get(i) == nullptr) {
        return nullptr;
    }
    return Get(i)->identifier;
}

Vector3 GenericVectorEmitter::Create(unsigned int i) {
    VectorEmitter* const emitter = Get(static_cast<int>(i));
    return emitter != nullptr ? emitter->Create() : Vector3::ZERO;
}

bool GenericVectorEmitter::Update(float deltaTime, float maxLifeTime) {
    // With no life limit and entry 0 live, only entry 0's timer is reset and no entry ages.
    if (maxLifeTime == 0.0f && !IsDead(0)) {
        emitters[0].aliveTimer = 0.0f;
        return true;
    }
    bool result = false;
    // Walking from the end means an erase shifts only entries already visited: with three entries,
    // erasing 2 leaves 0 and 1 where they were.
    for (std::size_t i = emitters.size(); i-- > 0;) {
        if (IsDead(i)) {
            continue;
        }
        // With no life limit and entry 0 dead, the first live secondary entry found from the end
        // answers true, and nothing ages.
        if (maxLifeTime == 0.0f) {
            return true;
        }
        emitters[i].aliveTimer += deltaTime;
        if (emitters[i].aliveTimer < maxLifeTime) {
            result = true;
        } else if (i >= 1) {
            VectorEmitterFactory::Delete(emitters[i].emitter);
            emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            emitters[0].aliveTimer = DEAD;
        }
    }
    return result;
}

int GenericVectorEmitter::ChooseRandomEmitterIndex(bool secondaryOnly) const {
    const int count = GetCount();
    // The list is never empty, since the constructor and Set leave one entry and Refresh copies a
    // list that has at least one; a lone entry is returned even when it is dead.
    if (count == 1) {
        return 0;
    }
    if (!IsDead(0) && !secondaryOnly) {
        return Random::Int(count);
    }
    // With two entries and entry 0 excluded, only index 1 is left, so no draw is made.
    return count == 2 ? 1 : Random::Int(1, count);
}

int GenericVectorEmitter::ChooseRandomEnabledEmitterIndex(bool secondaryOnly) const {
    const std::size_t first = IsDead(0) || secondaryOnly ? 1 : 0;
    int candidates = 0;
    for (std::size_t i = first; i < emitters.size(); ++i) {
        candidates += emitters[i].enabled ? 1 : 0;
    }
    if (candidates == 0) {
        return -1;
    }
    // pick counts down over the enabled entries from first: with entries 1 and 3 enabled,
    // candidates is 2, and a pick of 1 skips entry 1 and returns 3.
    int pick = Random::Int(candidates);
    for (std::size_t i = first; i < emitters.size(); ++i) {
        if (emitters[i].enabled && pick-- == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GenericVectorEmitter::Refresh(GenericVectorEmitter& other) {
    // Surplus entries are trimmed here because resize would drop them without deleting their
    // emitters.
    while (emitters.size() > other.emitters.size()) {
        VectorEmitterFactory::Delete(emitters.back().emitter);
        emitters.pop_back();
    }
    emitters.resize(other.emitters.size());
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        const EmitterInfo& source = other.emitters[i];
        emitters[i].aliveTimer = source.aliveTimer;
        // Each entry's emitter is rebuilt even when the kinds already match; a null source leaves
        // the entry null.
        VectorEmitterFactory::Delete(emitters[i].emitter);
        emitters[i].emitter = nullptr;
        if (source.emitter != nullptr) {
            emitters[i].emitter = VectorEmitterFactory::CreateEmitter(source.emitter->GetType());
            emitters[i].emitter->Refresh(source.emitter);
        }
    }
}

void GenericVectorEmitter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Emitter", name);
    // A null entry 0 is written as a point.
    int type = emitters[0].emitter != nullptr ? emitters[0].emitter->GetType() : VectorEmitter::VECTOR_EMITTER_POINT;
    serializer->Hint("Type", VectorEmitterFactory::hints);
    serializer->Update("Type", &type);
    const auto kind = static_cast<VectorEmitter::Type>(type);
    // A file of another kind replaces the emitter before its keys are read into it; the
    // secondary entries follow the kind.
    if (VectorEmitterFactory::EnsureType(&emitters[0].emitter, kind)) {
        serializer->Hint("", "changed");
        for (std::size_t i = 1; i < emitters.size(); ++i) {
            // The identifier is read before EnsureType deletes the emitter, then put on its
            // replacement.
            void* const identifier = emitters[i].emitter != nullptr ? emitters[i].emitter->identifier : nullptr;
            if (VectorEmitterFactory::EnsureType(&emitters[i].emitter, kind)) {
                emitters[i].emitter->identifier = identifier;
            }
        }
    }
    serializer->Hint("", "notitle");
    serializer->Update("", emitters[0].emitter);
    serializer->SectionEnd();
}
