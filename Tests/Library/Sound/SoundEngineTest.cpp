#include "Library/Sound/SoundEngine.h"

#include "Library/Sound/Voice.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    sound->SetMasterVolume(1.0f);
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
    sound->GetGroupSettings(SoundEngine::SG_SFX).pitch = 1.5f;
    sound->GetGroupSettings(SoundEngine::SG_SFX).pan = -0.25f;
    sound->ApplySavedVolumes(0.25f, 0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.25f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.75f);
    // The menu takes the effects' whole settings; the level effects are not kept in a profile.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetGroupSettings(SoundEngine::SG_MENU).pitch, 1.5f);
    EXPECT_FLOAT_EQ(sound->GetGroupSettings(SoundEngine::SG_MENU).pan, -0.25f);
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

using SoundEvents = SoundFixture;

TEST_F(SoundEvents, ASampleSoundsAtEventTimesGroupTimesMasterVolume) {
    AudioEventList* const list = AddGroup({"WSD_BELL"});
    list->GetAudioEvent("WSD_BELL")->volume = 0.5f;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 0.8f;
    engine->SetMasterVolume(0.5f);
    engine->PlaySfx("WSD_BELL", 0.5f, 0.0f);
    // Nothing sounds before the update that takes a slot.
    EXPECT_TRUE(output->Playing().empty());
    engine->Update(1.0f / 60.0f);
    const RecordingSoundOutput::Sound* const bell = output->Find(output->FindSoundId("WSD_BELL"));
    ASSERT_NE(bell, nullptr);
    EXPECT_FLOAT_EQ(bell->volume, 0.5f * 0.5f * 0.8f * 0.5f);
    // A group level changed and re-applied reaches the playing sound.
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 0.4f;
    engine->UpdateVolumes();
    EXPECT_FLOAT_EQ(bell->volume, 0.5f * 0.5f * 0.4f * 0.5f);
    engine->SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(bell->volume, 0.5f * 0.5f * 0.4f);
}

TEST_F(SoundEvents, GroupsScaleVolumeAndPitchAndShiftThePan) {
    AddGroup({"WSD_MENU_CLICK", "WSD_LEVEL_WIND"});
    SoundEngine* const engine = SoundEngine::Instance();
    ASSERT_TRUE(engine->SetSoundGroup("WSD_MENU_CLICK", SoundEngine::SG_MENU));
    EXPECT_FALSE(engine->SetSoundGroup("WSD_UNKNOWN", SoundEngine::SG_MENU));
    EXPECT_EQ(engine->GetSoundGroup("WSD_MENU_CLICK"), SoundEngine::SG_MENU);
    EXPECT_EQ(engine->GetSoundGroup("WSD_LEVEL_WIND"), SoundEngine::SG_SFX);
    SoundEngine::GroupSettings& menu = engine->GetGroupSettings(SoundEngine::SG_MENU);
    menu.volume = 0.5f;
    menu.pitch = 2.0f;
    menu.pan = 0.75f;
    engine->PlaySfx("WSD_MENU_CLICK", 1.0f, 0.5f);
    engine->PlaySfx("WSD_LEVEL_WIND", 1.0f, 0.5f);
    engine->Update(0.0f);
    const RecordingSoundOutput::Sound* const click = output->Find(output->FindSoundId("WSD_MENU_CLICK"));
    const RecordingSoundOutput::Sound* const wind = output->Find(output->FindSoundId("WSD_LEVEL_WIND"));
    ASSERT_NE(click, nullptr);
    ASSERT_NE(wind, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.5f);
    EXPECT_FLOAT_EQ(click->pitch, 2.0f);
    // 0.5 + 0.75 is held at the right edge.
    EXPECT_FLOAT_EQ(click->pan, 1.0f);
    EXPECT_FLOAT_EQ(wind->volume, 0.8f);
    EXPECT_FLOAT_EQ(wind->pitch, 1.0f);
    EXPECT_FLOAT_EQ(wind->pan, 0.5f);
}

TEST_F(SoundEvents, AShownOverlayMutesEverySampleWithinOneUpdate) {
    AudioEventList* const list = AddGroup({"WSD_LOOP"});
    list->GetAudioEvent("WSD_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->PlaySfx("WSD_LOOP", 1.0f, 0.0f);
    engine->Update(0.0f);
    const RecordingSoundOutput::Sound* const loop = output->Find(output->FindSoundId("WSD_LOOP"));
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
    static bool shown = false;
    Sample::SetOverlayQuery([] { return shown; });
    shown = true;
    engine->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);
    shown = false;
    engine->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
}

TEST_F(SoundEvents, ANewSoundCutsAOneShotButNeverALoop) {
    AudioEventList* const list = AddGroup({"WSD_LOOP", "WSD_SHOT", "WSD_NEW"});
    list->GetAudioEvent("WSD_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    const unsigned long loopId = output->FindSoundId("WSD_LOOP");
    const unsigned long newId = output->FindSoundId("WSD_NEW");
    struct Case {
        int loops;
        bool newSounds;
    };
    for (const Case& test : {Case{11, true}, Case{12, false}}) {
        for (int index = 0; index < test.loops; ++index) {
            engine->PlaySfx("WSD_LOOP", 1.0f, 0.0f);
        }
        for (int index = test.loops; index < WiiSound::SAMPLE_COUNT; ++index) {
            engine->PlaySfx("WSD_SHOT", 1.0f, 0.0f);
        }
        engine->Update(0.0f);
        ASSERT_EQ(output->Playing().size(), 12u) << test.loops;
        engine->PlaySfx("WSD_NEW", 1.0f, 0.0f);
        engine->Update(0.0f);
        EXPECT_EQ(output->Find(newId) != nullptr, test.newSounds) << test.loops;
        int loopsPlaying = 0;
        for (const RecordingSoundOutput::Sound* sound : output->Playing()) {
            loopsPlaying += sound->id == loopId ? 1 : 0;
        }
        EXPECT_EQ(loopsPlaying, test.loops);
        EXPECT_EQ(output->Playing().size(), 12u) << test.loops;
        // Every slot silent for the next case; the tidy-up takes the voices.
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            WiiSound::Instance()->GetSample(index).Stop();
        }
        engine->Update(0.0f);
        EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
    }
}

}  // namespace

