/*
 * Checks the event table that EventLogic::Init builds and the static DisciplineEvent helpers:
 * table contents, lookups by index, competition, level and number, the current-event id, default
 * stages and tournaments, the custom tournament slots, names drawn from the TextManager, and the
 * settings text. SettingsOf writes the logic through TextSettingsWriter, and Load parses that text
 * back into another logic through a temporary cast, so round trips and range checks run without a
 * file on disk. Every test except the naming one builds its own EventLogic and calls Init before
 * using it. The naming test first adds texts to the TextManager singleton and then uses
 * EventLogic::Instance.
 */
#include "Game/Disciplines/Events/EventLogic.h"

#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Text/TextManager.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The settings text of the event logic as the cast "Global" holds it.
std::string SettingsOf(EventLogic& logic) {
    // The written sections carry this name, as the expected "[Stage3] \"Event Logic\"" lines show,
    // and Load registers the reading logic under the same name.
    logic.SetName("Event Logic");
    TextSettingsWriter writer;
    writer.AddObject(&logic, false);
    return writer.GetText();
}

// Loads the settings text into the event logic, as loading the cast does.
void Load(EventLogic& logic, std::string text) {
    // ParseFile only gets this cast, so the logic has to be a member of it under the name the
    // writer used.
    Cast cast("Global", "", Cast::GROUP_PERSISTENT);
    cast.AddMember(&logic, "Event Logic", false, false);
    MemFile file;
    // The text is taken by value, so its buffer stays alive and writable for the whole parse; the
    // size is narrowed to the int that OpenMemory takes.
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    // The cast is cleared before it goes out of scope; the logic itself is the caller's object.
    cast.Clear(false);
}

void AddTexts(const std::string& lines) {
    // Each text is an "id;text" line ending in CRLF, as the naming test passes them; the length is
    // passed explicitly, so no terminator is needed.
    TextManager::Instance()->AddText(lines.data(), lines.size());
}

