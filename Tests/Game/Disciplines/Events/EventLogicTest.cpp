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

TEST(EventLogic, TheComboStringsListEveryEventByShortName) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    std::string entries;
    for (const DisciplineEvent& event : events->GetEvents()) {
        entries += "[" + std::string(EventLogic::GetShortName(event).c_str()) + "]";
    }
    EXPECT_EQ(entries.rfind("[SkiDownhill01][SkiDownhill02][SkiSuperG01]", 0), 0u) << entries;
    EXPECT_NE(entries.find("[SnowboardSlalom02][SnowboardFreestyle01][SleddingObstacle01]"),
              std::string::npos);
    EXPECT_STREQ(events->comboString.c_str(), ("combobox " + entries).c_str());
    EXPECT_STREQ(events->tournamentComboString.c_str(), ("combobox [NONE]" + entries).c_str());
    // A second Init builds them afresh rather than appending.
    events->Init();
    EXPECT_STREQ(events->comboString.c_str(), ("combobox " + entries).c_str());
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
