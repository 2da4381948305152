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
    sound->Exit();
    EXPECT_FALSE(sound->isInitalised);
}

float Volume(SoundEngine::SoundGroup group) {
    return SoundEngine::Instance()->GetGroupSettings(group).volume;
}

TEST(SoundEngine, GroupVolumesAtStartUpForANewProfileAndFromASavedOne) {
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
    for (SoundEngine::SoundGroup group : {SoundEngine::SG_SFX, SoundEngine::SG_VOICE_OVERS,
                                          SoundEngine::SG_MENU, SoundEngine::SG_LEVEL_SFX}) {
        EXPECT_FLOAT_EQ(Volume(group), 0.8f) << group;
    }
    sound->ResetSoundEngine();
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
    for (SoundEngine::SoundGroup group : {SoundEngine::SG_SFX, SoundEngine::SG_VOICE_OVERS,
                                          SoundEngine::SG_MENU, SoundEngine::SG_LEVEL_SFX}) {
        EXPECT_FLOAT_EQ(Volume(group), 1.0f) << group;
    }
    sound->Init();
    sound->ApplySavedVolumes(0.25f, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.25f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.75f);
    // The menu follows the effects; the level effects are not kept in a profile.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.25f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_LEVEL_SFX), 0.8f);
    sound->Exit();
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
