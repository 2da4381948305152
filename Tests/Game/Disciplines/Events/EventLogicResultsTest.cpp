/*
 * Tests how EventLogic starts events, advances tournaments, ranks tournament players, records
 * career results and looks up medal thresholds, all through the MainProgram, EventLogic,
 * PlayerLogic and CharacterManager singletons. A SwitchRecorder set as the program's callbacks
 * turns each state switch request, and each state creation, into a string in one shared log that
 * the tests compare against. The fixture resets the three game singletons and the log before each
 * test. Afterwards it ends the program's state, puts back the earlier callbacks and clears the
 * current event, so no test sees another's leftovers.
 */
#include "Game/Disciplines/Events/EventLogic.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Main/MainCallbacks.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Support/FactoryStandIn.h"
#include "Tests/Support/IdleState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the program object was asked to switch to, and the states it created.
std::vector<std::string>& Log() {
    // A function-local static keeps one log for the whole run, so entries pile up until SetUp or a
    // test clears it.
    static std::vector<std::string> log;
    return log;
}

// Builds entries such as "switch SkiingState level=Toboggan2"; with no parameters it is just the
// verb and the name, with no trailing space.
std::string Describe(const char* what, const char* name, const std::vector<GameState::ParamEntry>& params) {
    std::string entry = std::string(what) + " " + name;
    for (const GameState::ParamEntry& param : params) {
        entry += std::string(" ") + param.name.c_str() + "=" + param.value.c_str();
    }
    return entry;
}

// The tests show a deferred start reaching OnStateSwitch ("switch ...") and an immediate start
// reaching OnStateSwitchComplete ("created ...").
class SwitchRecorder : public MainCallbacks {
public:
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) override {
        Log().push_back(Describe("switch", name, params));
    }
    void OnStateSwitchComplete(const char* name, const std::vector<GameState::ParamEntry>& params) override {
        Log().push_back(Describe("created", name, params));
    }
};

// A discipline's state as far as a switch sees it. The program links the real one too: the
// stand-in holds the name while a test runs, whichever registered first.
constexpr char CURLING_STATE[] = "CurlingState";
using CurlingStandIn = IdleState<CURLING_STATE>;

class EventLogicResults : public testing::Test {
protected:
    void SetUp() override {
        // The log is cleared first so each test's expectations see only the switches that test
        // caused.
        Log().clear();
        program->SetCallbacks(&recorder);
        logic->Init();
        players->SetToDefault();
        characters->ResetCharacterManager();
    }
    void TearDown() override {
        program->Exit();
        program->SetCallbacks(previous);
        // The current event is a pointer into the singleton's table, so it is cleared rather than
        // left to the next test.
        logic->SetCurrentEvent(nullptr);
    }

    // Career mode on stage 1, position 2 (event 5, a slalom: the lowest time wins), with
    // thresholds gold 50, silver 60, bronze 70 for remotes and 55, 65, 75 for the board.
    void StartCareerEvent() {
        players->gameMode = GAMEMODE_1P_CAREER;
        CareerEventGroup& stage = logic->GetStage(1);
        // With m = 0, 1, 2 the remote thresholds come out as 50, 60, 70 and the board's as 55, 65,
        // 75, stored at ranking slot 2 to match position 2.
        for (int m = 0; m < 3; ++m) {
            stage.wiiMoteRanking[2].scores[m] = 50.0f + 10.0f * m;
            stage.balanceBoardRanking[2].scores[m] = 55.0f + 10.0f * m;
        }
        logic->SetCurrentStageEvent(1, 2);
        logic->SetCurrentEvent(logic->GetCurrentStageEvent());
        // Character 3 is the one whose career Progress() reads.
        characters->SetCurrentCharacter(3, 0);
    }

    Career::StageProgress& Progress() { return characters->GetCareer(3).GetStageProgress(1); }

    const FactoryStandIn<GameState, CurlingStandIn> curling{CURLING_STATE};
    MainProgram* const program = MainProgram::Instance();
    // Captured when the fixture is built, before SetUp replaces the callbacks with the recorder,
    // so TearDown can restore them.
    MainCallbacks* const previous = program->GetCallbacks();
    EventLogic* const logic = EventLogic::Instance();
    PlayerLogic* const players = PlayerLogic::Instance();
    CharacterManager* const characters = CharacterManager::Instance();
    SwitchRecorder recorder;
};

