#include "Game/Disciplines/Events/DisciplineEvent.h"

#include "Library/Debug/Debug.h"

#include <strings.h>

namespace {

constexpr const char* DISCIPLINE_NAMES[DISCIPLINE_COUNT] = {
    "Skiing", "Snowboarding", "Sledding", "Bobsledding", "Curling", "Biathlon", "NoDiscipline",
};

}  // namespace

const char* DisciplineEvent::StringFromDiscipline(DisciplineType discipline) {
    return discipline >= 0 && discipline < DISCIPLINE_COUNT ? DISCIPLINE_NAMES[discipline] : nullptr;
}

const char* DisciplineEvent::StringFromCompetition(CompetitionType competition) {
    return CompetitionName(competition);
}

CompetitionType DisciplineEvent::CompetitionFromString(const char* name) {
    return CompetitionFromName(name);
}
