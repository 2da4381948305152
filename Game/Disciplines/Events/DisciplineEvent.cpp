/*
 * Maps disciplines and competitions to names, game state class names and event counts, and builds
 * the localised display names and the identifier of one event. The static helpers work from enum
 * values alone. The member methods combine the event's competition, number and level with texts
 * from TextManager and, for the event name, the table counts of EventLogic. Equality ignores the
 * case of the level name.
 */
#include "Game/Disciplines/Events/DisciplineEvent.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Text/TextManager.h"

#include <strings.h>

namespace {

// Indexed by DisciplineType, so the order must follow the enumeration, NO_DISCIPLINE included.
constexpr const char* DISCIPLINE_NAMES[DISCIPLINE_COUNT] = {
    "Skiing", "Snowboarding", "Sledding", "Bobsledding", "Curling", "Biathlon", "NoDiscipline",
};

// The localised texts of the competitions and of the event labels.
constexpr int COMPETITION_TEXT_ID = 16000;
// An event's label text is this base plus its number; event 2 reads text 16502.
constexpr int EVENT_LABEL_TEXT_ID = 16500;
// A stage label is this base plus the stage that EventLogic::GetStageByCompetitionAndEvent
// returns.
constexpr int STAGE_LABEL_TEXT_ID = 12310;

const char* Text(int id) {
    return TextManager::Instance()->GetText(id, 0);
}

}  // namespace

DisciplineEvent::DisciplineEvent(DisciplineType discipline, CompetitionType competition,
                                 int number, const char* levelName)
    : disciplineType(discipline), competitionType(competition), event(number), level(levelName) {}

// The bounds check turns any value outside 0 to DISCIPLINE_COUNT - 1 into null instead of reading
// past the table.
const char* DisciplineEvent::StringFromDiscipline(DisciplineType discipline) {
    return discipline >= 0 && discipline < DISCIPLINE_COUNT ? DISCIPLINE_NAMES[discipline] : nullptr;
}

const char* DisciplineEvent::StringFromCompetition(CompetitionType competition) {
    return CompetitionName(competition);
}

CompetitionType DisciplineEvent::CompetitionFromString(const char* name) {
    return CompetitionFromName(name);
}

// Names are appended in enumeration order, so an entry's position in the list equals its
// CompetitionType value.
String DisciplineEvent::GetCompetitionComboboxString() {
    String combo("combobox ");
    for (int competition = 0; competition < COMPETITION_COUNT; ++competition) {
        combo.Append(String::Create("[%s]", CompetitionName(static_cast<CompetitionType>(competition))).c_str());
    }
    return combo;
}

// NO_COMPETITION maps to NO_DISCIPLINE, while any value outside the enumeration falls to
// DISCIPLINE_SKIING.
DisciplineType DisciplineEvent::DiscplineOfCompetition(CompetitionType competition) {
    switch (competition) {
        case SKIING_SLALOM:
        case SKIING_SUPER_G:
        case SKIING_FREESTYLE:
        case SKIING_DOWNHILL:
            return DISCIPLINE_SKIING;
        case SNOWBOARDING_SLALOM:
        case SNOWBOARDING_SUPER_G:
        case SNOWBOARDING_FREESTYLE:
        case SNOWBOARDING_DOWNHILL:
            return DISCIPLINE_SNOWBOARDING;
        case SLEDDING_OBSTACLE_RACE:
        case SLEDDING_TOBOGGAN:
            return DISCIPLINE_SLEDDING;
        case BOBSLEDDING_COMPETITION:
            return DISCIPLINE_BOBSLEDDING;
        case CURLING_COMPETITION:
            return DISCIPLINE_CURLING;
        case BIATHLON_COMPETITION:
            return DISCIPLINE_BIATHLON;
        case NO_COMPETITION:
            return NO_DISCIPLINE;
        default:
            return DISCIPLINE_SKIING;
    }
}

const char* DisciplineEvent::GameStateOfCompetition(CompetitionType competition) {
    switch (competition) {
        case SKIING_SLALOM:
        case SKIING_SUPER_G:
        case SKIING_DOWNHILL:
        case SNOWBOARDING_SLALOM:
        case SNOWBOARDING_SUPER_G:
        case SNOWBOARDING_DOWNHILL:
        case SLEDDING_OBSTACLE_RACE:
        case SLEDDING_TOBOGGAN:
            return "SkiingState";
        case SKIING_FREESTYLE:
        case SNOWBOARDING_FREESTYLE:
            return "FreeStyleState";
        case BOBSLEDDING_COMPETITION:
            return "BobsleddingState";
        case CURLING_COMPETITION:
            return "CurlingState";
        case BIATHLON_COMPETITION:
            return "BiathlonState";
        default:
            return "PlaygroundState";
    }
}

// A fixed count per competition, independent of the loaded table: 1 for the freestyle, curling and
// biathlon competitions, 2 for the other valid ones, and 0 for NO_COMPETITION or any value out of
// range.
int DisciplineEvent::GetTotalCompetitionEventCount(CompetitionType competition) {
    switch (competition) {
        case SKIING_FREESTYLE:
        case SNOWBOARDING_FREESTYLE:
        case CURLING_COMPETITION:
        case BIATHLON_COMPETITION:
            return 1;
        case NO_COMPETITION:
            return 0;
        default:
            return competition >= 0 && competition < NO_COMPETITION ? 2 : 0;
    }
}

// The full name leaves out the event label when the table holds a single event of the competition.
// Otherwise event 2 with linebreak gives the competition text, "<br>" and text 16502.
String DisciplineEvent::GetEventName(bool full, bool linebreak) const {
    if (!full) {
        return EventLogic::GetShortName(*this);
    }
    const String competition = GetCompetitionName();
    if (EventLogic::Instance()->GetEventCountByCompetition(competitionType) == 1) {
        return String::Create("%s", competition.c_str());
    }
    const char* const label = Text(EVENT_LABEL_TEXT_ID + event);
    return String::Create(linebreak ? "%s<br>%s" : "%s %s", competition.c_str(), label);
}

String DisciplineEvent::GetCompetitionName() const {
    return String(Text(COMPETITION_TEXT_ID + competitionType));
}

// An eventIndex of 0 picks the stage of the first event; any other value picks the second.
String DisciplineEvent::GetCompetitionAndStage(int eventIndex, bool linebreak) const {
    const int stage = EventLogic::GetStageByCompetitionAndEvent(competitionType, eventIndex);
    const String competition = GetCompetitionName();
    return String::Create("%s%s%s", competition.c_str(), linebreak ? "<br>" : " - ",
                          Text(STAGE_LABEL_TEXT_ID + stage));
}

// A discipline or competition with no name becomes an empty field, so the three underscores are
// always present.
String DisciplineEvent::GetCurrentId() const {
    const char* const discipline = StringFromDiscipline(disciplineType);
    const char* const competition = StringFromCompetition(competitionType);
    return String::Create("%s_%s_%s_%d", discipline != nullptr ? discipline : "",
                          competition != nullptr ? competition : "", level.c_str(), event);
}

// strcasecmp comes from POSIX strings.h; the level comparison ignores case, the other fields must
// match exactly.
bool DisciplineEvent::operator==(const DisciplineEvent& other) const {
    return disciplineType == other.disciplineType && competitionType == other.competitionType &&
           event == other.event && strcasecmp(level.c_str(), other.level.c_str()) == 0;
}
