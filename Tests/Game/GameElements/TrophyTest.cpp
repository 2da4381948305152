/*
 * Checks Trophy's static helpers and its creation from a level block. FinishStage sets a result
 * for every event of one Career stage. The tests then ask Trophy which pieces show, which medal
 * texture a stage gets and which emblem texture an event's discipline gets. A level file's
 * "Trophy" block must build a career-mode cup at the position the block gives.
 */
#include "CourseElementTestSupport.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Player/Career.h"
#include "Game/GameElements/Trophy.h"

#include <string>

namespace {

// Sets a result for each of the stage's Career::EVENTS_PER_STAGE events, all with the same
// arguments. The tests below count the stage as finished once this has run.
void FinishStage(Career& career, unsigned int stage) {
    for (unsigned int e = 0; e < Career::EVENTS_PER_STAGE; ++e) {
        career.GetStageProgress(stage).SetEventResult(e, 0.0f, false, true);
    }
}

class TrophyTest : public ElementTestBase {};

TEST_F(TrophyTest, ACareerWithFiveStagesFinishedShowsFiveEmblemsAndHidesTheSixthAndTheCentre) {
    Career career;
    for (unsigned int stage = 0; stage < 5; ++stage) {
        FinishStage(career, stage);
    }
    // With stages 0 to 4 finished, each piece index below 5 must show and each from 5 up to
    // PIECE_COUNT - 1 must not. SCOPED_TRACE names the emblem of a failing piece.
    for (int piece = 0; piece < Trophy::PIECE_COUNT; ++piece) {
        SCOPED_TRACE(Trophy::EMBLEM_NAMES[piece]);
        EXPECT_EQ(Trophy::IsPieceVisible(career, piece), piece < 5);
    }
    // By this test, finishing stage 5 as well is enough to show the centre piece.
    FinishStage(career, 5);
    EXPECT_TRUE(Trophy::IsPieceVisible(career, Trophy::CENTRE_PIECE));
}

TEST_F(TrophyTest, NoCurrentStageGivesGoldAndAStageWithoutMedalsBronze) {
    Career career;
    // A stage of -1 stands for no current stage and gives the gold texture. Stage 2 of a fresh
    // career, with no results set, gives bronze.
    EXPECT_EQ(std::string(Trophy::MedalTextureFile(-1, career)), "<CP>\\Props\\Textures\\Trophy_Career_Gold.tga");
    EXPECT_EQ(std::string(Trophy::MedalTextureFile(2, career)), "<CP>\\Props\\Textures\\Trophy_Career_Bronze.tga");
}

struct EmblemCase {
    DisciplineType discipline;
    CompetitionType competition;
    const char* file;
};

// The last row checks the fallback: an event with no discipline gets the skiing emblem, and so
// does a null event in the test below.
const EmblemCase EMBLEM_CASES[] = {
    {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, "<CP>\\Props\\Textures\\sleeding.tga"},
    {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, "<CP>\\Props\\Textures\\tubesleeding.tga"},
    {DISCIPLINE_CURLING, NO_COMPETITION, "<CP>\\Props\\Textures\\curling.tga"},
    {NO_DISCIPLINE, NO_COMPETITION, "<CP>\\Props\\Textures\\skiing.tga"},
};

TEST_F(TrophyTest, TheTournamentCupShowsTheEmblemOfTheEventsDiscipline) {
    for (const EmblemCase& c : EMBLEM_CASES) {
        SCOPED_TRACE(c.file);
        DisciplineEvent event(c.discipline, c.competition, 1, "Level");
        EXPECT_EQ(std::string(Trophy::TournamentEmblemFile(&event)), c.file);
    }
    EXPECT_EQ(std::string(Trophy::TournamentEmblemFile(nullptr)), "<CP>\\Props\\Textures\\skiing.tga");
}

TEST_F(TrophyTest, ALevelFileCreatesTrophiesByClassName) {
    // The block's class name "Trophy" is what makes the level create a Trophy. Its text sets only
    // the position and names no mode, so the MODE_CAREER checked below is what the cup gets
    // without one.
    LevelSettingsCast level(LevelSettingsCast::Block("Trophy", "Cup", "[Prop] \"Cup\"\n{\n\"Position\" 0.0 1.0 0.0\n}\n"));
    const Trophy* const cup = level.Find<Trophy>("Cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->mode, Trophy::MODE_CAREER);
    EXPECT_TRUE(NearVector(cup->GetPosition(), Vector3(0.0f, 1.0f, 0.0f)));
}

}  // namespace