namespace {

using SoundEventPlay = SoundFixture;

TEST_F(SoundEventPlay, AVoiceStoppedBeforeTheNextUpdateNeverStarts) {
    AddGroup({"WSD_HORN"});
    SoundEngine* const engine = SoundEngine::Instance();
    Voice* voice = engine->CreateSfx("WSD_HORN");
    ASSERT_NE(voice, nullptr);
    voice->Play();
    voice->Stop();
    engine->Update(0.0f);
    EXPECT_TRUE(output->started.empty());
    EXPECT_FALSE(voice->IsPlaying());
    engine->ReleaseSfx(voice);
    EXPECT_EQ(voice, nullptr);
    engine->Update(0.0f);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

TEST_F(SoundEventPlay, AReleasedLoopPlaysOnUntilStoppedAndAnUnknownNameLeavesNothing) {
    AudioEventList* const list = AddGroup({"WSD_ENGINE"});
    list->GetAudioEvent("WSD_ENGINE")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->PlaySfx("WSD_NOWHERE", 1.0f, 0.0f);
    EXPECT_EQ(engine->CreateSfx("WSD_NOWHERE"), nullptr);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
    Voice* voice = engine->CreateSfx("WSD_ENGINE");
    Voice* const kept = voice;
    voice->Play();
    engine->Update(0.0f);
    engine->ReleaseSfx(voice);
    for (int frame = 0; frame < 3; ++frame) {
        engine->Update(1.0f / 60.0f);
        ASSERT_NE(output->Find(output->FindSoundId("WSD_ENGINE")), nullptr) << frame;
    }
    kept->Stop();
    engine->Update(0.0f);
    output->Update();
    EXPECT_TRUE(output->Playing().empty());
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

TEST_F(SoundEventPlay, RandomVariantsAreRateLimitedAndAvoidTheLastOne) {
    AddGroup({"WSD_CHEER_01", "WSD_CHEER_02", "WSD_CHEER_03", "WSD_SOLO_01"});
    SoundEngine* const engine = SoundEngine::Instance();
    // A name not played before counts as played at time 0.
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    EXPECT_TRUE(engine->GetLastRandomSfx().IsEmpty());
    engine->Update(0.25f);
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    const String first = engine->GetLastRandomSfx();
    EXPECT_FALSE(first.IsEmpty());
    // Within 0.2 s of the last play: nothing.
    engine->Update(0.1f);
    engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
    EXPECT_TRUE(engine->GetLastRandomSfx() == first);
    std::set<std::string> seen;
    for (int play = 0; play < 30; ++play) {
        engine->Update(0.25f);
        const String before = engine->GetLastRandomSfx();
        engine->PlaySfxRandom("WSD_CHEER", 3, 0.2f, 1.0f);
        EXPECT_FALSE(engine->GetLastRandomSfx() == before) << play;
        seen.insert(engine->GetLastRandomSfx().c_str());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"WSD_CHEER_01", "WSD_CHEER_02", "WSD_CHEER_03"}));
    // One variant only: after sixteen draws equal to the last it is played again.
    for (int play = 0; play < 2; ++play) {
        engine->Update(0.25f);
        engine->PlaySfxRandom("WSD_SOLO", 1, 0.2f, 1.0f);
        EXPECT_STREQ(engine->GetLastRandomSfx().c_str(), "WSD_SOLO_01");
    }
    engine->Update(0.0f);
    unsigned int solos = 0;
    for (unsigned long id : output->started) {
        solos += id == output->FindSoundId("WSD_SOLO_01") ? 1u : 0u;
    }
    EXPECT_EQ(solos, 2u);
}

TEST_F(SoundEventPlay, UnloadingTheTopGroupStopsItsVoicesAndFreesItsSamples) {
    SoundEngine* const engine = SoundEngine::Instance();
    AddGroup({"WSD_SHARED"});
    engine->LoadGroup("Shared");
    AudioEventList* const level = AddGroup({"WSD_LEVEL", "WSD_LEVEL", "WSD_SHARED"});
    level->GetAudioEvent("WSD_LEVEL")->isLooping = true;
    engine->LoadGroup("Level");
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 2);
    Voice* held = engine->CreateSfx("WSD_LEVEL");
    held->Play();
    engine->Update(0.0f);
    ASSERT_EQ(output->Playing().size(), 1u);
    engine->UnloadGroup();
    output->Update();
    EXPECT_TRUE(output->Playing().empty());
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 1);
    EXPECT_EQ(output->level, 1);
    // Two references of the level went, one of the shared event's two stays.
    EXPECT_FALSE(SampleManager::Instance()->IsMapped("WSD_LEVEL"));
    EXPECT_TRUE(SampleManager::Instance()->IsMapped("WSD_SHARED"));
    // The held voice is no longer updated: Play never starts it.
    held->Play();
    engine->Update(0.0f);
    EXPECT_TRUE(output->Playing().empty());
    engine->ReleaseSfx(held);
    engine->UnloadGroup();
    engine->UnloadGroup();
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 0);
    EXPECT_FALSE(SampleManager::Instance()->IsMapped("WSD_SHARED"));
}

}  // namespace
