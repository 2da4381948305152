#pragma once

// The competitions of the game; the values index tables and are stored in settings and save
// files.
enum CompetitionType : int {
    SKIING_SLALOM = 0,
    SKIING_SUPER_G = 1,
    SKIING_FREESTYLE = 2,
    SKIING_DOWNHILL = 3,
    SNOWBOARDING_SLALOM = 4,
    SNOWBOARDING_SUPER_G = 5,
    SNOWBOARDING_FREESTYLE = 6,
    SNOWBOARDING_DOWNHILL = 7,
    SLEDDING_OBSTACLE_RACE = 8,
    SLEDDING_TOBOGGAN = 9,
    BOBSLEDDING_COMPETITION = 10,
    CURLING_COMPETITION = 11,
    BIATHLON_COMPETITION = 12,
    NO_COMPETITION = 13,
    COMPETITION_COUNT = 14,
    SKIING_COMPETITION_COUNT = 10,
};

// One event of the game: a competition on a level. So far only the competition names are
// here, which the configuration file uses to name the start event.
class DisciplineEvent {
public:
    // The competition's name ("SkiSlalom", ..., "NoCompetition"); null for a value that
    // names none.
    static const char* StringFromCompetition(CompetitionType competition);
    // The first competition whose name equals name without regard to case; any other name
    // is reported and gives NO_COMPETITION.
    static CompetitionType CompetitionFromString(const char* name);
};
