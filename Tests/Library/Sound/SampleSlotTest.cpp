/*
 * Tests how SampleManager shares its sample slots, how loops go back to their start, how overlays
 * and pauses mute, and how group heap levels and mapping references behave. The fixture
 * initialises the engine, loads Shared and maps SFX_BEEP and SFX_HUM once each. MainMenuState's
 * SFX_MENU is loaded only by the test that needs it. TearDown removes the overlay test so that a
 * later test is not muted. The overlay lambdas capture nothing and read the static overlayShown,
 * so a test turns the overlay off by clearing the flag before its next Update.
 */
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Library/Debug/Debug.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// SFX_HUM is 480 frames long with a loop start at 80, so each pass after the first covers the 400
// frames from 80 to 479. The music loops from frame 1001.
SoundArchiveSource SlotSource() {
    SoundArchiveSource source;
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_BEEP", 48000));
    SoundArchiveSource::Sound hum = SoundTestDisc::MakeSample("SFX_HUM", 480, true);
    hum.loopStart = 80;
    source.sounds.push_back(hum);
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_MENU", 4800));
    SoundArchiveSource::Sound music = SoundTestDisc::MakeStream("STRM_MUSIC", 48000, true);
    music.loopStart = 1001;
    source.sounds.push_back(music);
    source.groups.push_back({"Shared", {"SFX_BEEP", "SFX_HUM"}});
    source.groups.push_back({"MainMenuState", {"SFX_MENU"}});
    return source;
}

class SampleSlots : public testing::Test {
protected:
    void SetUp() override {
        SoundEngine::Instance()->Init();
        manager->LoadGroup("Shared");
        ASSERT_TRUE(manager->CreateSample("SFX_BEEP", "SFX_BEEP", 7));
        ASSERT_TRUE(manager->CreateSample("SFX_HUM", "SFX_HUM", 7));
    }
    // Runs after every test, so an overlay left on cannot mute the next one.
    void TearDown() override { SoundOverlay::SetTest(nullptr); }

    // Static, because a lambda without captures, as passed to SetTest, can read only static state.
    static bool overlayShown;
    SoundTestDisc sound{SlotSource()};
    SampleManager* manager = SampleManager::Instance();
};
bool SampleSlots::overlayShown = false;

TEST_F(SampleSlots, TwelveLoopingSoundsLeaveNoSlotForAThirteenth) {
    std::set<Sample*> slots;
    // Each iteration must get a distinct slot, since the earlier ones are still looping.
    for (int i = 0; i < WiiSound::SAMPLE_COUNT; ++i) {
        Sample* sample = manager->FindFreeSample("SFX_HUM");
        ASSERT_NE(sample, nullptr) << i;
        sample->Play(true);
        slots.insert(sample);
    }
    EXPECT_EQ(slots.size(), 12u);
    // With every slot looping, neither a loaded sound nor an unmapped name gets a slot.
    EXPECT_EQ(manager->FindFreeSample("SFX_BEEP"), nullptr);
    EXPECT_EQ(manager->FindFreeSample("SFX_UNMAPPED"), nullptr);
}

TEST_F(SampleSlots, WhenAllPlayTheFirstOneShotIsCutOffForTheNewSound) {
    Sample* oneShot = nullptr;
    for (int i = 0; i < WiiSound::SAMPLE_COUNT; ++i) {
        // Slot 5 gets a one-shot and every other slot a loop, so the one-shot is the only sound
        // that can be cut off.
        Sample* sample = manager->FindFreeSample(i == 5 ? "SFX_BEEP" : "SFX_HUM");
        ASSERT_NE(sample, nullptr);
        sample->Play(i != 5);
        if (i == 5)
            oneShot = sample;
    }
    ASSERT_TRUE(oneShot->IsPlaying());
    // With all slots busy, the request takes the one-shot's slot, stops it, and gives it the new
    // id.
    Sample* taken = manager->FindFreeSample("SFX_HUM");
    EXPECT_EQ(taken, oneShot);
    EXPECT_FALSE(taken->IsPlaying());
    EXPECT_EQ(taken->GetId(), WiiSound::Instance()->GetArchive(0)->ConvertLabelStringToSoundId("SFX_HUM"));
}

TEST_F(SampleSlots, ALoopingSampleGoesBackToItsLoopStart) {
    Sample* sample = manager->FindFreeSample("SFX_HUM");
    ASSERT_NE(sample, nullptr);
    sample->Play(true);
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(480);
    const std::vector<float> out = sound.Render(480 + 400 + 10);
    for (uint32_t i = 0; i < out.size(); ++i) {
        // For example, i = 480 maps to frame 80, i = 879 to frame 479, and i = 880 back to 80. The
        // 890 frames rendered cover the first pass, one full loop and ten frames more.
        const uint32_t frame = i < 480 ? i : 80 + (i - 480) % 400;
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[frame]), 1e-5f) << i;
    }
}

