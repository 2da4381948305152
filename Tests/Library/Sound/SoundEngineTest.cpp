#include "Library/Sound/SoundEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundEngine, TheMasterVolumeNeedsARunningEngine) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Exit();
    sound->SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 1.0f);
    sound->Init();
    EXPECT_TRUE(sound->isInitalised);
    sound->SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->GetGroupSettings(SoundEngine::SG_MENU).volume, 1.0f);
    sound->Exit();
    EXPECT_FALSE(sound->isInitalised);
}

TEST(SoundEngine, AMutedEngineComesBackAtTheNextUpdate) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    sound->DisableUntilUpdate();
    EXPECT_TRUE(sound->disableUntilUpdate);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.0f);
    sound->Update(0.25f);
    EXPECT_FALSE(sound->disableUntilUpdate);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->GetCurrentTime(), 0.25f);
    sound->Exit();
}

TEST(SoundEngine, EventsBelongToTheEffectsGroupUntilPutElsewhere) {
    SoundEngine* const sound = SoundEngine::Instance();
    EXPECT_EQ(sound->GetSoundGroup("NEVER_SET"), SoundEngine::SG_SFX);
    sound->SetSoundGroup("WSD_TEST", SoundEngine::SG_MENU);
    EXPECT_EQ(sound->GetSoundGroup("WSD_TEST"), SoundEngine::SG_MENU);
    sound->SetSoundGroup("WSD_TEST", SoundEngine::SG_LEVEL_SFX);
    EXPECT_EQ(sound->GetSoundGroup("WSD_TEST"), SoundEngine::SG_LEVEL_SFX);
}

}  // namespace
