/*
 * Turns competition outcomes into progress and starts events. Medal thresholds come from the stage
 * positions, or from the lost-event maps for events no stage lists, and are chosen by the device
 * in use. UpdateCareerResult stores a single player's result on the current stage position, and
 * UpdateTournamentResult ranks the human players of the current tournament event.
 * IncreaseTournamentEvent moves to the next slot and starts it through StartEvent. Each of these
 * reads the current event, stage and tournament positions held by EventLogic, so those positions
 * must be set before the calls.
 */
#include "Game/Disciplines/Events/EventLogic.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/Disciplines/Ranking/RankSortItem.h"
#include "Library/Main/MainProgram.h"

#include <algorithm>
#include <vector>

// No range check here: callers bound stage below STAGE_COUNT and eventInStage below
// EVENTS_PER_STAGE first.
const CareerRanking& EventLogic::StageRanking(unsigned int stage, unsigned int eventInStage,
                                              bool balanceBoard) const {
    const CareerEventGroup& group = stages[stage];
    return balanceBoard ? group.balanceBoardRanking[eventInStage] : group.wiiMoteRanking[eventInStage];
}

float EventLogic::GetMedalScore(int stage, int eventInStage, bool wiiMote, Medal medal) const {
    if (stage < 0 || static_cast<unsigned int>(stage) >= STAGE_COUNT || eventInStage < 0 ||
        static_cast<unsigned int>(eventInStage) >= EVENTS_PER_STAGE || medal < MEDAL_GOLD ||
        medal > MEDAL_BRONZE) {
        return 0.0f;
    }
    // wiiMote true reads the remote thresholds, so the flag is inverted into StageRanking's
    // balance-board choice; scores is indexed by Medal, with gold at 0.
    return StageRanking(stage, eventInStage, !wiiMote).scores[medal];
}

float EventLogic::GetCurrentMedalScore(bool wiiMote, Medal medal) const {
    return GetMedalScore(static_cast<int>(currentStage), static_cast<int>(currentEventInStage), wiiMote, medal);
}

float EventLogic::GetMedalRequirements(unsigned int stage, unsigned int eventInStage,
                                       bool isBalanceBoard, unsigned int medal) {
    if (stage >= STAGE_COUNT || eventInStage >= EVENTS_PER_STAGE) {
        return 0.0f;
    }
    // Clamping the medal makes MEDAL_NONE (3) or any larger value read the bronze threshold at
    // index 2.
    return Instance()->StageRanking(stage, eventInStage, isBalanceBoard).scores[std::min(medal, 2u)];
}

float EventLogic::GetMedalRequirements(unsigned int medal) const {
    const PlayerLogic* const players = PlayerLogic::Instance();
    const bool balanceBoard = players->useBalanceBoard;
    // In career the current stage position applies whatever the current event is; outside career
    // the event is placed by the first stage that lists it.
    if (players->gameMode == GAMEMODE_1P_CAREER) {
        return GetMedalRequirements(currentStage, currentEventInStage, balanceBoard, medal);
    }
    if (currentEvent == nullptr) {
        return 0.0f;
    }
    unsigned int stage = 0;
    int eventInStage = 0;
    if (FindEventStageAndId(*currentEvent, stage, eventInStage)) {
        return GetMedalRequirements(stage, static_cast<unsigned int>(eventInStage), balanceBoard, medal);
    }
    const std::map<int, CareerRanking>& lost = GetLostEvents(balanceBoard);
    // FindEventIndex gives -1 for an event not in the table, which matches no entry, so the
    // threshold falls to 0.0.
    const auto found = lost.find(FindEventIndex(*currentEvent));
    return found != lost.end() ? found->second.scores[std::min(medal, 2u)] : 0.0f;
}

