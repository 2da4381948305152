#include "Library/GameElements/GeParticleSystem.h"

#include "Library/ParticleSystem/FastParticleSystem.h"

GeParticleSystem::GeParticleSystem() : particleSystem(std::make_unique<FastParticleSystem>()) {}

GeParticleSystem::~GeParticleSystem() = default;

void GeParticleSystem::Update(float /*deltaTime*/) {}

void GeParticleSystem::Render() {}
