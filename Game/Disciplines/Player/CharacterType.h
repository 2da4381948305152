#pragma once

// The character set of a discipline: its models and asset folder. The values index tables.
enum CharacterType : int {
    CHARACTER_SKIING = 0,
    CHARACTER_SNOWBOARDING = 1,
    CHARACTER_SLEDDING = 2,
    CHARACTER_BOBSLEDDING = 3,
    CHARACTER_CURLING = 4,
    CHARACTER_BIATHLON = 5,
    // The tube race.
    CHARACTER_TUBERACING = 6,
    CHARACTER_COUNT = 7,
};
