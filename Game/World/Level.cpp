#include "Game/World/Level.h"

Level::Level() = default;

Level::~Level() = default;

void Level::Update(float /*deltaTime*/) {}

void Level::Render() {}
