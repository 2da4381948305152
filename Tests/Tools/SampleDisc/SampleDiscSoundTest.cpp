/*
 * Tests of the sample disc's sound, run with the sound system started by a fixture member that
 * lives for each test. Peak measures what actually reaches the loopback output, so each test
 * checks audible results, not just loaded data. The tests load effect groups and their cast
 * settings and check the events' values. They also load and unload each state's group one at a
 * time without raising warnings or leaking sample heap, and play each music track on the music
 * channel.
 */
#include "Console/ax/AX.h"
#include "Console/snd/SoundSystem.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/StartedSampleDiscSound.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"
#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The sample disc's sound as the program starts it, mixed into the loopback output.
class SampleDiscSound : public testing::Test {
protected:
    // Waits for the stream service, then renders `frames` samples of loopback output. It returns
    // the largest absolute sample, so negative swings count too: samples {0.1, -0.3, 0.2} give
    // 0.3, and silence gives 0.
    static float Peak(uint32_t frames) {
        snd::SoundSystem::WaitForStreamService();
        std::vector<float> out(frames);
        EXPECT_TRUE(AXRenderLoopback(out.data(), frames));
        float peak = 0.0f;
        for (float level : out) {
            peak = std::max(peak, std::fabs(level));
        }
        return peak;
    }

    StartedSampleDiscSound sound;
};

TEST_F(SampleDiscSound, TheSharedEffectsAndAStatesGroupLoadWithTheirSettingsAndSound) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    registry->Create("Shared", "<CP>\\Settings\\shared.txt", Cast::GROUP_PERSISTENT);
    registry->Create("ShowcaseSnowState", "<CP>\\Settings\\ShowcaseSnowStateSfx.txt", Cast::GROUP_GAMESTATE);
    // A count of 2 after two Create calls means both groups loaded.
    ASSERT_EQ(registry->GetLoadedCount(), 2u);
    CastManager* const casts = CastManager::Instance();
    // The casts' settings are loaded from the same files after creation; the event volume, pitch
    // variation and looping checks below depend on this step.
    casts->LoadSettings(casts->FindCast("SharedSFX"), "<CP>\\Settings\\shared.txt");
    casts->LoadSettings(casts->FindCast("ShowcaseSnowStateSFX"), "<CP>\\Settings\\ShowcaseSnowStateSfx.txt");
    SoundEngine* const engine = SoundEngine::Instance();
    ASSERT_NE(engine->FindAudioEvent(SampleSoundEvents::CHIME), nullptr);
    EXPECT_FLOAT_EQ(engine->FindAudioEvent(SampleSoundEvents::CHIME)->volume, 0.7f);
    EXPECT_FLOAT_EQ(engine->FindAudioEvent(SampleSoundEvents::CHIME)->pitchVariation, 0.05f);
    ASSERT_NE(engine->FindAudioEvent(SampleSoundEvents::WIND), nullptr);
    EXPECT_TRUE(engine->FindAudioEvent(SampleSoundEvents::WIND)->isLooping);
    // Nothing has played yet, so the mix must be silent before the chime.
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    engine->PlaySfx(SampleSoundEvents::CHIME, 1.0f, 0.0f);
    // One engine update after PlaySfx is needed before the chime shows up in the rendered output.
    engine->Update(1.0f / 60.0f);
    EXPECT_GT(Peak(3200), 0.05f);
}

TEST_F(SampleDiscSound, EveryLanguagesVoiceOverBankAndEveryStatesGroupLoadsWithoutAReport) {
    AudioRegistry* const registry = AudioRegistry::Instance();
    // A baseline warning count is taken so that only warnings raised by these loads are compared
    // at the end.
    const int warnings = Debug::Instance()->GetWarningCount();
    for (const char* group : {"VoEngState", "VoGerState", "VoFraState", "VoEspState", "VoItaState", "LogoState",
                              "MainMenuState", "SkiingState", "CeremonialState", "ShowcaseIceState"}) {
        registry->Create(group, "", Cast::GROUP_GAMESTATE, SoundEngine::SG_SFX);
        EXPECT_EQ(registry->GetLoadedCount(), 1u) << group;
        // Each group is unloaded before the next one, so the count of 1 always refers to the group
        // just created.
        registry->UnloadLast();
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    // With every group unloaded, the sample heap must be back to 0, so each unload freed what its
    // load took.
    EXPECT_EQ(SampleManager::Instance()->GetHeapLevel(), 0);
}

// The main menu's music by the name the menu plays it under, and the showcase's.
TEST_F(SampleDiscSound, TheMainMenusAndTheShowcasesMusicIsListedAndPlays) {
    for (const char* music : {MainMenuState::MENU_MUSIC, SampleSoundEvents::MUSIC_SNOW, SampleSoundEvents::MUSIC_ICE}) {
        // The same music channel is reused for each track and stopped at the end of each
        // iteration, so each peak measures a single track.
        MusicPlayer::Channel* const channel = MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC);
        channel->Play(music, true);
        ASSERT_TRUE(channel->IsPlaying()) << music;
        SoundEngine::Instance()->Update(1.0f / 60.0f);
        // A longer window of 6400 frames than the chime's gives the streamed music time to reach
        // the output.
        EXPECT_GT(Peak(6400), 0.05f) << music;
        channel->Stop();
    }
}

}  // namespace
