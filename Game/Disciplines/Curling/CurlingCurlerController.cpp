/*
 * Gives the character the element's matrix whenever matrices update, and draws it only while the
 * element's visible status is set.
 */
#include "Game/Disciplines/Curling/CurlingCurlerController.h"

#include "Game/Disciplines/Curling/CurlingCharacter.h"

void CurlingCurlerController::UpdateModelMatrices() {
    if (character != nullptr) {
        character->SetMatrix(GetMatrix());
    }
}

void CurlingCurlerController::Render() {
    if (character != nullptr && GetStatus(STATUS_VISIBLE)) {
        character->Render();
    }
}
