#pragma once
#include "Game/Disciplines/Events/EventLogic.h"

class SaveGame;

// The career progress of one character: six stages of three events, each with its best result,
// the device it was made with and whether it is finished; and the medals and ranks that follow
// from the stage thresholds of the event logic.
class Career {
public:
    static constexpr unsigned int STAGE_COUNT = EventLogic::STAGE_COUNT;
    static constexpr unsigned int EVENTS_PER_STAGE = EventLogic::EVENTS_PER_STAGE;

    struct StageProgress {
        bool eventFinished[EVENTS_PER_STAGE] = {false, false, false};
        float eventResults[EVENTS_PER_STAGE] = {0.0f, 0.0f, 0.0f};
        // Whether the stored result was made with the balance board.
        bool eventBalanceBoard[EVENTS_PER_STAGE] = {true, true, true};
        // Set when a result improved the finished stage, cleared after its ceremony; not saved.
        bool showCeremony = false;

        // The event accessors take a position from 0 to 2; others read as unfinished and
        // change nothing.
        bool IsStageFinished() const;
        bool IsEventFinished(unsigned int e) const { return e < EVENTS_PER_STAGE && eventFinished[e]; }
        float GetEventResult(unsigned int e) const { return e < EVENTS_PER_STAGE ? eventResults[e] : 0.0f; }
        bool IsBalanceBoardResult(unsigned int e) const { return e < EVENTS_PER_STAGE && eventBalanceBoard[e]; }
        void SetEventResult(unsigned int e, float result, bool balanceBoard, bool finished);
    };

    // Every stage back to its defaults.
    void Reset();
    // An index past the last stage gives the last.
    StageProgress& GetStageProgress(unsigned int stageIndex);
    const StageProgress& GetStageProgress(unsigned int stageIndex) const;
    // The first stage not finished; STAGE_COUNT when all are.
    unsigned int GetNextStage() const;
    unsigned int GetFinishedStages() const;

    // MEDAL_NONE for an unfinished event or a result that reaches no threshold. Freestyle and
    // curling results win high, all others low.
    EventLogic::Medal GetMedialInEvent(unsigned int stageIndex, unsigned int eventInStage) const;
    void CalcTotalMedials(int& gold, int& silver, int& bronze) const;
    // The mean over the three events of the medal value + 1 (gold 1, silver 2, bronze 3,
    // nothing or unfinished 4); lower is better.
    float GetAverageRankOfStage(unsigned int stageIndex) const;
    // The rounded mean of the finished events' medals (bronze when none is finished).
    EventLogic::Medal GetStageRank(unsigned int stageIndex) const;
    // The same over the finished stages' ranks.
    EventLogic::Medal GetCareerRank() const;

    // Per stage and event: finished, result, balance board.
    void ProcessLoadSave(SaveGame& save);

private:
    // Rounds points / count to a medal: 1 gold, 2 silver, anything else bronze.
    static EventLogic::Medal RankOf(float points, int count);

    StageProgress stages[STAGE_COUNT];
};