TEST(EventLogic, TheTableHoldsTheTwentyTwoEventsWithTheirShortNames) {
    EventLogic logic;
    logic.Init();
    struct Row {
        DisciplineType discipline;
        CompetitionType competition;
        int event;
        const char* level;
        const char* shortName;
    };
    // Rows are in table order, so row i must be event index i. The short name comes from the
    // competition and the event number, not from the level. For example, SKIING_DOWNHILL event 2
    // is "SkiDownhill02" even though skiing and snowboarding swap their level names.
    const Row rows[] = {
        {DISCIPLINE_SKIING, SKIING_DOWNHILL, 1, "SnowboardDownhill", "SkiDownhill01"},
        {DISCIPLINE_SKIING, SKIING_DOWNHILL, 2, "SkiDownhill", "SkiDownhill02"},
        {DISCIPLINE_SKIING, SKIING_SUPER_G, 1, "SnowboardSuperG", "SkiSuperG01"},
        {DISCIPLINE_SKIING, SKIING_SUPER_G, 2, "SkiSuperG", "SkiSuperG02"},
        {DISCIPLINE_SKIING, SKIING_SLALOM, 1, "SkiSlalom", "SkiSlalom01"},
        {DISCIPLINE_SKIING, SKIING_SLALOM, 2, "SnowboardSlalom", "SkiSlalom02"},
        {DISCIPLINE_SKIING, SKIING_FREESTYLE, 1, "SkiFreestyle", "SkiFreestyle01"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, 1, "SnowboardDownhill", "SnowboardDownhill01"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_DOWNHILL, 2, "SkiDownhill", "SnowboardDownhill02"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SUPER_G, 1, "SnowboardSuperG", "SnowboardSuperG01"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SUPER_G, 2, "SkiSuperG", "SnowboardSuperG02"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, 1, "SnowboardSlalom", "SnowboardSlalom01"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_SLALOM, 2, "SkiSlalom", "SnowboardSlalom02"},
        {DISCIPLINE_SNOWBOARDING, SNOWBOARDING_FREESTYLE, 1, "SnowboardFreestyle", "SnowboardFreestyle01"},
        {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 1, "Sled1", "SleddingObstacle01"},
        {DISCIPLINE_SLEDDING, SLEDDING_OBSTACLE_RACE, 2, "Sled2", "SleddingObstacle02"},
        {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, 1, "Toboggan1", "SleddingToboggan01"},
        {DISCIPLINE_SLEDDING, SLEDDING_TOBOGGAN, 2, "Toboggan2", "SleddingToboggan02"},
        {DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, 1, "Bobsled1", "Bobsledding01"},
        {DISCIPLINE_BOBSLEDDING, BOBSLEDDING_COMPETITION, 2, "Bobsled2", "Bobsledding02"},
        {DISCIPLINE_CURLING, CURLING_COMPETITION, 1, "Curling", "Curling01"},
        {DISCIPLINE_BIATHLON, BIATHLON_COMPETITION, 1, "Biathlon", "Biathlon01"},
    };
    // The table, EVENT_COUNT and the 22 rows must all agree in size.
    ASSERT_EQ(logic.GetEvents().size(), std::size(rows));
    ASSERT_EQ(std::size(rows), EventLogic::EVENT_COUNT);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const DisciplineEvent& event = logic.GetEvents()[i];
        EXPECT_EQ(event.disciplineType, rows[i].discipline) << i;
        EXPECT_EQ(event.competitionType, rows[i].competition) << i;
        EXPECT_EQ(event.event, rows[i].event) << i;
        EXPECT_STREQ(event.level.c_str(), rows[i].level) << i;
        EXPECT_STREQ(event.GetEventName(false, false).c_str(), rows[i].shortName) << i;
        // Every event starts with a race delay of 3 and a zero first happy score.
        EXPECT_FLOAT_EQ(event.raceTimeDelay, 3.0f) << i;
        EXPECT_EQ(event.happyScore[0], 0.0f) << i;
        // FindEventIndex must map each event back to its own position.
        EXPECT_EQ(logic.FindEventIndex(event), static_cast<int>(i));
    }
    // Each discipline lists its events in table order.
    const std::vector<DisciplineEvent*>& sledding = logic.GetEventsOfDiscipline(DISCIPLINE_SLEDDING);
    // The sledding events are rows 14 to 17, and the discipline list points into the table itself.
    ASSERT_EQ(sledding.size(), 4u);
    EXPECT_EQ(sledding.front(), logic.GetEventByIndex(14));
    EXPECT_EQ(sledding.back(), logic.GetEventByIndex(17));
    // Index 22 is one past the last event and gives no event.
    EXPECT_EQ(logic.GetEventByIndex(22), nullptr);
}

TEST(EventLogic, EveryCompetitionHasAsManyEventsAsItsCountSays) {
    EventLogic logic;
    logic.Init();
    // The loop runs up to and including COMPETITION_COUNT, so the value past the last competition
    // must also agree with GetTotalCompetitionEventCount.
    for (int c = 0; c <= COMPETITION_COUNT; ++c) {
        const CompetitionType competition = static_cast<CompetitionType>(c);
        EXPECT_EQ(logic.GetEventCountByCompetition(competition),
                  DisciplineEvent::GetTotalCompetitionEventCount(competition)) << c;
    }
    EXPECT_EQ(logic.GetEventByCompetition(SNOWBOARDING_SLALOM, 1), logic.GetEventByIndex(12));
    // The second argument here is zero-based: 1 picks row 12, which is event number 2 of snowboard
    // slalom, and 2 is past its two events.
    EXPECT_EQ(logic.GetEventByCompetition(SNOWBOARDING_SLALOM, 2), nullptr);
}

