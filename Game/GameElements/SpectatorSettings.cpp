#include "Game/GameElements/SpectatorSettings.h"

#include "Library/Main/CastManager.h"

SpectatorSettings::~SpectatorSettings() = default;

void SpectatorSettings::Update(float /*deltaTime*/) {}

void SpectatorSettings::Render() {}

void SpectatorSettings::RenderShadows() {}

void SpectatorSettings::OnGameInit() {
    if (Cast* global = CastManager::Instance()->GetCast("Global")) {
        global->AddMember(this, MEMBER_NAME, false, false);
    }
}

void SpectatorSettings::OnGameExit() {
    hasBillboards = false;
}

void SpectatorSettings::OnGameStateExit() {
    hasBillboards = false;
}

void SpectatorSettings::OnAfterGameStateInit() {
    hasBillboards = true;
}
