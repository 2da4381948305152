/*
 * Holds the table of events built by Init, lists of pointers into it per discipline, the career
 * stages and tournaments as groups of table indices, and cursors to the current stage and
 * tournament event. Because the per-discipline lists point into eventList, the table is reserved
 * up front and AddEvent refuses to grow past it. Init clears both together. Lookups by stored
 * index check IsEventIndex first, so an empty slot of -1 gives null. Init also builds the combobox
 * strings from the events' short names.
 */
#include "Game/Disciplines/Events/EventLogic.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <strings.h>

namespace {

constexpr int COMPETITION_NAME_TEXT_ID = 16000;

}  // namespace

// With the full capacity reserved, emplace_back does not reallocate, and pointers handed out by
// AddEvent stay valid.
EventLogic::EventLogic() {
    eventList.reserve(EVENT_CAPACITY);
}

EventLogic::~EventLogic() = default;

// The current event is dropped first because clearing the table leaves pointers into it dangling.
// The events must be added before SetDefaultStages, which reads their count, and before the
// combobox strings are built.
void EventLogic::Init() {
    currentEvent = nullptr;
    eventList.clear();
    events.clear();
    AddEvent(DISCIPLINE_SKIING, SKIING_DOWNHILL, 1, "SnowboardDownhill");
    AddEvent(DISCIPLINE_SKIING, SKIING_DOWNHILL, 2, "SkiDownhill");
    AddEvent(DISCIPLINE_SKIING, SKIING_SUPER_G, 1, "SnowboardSuperG");
    AddEvent(DISCIPLINE_SKIING, SKIING_SUPER_G, 2, "SkiSuperG");
    AddEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 1, "SkiSlalom");
    AddEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 2, "SnowboardSlalom");
    AddEvent(DISCIPLINE_SKIING, SKIING_FREESTYLE, 1, "SkiFreestyle");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, 1, "SnowboardDownhill");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, 2, "SkiDownhill");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SUPER_G, 1, "SnowboardSuperG");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SUPER_G, 2, "SkiSuperG");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, 1, "SnowboardSlalom");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, 2, "SkiSlalom");
    AddEvent(DISCIPLINE_SNOWBOARDING, SNOWBOARDING_FREESTYLE, 1, "SnowboardFreestyle");
    AddEvent(DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 1, "Sled1");
    AddEvent(DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 2, "Sled2");
    AddEvent(DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, 1, "Toboggan1");
    AddEvent(DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, 2, "Toboggan2");
    AddEvent(DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, 1, "Bobsled1");
    AddEvent(DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, 2, "Bobsled2");
    AddEvent(DISCIPLINE_CURLING, CURLING_COMPETITION, 1, "Curling");
    AddEvent(DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, 1, "Biathlon");
    SetDefaultStages();
    comboString = "combobox ";
    // The leading "[NONE]" shifts the tournament list by one: its entry k is table event k - 1,
    // while in comboString entry k is event k.
    tournamentComboString = "combobox [NONE]";
    for (const DisciplineEvent& event : eventList) {
        const String entry = String::Create("[%s]", GetShortName(event).c_str());
        comboString.Append(entry.c_str());
        tournamentComboString.Append(entry.c_str());
    }
}

// Stage s lists the events 3s, 3s + 1 and 3s + 2, wrapping round the table.
void EventLogic::SetDefaultStages() {
    // With 22 events, stage 0 gets 0, 1, 2, and stage 7 gets 21, 0, 1 as the counter wraps. Each
    // stage is reset first, so its medal thresholds start at 0.
    const unsigned int count = static_cast<unsigned int>(eventList.size());
    unsigned int next = 0;
    for (CareerEventGroup& stage : stages) {
        stage = CareerEventGroup();
        for (int& index : stage.eventIndex) {
            index = static_cast<int>(next);
            next = next + 1 >= count ? 0 : next + 1;
        }
    }
}

// The number is padded to two digits: event 1 of a competition ends in "01".
String EventLogic::GetShortName(const DisciplineEvent& event) {
    const char* const competition = DisciplineEvent::StringFromCompetition(event.competitionType);
    return String::Create("%s%02d", competition != nullptr ? competition : "", event.event);
}