TEST(EventLogic, TheComboStringsListEveryEventByShortName) {
    EventLogic logic;
    logic.Init();
    std::string entries;
    for (const DisciplineEvent& event : logic.GetEvents()) {
        // This builds the expected combo entries from the events in table order.
        entries += "[" + std::string(EventLogic::GetShortName(event).c_str()) + "]";
    }
    // rfind at position 0 is a prefix check on the joined entries.
    EXPECT_EQ(entries.rfind("[SkiDownhill01][SkiDownhill02][SkiSuperG01]", 0), 0u) << entries;
    EXPECT_STREQ(logic.comboString.c_str(), ("combobox " + entries).c_str());
    // The tournament combo puts "[NONE]" before the first event, so each event sits one entry
    // later there than in comboString.
    EXPECT_STREQ(logic.tournamentComboString.c_str(), ("combobox [NONE]" + entries).c_str());
    // A second Init builds them afresh rather than appending.
    logic.Init();
    EXPECT_STREQ(logic.comboString.c_str(), ("combobox " + entries).c_str());
    // Skiing still has seven events (rows 0 to 6), so the lists per discipline are not doubled by
    // the second Init.
    EXPECT_EQ(logic.GetEventsOfDiscipline(DISCIPLINE_SKIING).size(), 7u);
}

TEST(EventLogic, EventsAreFoundByCompetitionLevelWithoutCaseAndNumber) {
    EventLogic logic;
    logic.Init();
    struct Case {
        CompetitionType competition;
        const char* level;
        int number;
        int index;  // -1: none
    };
    // Unlike GetEventByCompetition, the number here is the one-based event number. Skiing slalom
    // has no second event with level "SkiSlalom", because its event 2 uses "SnowboardSlalom".
    // NO_COMPETITION and a null level find nothing.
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
        const DisciplineEvent* const found = logic.FindEvent(c.competition, c.level, c.number);
        EXPECT_EQ(found, c.index < 0 ? nullptr : logic.GetEventByIndex(c.index)) << c.level;
    }
}

TEST(EventLogic, TheCurrentEventsIdNamesDisciplineCompetitionLevelAndNumber) {
    EventLogic logic;
    logic.Init();
    // Before any event is set, the id is empty and the current event does not count as freestyle.
    EXPECT_TRUE(logic.GetCurrentId().IsEmpty());
    EXPECT_FALSE(logic.IsFreestyleEvent());
    logic.SetCurrentEvent(logic.FindEvent(SLEDDING_TOBOGGAN, "Toboggan2", 2));
    // The id joins the discipline, the competition, the level and the event number with
    // underscores. Here that is row 17, Sledding / SleddingToboggan / Toboggan2 / 2.
    EXPECT_STREQ(logic.GetCurrentId().c_str(), "Sledding_SleddingToboggan_Toboggan2_2");
    EXPECT_FALSE(logic.IsFreestyleEvent());
    // Row 13 is SnowboardFreestyle01.
    logic.SetCurrentEvent(logic.GetEventByIndex(13));
    EXPECT_TRUE(logic.IsFreestyleEvent());
    // Passing null clears the current event.
    logic.SetCurrentEvent(nullptr);
    EXPECT_EQ(logic.GetCurrentEvent(), nullptr);
}

