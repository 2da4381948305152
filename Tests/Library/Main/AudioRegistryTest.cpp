/*
 * Checks AudioRegistry, which keeps loaded sound groups on a stack. A group is loaded only when a
 * list file named after it exists under common/Sound, and a cast named after the group plus SFX
 * holds its event list. The first fixture works on a bare file system. The second runs a sound
 * engine over an archive that knows some labels, and checks how list lines are parsed, how many
 * fit and what unloading releases. UnloadLast removes the top group and Exit empties the stack.
 */
#include "Library/Main/AudioRegistry.h"

#include "Library/File/FileSystem.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

namespace {

class AudioRegistryDisc : public testing::Test {
protected:
    void SetUp() override {
        FileSystem::Instance()->Init();
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        disc.Write("common/Sound/Shared.txt", "");
        disc.Write("common/Sound/Level.txt", "");
    }
    // Exit empties the registry but the casts stay with CastManager. The game-state group is
    // destroyed as a whole, and SharedSFX, made in the persistent group, has to be destroyed by
    // name.
    void TearDown() override {
        AudioRegistry::Instance()->Exit();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
        CastManager::Instance()->DestroyCast("SharedSFX", false, false);
        FileSystem::Instance()->Exit();
    }

    FileTestDisc disc;
};

TEST_F(AudioRegistryDisc, AGroupWithAListIsLoadedAndOneWithoutIsNot) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    // Only Shared and Level have list files written by SetUp, and Missing has none. The settings
    // path passed here does not decide loading; the file under common/Sound named after the group
    // does.
    registry->Create("Shared", "<CP>\\settings\\shared.txt", Cast::GROUP_PERSISTENT);
    registry->Create("Missing", "<CP>\\settings\\missing.txt", Cast::GROUP_GAMESTATE);
    registry->Create("Level", "<CP>\\settings\\LevelSfx.txt", Cast::GROUP_GAMESTATE, 2);
    // Loaded groups keep creation order, Missing is skipped without a gap, and the engine holds
    // one event list per loaded group.
    ASSERT_EQ(registry->GetLoadedCount(), 2u);
    EXPECT_STREQ(registry->GetGroups()[0].c_str(), "Shared");
    EXPECT_STREQ(registry->GetGroups()[1].c_str(), "Level");
    EXPECT_EQ(SoundEngine::Instance()->GetListCount(), 2u);
    Cast* const cast = CastManager::Instance()->FindCast("LevelSFX");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->GetGroup(), Cast::GROUP_GAMESTATE);
    EXPECT_EQ(CastManager::Instance()->FindCast("MissingSFX"), nullptr);
}

TEST_F(AudioRegistryDisc, GroupsGoFromTheTopAndExitEmptiesTheStack) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    registry->Create("Shared", "", Cast::GROUP_PERSISTENT);
    registry->Create("Level", "", Cast::GROUP_GAMESTATE);
    // UnloadLast takes the most recent group, Level, and leaves Shared below it. After Exit, a
    // further UnloadLast on the empty stack changes nothing.
    registry->UnloadLast();
    ASSERT_EQ(registry->GetLoadedCount(), 1u);
    EXPECT_STREQ(registry->GetGroups()[0].c_str(), "Shared");
    registry->Exit();
    EXPECT_EQ(registry->GetLoadedCount(), 0u);
    EXPECT_EQ(SoundEngine::Instance()->GetListCount(), 0u);
    registry->UnloadLast();
    EXPECT_EQ(registry->GetLoadedCount(), 0u);
}

}  // namespace

#include "Library/Debug/Debug.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SampleManager.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <string>

