#pragma once
#include "Game/Disciplines/Events/CareerEventGroup.h"
#include "Game/Disciplines/Events/CareerRanking.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/TournamentEventGroup.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <map>
#include <vector>

// The table of the game's 22 events, the six career stages of three events with their medal
// thresholds, the seven predefined tournaments and the custom one, the per-competition values,
// and where the player stands in a stage or tournament. It starts events by switching to the
// game state of their competition. Its tunable values come from the settings of the cast
// "Global", where it is the member "Event Logic".
class EventLogic : public Singleton<EventLogic>, public Object {
public:
    enum Medal : int {
        MEDAL_GOLD = 0,
        MEDAL_SILVER = 1,
        MEDAL_BRONZE = 2,
        MEDAL_COUNT = 3,
        MEDAL_NONE = 3,
    };

    static constexpr unsigned int EVENT_COUNT = 22;
    // The table never grows past this, so pointers to its events stay valid.
    static constexpr unsigned int EVENT_CAPACITY = 32;
    static constexpr unsigned int STAGE_COUNT = 6;
    static constexpr unsigned int EVENTS_PER_STAGE = 3;
    // Seven predefined tournaments, then the custom one.
    static constexpr unsigned int TOURNAMENT_COUNT = 8;
    static constexpr unsigned int CUSTOM_TOURNAMENT = 7;
    static constexpr unsigned int EVENTS_PER_TOURNAMENT = 4;

    EventLogic();
    ~EventLogic() override;

    // Fills the event table, the default stages and the editors' combo-box strings; a second
    // call builds them afresh (the current event is dropped).
    void Init();
    // Nothing to take down.
    void Exit();

    // Stages, lost-event thresholds, tournaments 1 to 7, happy scores, delays, display
    // formats and win modes. Values read out of their ranges are reported and replaced by
    // their defaults.
    void Serialize(Serializer* serializer, const char* name) override;

    DisciplineEvent* AddEvent(DisciplineType discipline, CompetitionType competition, int number,
                              const char* level);

    int GetEventCountByCompetition(CompetitionType competition) const;
    // The index-th event of the competition in table order, or null.
    DisciplineEvent* GetEventByCompetition(CompetitionType competition, unsigned int index);
    // The event of that competition whose level equals level without regard to case and
    // whose number equals number; null when there is none.
    DisciplineEvent* FindEvent(CompetitionType competition, const char* level, int number);
    // Null for an index past the table.
    DisciplineEvent* GetEventByIndex(unsigned int index);
    // The first equal event's index, or -1.
    int FindEventIndex(const DisciplineEvent& event) const;
    // The first stage and position in it that lists the event; false when none does.
    bool FindEventStageAndId(const DisciplineEvent& event, unsigned int& stage, int& eventId) const;

    // An index past the end gives the last stage or tournament.
    CareerEventGroup& GetStage(unsigned int stage);
    TournamentEventGroup& GetTournament(unsigned int tournament);

    // Null: no event is current.
    void SetCurrentEvent(DisciplineEvent* event) { currentEvent = event; }
    DisciplineEvent* GetCurrentEvent() const { return currentEvent; }
    // The current event's id (see DisciplineEvent::GetCurrentId); empty when none is current.
    String GetCurrentId() const;
    // Whether the current event is a freestyle competition; false without one.
    bool IsFreestyleEvent() const;

    void SetCurrentStageEvent(unsigned int stage, unsigned int eventInStage);
    // The event the current stage lists at the current position; null when it names none.
    DisciplineEvent* GetCurrentStageEvent();
    void SetCurrentTournamentEvent(unsigned int tournament, unsigned int eventInTournament);
    // The event at the current tournament position; null for an empty slot.
    DisciplineEvent* GetCurrentTournamentEvent();
    unsigned int GetCurrentStage() const { return currentStage; }
    unsigned int GetCurrentEventInStage() const { return currentEventInStage; }
    unsigned int GetCurrentTournament() const { return currentTournament; }
    unsigned int GetCurrentEventInTournament() const { return currentEventInTournament; }

