/*
 * Checks how a Career turns per-event results into medals, stage ranks, a career rank and medal
 * totals, and how it reads and writes its progress. SetUp rewrites every stage of the shared
 * EventLogic so that event e of each stage lists event index e and carries the thresholds the
 * fixture comment names. The Outcome constants each sit inside one band of the remote thresholds:
 * GOLD's 5 is under 10 and NO_MEDAL's 35 is past 30. Each test builds progress through Play or
 * SetEventResult and then queries the career.
 */
#include "Game/Disciplines/Player/Career.h"

#include "Game/SaveGame/SaveGame.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Medal = EventLogic::Medal;

// An event position's outcome: unfinished, or finished with a result.
struct Outcome {
    bool finished;
    float result;
};
// OPEN keeps finished false, so its result of 0 never counts; the four finished results 5, 15, 25
// and 35 land in the gold, silver and bronze bands and past all three for a low-wins race on a
// remote.
constexpr Outcome OPEN{false, 0.0f};
constexpr Outcome GOLD{true, 5.0f};
constexpr Outcome SILVER{true, 15.0f};
constexpr Outcome BRONZE{true, 25.0f};
constexpr Outcome NO_MEDAL{true, 35.0f};

// Each test owns a fresh Career, while the thresholds and event indices it ranks against come from
// the EventLogic singleton, which SetUp initialises before writing its stage tables.
class CareerTest : public testing::Test {
protected:
    // Every stage lists races (the lowest time wins) with the thresholds gold 10, silver 20,
    // bronze 30 for remotes and 1, 2, 3 for the board.
    void SetUp() override {
        logic->Init();
        for (unsigned int s = 0; s < EventLogic::STAGE_COUNT; ++s) {
            CareerEventGroup& stage = logic->GetStage(s);
            for (unsigned int e = 0; e < EventLogic::EVENTS_PER_STAGE; ++e) {
                // Event e of every stage lists event index e, so each position is a race by
                // default; the medal test overrides one entry to try other events.
                stage.eventIndex[e] = static_cast<int>(e);
                for (int m = 0; m < 3; ++m) {
                    stage.wiiMoteRanking[e].scores[m] = 10.0f * (m + 1);
                    stage.balanceBoardRanking[e].scores[m] = 1.0f * (m + 1);
                }
            }
        }
    }

    // Writes outcome e into event e of the stage as a remote result, with the board flag false;
    // positions past the vector's length keep whatever they held.
    void Play(unsigned int stage, std::vector<Outcome> outcomes) {
        for (unsigned int e = 0; e < outcomes.size(); ++e) {
            career.GetStageProgress(stage).SetEventResult(e, outcomes[e].result, false, outcomes[e].finished);
        }
    }

    // Shared singleton: every SetUp rewrites its stage tables, and the medal test changes stage
    // 2's event index in place.
    EventLogic* const logic = EventLogic::Instance();
    Career career;
};

// The average counts gold 1, silver 2, bronze 3, and both an open event and a finish without medal
// 4, over all three events: GOLD, SILVER, OPEN gives (1 + 2 + 4) / 3 = 7 / 3. The rank instead
// sums the medals of finished events only, a finish without medal adding 0, divides by their count
// and rounds: SILVER, NO_MEDAL gives 2 / 2 = 1, gold, and a stage with no medal at all ranks
// bronze.
TEST_F(CareerTest, StageRanksRoundTheMeanOfTheFinishedEventsMedals) {
    struct Case {
        const char* name;
        std::vector<Outcome> outcomes;
        Medal rank;
        float averageRank;
    };
    const Case cases[] = {
        {"gold, gold, bronze: 5 / 3 rounds to silver", {GOLD, GOLD, BRONZE}, EventLogic::MEDAL_SILVER, 5.0f / 3.0f},
        {"gold and silver: 1.5 rounds up to silver", {GOLD, SILVER, OPEN}, EventLogic::MEDAL_SILVER, 7.0f / 3.0f},
        {"one gold alone", {GOLD, OPEN, OPEN}, EventLogic::MEDAL_GOLD, 3.0f},
        {"nothing finished", {OPEN, OPEN, OPEN}, EventLogic::MEDAL_BRONZE, 4.0f},
        {"gold and a finish without medal: 0.5 rounds to gold", {GOLD, NO_MEDAL, OPEN}, EventLogic::MEDAL_GOLD, 3.0f},
        {"finishes without medal", {NO_MEDAL, NO_MEDAL, OPEN}, EventLogic::MEDAL_BRONZE, 4.0f},
        {"silver and a finish without medal: 2 / 2 is gold", {SILVER, NO_MEDAL, OPEN}, EventLogic::MEDAL_GOLD, 10.0f / 3.0f},
        {"three silvers", {SILVER, SILVER, SILVER}, EventLogic::MEDAL_SILVER, 2.0f},
    };
    for (const Case& c : cases) {
        // The career is reset between cases, and each case then writes all three events of stage
        // 0.
        career.Reset();
        Play(0, c.outcomes);
        EXPECT_EQ(career.GetStageRank(0), c.rank) << c.name;
        EXPECT_FLOAT_EQ(career.GetAverageRankOfStage(0), c.averageRank) << c.name;
    }
}

