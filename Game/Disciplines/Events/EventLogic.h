#pragma once
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

// The table of the game's 22 events and the current one. So far it builds the table, finds
// events and formats the current event's id, which names its data archive; the career
// stages, tournaments, medal thresholds and their settings come with the game data.
class EventLogic : public Singleton<EventLogic>, public Object {
public:
    static constexpr unsigned int EVENT_COUNT = 22;
    // The table never grows past this, so pointers to its events stay valid.
    static constexpr unsigned int EVENT_CAPACITY = 32;

    EventLogic();
    ~EventLogic() override;

    // Fills the event table and the editors' combo-box strings; a second call builds them
    // afresh (the current event is dropped).
    void Init();
    // Nothing to take down.
    void Exit();

    // The event of that competition whose level equals level without regard to case and
    // whose number equals number; null when there is none.
    DisciplineEvent* FindEvent(CompetitionType competition, const char* level, int number);
    // Null: no event is current.
    void SetCurrentEvent(DisciplineEvent* event) { currentEvent = event; }
    DisciplineEvent* GetCurrentEvent() const { return currentEvent; }
    // The current event's id: discipline, competition, level and number joined as
    // "%s_%s_%s_%d"; empty when no event is current.
    String GetCurrentId() const;

    const std::vector<DisciplineEvent>& GetEvents() const { return eventList; }
    // The event's short name: its competition's name and its number in two digits
    // ("SkiDownhill01"); it names the event in settings keys.
    static String GetShortName(const DisciplineEvent& event);

    // Editor hints: "combobox " followed by "[<short name>]" of every event, and the same
    // list after "combobox [NONE]" for tournament slots that may stay empty.
    String comboString;
    String tournamentComboString;

private:
    void AddEvent(DisciplineType discipline, CompetitionType competition, int number,
                  const char* level);

    std::vector<DisciplineEvent> eventList;
    DisciplineEvent* currentEvent = nullptr;
};
