#include "Library/Debug/Cheats.h"

void Cheats::Update(float /*deltaTime*/) {}

void Cheats::SetCheat(int /*cheat*/, bool /*enabled*/) {}

bool Cheats::CheckCheat(int /*cheat*/) const {
    return false;
}
