#include "Game/Disciplines/Events/EventLogic.h"

#include <strings.h>

EventLogic::EventLogic() {
    eventList.reserve(EVENT_CAPACITY);
}

EventLogic::~EventLogic() = default;

void EventLogic::Init() {
    currentEvent = nullptr;
    eventList.clear();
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
    comboString = "combobox ";
    tournamentComboString = "combobox [NONE]";
    for (const DisciplineEvent& event : eventList) {
        const String entry = String::Create("[%s]", GetShortName(event).c_str());
        comboString.Append(entry.c_str());
        tournamentComboString.Append(entry.c_str());
    }
}

String EventLogic::GetShortName(const DisciplineEvent& event) {
    const char* const competition = DisciplineEvent::StringFromCompetition(event.competitionType);
    return String::Create("%s%02d", competition != nullptr ? competition : "", event.event);
}

void EventLogic::Exit() {}

void EventLogic::AddEvent(DisciplineType discipline, CompetitionType competition, int number,
                          const char* level) {
    if (eventList.size() >= EVENT_CAPACITY) {
        return;
    }
    DisciplineEvent event;
    event.disciplineType = discipline;
    event.competitionType = competition;
    event.event = number;
    event.level = level;
    eventList.push_back(event);
}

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

String EventLogic::GetCurrentId() const {
    if (currentEvent == nullptr) {
        return String();
    }
    return String::Create("%s_%s_%s_%d",
                          DisciplineEvent::StringFromDiscipline(currentEvent->disciplineType),
                          DisciplineEvent::StringFromCompetition(currentEvent->competitionType),
                          currentEvent->level.c_str(), currentEvent->event);
}