TEST_F(SampleSlots, ALoopingSoundTheGameStopsHoldingStops) {
    Sample* sample = manager->FindFreeSample("SFX_HUM");
    sample->Play(true);
    // An Update holds the looping sample, so it is still heard afterwards.
    manager->Update(0.0f);
    EXPECT_NE(sound.Render(64)[10], 0.0f);
    // The slot's loop flag is what keeps it held; without it the next frame lets go.
    sample->Stop();
    // Gives the stopped slot its id again. The test then drives the player directly, without the
    // slot holding the sound.
    sample->SetId(sample->GetId());
    snd::SoundHandle handle;
    snd::SoundArchivePlayer* player = WiiSound::Instance()->GetPlayer(0);
    const u32 hum = WiiSound::Instance()->GetArchive(0)->ConvertLabelStringToSoundId("SFX_HUM");
    // The first hold starts the sound.
    ASSERT_EQ(player->detail_HoldSound(&handle, hum, nullptr), snd::SoundArchivePlayer::START_SUCCESS);
    player->Update();
    EXPECT_TRUE(handle.IsAttachedSound());
    // Holding again before the Update keeps the sound for that frame.
    player->detail_HoldSound(&handle, hum, nullptr);
    player->Update();
    EXPECT_TRUE(handle.IsAttachedSound());
    // No hold came before this Update, so the sound is let go.
    player->Update();
    EXPECT_FALSE(handle.IsAttachedSound());
    // It glides out over the next mix period and is silent from then on.
    sound.Settle();
    EXPECT_EQ(sound.Render(64)[10], 0.0f);
}

TEST_F(SampleSlots, AnOverlayMutesASampleWithinOneUpdate) {
    Sample* sample = manager->FindFreeSample("SFX_BEEP");
    sample->Play(false);
    sample->SetVolume(1.0f);
    EXPECT_NE(sound.Render(64)[10], 0.0f);
    overlayShown = true;
    SoundOverlay::SetTest([] { return overlayShown; });
    // One Update with the overlay shown is enough to silence every frame of the next render.
    manager->Update(1.0f / 30.0f);
    sound.Settle();
    const std::vector<float> muted = sound.Render(64);
    EXPECT_EQ(*std::max_element(muted.begin(), muted.end()), 0.0f);
    // The sample still reports volume 1, so the overlay mutes the sound without changing the
    // sample's own volume.
    EXPECT_FLOAT_EQ(sample->GetVolume(), 1.0f);
    overlayShown = false;
    // Clearing the flag and updating once brings the sound back.
    manager->Update(1.0f / 30.0f);
    sound.Settle();
    EXPECT_NE(sound.Render(64)[10], 0.0f);
}

TEST_F(SampleSlots, AStreamPausedByTheGameStaysPausedAfterTheOverlay) {
    AudioStream* paused = manager->CreateAudioStream("STRM_MUSIC");
    AudioStream* playing = manager->CreateAudioStream("STRM_MUSIC");
    ASSERT_NE(paused, nullptr);
    paused->Play(true);
    playing->Play(true);
    sound.Render(64);
    // The game pauses one of the two streams before the overlay appears.
    paused->Pause(true, 0.0f);
    overlayShown = true;
    SoundOverlay::SetTest([] { return overlayShown; });
    // Volume is set before each Update, including while the overlay is shown.
    for (AudioStream* stream : {paused, playing})
        stream->SetVolume(1.0f);
    manager->Update(1.0f / 30.0f);
    sound.Settle();
    const std::vector<float> muted = sound.Render(64);
    EXPECT_EQ(*std::max_element(muted.begin(), muted.end()), 0.0f);
    overlayShown = false;
    for (AudioStream* stream : {paused, playing})
        stream->SetVolume(1.0f);
    manager->Update(1.0f / 30.0f);
    // Hiding the overlay must not resume the stream the game paused.
    EXPECT_TRUE(paused->IsPaused());
    // Only the unpaused stream is heard again, and from where it stopped.
    sound.Settle();
    const float musicVolume = SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(48000, 1000);
    const std::vector<float> out = sound.Render(64);
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[64 + SoundTestDisc::SETTLE_FRAMES + i]) * musicVolume, 1e-5f) << i;
    manager->DestroyAudioStream(paused);
    manager->DestroyAudioStream(playing);
}

