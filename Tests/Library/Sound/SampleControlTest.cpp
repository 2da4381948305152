/*
 * Tests a sample's pitch and pan and a stream's pause fade. Each test builds a SoundTestDisc over
 * ControlSource, starts a sound through SampleManager and checks the frames that Render returns
 * against the expected level.
 */
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// SFX_LONG keeps its generated ramp so pitch can be traced frame by frame. The data of SFX_LEVEL
// and STRM_LEVEL is replaced by the constant 16384, so any frame shows only the gain applied.
SoundArchiveSource ControlSource() {
    SoundArchiveSource source;
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_LONG", 48000));
    SoundArchiveSource::Sound level = SoundTestDisc::MakeSample("SFX_LEVEL", 4800);
    level.pcm.assign(4800, 16384);
    source.sounds.push_back(level);
    SoundArchiveSource::Sound music = SoundTestDisc::MakeStream("STRM_LEVEL", 96000, true);
    music.pcm.assign(96000, 16384);
    source.sounds.push_back(music);
    // STRM_LEVEL is left out of the group; it is reached through CreateAudioStream instead.
    source.groups.push_back({"Shared", {"SFX_LONG", "SFX_LEVEL"}});
    return source;
}

// Maps the name to itself, takes a free slot, plays it once at full volume. It assumes Shared is
// loaded, because a null slot is not checked.
Sample* Start(const char* name) {
    SampleManager* manager = SampleManager::Instance();
    manager->CreateSample(name, name, 7);
    Sample* sample = manager->FindFreeSample(name);
    sample->Play(false);
    sample->SetVolume(1.0f);
    return sample;
}

TEST(SampleControls, APitchOfTwoPlaysTwiceAsFast) {
    SoundEngine::Instance()->Init();
    SoundTestDisc sound(ControlSource());
    SampleManager::Instance()->LoadGroup("Shared");
    Sample* sample = Start("SFX_LONG");
    sample->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(sample->GetPitch(), 2.0f);
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(48000);
    const std::vector<float> out = sound.Render(4000);
    for (uint32_t i = 0; i < 4000; ++i)
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[2 * i]), 1e-5f) << i;
}

TEST(SampleControls, PanMovesTheSoundBetweenTheChannels) {
    SoundEngine::Instance()->Init();
    SoundTestDisc sound(ControlSource(), 2);
    SampleManager::Instance()->LoadGroup("Shared");
    Sample* sample = Start("SFX_LEVEL");
    struct Case {
        float pan;
        int louder;  // -1 left, 0 equal, 1 right
    };
    // A hard-left pan must make the left channel louder by over 0.3, a centred pan must leave the
    // two channels equal, and a hard-right pan must make the right channel louder.
    for (const Case c : {Case{-1.0f, -1}, Case{0.0f, 0}, Case{1.0f, 1}}) {
        sample->SetPan(c.pan);
        sound.Settle();
        const std::vector<float> out = sound.Render(64);
        // With two channels, out[20] and out[21] are an adjacent pair, read here as left and
        // right.
        const float left = out[20];
        const float right = out[21];
        if (c.louder == 0)
            EXPECT_FLOAT_EQ(left, right) << c.pan;
        else
            EXPECT_GT((c.louder < 0 ? left - right : right - left), 0.3f) << c.pan;
    }
}

TEST(SampleControls, AStreamsPauseFadesOutOverThirtyFramesASecondAndHoldsItsPlace) {
    SoundEngine::Instance()->Init();
    SoundTestDisc sound(ControlSource());
    SampleManager* manager = SampleManager::Instance();
    AudioStream* stream = manager->CreateAudioStream("STRM_LEVEL");
    stream->Play(true);
    stream->SetVolume(1.0f);
    const float full = SoundTestDisc::Level(16384) *
                       SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    sound.Settle();
    EXPECT_NEAR(sound.Render(64)[32], full, 1e-5f);
    // Half a second: fifteen frames of the game, each a fifteenth quieter.
    stream->Pause(true, 0.5f);
    EXPECT_TRUE(stream->IsPaused());
    // Each 1/30 s update lowers the level by one fifteenth. At frame 5, for example, the expected
    // level is full × 10/15.
    for (int frame = 1; frame <= 15; ++frame) {
        manager->Update(1.0f / 30.0f);
        sound.Settle();
        EXPECT_NEAR(sound.Render(64)[32], full * static_cast<float>(15 - frame) / 15.0f, 1e-4f) << frame;
    }
    // The sixteenth update leaves the stream silent yet still playing, because it paused rather
    // than stopped.
    manager->Update(1.0f / 30.0f);
    EXPECT_EQ(sound.Render(64)[32], 0.0f);
    EXPECT_TRUE(stream->IsPlaying());
    // Resuming without a fade gives the full level back within one settle.
    stream->Pause(false, 0.0f);
    sound.Settle();
    EXPECT_NEAR(sound.Render(64)[32], full, 1e-5f);
    manager->DestroyAudioStream(stream);
}

}  // namespace
