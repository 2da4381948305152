#include "Tools/SampleDisc/SampleRumble.h"

#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Main/Cast.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every pattern the game asks for by name is in the disc's global settings, read the way the
// program reads them (the rumble a member of the cast "Global"), and runs for a while with its
// motor on; and a builder inside a program gives the program's own patterns back.
TEST(SampleRumble, EveryPatternTheGamePlaysIsOnTheDiscAndShakes) {
    ForceFeedback* const rumble = ForceFeedback::Instance();
    SampleRumble::ReadPatterns(rumble, "[Rumble] \"Force Feedback\"\n{\n\"Count\" 1\n\"name  1\" \"Mine\"\n}\n");

    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(SampleGlobalSettings::Write(disc.Root(), error)) << error;
    EXPECT_EQ(rumble->GetConfigCount(), 1);
    EXPECT_NE(rumble->FindRumbleConfig("Mine"), nullptr);

    Cast global{"Global", "", Cast::GROUP_PERSISTENT};
    global.AddMember(rumble, "Force Feedback", false, false);
    AsciiSerializer::ParseFile(SampleGlobalSettings::SETTINGS_FILE, &global, nullptr);
    global.RemoveMember(rumble);

    const char* const played[] = {MenuManager::HOVER_RUMBLE, BobsleddingState::RIDE_RUMBLE, BobsleddingState::CRASH_RUMBLE,
                                  "SkiingCrash", "SkiingLanding", "RideOverIce", "Shoot"};
    for (const char* name : played) {
        const RumbleConfig* const config = rumble->FindRumbleConfig(name);
        ASSERT_NE(config, nullptr) << name;
        EXPECT_GT(config->time, 0.0f) << name;
        EXPECT_GT(config->pulseSet.pulse, 0.0f) << name;
        EXPECT_GE(config->pulseSet.time, config->pulseSet.pulse) << name;
    }
    EXPECT_EQ(rumble->FindRumbleConfig("Mine"), nullptr);
    SampleRumble::ReadPatterns(rumble, "[Rumble] \"Force Feedback\"\n{\n\"Count\" 0\n}\n");
}

}  // namespace