TEST_F(SampleSlots, ALoopingStreamGoesBackToItsLoopStart) {
    AudioStream* stream = manager->CreateAudioStream("STRM_MUSIC");
    stream->SetGroup(SoundEngine::SG_MUSIC);
    stream->Play(true);
    stream->SetVolume(1.0f);
    const float musicVolume = SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(48000, 1000);
    // Twenty-four blocks of 4000 cover two lengths of the stream, checking every seventh frame and
    // updating after each block so the stream keeps being refilled.
    for (uint32_t start = 0; start < 48000 * 2; start += 4000) {
        const std::vector<float> out = sound.Render(4000);
        for (uint32_t i = 0; i < 4000; i += 7) {
            const uint32_t at = start + i;
            // For example, at = 48000 maps to 1001, and at = 94999 maps back to 1001, because the
            // loop length is 48000 − 1001 = 46999.
            const uint32_t frame = at < 48000 ? at : 1001 + (at - 48000) % (48000 - 1001);
            ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[frame]) * musicVolume, 1e-5f) << at;
        }
        manager->Update(1.0f / 12.0f);
    }
    manager->DestroyAudioStream(stream);
}

TEST_F(SampleSlots, GroupsStackAsHeapLevelsAndTheirSamplesGoWithThem) {
    // Shared, loaded in SetUp, sits at level 1.
    ASSERT_EQ(manager->GetHeapLevel(), 1);
    EXPECT_EQ(manager->LoadGroup("MainMenuState"), 2);
    ASSERT_TRUE(manager->CreateSample("SFX_MENU", "SFX_MENU", 7));
    Sample* menu = manager->FindFreeSample("SFX_MENU");
    menu->Play(false);
    EXPECT_TRUE(menu->IsPlaying());
    // Unloading returns the level below. The sound playing from that group's data stops with it.
    EXPECT_EQ(manager->UnloadGroup(), 1);
    // The group's data is gone, and the sound that played it with it.
    EXPECT_FALSE(menu->IsPlaying());
    menu = manager->FindFreeSample("SFX_MENU");
    menu->Play(false);
    // The menu sound no longer plays once its group's data is gone, though a slot is still handed
    // out for it.
    EXPECT_FALSE(menu->IsPlaying());
    Sample* beep = manager->FindFreeSample("SFX_BEEP");
    beep->Play(false);
    // Shared's data is untouched, so its sounds still play.
    EXPECT_TRUE(beep->IsPlaying());
    // Unloading again gives 0 both times; the level does not drop below 0.
    EXPECT_EQ(manager->UnloadGroup(), 0);
    EXPECT_EQ(manager->UnloadGroup(), 0);
    // An unknown group still takes a level, so the levels stay in step with the groups.
    EXPECT_EQ(manager->LoadGroup("NoSuchState"), 1);
}

TEST_F(SampleSlots, AMappingLastsUntilItsLastReferenceIsDropped) {
    // A second CreateSample adds a second reference to the mapping SetUp made.
    ASSERT_TRUE(manager->CreateSample("SFX_BEEP", "SFX_BEEP", 7));
    manager->UnloadSample("SFX_BEEP");
    EXPECT_TRUE(manager->IsMapped("SFX_BEEP"));
    // The second unload drops the last reference, and the mapping goes.
    manager->UnloadSample("SFX_BEEP");
    EXPECT_FALSE(manager->IsMapped("SFX_BEEP"));
    // Unloading a name that is no longer mapped leaves the state as it was.
    manager->UnloadSample("SFX_BEEP");
    // Names missing from the archive map nothing, and a stream with a missing name leaves the
    // stream list empty.
    EXPECT_FALSE(manager->CreateSample("SFX_NONE", "SFX_NONE", 7));
    EXPECT_FALSE(manager->IsMapped("SFX_NONE"));
    EXPECT_EQ(manager->CreateAudioStream("STRM_NONE"), nullptr);
    EXPECT_TRUE(manager->GetStreams().empty());
}

TEST(SampleManagerArchive, ABadArchiveIsRefusedWithAnErrorAndTheGameRunsSilent) {
    SoundArchiveWriter::Output output;
    std::string error;
    // Writes a valid archive first, so the only fault is the one byte changed below.
    ASSERT_TRUE(SoundArchiveWriter::Write(SlotSource(), output, error));
    std::string bytes(output.archive.begin(), output.archive.end());
    bytes[64 + 8] = '\x7F';  // a sound count far past the information chunk
    const int errors = Debug::Instance()->GetErrorCount();
    SoundTestDisc sound(bytes);
    // Loading the damaged archive logs at least one error.
    EXPECT_GT(Debug::Instance()->GetErrorCount(), errors);
    SampleManager* manager = SampleManager::Instance();
    // LoadGroup still returns a level, 1 here, so the group levels stay in step.
    EXPECT_EQ(manager->LoadGroup("Shared"), 1);
    // Every sample or stream request then fails with a null or a false, Update still runs, and the
    // mix stays silent.
    EXPECT_FALSE(manager->CreateSample("SFX_BEEP", "SFX_BEEP", 7));
    EXPECT_EQ(manager->FindFreeSample("SFX_BEEP"), nullptr);
    EXPECT_EQ(manager->CreateAudioStream("STRM_MUSIC"), nullptr);
    manager->Update(1.0f / 30.0f);
    EXPECT_EQ(sound.Render(64)[10], 0.0f);
}

}  // namespace
