/*
 * Empty defaults of the optional state steps; states override only what they need.
 */
#include "Library/Main/GameState.h"

void GameState::SetInitParameters(const std::vector<ParamEntry>& /*params*/) {}

void GameState::InitSound() {}

void GameState::ExitSound() {}

void GameState::Reset() {}
