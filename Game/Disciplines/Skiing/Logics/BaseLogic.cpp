/*
 * Gives a logic its owning state's HUD, or null without a state.
 */
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"

#include "Game/Disciplines/DisciplineState.h"

Hud* BaseLogic::GetHud() const {
    return disciplineState != nullptr ? disciplineState->hud : nullptr;
}
