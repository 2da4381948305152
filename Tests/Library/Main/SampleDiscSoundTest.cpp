/*
 * Builds the sample disc into a file test disc and starts the file system, sound engine, sample
 * manager and music player on it. The audio output is routed to a loopback buffer, so tests can
 * check that the disc's effects, voice-over banks and music load and actually make sound. Each
 * test drives the engine with Update and reads rendered frames back through Peak, the largest
 * absolute sample level. TearDown first removes the registry's banks and the casts they made, then
 * stops the subsystems and restores device output.
 */
#include "Console/ax/AX.h"
#include "Console/snd/SoundSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The sample disc's sound as the program starts it, mixed into the loopback output.
class SampleDiscSound : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed build stops the test and prints the builder's error text.
        ASSERT_TRUE(SampleDiscBuilder().Build(disc.Root(), error)) << error;
        FileSystem::Instance()->Init();
        // Maps "<CP>" to the disc's "common" folder, so paths such as "<CP>/Sound/streams.txt"
        // resolve into it.
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        // Loopback output is what lets AXRenderLoopback read back the mix.
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
        SoundEngine::Instance()->Init();
        SampleManager::Instance()->Init(nullptr);
        MusicPlayer::Instance()->LoadMapping("<CP>/Sound/streams.txt");
    }
    void TearDown() override {
        AudioRegistry::Instance()->Exit();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
        // The "Shared" bank's cast lives in the persistent group, which the line above leaves
        // alone, so it is destroyed by name.
        CastManager::Instance()->DestroyCast("SharedSFX", false, false);
        MusicPlayer::Instance()->Exit();
        SoundEngine::Instance()->Exit();
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
        FileSystem::Instance()->Exit();
    }

    static float Peak(uint32_t frames) {
        // Waits for stream servicing first, so streamed audio is in the mix before frames are
        // rendered; all-silent or zero frames give 0.
        snd::SoundSystem::WaitForStreamService();
        std::vector<float> out(frames);
        EXPECT_TRUE(AXRenderLoopback(out.data(), frames));
        float peak = 0.0f;
        for (float level : out) {
            peak = std::max(peak, std::fabs(level));
        }
        return peak;
    }

    FileTestDisc disc;
};

TEST_F(SampleDiscSound, TheSharedEffectsAndAStatesGroupLoadWithTheirSettingsAndSound) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    // A bank named "Shared" yields the cast "SharedSFX", as the FindCast below relies on.
    registry->Create("Shared", "<CP>\\settings\\shared.txt", Cast::GROUP_PERSISTENT);
    registry->Create("ShowcaseSnowState", "<CP>\\settings\\ShowcaseSnowStateSfx.txt", Cast::GROUP_GAMESTATE);
    ASSERT_EQ(registry->GetLoadedCount(), 2u);
    CastManager* const casts = CastManager::Instance();
    // Applying each settings file to its cast is what gives the events the volume and looping
    // checked below.
    casts->LoadSettings(casts->FindCast("SharedSFX"), "<CP>\\settings\\shared.txt");
    casts->LoadSettings(casts->FindCast("ShowcaseSnowStateSFX"), "<CP>\\settings\\ShowcaseSnowStateSfx.txt");
    SoundEngine* const engine = SoundEngine::Instance();
    ASSERT_NE(engine->FindAudioEvent(SampleSounds::CHIME), nullptr);
    EXPECT_FLOAT_EQ(engine->FindAudioEvent(SampleSounds::CHIME)->volume, 0.7f);
    ASSERT_NE(engine->FindAudioEvent(SampleSounds::WIND), nullptr);
    EXPECT_TRUE(engine->FindAudioEvent(SampleSounds::WIND)->isLooping);
    // Nothing plays yet, so 480 frames must be silent.
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    engine->PlaySfx(SampleSounds::CHIME, 1.0f, 0.0f);
    engine->Update(1.0f / 60.0f);
    // After one 60 Hz update, 3200 rendered frames must carry the chime above 0.05.
    EXPECT_GT(Peak(3200), 0.05f);
}

TEST_F(SampleDiscSound, EveryLanguagesVoiceOverBankHoldsTheAthletesCheers) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    SoundEngine* const engine = SoundEngine::Instance();
    for (const char* id : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        // Builds the bank name from the id, e.g. "ENG" gives "VoEngState" and "GER" gives
        // "VoGerState".
        const std::string bank = std::string("Vo") + id[0] + static_cast<char>(std::tolower(id[1])) +
                                 static_cast<char>(std::tolower(id[2])) + "State";
        registry->Create(bank.c_str(), "", Cast::GROUP_GAMESTATE, SoundEngine::SG_VOICE_OVERS);
        // Exactly one bank is loaded, because each iteration unloads its own at the end.
        ASSERT_EQ(registry->GetLoadedCount(), 1u) << bank;
        // For "ENG" this is "WSD_ENG_FEMALE_CHEER"; its "_01" variant must sit in the voice-over
        // group.
        const std::string cheer = std::string("WSD_") + id + "_FEMALE_CHEER";
        EXPECT_EQ(engine->GetSoundGroup((cheer + "_01").c_str()), SoundEngine::SG_VOICE_OVERS) << bank;
        engine->Update(0.5f);
        engine->PlaySfxRandom(cheer.c_str(), 1, 0.2f, 1.0f);
        engine->Update(1.0f / 60.0f);
        EXPECT_GT(Peak(3200), 0.05f) << bank;
        // Unloading the bank keeps the next language's count at 1.
        registry->UnloadLast();
    }
}

TEST_F(SampleDiscSound, TheShowcasesMusicIsListedAndPlays) {
    for (const char* music : {SampleSounds::MUSIC_SNOW, SampleSounds::MUSIC_ICE}) {
        MusicPlayer::Channel* const channel = MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC);
        channel->Play(music, true);
        ASSERT_TRUE(channel->IsPlaying()) << music;
        SoundEngine::Instance()->Update(1.0f / 60.0f);
        // Music is streamed, so a longer window of 6400 frames is rendered before the level is
        // judged.
        EXPECT_GT(Peak(6400), 0.05f) << music;
        // Stopped so the next track starts on a silent channel.
        channel->Stop();
    }
}

}  // namespace
