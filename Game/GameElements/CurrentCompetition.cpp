/*
 * Reads the competition type of the event that EventLogic reports as current, falling back to
 * NO_COMPETITION.
 */
#include "Game/GameElements/CurrentCompetition.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"

CompetitionType CurrentCompetition::Get() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr ? event->competitionType : NO_COMPETITION;
}