void EventLogic::Exit() {}

DisciplineEvent* EventLogic::AddEvent(DisciplineType discipline, CompetitionType competition,
                                      int number, const char* level) {
    // Growing past the reservation would move the events that pointers are held to.
    if (eventList.size() >= EVENT_CAPACITY) {
        return nullptr;
    }
    // The pointer is taken after insertion, so it refers to the element's place in the table.
    eventList.emplace_back(discipline, competition, number, level);
    DisciplineEvent* const added = &eventList.back();
    events[discipline].push_back(added);
    return added;
}

const std::vector<DisciplineEvent*>& EventLogic::GetEventsOfDiscipline(DisciplineType discipline) {
    return events[discipline];
}

// Counts within the competition's discipline list instead of scanning the whole table; a
// discipline with no list gives 0.
int EventLogic::GetEventCountByCompetition(CompetitionType competition) const {
    const auto found = events.find(DisciplineEvent::DiscplineOfCompetition(competition));
    if (found == events.end()) {
        return 0;
    }
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
        [competition](const DisciplineEvent* event) { return event->competitionType == competition; }));
}

// Counts down only on events of the competition, in table order. Index 1 of SKIING_SLALOM is its
// second table entry; an index past the last gives null.
DisciplineEvent* EventLogic::GetEventByCompetition(CompetitionType competition, unsigned int index) {
    for (DisciplineEvent& event : eventList) {
        if (event.competitionType == competition) {
            if (index == 0) {
                return &event;
            }
            --index;
        }
    }
    return nullptr;
}

// A null level is compared as an empty name, and the case of the level is ignored.
DisciplineEvent* EventLogic::FindEvent(CompetitionType competition, const char* level,
                                       int number) {
    for (DisciplineEvent& event : eventList) {
        if (event.competitionType == competition && event.event == number &&
            strcasecmp(event.level.c_str(), level != nullptr ? level : "") == 0) {
            return &event;
        }
    }
    return nullptr;
}

DisciplineEvent* EventLogic::GetEventByIndex(unsigned int index) {
    return index < eventList.size() ? &eventList[index] : nullptr;
}

