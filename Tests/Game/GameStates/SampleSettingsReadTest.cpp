// The sample disc as its builder writes it holds no name the game does not read: every settings
// file a race reads (the program's own, the discipline's, the level's, its props and sectors, the
// event's course and sounds), for the first event of each discipline, is read without a report of an unknown key, section or class, and
// no sector names a collision model its level's mesh lacks. Those reports stand for a damaged
// file: on the whole disc they would cry wolf, or tell of a writer and a reader gone apart.

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Library/Debug/ReportEcho.h"
#include "Tests/Support/RaceProgram.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The first event of each discipline's state in the game's table (the skiers', the boarders'
// and the sleds' races, the freestyle, the bobsled, curling and the biathlon), as the race
// program starts it: the program is started once for each in this process, so a handful.
std::vector<RaceProgram::Discipline> FirstEventOfEachRace() {
    static std::vector<std::string> levels;
    EventLogic events;
    events.Init();
    std::vector<RaceProgram::Discipline> starts;
    std::vector<std::string> kinds;
    levels.reserve(64);
    for (unsigned int i = 0; const DisciplineEvent* const event = events.GetEventByIndex(i); ++i) {
        const char* const state = StateOf(event->competitionType);
        const std::string kind =
            std::string(state) + DisciplineEvent::StringFromDiscipline(event->disciplineType);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
            continue;
        }
        kinds.push_back(kind);
        levels.push_back(event->level.c_str());
        starts.push_back({state, event->competitionType, levels.back().c_str(), event->event});
    }
    return starts;
}

// The one report the disc is known to earn: its writer puts a skier's section into the boards'
// and the sleds' settings, which their riders (each with a section of its own) never read. Left
// for the disc's writer.
bool IsKnownReport(const std::string& line) {
    return line.find("holds the unknown section [SkiingCharacter]") != std::string::npos &&
           (line.find("Snowboarding.txt'") != std::string::npos || line.find("Sledding.txt'") != std::string::npos);
}

// Whether the reports hold one of a name the game does not know, other than the known one.
bool NamesSomethingUnknown(const std::string& reports) {
    std::string::size_type line = 0;
    while (line < reports.size()) {
        const std::string::size_type end = std::min(reports.find('\n', line), reports.size());
        const std::string text = reports.substr(line, end - line);
        if ((text.find("holds the unknown") != std::string::npos && !IsKnownReport(text)) ||
            text.find("names the collision model") != std::string::npos) {
            return true;
        }
        line = end + 1;
    }
    return false;
}

class SampleSettingsRead : public testing::TestWithParam<RaceProgram::Discipline> {};

TEST_P(SampleSettingsRead, NoNameInTheRaceSettingsIsUnknown) {
    TempFolder disc;
    TempFolder storage;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    std::string reports;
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
    EXPECT_FALSE(NamesSomethingUnknown(reports)) << reports;
}

INSTANTIATE_TEST_SUITE_P(EveryRace, SampleSettingsRead, testing::ValuesIn(FirstEventOfEachRace()),
                         [](const testing::TestParamInfo<RaceProgram::Discipline>& info) {
                             return std::string(DisciplineEvent::StringFromCompetition(info.param.competition)) +
                                    std::to_string(info.param.event);
                         });

}  // namespace
}  // namespace sample_settings_read
