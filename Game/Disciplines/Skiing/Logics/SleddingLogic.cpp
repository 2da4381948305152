#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Hud/Hud.h"

void SleddingLogic::InitHud() {
    if (Hud* const hud = GetHud(); hud != nullptr) {
        hud->SetItemEnabled("Gates", false);
    }
}

SkiingBaseCharacter* SleddingLogic::CreateCharacter() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event != nullptr && event->competitionType == SLEDDING_TOBOGGAN) {
        return new TobogganCharacter();
    }
    return new SleddingCharacter();
}
