#pragma once
#include "Game/Disciplines/Events/DisciplineType.h"
#include "Library/CompetitionType.h"
#include "Library/Util/String.h"

// One event of the game: a competition on a level, one row of the event table.
class DisciplineEvent {
public:
    DisciplineEvent() = default;
    DisciplineEvent(DisciplineType discipline, CompetitionType competition, int number,
                    const char* levelName);

    // The discipline's name ("Skiing", ..., "NoDiscipline"); null for a value that names none.
    static const char* StringFromDiscipline(DisciplineType discipline);
    // The competition's name ("SkiSlalom", ..., "NoCompetition"); null for a value that
    // names none.
    static const char* StringFromCompetition(CompetitionType competition);
    // The first competition whose name equals name without regard to case; any other name
    // is reported and gives NO_COMPETITION.
    static CompetitionType CompetitionFromString(const char* name);
    // "combobox " and "[name]" of every competition: the editors' choice of a competition.
    static String GetCompetitionComboboxString();
    // The discipline a competition belongs to (DISCIPLINE_SKIING for a value outside the
    // enumeration).
    static DisciplineType DiscplineOfCompetition(CompetitionType competition);
    // The class name of the game state that runs the competition; "PlaygroundState", which
    // no factory makes, for any other value.
    static const char* GameStateOfCompetition(CompetitionType competition);
    // How many events the game has of the competition.
    static int GetTotalCompetitionEventCount(CompetitionType competition);

    // Not full: the short name ("SkiDownhill01"). Full: the competition's text, with the
    // event's label after it (on a line of its own with linebreak) unless the table holds
    // only one event of the competition.
    String GetEventName(bool full, bool linebreak) const;
    // The competition's text.
    String GetCompetitionName() const;
    // The competition's text and the label of the stage it belongs to in the menus, eventIndex
    // 0 for the competition's first event.
    String GetCompetitionAndStage(int eventIndex, bool linebreak) const;
    // "%s_%s_%s_%d": discipline, competition, level and number; names the event's archive.
    String GetCurrentId() const;

    bool IsBalanceBoardAllowed() const { return disciplineType != DISCIPLINE_CURLING; }
    int GetMinWiimoteCount(int) const { return 1; }
    float GetHappyScore(bool balanceBoard) const { return happyScore[balanceBoard ? 1 : 0]; }
    void SetHappyScore(float score, bool balanceBoard) { happyScore[balanceBoard ? 1 : 0] = score; }

    // Same discipline, competition and number, and the same level without regard to case.
    bool operator==(const DisciplineEvent& other) const;

    DisciplineType disciplineType = NO_DISCIPLINE;
    CompetitionType competitionType = NO_COMPETITION;
    // The number of the event within its competition, from 1.
    int event = 0;
    // The level (course) name passed to the game state.
    String level;
    // Index 0 for play with remotes, 1 for the balance board.
    float happyScore[2] = {0.0f, 0.0f};
    float raceTimeDelay = 3.0f;
};
