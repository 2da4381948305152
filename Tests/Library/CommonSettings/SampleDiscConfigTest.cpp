#include "Library/CommonSettings.h"

#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game reads the sample disc's configuration where it reads its own: from the common
// archive, mounted before the configuration is read. The disc names the strap reminder, as a
// console game's disc does; the reminder runs during start-up, so the states begin with the
// logos.
TEST(SampleDiscConfig, StartsWithTheStrapReminderThenTheLogosWithTheDataRootsAndTheConsoleLanguage) {
    FileTestDisc disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    FileSystem::Instance()->Init();
    ASSERT_TRUE(DataFileSystem::Instance()->Open(SampleDiscBuilder::COMMON_ARCHIVE, DataFileSystem::OM_ASYNC,
                                                 DataFileSystem::MH_MEM1));
    CommonSettings settings;
    settings.SetLanguage(CommonSettings::LANGUAGE_GERMAN);
    settings.ParseFile(CommonSettings::CONFIG_FILE, CommonSettings::COMMON_SECTION);
    settings.ParseFile(CommonSettings::CONFIG_FILE, CommonSettings::PLATFORM_SECTION);
    DataFileSystem::Instance()->Close(SampleDiscBuilder::COMMON_ARCHIVE, false);

    EXPECT_STREQ(settings.startState.c_str(), "LogoState");
    ASSERT_FALSE(settings.startStateParams.empty());
    EXPECT_STREQ(settings.startStateParams.front().name.c_str(), "name");
    EXPECT_STREQ(settings.startStateParams.front().value.c_str(), "StrapReminderState");
    EXPECT_STREQ(settings.commonPath.c_str(), "common");
    EXPECT_STREQ(settings.projectPath.c_str(), "wii");
    EXPECT_EQ(settings.language, CommonSettings::LANGUAGE_GERMAN);
    EXPECT_EQ(settings.startCompetition, NO_COMPETITION);
}

}  // namespace
