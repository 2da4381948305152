/*
 * Passes each frame's time on to the skier when one is set, and GetPad looks up the remote channel
 * of playerIndex through the shared player logic instance.
 */
#include "Game/Disciplines/Biathlon/BiathlonCharacterController.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Player/PlayerLogic.h"

BiathlonCharacterController::BiathlonCharacterController(BiathlonCharacter* character_, BiathlonLogic* logic_)
    : character(character_), logic(logic_) {
    // The state drives its controllers itself.
    SetStatus(STATUS_NO_UPDATE, true);
}

void BiathlonCharacterController::Update(float deltaTime) {
    if (character != nullptr) {
        character->Update(deltaTime);
    }
}

int BiathlonCharacterController::GetPad() const { return PlayerLogic::Instance()->GetWiiMote(playerIndex); }