TEST_F(CareerTest, MedalsFollowTheThresholdsOfTheDeviceAndTheCompetitionsDirection) {
    struct Case {
        const char* name;
        int event;  // the event the stage lists
        float result;
        bool balanceBoard;
        Medal medal;
    };
    const Case cases[] = {
        {"race time at the gold line", 0, 10.0f, false, EventLogic::MEDAL_GOLD},
        {"race time just above gold", 0, 10.5f, false, EventLogic::MEDAL_SILVER},
        {"race time at the bronze line", 0, 30.0f, false, EventLogic::MEDAL_BRONZE},
        {"race time too slow", 0, 30.5f, false, EventLogic::MEDAL_NONE},
        {"race on the board", 0, 2.0f, true, EventLogic::MEDAL_SILVER},
        {"race on the board too slow", 0, 10.0f, true, EventLogic::MEDAL_NONE},
        // Freestyle and curling points win high: with thresholds 10, 20, 30 everything of 10
        // or more is gold.
        {"freestyle points", 6, 10.0f, false, EventLogic::MEDAL_GOLD},
        {"freestyle points too low", 13, 9.0f, false, EventLogic::MEDAL_NONE},
        {"curling points", 20, 12.0f, false, EventLogic::MEDAL_GOLD},
        {"biathlon wins low", 21, 12.0f, false, EventLogic::MEDAL_SILVER},
    };
    for (const Case& c : cases) {
        // Every case reuses stage 2's second event; the stage's event index picks the event, and
        // with it the threshold direction, before the result is set.
        logic->GetStage(2).eventIndex[1] = c.event;
        career.GetStageProgress(2).SetEventResult(1, c.result, c.balanceBoard, true);
        EXPECT_EQ(career.GetMedialInEvent(2, 1), c.medal) << c.name;
    }
    // Marked unfinished, the event gives no medal even though 1.0 would beat every remote line.
    career.GetStageProgress(2).SetEventResult(1, 1.0f, false, false);
    EXPECT_EQ(career.GetMedialInEvent(2, 1), EventLogic::MEDAL_NONE);
    // Stage 6 is the next-stage index once all stages are finished, and it yields no medal.
    EXPECT_EQ(career.GetMedialInEvent(6, 0), EventLogic::MEDAL_NONE);
}

