#pragma once
#include "Library/CompetitionType.h"
#include "Library/Util/String.h"

// The disciplines; the values index tables and are stored in settings and save files.
enum DisciplineType : int {
    DISCIPLINE_SKIING = 0,
    DISCIPLINE_SNOWBOARDING = 1,
    DISCIPLINE_SLEDDING = 2,
    DISCIPLINE_BOBSLEDDING = 3,
    DISCIPLINE_CURLING = 4,
    DISCIPLINE_BIATHLON = 5,
    NO_DISCIPLINE = 6,
    DISCIPLINE_COUNT = 7,
};

// One event of the game: a competition on a level, one row of the event table.
class DisciplineEvent {
public:
    // The discipline's name ("Skiing", ..., "NoDiscipline"); null for a value that names none.
    static const char* StringFromDiscipline(DisciplineType discipline);
    // The competition's name ("SkiSlalom", ..., "NoCompetition"); null for a value that
    // names none.
    static const char* StringFromCompetition(CompetitionType competition);
    // The first competition whose name equals name without regard to case; any other name
    // is reported and gives NO_COMPETITION.
    static CompetitionType CompetitionFromString(const char* name);

    DisciplineType disciplineType = NO_DISCIPLINE;
    CompetitionType competitionType = NO_COMPETITION;
    // The number of the event within its competition, from 1.
    int event = 0;
    // The level (course) name passed to the game state.
    String level;
    // Index 0 for play with remotes, 1 for the balance board.
    float happyScore[2] = {0.0f, 0.0f};
    float raceTimeDelay = 3.0f;
};
