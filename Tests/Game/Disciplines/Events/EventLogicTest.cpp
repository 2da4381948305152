#include "Game/Disciplines/Events/EventLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EventLogic, TheTableHoldsTheTwentyTwoEventsInOrder) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    ASSERT_EQ(events->GetEvents().size(), EventLogic::EVENT_COUNT);
    const DisciplineEvent& first = events->GetEvents().front();
    EXPECT_EQ(first.competitionType, SKIING_DOWNHILL);
    EXPECT_STREQ(first.level.c_str(), "SnowboardDownhill");
    const DisciplineEvent& last = events->GetEvents().back();
    EXPECT_EQ(last.disciplineType, DISCIPLINE_BIATHLON);
    EXPECT_EQ(last.event, 1);
    EXPECT_FLOAT_EQ(last.raceTimeDelay, 3.0f);
}

TEST(EventLogic, EventsAreFoundByCompetitionLevelWithoutCaseAndNumber) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    struct Case {
        CompetitionType competition;
        const char* level;
        int number;
        int index;  // -1: none
    };
    const Case cases[] = {
        {SKIING_SLALOM, "SkiSlalom", 1, 4},
        {SKIING_SLALOM, "skislalom", 1, 4},
        {SNOWBOARDING_SLALOM, "SkiSlalom", 2, 12},
        {SKIING_SLALOM, "SkiSlalom", 2, -1},
        {CURLING_COMPETITION, "Curling", 1, 20},
        {NO_COMPETITION, "Curling", 1, -1},
        {CURLING_COMPETITION, nullptr, 1, -1},
    };
    for (const Case& c : cases) {
        const DisciplineEvent* const found = events->FindEvent(c.competition, c.level, c.number);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr) << c.level;
        } else {
            EXPECT_EQ(found, &events->GetEvents()[c.index]) << c.level;
        }
    }
}

TEST(EventLogic, TheCurrentEventsIdNamesDisciplineCompetitionLevelAndNumber) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    EXPECT_TRUE(events->GetCurrentId().IsEmpty());
    events->SetCurrentEvent(events->FindEvent(SLEDDING_TOBOGGAN, "Toboggan2", 2));
    EXPECT_STREQ(events->GetCurrentId().c_str(), "Sledding_SleddingToboggan_Toboggan2_2");
    events->SetCurrentEvent(nullptr);
    EXPECT_EQ(events->GetCurrentEvent(), nullptr);
}

TEST(DisciplineEvent, DisciplineNamesFollowTheEnumeration) {
    EXPECT_STREQ(DisciplineEvent::StringFromDiscipline(DISCIPLINE_SKIING), "Skiing");
    EXPECT_STREQ(DisciplineEvent::StringFromDiscipline(NO_DISCIPLINE), "NoDiscipline");
    EXPECT_EQ(DisciplineEvent::StringFromDiscipline(DISCIPLINE_COUNT), nullptr);
    EXPECT_EQ(DisciplineEvent::StringFromDiscipline(static_cast<DisciplineType>(-1)), nullptr);
}

}  // namespace
