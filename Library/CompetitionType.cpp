/*
 * Converts between CompetitionType values and their names through one table indexed by the value,
 * so the table must follow the enum's order. Out-of-range values give null, and unknown names give
 * a warning and NO_COMPETITION.
 */
#include "Library/CompetitionType.h"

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

}  // namespace

const char* CompetitionName(CompetitionType competition) {
    return competition >= 0 && competition < COMPETITION_COUNT ? COMPETITION_NAMES[competition] : nullptr;
}

CompetitionType CompetitionFromName(const char* name) {
    for (int competition = 0; competition < COMPETITION_COUNT; ++competition) {
        // A null name matches no entry and is reported as empty text.
        if (name && strcasecmp(COMPETITION_NAMES[competition], name) == 0) {
            return static_cast<CompetitionType>(competition);
        }
    }
    Warning("Unsupported Competition Name: %s!", name ? name : "");
    return NO_COMPETITION;
}
