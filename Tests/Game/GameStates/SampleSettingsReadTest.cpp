// The sample disc as its builder writes it holds no name the game does not read: every settings
// file a race reads (the program's own, the discipline's, the level's, its props and sectors, the
// event's course and sounds), for the first event of each discipline, is read without a report of an unknown key, section or class, and
// no sector names a collision model its level's mesh lacks. Those reports stand for a damaged
// file: on the whole disc they would cry wolf, or tell of a writer and a reader gone apart. Each
// of its events runs from its start to its race without writing anything to standard error but
// the sound device's note.

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Main/CastManager.h"
#include "Tests/Support/RaceProgram.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace sample_settings_read {
namespace {

// The state each competition races in.
const char* StateOf(CompetitionType competition) {
    switch (DisciplineEvent::DiscplineOfCompetition(competition)) {
        case DISCIPLINE_CURLING:
            return "CurlingState";
        case DISCIPLINE_BOBSLEDDING:
            return "BobsleddingState";
        case DISCIPLINE_BIATHLON:
            return "BiathlonState";
        default:
            return competition == SKIING_FREESTYLE || competition == SNOWBOARDING_FREESTYLE ? "FreeStyleState"
                                                                                              : "SkiingState";
    }
}

// Every event of the game's table, as the race program starts it: each competition's events
// run on levels and courses of their own, with files of their own to read.
std::vector<RaceProgram::Discipline> EveryEvent() {
    // The levels' names outlive the table: the starts point into them.
    static std::deque<std::string> levels;
    EventLogic events;
    events.Init();
    std::vector<RaceProgram::Discipline> starts;
    for (unsigned int i = 0; const DisciplineEvent* const event = events.GetEventByIndex(i); ++i) {
        levels.push_back(event->level.c_str());
        starts.push_back({StateOf(event->competitionType), event->competitionType, levels.back().c_str(), event->event});
    }
    return starts;
}

// The lines of standard error other than the sound device's note (a host without one mixes to
// the null output, which the console reports and goes on).
std::vector<std::string> LinesOtherThanTheSoundNote(const std::string& reports) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < reports.size()) {
        const std::size_t end = std::min(reports.find('\n', start), reports.size());
        const std::string line = reports.substr(start, end - start);
        if (!line.empty() && line.rfind("AX: no sound device", 0) != 0) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// Whether the reports hold one of a name the game does not know.
bool NamesSomethingUnknown(const std::string& reports) {
    return reports.find("holds the unknown") != std::string::npos ||
           reports.find("names the collision model") != std::string::npos;
}

class SampleSettingsRead : public testing::TestWithParam<RaceProgram::Discipline> {};

TEST_P(SampleSettingsRead, NoNameInTheRaceSettingsIsUnknown) {
    TempFolder disc;
    TempFolder storage;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    std::string reports;
    const std::size_t castsBefore = CastManager::Instance()->GetAllCasts().size();
    {
        RaceProgram race(disc.Path(), storage.Path(), GetParam());
        testing::internal::CaptureStderr();
        ReportEcho::SetStandardError(true);
        std::string reason;
        const bool started = race.Start(reason);
        ReportEcho::SetStandardError(false);
        reports = testing::internal::GetCapturedStderr();
        if (!started && !GXDevice::Get().HasGL()) {
            GTEST_SKIP() << reason;
        }
        // The race's files are read as its state starts, whether or not the race then reaches
        // its game phase in the frames the program gives it.
        ASSERT_NE(DisciplineState::singleInstance, nullptr) << reason << "\n" << reports;
    }
    // The next event's race starts as the game's one start does: this one left no casts behind,
    // which would fill the cast table until a later race cannot make its own.
    EXPECT_EQ(CastManager::Instance()->GetAllCasts().size(), castsBefore);
    EXPECT_FALSE(NamesSomethingUnknown(reports))
        << DisciplineEvent::StringFromCompetition(GetParam().competition) << " event " << GetParam().event
        << " on the level " << GetParam().level << ":\n"
        << reports;
    // The good disc is silent: a warning there would teach a player to pass over the ones that
    // tell of a damaged file.
    EXPECT_TRUE(LinesOtherThanTheSoundNote(reports).empty())
        << DisciplineEvent::StringFromCompetition(GetParam().competition) << " event " << GetParam().event
        << " on the level " << GetParam().level << " wrote to standard error:\n"
        << reports;
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, SampleSettingsRead, testing::ValuesIn(EveryEvent()),
                         [](const testing::TestParamInfo<RaceProgram::Discipline>& info) {
                             return std::string(DisciplineEvent::StringFromCompetition(info.param.competition)) +
                                    std::to_string(info.param.event);
                         });

}  // namespace
}  // namespace sample_settings_read
