#include "Game/GameElements/BoidGroup.h"
#include "Game/GameElements/Lensflares.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/GameElements/Spectators.h"
#include "Tests/Game/GameElements/CrowdTestSetup.h"
#include "Tests/Support/SettingsReports.h"

#include <gtest/gtest.h>

namespace {

// A value refused from a settings file is reported with the file it came from. The crowd's
// settings are one for the game: the set-up gives them back with their defaults.
class DamagedElementSettingsReportTest : public CrowdTestSetup {};

TEST_F(DamagedElementSettingsReportTest, EachRefusedValueIsReportedWithItsFile) {
    const auto readGroup = [](Serializer* reader) {
        Spectators group;
        group.Serialize(reader, "Group");
    };
    const DamagedSettingsBlock blocks[] = {
        {"sprites", "[Lensflares] \"Sun\"\n{\n\"count\" 2000000000\n}\n",
         [](Serializer* reader) {
             Lensflares flares;
             flares.Serialize(reader, "Sun");
         }},
        {"MAX_ANIMS", "[BoidGroup] \"Flock\"\n{\n\"Count\" 2\n\"MAX_ANIMS\" 1000000\n}\n",
         [](Serializer* reader) {
             BoidGroup flock;
             flock.Serialize(reader, "Flock");
         }},
        {"layers", "[SkyDome] \"Sky\"\n{\n\"LayerCount\" 2000000000\n}\n",
         [](Serializer* reader) {
             SkyDome sky;
             sky.Serialize(reader, "Sky");
         }},
        {"entries", "[SpectatorSettings] \"Crowd\"\n{\n[LodLimits] \"LodLimits\"\n{\n\"Count\" 2000000000\n}\n}\n",
         [this](Serializer* reader) { settings->Serialize(reader, "Crowd"); }},
        // A spectator group's count, too large or below 0.
        {"\"Count\" 2000000000", "[Spectators] \"Group\"\n{\n[Spectators] \"Spectators\"\n{\n\"Count\" 2000000000\n}\n}\n",
         readGroup},
        {"\"Count\" -5", "[Spectators] \"Group\"\n{\n[Spectators] \"Spectators\"\n{\n\"Count\" -5\n}\n}\n", readGroup},
    };
    ExpectEachRefusalNamesItsFile(blocks);
}

}  // namespace
