#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Support/RaceProgram.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Frames of the running race checked, past the warm-up the race program gives it: long
// enough for the remote's tilt to change sides a few times and for the crowd, props and
// obstacles further down the slope to come into view.
constexpr int CHECKED_RACE_FRAMES = 300;

// The downhill's first event, and each slope family's race on its own event's run: the skier
// and the boarder crash into the course's props and hear the commentator, and the sled's run
// opens on more sectors and new materials as it goes down.
const RaceProgram::Discipline RACE_FRAME_RACES[] = {
    RaceProgram::SLOPE_RACE,
    {"SkiingState", SKIING_DOWNHILL, "SkiDownhill", 2},
    {"SkiingState", SNOWBOARDING_DOWNHILL, "SnowboardDownhill", 1},
    {"SkiingState", SLEDDING_OBSTACLE_RACE, "Sled1", 1},
};

class SkiingRaceFrame : public testing::TestWithParam<RaceProgram::Discipline> {};

// A steady frame of a slope race, the whole program's (update and render submission, the
// rider, the crowd, the HUD, the sounds and the commentator's lines it starts), takes nothing
// from the heaps: what comes into view or starts to sound was made ready when it loaded. Its
// own program, as the race stands up every service of the game.
TEST_P(SkiingRaceFrame, ASteadyRaceFrameAllocatesNothing) {
    TempFolder disc;
    TempFolder storage;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    RaceProgram race(disc.Path(), storage.Path(), GetParam());
    std::string reason;
    if (!race.Start(reason)) {
        if (!GXDevice::Get().HasGL()) {
            GTEST_SKIP() << reason;
        }
        FAIL() << reason;
    }
    double ignored = 0.0;
    u64 allocations = 0;
    for (int frame = 0; frame < CHECKED_RACE_FRAMES; ++frame) {
        const u64 before = GetHeapAllocationCount();
        race.Frame(ignored);
        allocations += GetHeapAllocationCount() - before;
        RaceProgram::Present();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(RaceProgram::Racing());
}

INSTANTIATE_TEST_SUITE_P(EverySlopeFamily, SkiingRaceFrame, testing::ValuesIn(RACE_FRAME_RACES),
                         [](const testing::TestParamInfo<RaceProgram::Discipline>& info) {
                             return std::string(DisciplineEvent::StringFromCompetition(info.param.competition)) +
                                    info.param.level;
                         });

}  // namespace
