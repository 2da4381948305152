#include "Game/Disciplines/Events/DisciplineEvent.h"

#include "Library/Debug/Debug.h"

#include <strings.h>

namespace {

// In CompetitionType order; settings keys and file names are made of these words.
constexpr const char* COMPETITION_NAMES[COMPETITION_COUNT] = {
    "SkiSlalom",        "SkiSuperG",        "SkiFreestyle",       "SkiDownhill",
    "SnowboardSlalom",  "SnowboardSuperG",  "SnowboardFreestyle", "SnowboardDownhill",
    "SleddingObstacle", "SleddingToboggan", "Bobsledding",        "Curling",
    "Biathlon",         "NoCompetition",
};

constexpr const char* DISCIPLINE_NAMES[DISCIPLINE_COUNT] = {
    "Skiing", "Snowboarding", "Sledding", "Bobsledding", "Curling", "Biathlon", "NoDiscipline",
};

}  // namespace

const char* DisciplineEvent::StringFromDiscipline(DisciplineType discipline) {
    return discipline >= 0 && discipline < DISCIPLINE_COUNT ? DISCIPLINE_NAMES[discipline] : nullptr;
}

const char* DisciplineEvent::StringFromCompetition(CompetitionType competition) {
    return competition >= 0 && competition < COMPETITION_COUNT ? COMPETITION_NAMES[competition] : nullptr;
}

CompetitionType DisciplineEvent::CompetitionFromString(const char* name) {
    for (int competition = 0; competition < COMPETITION_COUNT; ++competition) {
        if (name && strcasecmp(COMPETITION_NAMES[competition], name) == 0) {
            return static_cast<CompetitionType>(competition);
        }
    }
    Warning("Unsupported Competition Name: %s!", name ? name : "");
    return NO_COMPETITION;
}
