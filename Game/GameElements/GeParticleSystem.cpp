/*
 * A particle system whose construction, update and drawing do nothing.
 */
#include "Game/GameElements/GeParticleSystem.h"

GeParticleSystem::GeParticleSystem() = default;

GeParticleSystem::~GeParticleSystem() = default;

void GeParticleSystem::Update(float /*deltaTime*/) {}

void GeParticleSystem::Render() {}