TEST(EventLogic, TheDefaultStagesListTheFirstEighteenEventsAndTheRestAreLost) {
    EventLogic logic;
    logic.Init();
    // By default, stage s lists events 3s, 3s+1 and 3s+2; for example, stage 2 holds 6, 7 and 8.
    for (unsigned int s = 0; s < EventLogic::STAGE_COUNT; ++s) {
        for (unsigned int e = 0; e < EventLogic::EVENTS_PER_STAGE; ++e) {
            EXPECT_EQ(logic.GetStage(s).eventIndex[e], static_cast<int>(3 * s + e));
        }
    }
    for (unsigned int t = 0; t < EventLogic::TOURNAMENT_COUNT; ++t) {
        // Every tournament starts empty: no event in its first slot and -1 ranks.
        EXPECT_EQ(logic.GetTournament(t).eventIndex[0], -1);
        EXPECT_EQ(logic.GetTournament(t).playerRanks[3].ranks[3], -1);
    }
    // Writing the settings collects the events no stage lists.
    const std::string text = SettingsOf(logic);
    for (bool balanceBoard : {false, true}) {
        std::vector<int> lost;
        // GetLostEvents maps event index to ranking; iterating it in key order gives the indexes
        // in ascending order, for both the Wii remote and the balance board lists.
        for (const auto& [index, ranking] : logic.GetLostEvents(balanceBoard)) {
            lost.push_back(index);
        }
        EXPECT_EQ(lost, (std::vector<int>{18, 19, 20, 21}));
    }
    // Each lost event gets its own section, named by its short name; an event that a stage lists,
    // like SkiDownhill01, gets none.
    for (const char* section : {"[Bobsledding01]", "[Bobsledding02]", "[Curling01]", "[Biathlon01]"}) {
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }
    EXPECT_EQ(text.find("[SkiDownhill01]"), std::string::npos);
}