    // A stage position's threshold, from the remote thresholds when wiiMote, else from the
    // balance-board ones; 0.0 for a medal other than gold, silver and bronze or a position
    // outside the stages.
    float GetMedalScore(int stage, int eventInStage, bool wiiMote, Medal medal) const;
    float GetCurrentMedalScore(bool wiiMote, Medal medal) const;
    // The same by the device; a medal above bronze is taken as bronze.
    static float GetMedalRequirements(unsigned int stage, unsigned int eventInStage,
                                      bool isBalanceBoard, unsigned int medal);
    // The threshold that applies to the current event: its career stage position, else the
    // first stage that lists it, else its lost-event thresholds.
    float GetMedalRequirements(unsigned int medal) const;
    // The stage label (text 12310 + the answer) the menus show beside a competition; eventIndex
    // 0 for its first event.
    static int GetStageByCompetitionAndEvent(int competition, int eventIndex);
    // The competition's text with its first "*tab*" replaced by tab.
    static String GetCompetitionFullName(int competition, const char* tab);

    // Makes the event current and switches to its competition's state with its level;
    // nothing for null.
    void StartEvent(DisciplineEvent* event, bool immediately);
    // A career race's result: stored on the current stage position of player 0's character
    // when it earns a medal and beats the stored one.
    void UpdateCareerResult(float result, bool highestWins);
    // The human players' ranks in the current tournament event, from their scores.
    void UpdateTournamentResult(bool highestWins);
    // Starts the tournament's next event; false when the tournament is over: after the fourth
    // event, or when the next slot names no event of the table.
    bool IncreaseTournamentEvent();

    // The custom tournament: add into the first empty slot (nothing when all four are used, or
    // for an index outside the event table), remove a slot, clear all, and move the used slots
    // to the front in their order.
    void AddCustomTournamentEvent(int eventIndex);
    void RemoveCustomTournamentEvent(int slot);
    void ClearCustomTournament();
    void ResortCustomTournament();

    Highscore::DisplayFormat GetDisplayFormat(CompetitionType competition) const;
    // Whether the competition's highest score wins (win mode 0).
    bool IsHighestWins(CompetitionType competition) const;

    const std::vector<DisciplineEvent>& GetEvents() const { return eventList; }
    // The events of a discipline, in table order.
    const std::vector<DisciplineEvent*>& GetEventsOfDiscipline(DisciplineType discipline);
    // The event's short name: its competition's name and its number in two digits
    // ("SkiDownhill01"); it names the event in settings keys.
    static String GetShortName(const DisciplineEvent& event);
    // The thresholds of the events no stage lists, by event index.
    const std::map<int, CareerRanking>& GetLostEvents(bool balanceBoard) const {
        return balanceBoard ? balanceBoardNoCareerEvents : wiiMoteNoCareerEvents;
    }
    std::map<int, CareerRanking>& GetLostEvents(bool balanceBoard) {
        return balanceBoard ? balanceBoardNoCareerEvents : wiiMoteNoCareerEvents;
    }

    // Editor hints: "combobox " followed by "[<short name>]" of every event, and the same
    // list after "combobox [NONE]" for tournament slots that may stay empty.
    String comboString;
    String tournamentComboString;
    // Per competition: how its results show, and its win mode (0: the highest score wins,
    // 1: the lowest).
    Highscore::DisplayFormat displayFormats[COMPETITION_COUNT] = {};
    int highestWins[COMPETITION_COUNT] = {};

private:
    void SetDefaultStages();
    void SerializeStages(Serializer* serializer, const char* name);
    void SerializeLostEvents(Serializer* serializer, const char* name);
    void SerializeTournaments(Serializer* serializer, const char* name);
    void SerializeEventValues(Serializer* serializer);
    void SerializeCompetitionValues(Serializer* serializer);
    // Event indices that no stage lists get thresholds of 0.0 unless they have some.
    void CollectLostEvents();
    // The thresholds of the stage position (stage and position in range).
    const CareerRanking& StageRanking(unsigned int stage, unsigned int eventInStage,
                                      bool balanceBoard) const;
    bool IsEventIndex(int index) const {
        return index >= 0 && static_cast<unsigned int>(index) < eventList.size();
    }

    std::map<DisciplineType, std::vector<DisciplineEvent*>> events;
    std::vector<DisciplineEvent> eventList;
    std::map<int, CareerRanking> wiiMoteNoCareerEvents;
    std::map<int, CareerRanking> balanceBoardNoCareerEvents;
    CareerEventGroup stages[STAGE_COUNT];
    TournamentEventGroup tournaments[TOURNAMENT_COUNT];
    DisciplineEvent* currentEvent = nullptr;
    unsigned int currentStage = 0;
    unsigned int currentEventInStage = 0;
    unsigned int currentTournament = 0;
    unsigned int currentEventInTournament = 0;
};