TEST_F(EventLogicResults, StartingAnEventSwitchesToItsCompetitionsStateWithItsLevel) {
    DisciplineEvent* const toboggan = logic->GetEventByIndex(17);
    // A deferred start records the event as current and the next game, and it only asks for a
    // switch.
    logic->StartEvent(toboggan, false);
    EXPECT_EQ(logic->GetCurrentEvent(), toboggan);
    EXPECT_STREQ(program->GetNextGame().c_str(), "SkiingState");
    EXPECT_EQ(Log(), std::vector<std::string>{"switch SkiingState level=Toboggan2"});

    // At once: the state is made without a fade.
    Log().clear();
    logic->StartEvent(logic->GetEventByIndex(20), true);
    EXPECT_EQ(Log(), std::vector<std::string>{"created CurlingState level=Curling"});
    ASSERT_NE(program->GetGame(), nullptr);
    EXPECT_STREQ(program->GetGame()->GetClassName(), "CurlingState");
    EXPECT_NE(dynamic_cast<CurlingStandIn*>(program->GetGame()), nullptr);
    EXPECT_EQ(logic->GetCurrentEvent(), logic->GetEventByIndex(20));
}

TEST_F(EventLogicResults, AnEventWithoutLevelSwitchesWithoutParametersAndNullDoesNothing) {
    // The empty last argument gives an event with no level name, so its switch carries no
    // parameters.
    DisciplineEvent* const nameless = logic->AddEvent(DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, 2, "");
    ASSERT_NE(nameless, nullptr);
    logic->StartEvent(nameless, false);
    EXPECT_EQ(Log(), std::vector<std::string>{"switch BiathlonState"});
    Log().clear();
    // A null start leaves the earlier current event in place and logs nothing.
    logic->StartEvent(nullptr, false);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(logic->GetCurrentEvent(), nameless);
}