TEST(EventLogic, TheSettingsUseTheirKeysAndReadBackWhole) {
    EventLogic source;
    source.Init();
    // Stage 2 is written as [Stage3], and its second slot is written as "Event2", so section names
    // and keys count from 1.
    CareerEventGroup& stage = source.GetStage(2);
    stage.eventIndex[1] = 21;
    stage.wiiMoteRanking[1].scores[EventLogic::MEDAL_GOLD] = 61.5f;
    stage.balanceBoardRanking[1].scores[EventLogic::MEDAL_BRONZE] = 80.25f;
    // The expected "\"Event2\" 6" line shows that tournament slots are written one higher than the
    // event index, in step with the "[NONE]" entry that leads tournamentComboString.
    source.GetTournament(0).eventIndex[0] = 0;
    source.GetTournament(0).eventIndex[1] = 5;
    source.GetTournament(6).eventIndex[3] = 21;
    // The custom tournament is never part of the settings.
    source.AddCustomTournamentEvent(4);
    // Row 6 is SkiFreestyle01. happyScore[1] is written under the "_BB_Score" key and comes back
    // through GetHappyScore(true).
    source.GetEventByIndex(6)->happyScore[1] = 120.0f;
    // Row 20 is Curling01, written with a "Delay" suffix.
    source.GetEventByIndex(20)->raceTimeDelay = 1.5f;
    // DISPLAYFORMAT_TIME is expected in the text as the number 2 under the competition name.
    source.displayFormats[BIATHLON_COMPETITION] = Highscore::DISPLAYFORMAT_TIME;
    source.highestWins[SKIING_SLALOM] = 1;
    const std::string text = SettingsOf(source);
    for (const char* line : {"[Stage3] \"Event Logic\"", "\"Event2\" 21", "\"WiimoteGold2\" 61.5",
                             "\"BalanceBronze2\" 80.25", "[Tournament1] \"Event Logic\"", "\"Event2\" 6",
                             "[HappyScores] \"Unknown\"", "\"SkiFreestyle01_BB_Score\" 120",
                             "\"Curling01Delay\" 1.5", "[DisciplineDisplayFormats] \"Unknown\"",
                             "\"Biathlon\" 2", "[DisciplineWinModes] \"Unknown\"", "\"SkiSlalom\" 1",
                             "[Lost events] \"Event Logic\""}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // No [Tournament8] section appears, so the custom tournament slots that were just filled are
    // never written.
    EXPECT_EQ(text.find("Tournament8"), std::string::npos);

    EventLogic read;
    // The reader is initialised first, so any value the text does not hold keeps its default.
    read.Init();
    Load(read, text);
    EXPECT_EQ(read.GetStage(2).eventIndex[1], 21);
    EXPECT_EQ(read.GetStage(2).wiiMoteRanking[1].scores[EventLogic::MEDAL_GOLD], 61.5f);
    EXPECT_EQ(read.GetStage(2).balanceBoardRanking[1].scores[EventLogic::MEDAL_BRONZE], 80.25f);
    EXPECT_EQ(read.GetTournament(0).eventIndex[0], 0);
    EXPECT_EQ(read.GetTournament(0).eventIndex[1], 5);
    // A tournament slot that was never set is not written and stays -1.
    EXPECT_EQ(read.GetTournament(0).eventIndex[2], -1);
    EXPECT_EQ(read.GetTournament(6).eventIndex[3], 21);
    // The reader's custom tournament stays empty even though the source had event 4 in it.
    EXPECT_EQ(read.GetTournament(EventLogic::CUSTOM_TOURNAMENT).eventIndex[0], -1);
    EXPECT_EQ(read.GetEventByIndex(6)->GetHappyScore(true), 120.0f);
    EXPECT_EQ(read.GetEventByIndex(20)->raceTimeDelay, 1.5f);
    EXPECT_EQ(read.GetDisplayFormat(BIATHLON_COMPETITION), Highscore::DISPLAYFORMAT_TIME);
    // The 1 stored for skiing slalom and written as "\"SkiSlalom\" 1" is expected to read back
    // with IsHighestWins false. Skiing freestyle was left at its default and reports true.
    EXPECT_FALSE(read.IsHighestWins(SKIING_SLALOM));
    EXPECT_TRUE(read.IsHighestWins(SKIING_FREESTYLE));
    // Event 7 left stage 3, so it is lost now.
    EXPECT_EQ(read.GetLostEvents(false).count(7), 1u);
}

TEST(EventLogic, SettingsOutOfTheirRangesAreReportedAndGiveTheDefaults) {
    EventLogic source;
    source.Init();
    // 22 is one past the last index. The defaults these values must fall back to are 3*4+2 = 14
    // and 3*5+0 = 15.
    source.GetStage(4).eventIndex[2] = 22;
    source.GetStage(5).eventIndex[0] = -3;
    source.GetTournament(1).eventIndex[0] = 22;
    source.GetTournament(1).eventIndex[1] = 3;
    source.GetTournament(2).eventIndex[0] = -2;
    // Only the value 3 is cast here; the test expects it to be rejected on reading.
    source.displayFormats[CURLING_COMPETITION] = static_cast<Highscore::DisplayFormat>(3);
    source.highestWins[BIATHLON_COMPETITION] = -1;
    const std::string text = SettingsOf(source);

    EventLogic read;
    read.Init();
    // Curling's display format is set to FLOAT beforehand, so reading INT afterwards shows that a
    // rejected value is replaced by a default rather than leaving the reader's earlier value.
    read.displayFormats[CURLING_COMPETITION] = Highscore::DISPLAYFORMAT_FLOAT;
    // The Debug singleton counts warnings over the whole run, so only the difference is checked.
    const int warnings = Debug::Instance()->GetWarningCount();
    Load(read, text);
    // Six values out of range, and two sections the writer named after the damaged values: the
    // reader, with the defaults in their place, opens others, so those are reported unread.
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 8);
    EXPECT_EQ(read.GetStage(4).eventIndex[2], 14);
    EXPECT_EQ(read.GetStage(5).eventIndex[0], 15);
    // Out-of-range tournament slots become empty rather than a default event, while the valid
    // neighbour 3 survives.
    EXPECT_EQ(read.GetTournament(1).eventIndex[0], -1);
    EXPECT_EQ(read.GetTournament(1).eventIndex[1], 3);
    EXPECT_EQ(read.GetTournament(2).eventIndex[0], -1);
    EXPECT_EQ(read.GetDisplayFormat(CURLING_COMPETITION), Highscore::DISPLAYFORMAT_INT);
    // A -1 win mode reads back as highest wins.
    EXPECT_TRUE(read.IsHighestWins(BIATHLON_COMPETITION));
}

