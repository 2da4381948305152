#pragma once
#include "Library/ParticleSystem/GenericVectorEmitter.h"

// A particle system drawn in one batch. So far only the emitter list that places its
// particles at their owners; the particles, their motion and drawing come with the particle
// systems.
class FastParticleSystem {
public:
    GenericVectorEmitter positionEmitter;
};