TEST_F(EventLogicResults, ATournamentEndsAtItsFirstEmptySlotOrAfterItsFourthEvent) {
    TournamentEventGroup& shortOne = logic->GetTournament(2);
    shortOne.eventIndex[0] = 4;
    shortOne.eventIndex[1] = 20;
    logic->SetCurrentTournamentEvent(2, 0);
    EXPECT_EQ(logic->GetCurrentTournamentEvent(), logic->GetEventByIndex(4));
    // Slot 1 holds event 20, so advancing starts it as a deferred switch.
    ASSERT_TRUE(logic->IncreaseTournamentEvent());
    EXPECT_EQ(logic->GetCurrentEventInTournament(), 1u);
    EXPECT_EQ(logic->GetCurrentEvent(), logic->GetEventByIndex(20));
    EXPECT_EQ(Log(), std::vector<std::string>{"switch CurlingState level=Curling"});
    // The third slot is left as Init set it, so advancing fails and the position stays at 1.
    EXPECT_FALSE(logic->IncreaseTournamentEvent());
    EXPECT_EQ(logic->GetCurrentEventInTournament(), 1u);

    TournamentEventGroup& full = logic->GetTournament(3);
    // Events 10 to 13 fill all four slots. From slot 0 three advances reach event 13, and the
    // fourth fails because no slot follows.
    for (int slot = 0; slot < 4; ++slot) {
        full.eventIndex[slot] = 10 + slot;
    }
    logic->SetCurrentTournamentEvent(3, 0);
    int started = 0;
    while (logic->IncreaseTournamentEvent()) {
        ++started;
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(logic->GetCurrentEvent(), logic->GetEventByIndex(13));
    logic->SetCurrentTournamentEvent(3, 2);
    // Changing the current slot to -1 after the fact makes the lookup return null.
    full.eventIndex[2] = -1;
    EXPECT_EQ(logic->GetCurrentTournamentEvent(), nullptr);
}

TEST_F(EventLogicResults, ANextSlotOutsideTheEventTableEndsTheTournament) {
    TournamentEventGroup& tournament = logic->GetTournament(2);
    // A copy is taken so that tournament 2 is put back after the loop changes its slots.
    const TournamentEventGroup kept = tournament;
    // The values tried are one above the table, one below zero and exactly one past the last
    // index.
    for (const int bad : {99, -5, static_cast<int>(logic->GetEvents().size())}) {
        tournament.eventIndex[0] = 4;
        tournament.eventIndex[1] = bad;
        logic->SetCurrentTournamentEvent(2, 0);
        // The current event is set to slot 0's event so the check below can show that a failed
        // advance leaves it alone.
        logic->SetCurrentEvent(logic->GetCurrentTournamentEvent());
        EXPECT_FALSE(logic->IncreaseTournamentEvent()) << bad;
        EXPECT_EQ(logic->GetCurrentEventInTournament(), 0u) << bad;
        EXPECT_EQ(logic->GetCurrentEvent(), logic->GetEventByIndex(4)) << bad;
    }
    EXPECT_TRUE(Log().empty());
    tournament = kept;
}

TEST_F(EventLogicResults, TournamentRanksShareTiesAmongTheHumanPlayers) {
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->SetHumanPlayerCount(3);
    logic->SetCurrentTournamentEvent(1, 2);
    logic->SetCurrentEvent(logic->GetEventByIndex(0));
    // Players 0 to 2 are human; player 3's 99 is ignored and gets -1.
    players->SetScore(0, 40.0f);
    players->SetScore(1, 55.0f);
    players->SetScore(2, 40.0f);
    players->SetScore(3, 99.0f);
    // With false the lowest score wins: the two 40s share rank 1 and 55 gets rank 3, not 2,
    // because two players rank above it.
    logic->UpdateTournamentResult(false);
    // The ranks are read from tournament 1 at position 2, the position set above.
    const int* ranks = logic->GetTournament(1).playerRanks[2].ranks;
    EXPECT_EQ(std::vector<int>(ranks, ranks + 4), (std::vector<int>{1, 3, 1, -1}));
    logic->UpdateTournamentResult(true);
    // With true the highest score wins: 55 is first and the two 40s share rank 2.
    EXPECT_EQ(std::vector<int>(ranks, ranks + 4), (std::vector<int>{2, 1, 2, -1}));
    // Outside multiplayer nothing is recorded.
    players->gameMode = GAMEMODE_1P_QUICKPLAY;
    players->SetScore(1, 1.0f);
    logic->UpdateTournamentResult(true);
    // Player 1's new score of 1 would have changed its rank, but outside multiplayer it stays 1.
    EXPECT_EQ(ranks[1], 1);
}

TEST_F(EventLogicResults, ACareerResultIsKeptOnlyWhenItEarnsAMedalAndBeatsTheStoredOne) {
    StartCareerEvent();
    struct Step {
        float result;
        bool balanceBoard;
        bool kept;
    };
    const Step steps[] = {
        {70.5f, false, false},  // no medal
        {70.0f, false, true},   // exactly bronze
        {70.0f, false, false},  // equal to the stored result
        {75.0f, true, false},   // worse, although bronze on the board
        {52.0f, true, true},    // better
    };
    // Zero stands for no stored result, which is also what IsEventFinished reflects.
    float stored = 0.0f;
    for (const Step& step : steps) {
        players->useBalanceBoard = step.balanceBoard;
        // The stored flag is set to the opposite of this step's input, so a kept result shows up
        // as the flag flipping and a rejected one as it staying put.
        Progress().eventBalanceBoard[2] = !step.balanceBoard;
        const bool before = Progress().eventBalanceBoard[2];
        // Traced with lowest-wins thresholds: 70.5 misses bronze (70), 70.0 meets it, a second
        // 70.0 is not strictly better, 75 is bronze on the board but worse than 70, and 52 beats
        // 70.
        logic->UpdateCareerResult(step.result, false);
        if (step.kept) {
            stored = step.result;
            EXPECT_EQ(Progress().eventBalanceBoard[2], step.balanceBoard) << step.result;
        } else {
            EXPECT_EQ(Progress().eventBalanceBoard[2], before) << step.result;
        }
        EXPECT_EQ(Progress().GetEventResult(2), stored) << step.result;
        EXPECT_EQ(Progress().IsEventFinished(2), stored != 0.0f) << step.result;
    }
    // The board's thresholds applied: 52 is gold there.
    EXPECT_EQ(characters->GetCareer(3).GetMedialInEvent(1, 2), EventLogic::MEDAL_GOLD);
}

TEST_F(EventLogicResults, HighestWinsKeepsHigherResults) {
    StartCareerEvent();
    // Highest wins, so 69 falls short of the bronze threshold of 70 and nothing is stored.
    logic->UpdateCareerResult(69.0f, true);
    EXPECT_FALSE(Progress().IsEventFinished(2));
    // Exactly the bronze threshold earns bronze.
    logic->UpdateCareerResult(70.0f, true);
    EXPECT_EQ(Progress().GetEventResult(2), 70.0f);
    logic->UpdateCareerResult(71.0f, true);
    EXPECT_EQ(Progress().GetEventResult(2), 71.0f);
    logic->UpdateCareerResult(70.5f, true);
    // 70.5 earns a medal but is lower than the stored 71, so it is dropped.
    EXPECT_EQ(Progress().GetEventResult(2), 71.0f);
}

TEST_F(EventLogicResults, TheCeremonyIsShownWhenAnImprovedResultFinishesTheStage) {
    StartCareerEvent();
    // Events 0 and 1 are marked finished by hand, which the stage must have before any ceremony.
    Progress().SetEventResult(0, 1.0f, false, true);
    logic->UpdateCareerResult(65.0f, false);
    // An improved result gives no ceremony while event 1 of the stage is still unfinished.
    EXPECT_FALSE(Progress().showCeremony);
    Progress().SetEventResult(1, 1.0f, false, true);
    // Still silver: the average rank does not change, so no ceremony.
    logic->UpdateCareerResult(64.0f, false);
    EXPECT_FALSE(Progress().showCeremony);
    // 45 is below both gold thresholds (50 and 55), so the improved medal ends the stage and sets
    // the ceremony flag.
    logic->UpdateCareerResult(45.0f, false);
    EXPECT_TRUE(Progress().showCeremony);
}

TEST_F(EventLogicResults, NoCareerResultOutsideTheCareerOrWithoutAnEvent) {
    StartCareerEvent();
    players->gameMode = GAMEMODE_1P_QUICKPLAY;
    logic->UpdateCareerResult(10.0f, false);
    EXPECT_FALSE(Progress().IsEventFinished(2));
    players->gameMode = GAMEMODE_1P_CAREER;
    // Even in career mode a null current event records nothing.
    logic->SetCurrentEvent(nullptr);
    logic->UpdateCareerResult(10.0f, false);
    EXPECT_FALSE(Progress().IsEventFinished(2));
}

TEST_F(EventLogicResults, ThresholdsComeFromTheStageListingTheEventElseFromTheLostEvents) {
    players->gameMode = GAMEMODE_1P_QUICKPLAY;
    // The lost-event tables are indexed by event number, false for remotes and true for the board;
    // event 20 is listed in no stage here.
    logic->GetLostEvents(false)[20].scores[EventLogic::MEDAL_SILVER] = 8.0f;
    logic->GetLostEvents(true)[20].scores[EventLogic::MEDAL_SILVER] = 6.0f;
    logic->SetCurrentEvent(logic->GetEventByIndex(20));
    EXPECT_EQ(logic->GetMedalRequirements(EventLogic::MEDAL_SILVER), 8.0f);
    players->useBalanceBoard = true;
    EXPECT_EQ(logic->GetMedalRequirements(EventLogic::MEDAL_SILVER), 6.0f);
    // Once a stage lists it, the stage's thresholds count.
    logic->GetStage(5).eventIndex[1] = 20;
    logic->GetStage(5).balanceBoardRanking[1].scores[EventLogic::MEDAL_SILVER] = 4.0f;
    EXPECT_EQ(logic->GetMedalRequirements(EventLogic::MEDAL_SILVER), 4.0f);
    // An event without thresholds of either kind needs nothing.
    logic->SetCurrentEvent(logic->GetEventByIndex(21));
    EXPECT_EQ(logic->GetMedalRequirements(EventLogic::MEDAL_GOLD), 0.0f);
    // The career uses its own stage position, whatever the event.
    players->gameMode = GAMEMODE_1P_CAREER;
    logic->SetCurrentStageEvent(5, 1);
    // The current event is 21, yet the career's stage position (5, 1) still gives the 4 set above.
    EXPECT_EQ(logic->GetMedalRequirements(EventLogic::MEDAL_SILVER), 4.0f);
    // Above bronze counts as bronze.
    logic->GetStage(5).balanceBoardRanking[1].scores[EventLogic::MEDAL_BRONZE] = 9.0f;
    // Medal 7 reads the bronze value just written, 9.
    EXPECT_EQ(logic->GetMedalRequirements(7), 9.0f);
    // Remotes (true) or the board (false).
    EXPECT_EQ(logic->GetCurrentMedalScore(true, EventLogic::MEDAL_BRONZE), 0.0f);
    EXPECT_EQ(logic->GetCurrentMedalScore(false, EventLogic::MEDAL_BRONZE), 9.0f);
    // Asking for no medal gives a threshold of 0.
    EXPECT_EQ(logic->GetMedalScore(5, 1, false, EventLogic::MEDAL_NONE), 0.0f);
}

}  // namespace
