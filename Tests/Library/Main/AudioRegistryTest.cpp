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
    registry->Create("Shared", "<CP>\\settings\\shared.txt", Cast::GROUP_PERSISTENT);
    registry->Create("Missing", "<CP>\\settings\\missing.txt", Cast::GROUP_GAMESTATE);
    registry->Create("Level", "<CP>\\settings\\LevelSfx.txt", Cast::GROUP_GAMESTATE, 2);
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
