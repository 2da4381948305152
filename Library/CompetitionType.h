#pragma once

// The competitions of the game; the values index tables and are stored in settings and save
// files. The configuration names the competition of the start event, so the type lives beside
// the settings rather than with the event table.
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

// The competition's name ("SkiSlalom", ..., "NoCompetition"), the word settings keys and file
// names are made of; null for a value that names none.
const char* CompetitionName(CompetitionType competition);
// The first competition whose name equals name without regard to case; any other name is
// reported and gives NO_COMPETITION.
CompetitionType CompetitionFromName(const char* name);