// A fresh career ranks bronze and points at stage 0. Stage 0 rates 3 / 3 = 1, gold, and stage 1
// rates (1 + 2 + 2) / 3, which rounds to silver. Stage 2 keeps an open event, so the next stage is
// 2 and only two stages count toward the career rank.
TEST_F(CareerTest, TheCareerRanksItsFinishedStagesAndCountsItsMedals) {
    EXPECT_EQ(career.GetCareerRank(), EventLogic::MEDAL_BRONZE);
    EXPECT_EQ(career.GetNextStage(), 0u);
    Play(0, {GOLD, GOLD, GOLD});
    Play(1, {GOLD, SILVER, SILVER});
    Play(2, {BRONZE, GOLD, OPEN});
    EXPECT_EQ(career.GetNextStage(), 2u);
    EXPECT_EQ(career.GetFinishedStages(), 2u);
    // Gold (1) and silver (2) stages: 1.5 rounds to silver.
    EXPECT_EQ(career.GetCareerRank(), EventLogic::MEDAL_SILVER);
    int gold = -1;
    int silver = -1;
    int bronze = -1;
    // The totals include stage 2's bronze and gold although that stage is unfinished: gold 3 + 1 +
    // 1, silver 2, bronze 1. The starting values of -1 show that the call writes all three.
    career.CalcTotalMedials(gold, silver, bronze);
    EXPECT_EQ(gold, 5);
    EXPECT_EQ(silver, 2);
    EXPECT_EQ(bronze, 1);
    for (unsigned int s = 0; s < Career::STAGE_COUNT; ++s) {
        Play(s, {GOLD, GOLD, GOLD});
    }
    EXPECT_EQ(career.GetNextStage(), 6u);
    EXPECT_EQ(career.GetCareerRank(), EventLogic::MEDAL_GOLD);
    career.Reset();
    EXPECT_EQ(career.GetFinishedStages(), 0u);
    // After Reset the test expects the event to report a board result, while Play had stored
    // remote results.
    EXPECT_TRUE(career.GetStageProgress(3).IsBalanceBoardResult(0));
}

TEST_F(CareerTest, TheProgressIsSavedPerEventAsFinishedResultAndDevice) {
    // Written by hand: per stage and event, bool finished, float result, bool board.
    SaveImageEncoder encoder;
    // Each stage and event gets a distinct result 10 * s + e, is finished only at stage 4 event 2,
    // and has a board byte of 1 at event 1 and 2 elsewhere, so a misplaced field fails one of the
    // checks.
    encoder.BeginSection("Characters");
    for (int s = 0; s < 6; ++s) {
        for (int e = 0; e < 3; ++e) {
            encoder.Bool(s == 4 && e == 2 ? 1 : 0);
            encoder.Float(static_cast<float>(10 * s + e));
            encoder.Bool(e == 1 ? 1 : 2);
        }
    }
    encoder.EndSection();
    std::vector<std::uint8_t> image = encoder.Finish();
    SaveGame read;
    read.BeginRead(image.data(), static_cast<int>(image.size()));
    read.BeginSection("Characters");
    career.ProcessLoadSave(read);
    read.EndSection();
    read.EndRead();
    ASSERT_FALSE(read.WasError());
    EXPECT_TRUE(career.GetStageProgress(4).IsEventFinished(2));
    EXPECT_FALSE(career.GetStageProgress(4).IsEventFinished(1));
    // Stage 5 event 1 holds 10 * 5 + 1 = 51.
    EXPECT_EQ(career.GetStageProgress(5).GetEventResult(1), 51.0f);
    EXPECT_TRUE(career.GetStageProgress(0).IsBalanceBoardResult(1));
    // A bool byte of 2 reads false.
    EXPECT_FALSE(career.GetStageProgress(0).IsBalanceBoardResult(2));

    // And what the class writes reads back the same.
    std::vector<std::uint8_t> buffer(SaveGame::BUFFER_LENGTH);
    // Unlike the hand-written image, this round trip opens no section on either side, so writer
    // and reader stay symmetric.
    SaveGame write;
    write.BeginWrite(buffer.data(), static_cast<int>(buffer.size()));
    career.ProcessLoadSave(write);
    write.EndWrite();
    Career copy;
    SaveGame again;
    again.BeginRead(buffer.data(), static_cast<int>(buffer.size()));
    copy.ProcessLoadSave(again);
    again.EndRead();
    ASSERT_FALSE(again.WasError());
    // Compares every stage and event of the copy with the loaded career, including the board flags
    // read from bytes of 2.
    for (unsigned int s = 0; s < Career::STAGE_COUNT; ++s) {
        for (unsigned int e = 0; e < Career::EVENTS_PER_STAGE; ++e) {
            EXPECT_EQ(copy.GetStageProgress(s).IsEventFinished(e), career.GetStageProgress(s).IsEventFinished(e));
            EXPECT_EQ(copy.GetStageProgress(s).GetEventResult(e), career.GetStageProgress(s).GetEventResult(e));
            EXPECT_EQ(copy.GetStageProgress(s).IsBalanceBoardResult(e), career.GetStageProgress(s).IsBalanceBoardResult(e));
        }
    }
}

}  // namespace
