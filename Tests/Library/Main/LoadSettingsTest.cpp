/*
 * Checks how the cast manager reads a cast's settings file. The path carries the "<CP>" shortcut;
 * the manager first looks for a binary twin under "<PP>" with the bns extension, and the text file
 * serves only without one. Files of no bytes count as absent. LoadAllSettings loads just the casts
 * of the given group that have a path. TunableTestObject's defaults (count 7, speed 1.5, label
 * "default") show which fields a load changed.
 */
#include "CastTestSupport.h"

#include "Library/File/FileSystem.h"
#include "Library/Main/Cast.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/TunableTestObject.h"
#include "Tools/Settings/BnsWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// With "<CP>" mapped to "common" in SetUp, this path resolves to TEXT_ON_DISC.
constexpr const char* SETTINGS_PATH = "<CP>\\Settings\\Global.txt";
// The twin: "<PP>" for "<CP>", extension bns, expanded and in lower case.
constexpr const char* TWIN_ON_DISC = "wii/settings/global.bns";
constexpr const char* TEXT_ON_DISC = "common/Settings/Global.txt";

// Sets only Count, so every other field of the object keeps its default after a text load.
std::string TextSettings(const char* name, int count) {
    return std::string("OBJECT START\nclass type: \"TunableTestObject\"\n[TunableTestObject] \"") + name +
           "\"\n{\n    \"Count\" " + std::to_string(count) + "\n}\n";
}

class LoadSettingsTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        // The shortcuts point at directories of the test disc. TearDown removes them so later
        // tests in the process do not resolve them.
        fs->SetShortcut("<CP>", "common", false);
        fs->SetShortcut("<PP>", "wii", false);
        // The object name matches the one written into both files and passed to AddMember.
        player.SetName("Player");
    }
    void TearDown() override {
        fs->RemoveShortcut("<CP>");
        fs->RemoveShortcut("<PP>");
        CastTestBase::TearDown();
    }

    // The binary twin is written from a fresh object, so it carries every field, all at their
    // defaults except count. The ASSERT inside this void helper returns only from the helper, not
    // from the test.
    void WriteTwin(const char* name, int count) {
        TunableTestObject source;
        source.SetName(name);
        source.count = count;
        BnsWriter writer;
        ASSERT_TRUE(writer.AddObject(&source, false));
        const std::vector<unsigned char> bytes = writer.GetBytes();
        disc.Write(TWIN_ON_DISC, std::string(bytes.begin(), bytes.end()));
    }

    FileTestDisc disc;
    FileSystem* const fs = FileSystem::Instance();
    TunableTestObject player;
};

}  // namespace

// The text file says 11 and the twin says 22; reading 22 shows the twin is taken first.
TEST_F(LoadSettingsTest, TheBinaryTwinComesFirst) {
    Cast* const cast = manager->CreateCast("Global", SETTINGS_PATH, Cast::GROUP_PERSISTENT);
    cast->AddMember(&player, "Player", false, false);
    disc.Write(TEXT_ON_DISC, TextSettings("Player", 11));
    WriteTwin("Player", 22);

    manager->LoadSettings(cast, SETTINGS_PATH);
    EXPECT_EQ(player.count, 22);
    EXPECT_STREQ(player.label.c_str(), "default");  // the twin holds every field
    cast->RemoveMember(&player);
}

TEST_F(LoadSettingsTest, TheTextFileServesWithoutATwin) {
    Cast* const cast = manager->CreateCast("Global", SETTINGS_PATH, Cast::GROUP_PERSISTENT);
    cast->AddMember(&player, "Player", false, false);
    disc.Write(TEXT_ON_DISC, TextSettings("Player", 11));

    manager->LoadSettings(cast, SETTINGS_PATH);
    EXPECT_EQ(player.count, 11);
    EXPECT_FLOAT_EQ(player.speed, 1.5f);  // not in the file: the default stays
    cast->RemoveMember(&player);
}

// Neither file exists: count keeps its default of 7, and no error is counted.
TEST_F(LoadSettingsTest, NoFilesLeaveTheObjectsAsTheyAre) {
    Cast* const cast = manager->CreateCast("Global", SETTINGS_PATH, Cast::GROUP_PERSISTENT);
    cast->AddMember(&player, "Player", false, false);
    const int errors = Errors();
    manager->LoadSettings(cast, SETTINGS_PATH);
    EXPECT_EQ(player.count, 7);
    EXPECT_EQ(Errors(), errors);
    cast->RemoveMember(&player);
}

// Event shares the path but is in another group. Pathless is in the group but has an empty path.
// Only Global should take the twin's 33.
TEST_F(LoadSettingsTest, LoadAllSettingsLoadsTheGroupsCastsWithAPath) {
    TunableTestObject inOtherGroup;
    TunableTestObject inPathless;
    Cast* const global = manager->CreateCast("Global", SETTINGS_PATH, Cast::GROUP_PERSISTENT);
    Cast* const event = manager->CreateCast("Event", SETTINGS_PATH, Cast::GROUP_GAMESTATE);
    Cast* const pathless = manager->CreateCast("Pathless", "", Cast::GROUP_PERSISTENT);
    global->AddMember(&player, "Player", false, false);
    event->AddMember(&inOtherGroup, "Player", false, false);
    pathless->AddMember(&inPathless, "Player", false, false);
    WriteTwin("Player", 33);

    manager->LoadAllSettings(Cast::GROUP_PERSISTENT);
    EXPECT_EQ(player.count, 33);
    EXPECT_EQ(inOtherGroup.count, 7);
    EXPECT_EQ(inPathless.count, 7);
    global->RemoveMember(&player);
    event->RemoveMember(&inOtherGroup);
    pathless->RemoveMember(&inPathless);
}

// A file of no bytes gives the cast nothing: it counts as no settings at all, whether it is the
// text file or its twin, and the other one still serves.
TEST_F(LoadSettingsTest, AnEmptyFileIsNoSettings) {
    struct Case {
        const char* name;
        const char* text;
        const char* twin;
        bool exist;
    };
    const std::string text = TextSettings("Player", 11);
    const Case cases[] = {
        {"none", nullptr, nullptr, false},
        {"an empty text file", "", nullptr, false},
        {"an empty twin", nullptr, "", false},
        {"both empty", "", "", false},
        {"a text file", text.c_str(), nullptr, true},
        {"an empty twin beside a text file", text.c_str(), "", true},
        {"a twin beside an empty text file", "", text.c_str(), true},
    };
    for (const Case& each : cases) {
        // Both files are removed before each case so nothing from the previous case counts.
        // Removing a missing file just returns false.
        std::filesystem::remove(disc.Root() / TEXT_ON_DISC);
        std::filesystem::remove(disc.Root() / TWIN_ON_DISC);
        if (each.text != nullptr) {
            disc.Write(TEXT_ON_DISC, each.text);
        }
        if (each.twin != nullptr) {
            disc.Write(TWIN_ON_DISC, each.twin);
        }
        // In the last case the twin holds text rather than BnsWriter output, yet it still counts.
        // Only a non-empty file matters here, not valid content.
        EXPECT_EQ(manager->SettingsExist(SETTINGS_PATH), each.exist) << each.name;
    }
}
