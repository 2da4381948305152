#pragma once
#include "Library/GameElements/GameElement.h"

#include <memory>

class FastParticleSystem;

// A particle effect placed as a game element and configured by the settings of its cast (the
// preset effects take theirs from the global settings). So far its particle system holds only
// the emitters' owners; the particles themselves and their drawing come with the particle
// effects. The system is held through a pointer: it is large and grows with the effects, and
// the element's users need only its name.
class GeParticleSystem : public GameElement {
public:
    GeParticleSystem();
    ~GeParticleSystem() override;

    void Update(float deltaTime) override;
    void Render() override;

    // The element's own particle system; its position emitter holds one emitter per owner.
    FastParticleSystem* GetParticleSystem() { return particleSystem.get(); }

private:
    std::unique_ptr<FastParticleSystem> particleSystem;
};