namespace {

// The registry over a running engine and a sound archive that knows some of the labels.
class AudioRegistryLists : public SoundFixture {
protected:
    void SetUp() override {
        // WSD_CUT and WSD_THREE_QUOTES are labels the archive knows, so their absence later comes
        // from the line rules alone.
        StartSound({"WSD_FIRST", "WSD_FITS", "WSD_CUT", "WSD_THREE_QUOTES"});
        // The shortcut points <CP> at the same common folder the list files are written to.
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    }
    void TearDown() override {
        AudioRegistry::Instance()->Exit();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
        SoundFixture::TearDown();
    }
};

// A line of exactly length characters: "name" "x" padded with spaces between the two.
std::string LineOf(const std::string& name, size_t length) {
    // LineOf("WSD_FITS", 199) has an 11-character head and a 3-character tail, so 185 spaces go
    // between them.
    const std::string head = "\"" + name + "\" ";
    const std::string tail = "\"x\"";
    return head + std::string(length - head.size() - tail.size(), ' ') + tail;
}

TEST_F(AudioRegistryLists, ListLinesNeedFourQuotesAndAreReadUpTo199Characters) {
    // A # line is skipped although it has four quotes, and ab has none. Trailing words after the
    // fourth quote are allowed, while three quotes or a single string are refused. The
    // 199-character line is read whole; the 200-character line loses its last quote to the
    // 199-character limit and is refused.
    const std::string list = "# \"WSD_COMMENT\" \"x\"\n"
                             "ab\n"
                             "\"WSD_FIRST\" \"1\" trailing words\n"
                             "\"WSD_THREE_QUOTES\" \"\n"
                             "\"WSD_ONE_STRING\"\n" +
                             LineOf("WSD_FITS", 199) + "\n" + LineOf("WSD_CUT", 200) + "\n" +
                             "\"WSD_FIRST\" \"again\"\n";
    sound->disc.Write("common/Sound/Level.txt", list);
    // The fourth argument sets the engine's sound group for the listed names, which is read back
    // for WSD_FITS below.
    AudioRegistry::Instance()->Create("Level", "", Cast::GROUP_GAMESTATE, SoundEngine::SG_LEVEL_SFX);
    SoundEngine* const engine = SoundEngine::Instance();
    ASSERT_EQ(engine->GetListCount(), 1u);
    AudioEventList* const events = engine->GetTopList();
    // In file order; the name listed twice takes a second element.
    ASSERT_EQ(events->GetCount(), 3);
    EXPECT_STREQ(events->GetAudioEvent(0)->GetName(), "WSD_FIRST");
    EXPECT_STREQ(events->GetAudioEvent(1)->GetName(), "WSD_FITS");
    EXPECT_STREQ(events->GetAudioEvent(2)->GetName(), "WSD_FIRST");
    for (const char* absent : {"WSD_COMMENT", "WSD_THREE_QUOTES", "WSD_ONE_STRING", "WSD_CUT"}) {
        EXPECT_EQ(events->GetAudioEvent(absent), nullptr) << absent;
        EXPECT_FALSE(SampleManager::Instance()->IsMapped(absent)) << absent;
    }
    EXPECT_EQ(engine->GetSoundGroup("WSD_FITS"), SoundEngine::SG_LEVEL_SFX);
    // The event list is the member "SFX" of the group's cast, which fills it from its settings.
    Cast* const cast = CastManager::Instance()->FindCast("LevelSFX");
    ASSERT_NE(cast, nullptr);
    ASSERT_NE(cast->FindMember("SFX", 0), nullptr);
    EXPECT_EQ(cast->FindMember("SFX", 0)->object, events);
    // The archive's group went onto the heap's stack above the test's own.
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 2);
    // Two references on WSD_FIRST: one unload of the group drops both.
    AudioRegistry::Instance()->UnloadLast();
    EXPECT_FALSE(SampleManager::Instance()->IsMapped("WSD_FIRST"));
    // The cast itself stays, so the same pointer can still be asked; only its SFX member is gone.
    EXPECT_EQ(cast->FindMember("SFX", 0), nullptr);
}

TEST_F(AudioRegistryLists, AListPastItsCapacityKeepsTheFirstEntriesAndWarns) {
    std::string list;
    // Entries are named WSD_0 up to WSD_(CAPACITY+2). The checks on WSD_511 and WSD_512 take
    // CAPACITY to be 512, so these are the last kept and the first dropped index.
    for (int index = 0; index < AudioEventList::CAPACITY + 3; ++index) {
        list += "\"WSD_" + std::to_string(index) + "\" \"x\"\n";
    }
    // The archive's own group, so that its loading has nothing to report.
    sound->disc.Write("common/Sound/Test.txt", list);
    // Counting warnings around Create singles out the one warning for the overflow.
    const int warnings = Debug::Instance()->GetWarningCount();
    AudioRegistry::Instance()->Create("Test", "", Cast::GROUP_GAMESTATE);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    AudioEventList* const events = SoundEngine::Instance()->GetTopList();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetCount(), AudioEventList::CAPACITY);
    EXPECT_NE(events->GetAudioEvent("WSD_511"), nullptr);
    EXPECT_EQ(events->GetAudioEvent("WSD_512"), nullptr);
    // A full list also refuses a direct addition, answering null.
    EXPECT_EQ(events->AddAudioEvent("WSD_MORE"), nullptr);
}

}  // namespace
