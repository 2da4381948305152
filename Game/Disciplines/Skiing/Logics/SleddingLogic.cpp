#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Hud/Hud.h"

// The slope races' HUD has no gate counter (neither their state nor the "gamehud" menu makes
// one): the sled switches one off where a HUD has it, and asks for nothing that is not there.
void SleddingLogic::InitHud() {
    if (Hud* const hud = GetHud(); hud != nullptr && hud->FindItem(GATES_ITEM) != nullptr) {
        hud->SetItemEnabled(GATES_ITEM, false);
    }
}

SkiingBaseCharacter* SleddingLogic::CreateCharacter() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event != nullptr && event->competitionType == SLEDDING_TOBOGGAN) {
        return new TobogganCharacter();
    }
    return new SleddingCharacter();
}
