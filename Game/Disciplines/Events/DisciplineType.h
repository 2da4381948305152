#pragma once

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