TEST(EventLogic, CompetitionsWithOneEventShowTheirNameWithoutAnEventLabel) {
    // The ids used are competition names in the 16000s, event labels in the 16500s and stage
    // labels in the 12310s. "*tab*" marks where GetCompetitionFullName inserts its separator, so
    // the downhill text reads "Down hill" with " ".
    AddTexts("16000;Slalom\r\n16002;Freestyle\r\n16011;Curling\r\n16501;Course 1\r\n16502;Course 2\r\n"
             "12311;Beginner\r\n12313;Pro\r\n16003;Down*tab*hill\r\n");
    // The singleton is used here and initialised again, so that it picks up the texts just added.
    EventLogic* const logic = EventLogic::Instance();
    logic->Init();
    // Competitions with a single event (freestyle, curling) give the bare competition name. The
    // first flag selects text names over short names; the second flag joins with "<br>" instead of
    // a space.
    EXPECT_STREQ(logic->GetEventByIndex(6)->GetEventName(true, true).c_str(), "Freestyle");
    EXPECT_STREQ(logic->GetEventByIndex(20)->GetEventName(true, false).c_str(), "Curling");
    EXPECT_STREQ(logic->GetEventByIndex(4)->GetEventName(true, false).c_str(), "Slalom Course 1");
    EXPECT_STREQ(logic->GetEventByIndex(5)->GetEventName(true, true).c_str(), "Slalom<br>Course 2");
    EXPECT_STREQ(logic->GetEventByIndex(4)->GetCompetitionName().c_str(), "Slalom");
    // Slalom's second event is labelled with stage 10, its first with stage 0; freestyle's with 2.
    EXPECT_STREQ(logic->GetEventByIndex(6)->GetCompetitionAndStage(0, false).c_str(), "Freestyle - (#12312)");
    EXPECT_STREQ(logic->GetEventByIndex(4)->GetCompetitionAndStage(1, true).c_str(), "Slalom<br>(#12320)");
    EXPECT_STREQ(EventLogic::GetCompetitionFullName(SKIING_DOWNHILL, " ").c_str(), "Down hill");
}

TEST(EventLogic, StageLabelsFollowTheFixedTable) {
    struct Case {
        int competition;
        int first;
        int second;
    };
    // Event 0 gives the first column; event 1 and anything higher, like 7, give the second.
    // NO_COMPETITION and -1 give stage 0 for both.
    const Case cases[] = {
        {SKIING_SLALOM, 0, 10},         {SKIING_SUPER_G, 3, 4},       {SKIING_FREESTYLE, 2, 2},
        {SKIING_DOWNHILL, 1, 10},       {SNOWBOARDING_SLALOM, 4, 10}, {SNOWBOARDING_SUPER_G, 1, 2},
        {SNOWBOARDING_FREESTYLE, 5, 5}, {SNOWBOARDING_DOWNHILL, 0, 10}, {SLEDDING_OBSTACLE_RACE, 0, 3},
        {SLEDDING_TOBOGGAN, 2, 3},      {BOBSLEDDING_COMPETITION, 1, 4}, {CURLING_COMPETITION, 5, 5},
        {BIATHLON_COMPETITION, 5, 5},   {NO_COMPETITION, 0, 0},        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventLogic::GetStageByCompetitionAndEvent(c.competition, 0), c.first) << c.competition;
        EXPECT_EQ(EventLogic::GetStageByCompetitionAndEvent(c.competition, 1), c.second) << c.competition;
        EXPECT_EQ(EventLogic::GetStageByCompetitionAndEvent(c.competition, 7), c.second) << c.competition;
    }
}