// Uses operator==, so the level's case is ignored; it returns the first match, or -1 if there is
// none.
int EventLogic::FindEventIndex(const DisciplineEvent& event) const {
    for (size_t i = 0; i < eventList.size(); ++i) {
        if (eventList[i] == event) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Scans the stages in order and reports the first slot holding the event; on false, stage and
// eventId are left untouched.
bool EventLogic::FindEventStageAndId(const DisciplineEvent& event, unsigned int& stage,
                                     int& eventId) const {
    for (unsigned int s = 0; s < STAGE_COUNT; ++s) {
        for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
            const int index = stages[s].eventIndex[e];
            if (IsEventIndex(index) && eventList[index] == event) {
                stage = s;
                eventId = static_cast<int>(e);
                return true;
            }
        }
    }
    return false;
}

// An out-of-range stage is clamped to the last one instead of read past the array; GetTournament
// does the same.
CareerEventGroup& EventLogic::GetStage(unsigned int stage) {
    return stages[std::min(stage, STAGE_COUNT - 1)];
}

TournamentEventGroup& EventLogic::GetTournament(unsigned int tournament) {
    return tournaments[std::min(tournament, TOURNAMENT_COUNT - 1)];
}

String EventLogic::GetCurrentId() const {
    return currentEvent != nullptr ? currentEvent->GetCurrentId() : String();
}

bool EventLogic::IsFreestyleEvent() const {
    return currentEvent != nullptr && (currentEvent->competitionType == SKIING_FREESTYLE ||
                                       currentEvent->competitionType == SNOWBOARDING_FREESTYLE);
}

void EventLogic::SetCurrentStageEvent(unsigned int stage, unsigned int eventInStage) {
    currentStage = stage;
    currentEventInStage = eventInStage;
}

// The cursor is not checked when it is set, so it is checked here, and a slot holding no valid
// table index gives null.
DisciplineEvent* EventLogic::GetCurrentStageEvent() {
    if (currentStage >= STAGE_COUNT || currentEventInStage >= EVENTS_PER_STAGE) {
        return nullptr;
    }
    const int index = stages[currentStage].eventIndex[currentEventInStage];
    return IsEventIndex(index) ? &eventList[index] : nullptr;
}

void EventLogic::SetCurrentTournamentEvent(unsigned int tournament, unsigned int eventInTournament) {
    currentTournament = tournament;
    currentEventInTournament = eventInTournament;
}

DisciplineEvent* EventLogic::GetCurrentTournamentEvent() {
    if (currentTournament >= TOURNAMENT_COUNT || currentEventInTournament >= EVENTS_PER_TOURNAMENT) {
        return nullptr;
    }
    const int index = tournaments[currentTournament].eventIndex[currentEventInTournament];
    return IsEventIndex(index) ? &eventList[index] : nullptr;
}

// Out-of-range competitions fall back to the integer format.
Highscore::DisplayFormat EventLogic::GetDisplayFormat(CompetitionType competition) const {
    return competition >= 0 && competition < COMPETITION_COUNT ? displayFormats[competition]
                                                               : Highscore::DISPLAYFORMAT_INT;
}

bool EventLogic::IsHighestWins(CompetitionType competition) const {
    return competition < 0 || competition >= COMPETITION_COUNT || highestWins[competition] == 0;
}

// Values outside the competitions give 0, and any eventIndex other than 0 reads the second column.
int EventLogic::GetStageByCompetitionAndEvent(int competition, int eventIndex) {
    // The first and the second event's stage label of each competition.
    static constexpr int LABELS[NO_COMPETITION][2] = {
        {0, 10}, {3, 4}, {2, 2}, {1, 10}, {4, 10}, {1, 2}, {5, 5},
        {0, 10}, {0, 3}, {2, 3}, {1, 4}, {5, 5}, {5, 5},
    };
    if (competition < 0 || competition >= NO_COMPETITION) {
        return 0;
    }
    return LABELS[competition][eventIndex == 0 ? 0 : 1];
}

// A null tab removes the "*tab*" placeholder from the competition text instead of replacing it.
String EventLogic::GetCompetitionFullName(int competition, const char* tab) {
    String name(TextManager::Instance()->GetText(COMPETITION_NAME_TEXT_ID + competition, 0));
    name.Replace("*tab*", tab != nullptr ? tab : "", 0, false);
    return name;
}

void EventLogic::AddCustomTournamentEvent(int eventIndex) {
    // A slot outside the table would stall the tournament there with no event current.
    if (!IsEventIndex(eventIndex)) {
        return;
    }
    // Fills the first empty slot; when all slots are used, the event is dropped.
    for (int& slot : tournaments[CUSTOM_TOURNAMENT].eventIndex) {
        if (slot == -1) {
            slot = eventIndex;
            return;
        }
    }
}

// Clearing a slot leaves a gap, so the slots are resorted: [4, 7, 9, -1] with slot 1 removed
// becomes [4, -1, 9, -1] and then [4, 9, -1, -1].
void EventLogic::RemoveCustomTournamentEvent(int slot) {
    if (slot >= 0 && static_cast<unsigned int>(slot) < EVENTS_PER_TOURNAMENT) {
        tournaments[CUSTOM_TOURNAMENT].eventIndex[slot] = -1;
        ResortCustomTournament();
    }
}

void EventLogic::ClearCustomTournament() {
    for (int& slot : tournaments[CUSTOM_TOURNAMENT].eventIndex) {
        slot = -1;
    }
}

void EventLogic::ResortCustomTournament() {
    // The empty slots hold -1 already, so moving them behind the used ones is all it takes.
    int* const slots = tournaments[CUSTOM_TOURNAMENT].eventIndex;
    // stable_partition keeps the used slots in the order they were added.
    std::stable_partition(slots, slots + EVENTS_PER_TOURNAMENT, [](int index) { return index != -1; });
}
