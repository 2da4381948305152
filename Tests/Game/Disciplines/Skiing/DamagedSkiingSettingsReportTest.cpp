#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Support/SettingsReports.h"

#include <gtest/gtest.h>

namespace {

// A value refused from one of the slope race's settings files is reported with that file. No
// level is loaded: the ramp finds no terrain under it.
class DamagedSkiingSettingsReportTest : public ElementTestBase {};

TEST_F(DamagedSkiingSettingsReportTest, EachRefusedValueIsReportedWithItsFile) {
    const DamagedSettingsBlock blocks[] = {
        // The event's radii are checked when the race first sweeps the rider.
        {"bounding radius", "[SkiingCourseSettings] \"Event\"\n{\n\"PlayerBoundingRadius\" 0.000000\n}\n",
         [](Serializer* reader) {
             SkiingState::EventSettings event(nullptr);
             event.Serialize(reader, "Event");
             event.CheckedRadius();
         }},
        {"wall radius", "[SkiingCourseSettings] \"Event\"\n{\n\"PlayerBoundingRadiusWALL\" -1.000000\n}\n",
         [](Serializer* reader) {
             SkiingState::EventSettings event(nullptr);
             event.Serialize(reader, "Event");
             event.CheckedWallRadius();
         }},
        {"entry count", "[ObstacleBounceMapping] \"Bounces\"\n{\n\"NumEntries\" 2000000000\n}\n",
         [](Serializer* reader) {
             ObstacleBounceMapping bounces;
             bounces.Serialize(reader, "Bounces");
         }},
        {"outside of terrain", "[SkiingRamp] \"Kicker\"\n{\n\"yOffset\" 0.500000\n}\n",
         [](Serializer* reader) {
             SkiingRamp ramp;
             ramp.SetName("Kicker");
             ramp.Serialize(reader, "Kicker");
         }},
    };
    ExpectEachRefusalNamesItsFile(blocks);
}

}  // namespace