TEST(EventLogic, EventsAreFoundInTheStagesThatListThem) {
    EventLogic logic;
    logic.Init();
    // Event 20 is placed in two stages; the lookup must report the earlier one, stage 4 at
    // position 1.
    logic.GetStage(4).eventIndex[1] = 20;
    logic.GetStage(5).eventIndex[2] = 20;
    unsigned int stage = 99;
    int position = 99;
    ASSERT_TRUE(logic.FindEventStageAndId(*logic.GetEventByIndex(20), stage, position));
    EXPECT_EQ(stage, 4u);
    EXPECT_EQ(position, 1);
    // Event 21 is in no stage after the defaults, so the lookup fails.
    EXPECT_FALSE(logic.FindEventStageAndId(*logic.GetEventByIndex(21), stage, position));
    logic.SetCurrentStageEvent(4, 1);
    EXPECT_EQ(logic.GetCurrentStageEvent(), logic.GetEventByIndex(20));
    // Stage 6 gives no event.
    logic.SetCurrentStageEvent(6, 0);
    EXPECT_EQ(logic.GetCurrentStageEvent(), nullptr);
}

TEST(EventLogic, TheCustomTournamentFillsRemovesAndResorts) {
    EventLogic logic;
    logic.Init();
    // The slots are read through this pointer after each call; Slots copies all four of them.
    const int* const slots = logic.GetTournament(EventLogic::CUSTOM_TOURNAMENT).eventIndex;
    auto Slots = [slots] { return std::vector<int>(slots, slots + 4); };
    logic.AddCustomTournamentEvent(3);
    logic.AddCustomTournamentEvent(9);
    logic.AddCustomTournamentEvent(14);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 9, 14, -1}));
    // Removing the middle one keeps the others in their order at the front.
    logic.RemoveCustomTournamentEvent(1);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 14, -1, -1}));
    // Events 1 and 2 fill the two free slots, and 5 is dropped because all four slots are then in
    // use.
    logic.AddCustomTournamentEvent(1);
    logic.AddCustomTournamentEvent(2);
    logic.AddCustomTournamentEvent(5);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 14, 1, 2}));
    // Positions 4 and -1 lie outside the four slots, so neither removal changes anything.
    logic.RemoveCustomTournamentEvent(4);
    logic.RemoveCustomTournamentEvent(-1);
    EXPECT_EQ(Slots(), (std::vector<int>{3, 14, 1, 2}));
    // Emptying a slot directly leaves a gap; ResortCustomTournament closes it and keeps the
    // remaining events in their order.
    logic.GetTournament(EventLogic::CUSTOM_TOURNAMENT).eventIndex[1] = -1;
    logic.ResortCustomTournament();
    EXPECT_EQ(Slots(), (std::vector<int>{3, 1, 2, -1}));
    logic.ClearCustomTournament();
    EXPECT_EQ(Slots(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(EventLogic, TheCustomTournamentTakesOnlyEventsOfTheTable) {
    EventLogic logic;
    logic.Init();
    const int* const slots = logic.GetTournament(EventLogic::CUSTOM_TOURNAMENT).eventIndex;
    const int outside = static_cast<int>(logic.GetEvents().size());
    // Indexes outside 0 to 21, including -1 and 22, are ignored; 21 is accepted and takes the
    // first slot.
    for (const int index : {99, -5, -1, outside}) {
        logic.AddCustomTournamentEvent(index);
    }
    logic.AddCustomTournamentEvent(outside - 1);
    EXPECT_EQ(std::vector<int>(slots, slots + 4), (std::vector<int>{outside - 1, -1, -1, -1}));
}

TEST(DisciplineEvent, NamesAndStatesFollowTheEnumerations) {
    // NO_DISCIPLINE has a name, but DISCIPLINE_COUNT and negative values give null.
    EXPECT_STREQ(DisciplineEvent::StringFromDiscipline(DISCIPLINE_SKIING), "Skiing");
    EXPECT_STREQ(DisciplineEvent::StringFromDiscipline(NO_DISCIPLINE), "NoDiscipline");
    EXPECT_EQ(DisciplineEvent::StringFromDiscipline(DISCIPLINE_COUNT), nullptr);
    EXPECT_EQ(DisciplineEvent::StringFromDiscipline(static_cast<DisciplineType>(-1)), nullptr);
    struct Case {
        int competition;
        DisciplineType discipline;
        const char* state;
    };
    // The freestyle competitions map to FreeStyleState, and the other ski, snowboard and sled
    // races map to SkiingState. NO_COMPETITION and out-of-range values fall back to
    // PlaygroundState, and out-of-range values map to DISCIPLINE_SKIING.
    const Case cases[] = {
        {SKIING_SLALOM, DISCIPLINE_SKIING, "SkiingState"},
        {SKIING_FREESTYLE, DISCIPLINE_SKIING, "FreeStyleState"},
        {SKIING_DOWNHILL, DISCIPLINE_SKIING, "SkiingState"},
        {SNOWBOARDING_SUPER_G, DISCIPLINE_SNOWBOARDING, "SkiingState"},
        {SNOWBOARDING_FREESTYLE, DISCIPLINE_SNOWBOARDING, "FreeStyleState"},
        {SLEDDING_OBSTACLE_RACE, DISCIPLINE_SLEDDING, "SkiingState"},
        {SLEDDING_TOBOGGAN, DISCIPLINE_SLEDDING, "SkiingState"},
        {BOBSLEDDING_COMPETITION, DISCIPLINE_BOBSLEDDING, "BobsleddingState"},
        {CURLING_COMPETITION, DISCIPLINE_CURLING, "CurlingState"},
        {BIATHLON_COMPETITION, DISCIPLINE_BIATHLON, "BiathlonState"},
        {NO_COMPETITION, NO_DISCIPLINE, "PlaygroundState"},
        {COMPETITION_COUNT, DISCIPLINE_SKIING, "PlaygroundState"},
        {-5, DISCIPLINE_SKIING, "PlaygroundState"},
    };
    for (const Case& c : cases) {
        const CompetitionType competition = static_cast<CompetitionType>(c.competition);
        EXPECT_EQ(DisciplineEvent::DiscplineOfCompetition(competition), c.discipline) << c.competition;
        EXPECT_STREQ(DisciplineEvent::GameStateOfCompetition(competition), c.state) << c.competition;
    }
    const String combo = DisciplineEvent::GetCompetitionComboboxString();
    EXPECT_EQ(std::string(combo.c_str()).rfind("combobox [SkiSlalom][SkiSuperG]", 0), 0u);
    // The combo lists the competitions in enumeration order and ends with a NoCompetition entry
    // after Biathlon.
    EXPECT_TRUE(combo.EndsWith("[Biathlon][NoCompetition]"));
}

TEST(DisciplineEvent, EqualEventsMatchTheirLevelWithoutCase) {
    const DisciplineEvent a(DISCIPLINE_SKIING, SKIING_SLALOM, 1, "SkiSlalom");
    // Discipline, competition and event number must match exactly; only the level ignores case.
    EXPECT_TRUE(a == DisciplineEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 1, "SKISLALOM"));
    EXPECT_FALSE(a == DisciplineEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 2, "SkiSlalom"));
    EXPECT_FALSE(a == DisciplineEvent(DISCIPLINE_SNOWBOARDING, SKIING_SLALOM, 1, "SkiSlalom"));
    EXPECT_FALSE(a == DisciplineEvent(DISCIPLINE_SKIING, SKIING_SLALOM, 1, "SkiSlalom2"));
    EXPECT_TRUE(a.IsBalanceBoardAllowed());
    // Curling does not allow the balance board, while skiing slalom does.
    EXPECT_FALSE(DisciplineEvent(DISCIPLINE_CURLING, CURLING_COMPETITION, 1, "Curling").IsBalanceBoardAllowed());
}

}  // namespace
