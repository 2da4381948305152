/*
 * Tracks a career as stages of events, and each event holds its result, whether it was played on
 * the balance board and whether it is finished. Medals come from comparing a result with the event
 * logic's thresholds for that stage, event and controller. A stage's rank averages the medal
 * points of its finished events, and the career rank averages the ranks of its finished stages.
 */
#include "Game/Disciplines/Player/Career.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Math/Math.h"

#include <algorithm>

namespace {

// The competitions whose highest result wins a career medal; all others win low. Fixed here,
// not the event logic's win modes.
bool IsHighResultCompetition(CompetitionType competition) {
    return competition == SKIING_FREESTYLE || competition == SNOWBOARDING_FREESTYLE ||
           competition == CURLING_COMPETITION;
}

}  // namespace

bool Career::StageProgress::IsStageFinished() const {
    return std::all_of(std::begin(eventFinished), std::end(eventFinished), [](bool f) { return f; });
}

void Career::StageProgress::SetEventResult(unsigned int e, float result, bool balanceBoard, bool finished) {
    // An event index past the stage is ignored.
    if (e < EVENTS_PER_STAGE) {
        eventResults[e] = result;
        eventBalanceBoard[e] = balanceBoard;
        eventFinished[e] = finished;
    }
}

void Career::Reset() {
    for (StageProgress& stage : stages) {
        stage = StageProgress();
    }
}

Career::StageProgress& Career::GetStageProgress(unsigned int stageIndex) {
    // An index past the end gives the last stage.
    return stages[std::min(stageIndex, STAGE_COUNT - 1)];
}

const Career::StageProgress& Career::GetStageProgress(unsigned int stageIndex) const {
    return stages[std::min(stageIndex, STAGE_COUNT - 1)];
}

unsigned int Career::GetNextStage() const {
    for (unsigned int s = 0; s < STAGE_COUNT; ++s) {
        if (!stages[s].IsStageFinished()) {
            return s;
        }
    }
    return STAGE_COUNT;
}

unsigned int Career::GetFinishedStages() const {
    return static_cast<unsigned int>(std::count_if(std::begin(stages), std::end(stages),
        [](const StageProgress& stage) { return stage.IsStageFinished(); }));
}

EventLogic::Medal Career::GetMedialInEvent(unsigned int stageIndex, unsigned int eventInStage) const {
    if (stageIndex >= STAGE_COUNT || !stages[stageIndex].IsEventFinished(eventInStage)) {
        return EventLogic::MEDAL_NONE;
    }
    const StageProgress& stage = stages[stageIndex];
    const float result = stage.eventResults[eventInStage];
    // The result is judged against the remote's thresholds unless it was played on the balance
    // board.
    const bool wiiMote = !stage.eventBalanceBoard[eventInStage];
    EventLogic* const events = EventLogic::Instance();
    const int index = events->GetStage(stageIndex).eventIndex[eventInStage];
    const DisciplineEvent* const event = index >= 0 ? events->GetEventByIndex(static_cast<unsigned int>(index)) : nullptr;
    // When the stage names no event or the event logic finds none, the result counts as low-wins.
    const bool highWins = event != nullptr && IsHighResultCompetition(event->competitionType);
    // Thresholds are tried best first, so a result that meets gold gets gold even though it also
    // meets silver.
    for (EventLogic::Medal medal : {EventLogic::MEDAL_GOLD, EventLogic::MEDAL_SILVER, EventLogic::MEDAL_BRONZE}) {
        const float threshold = events->GetMedalScore(static_cast<int>(stageIndex), static_cast<int>(eventInStage), wiiMote, medal);
        if (highWins ? result >= threshold : result <= threshold) {
            return medal;
        }
    }
    return EventLogic::MEDAL_NONE;
}

void Career::CalcTotalMedials(int& gold, int& silver, int& bronze) const {
    gold = silver = bronze = 0;
    // The array is indexed by medal value, so its order must follow the Medal values of gold,
    // silver and bronze.
    int* const counts[EventLogic::MEDAL_COUNT] = {&gold, &silver, &bronze};
    for (unsigned int s = 0; s < STAGE_COUNT; ++s) {
        for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
            const EventLogic::Medal medal = GetMedialInEvent(s, e);
            if (medal != EventLogic::MEDAL_NONE) {
                ++*counts[medal];
            }
        }
    }
}

float Career::GetAverageRankOfStage(unsigned int stageIndex) const {
    float sum = 0.0f;
    for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
        sum += static_cast<float>(GetMedialInEvent(stageIndex, e) + 1);
    }
    // Every event adds its medal value plus one, unfinished and medal-less events included, and
    // the sum is always divided by 3.
    return sum / 3.0f;
}

EventLogic::Medal Career::RankOf(float points, int count) {
    if (count == 0) {
        return EventLogic::MEDAL_BRONZE;
    }
    // The average is rounded to a whole number: 5 points over 3 events is 1.67, which rounds to 2
    // and gives silver. An empty count, or any average other than 1 or 2, gives bronze.
    switch (static_cast<int>(Math::Round(points / static_cast<float>(count), 0))) {
        case 1:
            return EventLogic::MEDAL_GOLD;
        case 2:
            return EventLogic::MEDAL_SILVER;
        default:
            return EventLogic::MEDAL_BRONZE;
    }
}

EventLogic::Medal Career::GetStageRank(unsigned int stageIndex) const {
    float points = 0.0f;
    int count = 0;
    for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
        if (stageIndex < STAGE_COUNT && stages[stageIndex].IsEventFinished(e)) {
            const EventLogic::Medal medal = GetMedialInEvent(stageIndex, e);
            // An event finished without a medal counts, with no points.
            points += medal != EventLogic::MEDAL_NONE ? static_cast<float>(medal + 1) : 0.0f;
            // One event worth 1 point plus two finished without a medal averages 1/3, which rounds
            // to 0 and gives bronze.
            ++count;
        }
    }
    return RankOf(points, count);
}

EventLogic::Medal Career::GetCareerRank() const {
    float points = 0.0f;
    int count = 0;
    for (unsigned int s = 0; s < STAGE_COUNT; ++s) {
        if (stages[s].IsStageFinished()) {
            // Only finished stages count, each worth its stage rank plus one.
            points += static_cast<float>(GetStageRank(s) + 1);
            ++count;
        }
    }
    return RankOf(points, count);
}

void Career::ProcessLoadSave(SaveGame& save) {
    for (StageProgress& stage : stages) {
        for (unsigned int e = 0; e < EVENTS_PER_STAGE; ++e) {
            // Each event is saved as finished, result, then balance board, and reading needs this
            // same order.
            save.Update(&stage.eventFinished[e]);
            save.Update(&stage.eventResults[e]);
            save.Update(&stage.eventBalanceBoard[e]);
        }
    }
}