void EventLogic::StartEvent(DisciplineEvent* event, bool immediately) {
    if (event == nullptr) {
        return;
    }
    const char* const state = DisciplineEvent::GameStateOfCompetition(event->competitionType);
    SetCurrentEvent(event);
    std::vector<GameState::ParamEntry> params;
    if (!event->level.IsEmpty()) {
        params.push_back(GameState::ParamEntry{String("level"), event->level});
    }
    if (immediately) {
        MainProgram::Instance()->SwitchImmediately(state, params);
    } else {
        MainProgram::Instance()->Switch(state, params);
    }
}

void EventLogic::UpdateCareerResult(float result, bool highestWins) {
    if (PlayerLogic::Instance()->gameMode != GAMEMODE_1P_CAREER || currentEvent == nullptr ||
        currentStage >= STAGE_COUNT || currentEventInStage >= EVENTS_PER_STAGE) {
        return;
    }
    CharacterManager* const characters = CharacterManager::Instance();
    Career& career = characters->GetCareer(characters->GetCurrentCharacter(0));
    Career::StageProgress& progress = career.GetStageProgress(currentStage);
    const unsigned int e = currentEventInStage;
    // Example with highest wins, bronze 50 and a stored 70 on a finished position: 60 is not kept,
    // 75 is; on an unfinished position 60 is kept even though it is below the stored value.
    const float bronze = GetMedalRequirements(MEDAL_BRONZE);
    const float stored = progress.GetEventResult(e);
    // Taken before storing, so the check below sees whether this result lowered the stage's
    // average rank; only then is the ceremony flag set, to whether the whole stage is finished.
    const float rankBefore = career.GetAverageRankOfStage(currentStage);
    const bool finished = progress.IsEventFinished(e);
    // A result that earns no medal is never kept.
    const bool better = highestWins ? result >= bronze && (result > stored || !finished)
                                    : result <= bronze && (result < stored || !finished);
    if (better) {
        progress.SetEventResult(e, result, PlayerLogic::Instance()->useBalanceBoard, true);
    }
    if (career.GetAverageRankOfStage(currentStage) < rankBefore) {
        progress.showCeremony = progress.IsStageFinished();
    }
}

void EventLogic::UpdateTournamentResult(bool highestWins) {
    const PlayerLogic* const players = PlayerLogic::Instance();
    if (players->gameMode != GAMEMODE_MULTIPLAYER || currentEvent == nullptr ||
        currentTournament >= TOURNAMENT_COUNT || currentEventInTournament >= EVENTS_PER_TOURNAMENT) {
        return;
    }
    std::vector<RankSortItem> items;
    // Clamped to PLAYER_COUNT so item.index stays inside result.ranks; ranks of players past the
    // human count are left as they were.
    const int humans = std::min(players->GetHumanPlayerCount(), static_cast<int>(TournamentEventResult::PLAYER_COUNT));
    for (int i = 0; i < humans; ++i) {
        items.push_back(RankSortItem{players->GetScore(i), i, -1});
    }
    // After sorting, HandleExAequo sets each item's rank, and index carries the player back from
    // the sorted order.
    std::sort(items.begin(), items.end(), highestWins ? RankSortItem::HighestWins : RankSortItem::SmallestWins);
    RankSortItem::HandleExAequo(items);
    TournamentEventResult& result = tournaments[currentTournament].playerRanks[currentEventInTournament];
    for (const RankSortItem& item : items) {
        result.ranks[item.index] = item.rank;
    }
}

bool EventLogic::IncreaseTournamentEvent() {
    // Example: at slot 3, next is 4, past the last slot, so the function returns false and the
    // position stays at 3.
    const unsigned int next = currentEventInTournament + 1;
    // A slot that names no event of the table (empty, or a bad index from outside) ends the
    // tournament rather than leaving it with no event current.
    if (currentTournament >= TOURNAMENT_COUNT || next >= EVENTS_PER_TOURNAMENT ||
        !IsEventIndex(tournaments[currentTournament].eventIndex[next])) {
        return false;
    }
    currentEventInTournament = next;
    DisciplineEvent* const event = GetCurrentTournamentEvent();
    SetCurrentEvent(event);
    StartEvent(event, false);
    return true;
}
