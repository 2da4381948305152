/*
 * Runs SampleManager end to end against a SoundTestDisc. A sample is rendered at the master
 * volume, a stream is read in pieces while it plays, a stream is stored in a file of its own, and
 * a group is larger than the sound heap. Each test compares rendered frames with the ramp the
 * sound was built from, and uses Update to let the manager notice sounds that ended.
 */
#include "Library/Sound/SampleManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

namespace {

// SFX_BEEP and SFX_HUM are samples loaded with Shared; STRM_MUSIC is a stream, reached outside any
// group.
SoundArchiveSource BasicSource() {
    SoundArchiveSource source;
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_BEEP", 4800));
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_HUM", 4800, true));
    source.sounds.push_back(SoundTestDisc::MakeStream("STRM_MUSIC", 96000));
    source.groups.push_back({"Shared", {"SFX_BEEP", "SFX_HUM"}});
    return source;
}

TEST(SampleManager, ASampleReachesTheMixFrameByFrameAtTheMasterVolume) {
    SoundTestDisc sound(BasicSource());
    SampleManager* manager = SampleManager::Instance();
    manager->LoadGroup("Shared");
    ASSERT_TRUE(manager->CreateSample("SFX_BEEP", "SFX_BEEP", 7));
    SoundEngine::Instance()->Init();
    SoundEngine::Instance()->SetMasterVolume(0.5f);
    Sample* sample = manager->FindFreeSample("SFX_BEEP");
    ASSERT_NE(sample, nullptr);
    sample->Play(false);
    sample->SetVolume(0.8f);
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(4800);
    const std::vector<float> out = sound.Render(4800);
    // Master 0.5 times sample 0.8 gives the 0.4 expected on every frame.
    for (uint32_t i = 0; i < 4800; ++i)
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[i]) * 0.4f, 1e-5f) << i;
    // Past its end the sample is silent and its slot free again.
    EXPECT_FLOAT_EQ(sound.Render(16)[0], 0.0f);
    // IsPlaying turns false only once an Update has let the manager see that the sample ended.
    manager->Update(1.0f / 30.0f);
    EXPECT_FALSE(sample->IsPlaying());
    // SoundEngine is a singleton, so the master volume is put back for the tests that follow.
    SoundEngine::Instance()->SetMasterVolume(1.0f);
}

TEST(SampleManager, AStreamIsReadWhileItPlaysAndReachesTheMixWhole) {
    SoundTestDisc sound(BasicSource());
    SoundEngine::Instance()->Init();
    AudioStream* stream = SampleManager::Instance()->CreateAudioStream("STRM_MUSIC");
    ASSERT_NE(stream, nullptr);
    stream->Play(false);
    stream->SetVolume(1.0f);
    const float musicVolume = SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(96000, 1000);
    // In pieces smaller than one stream buffer, as a sound device would take them.
    for (uint32_t start = 0; start < 96000; start += 2400) {
        const std::vector<float> out = sound.Render(2400);
        for (uint32_t i = 0; i < 2400; ++i)
            ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[start + i]) * musicVolume, 1e-5f) << start + i;
        SampleManager::Instance()->Update(0.05f);
    }
    // One render and one Update past the end let the stream report that it stopped.
    sound.Render(16);
    SampleManager::Instance()->Update(0.05f);
    EXPECT_FALSE(stream->IsPlaying());
    SampleManager::Instance()->DestroyAudioStream(stream);
}

}  // namespace

namespace {

TEST(SampleManager, AStreamInAnExternalFileBesideTheArchivePlays) {
    SoundArchiveSource source;
    // The last argument stores the stream's data under a path of its own rather than in the
    // archive.
    source.sounds.push_back(SoundTestDisc::MakeStream("STRM_OUTSIDE", 20000, false, "Streams/outside.pcm"));
    SoundTestDisc sound(source);
    SoundEngine::Instance()->Init();
    AudioStream* stream = SampleManager::Instance()->CreateAudioStream("STRM_OUTSIDE");
    ASSERT_NE(stream, nullptr);
    stream->Play(false);
    stream->SetVolume(1.0f);
    const float musicVolume = SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(20000, 1000);
    // Ten pieces of 2000 cover all 20000 frames.
    for (uint32_t start = 0; start < 20000; start += 2000) {
        const std::vector<float> out = sound.Render(2000);
        for (uint32_t i = 0; i < 2000; ++i)
            ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[start + i]) * musicVolume, 1e-5f) << start + i;
    }
    SampleManager::Instance()->DestroyAudioStream(stream);
}

// The sound heap holds 4 MiB: a group that does not fit loads what fits, and says so.
TEST(SampleManager, AGroupPastTheSoundHeapsBudgetLoadsWhatFits) {
    SoundArchiveSource source;
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_BIG_A", 1200000));
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_BIG_B", 1200000));
    source.groups.push_back({"Big", {"SFX_BIG_A", "SFX_BIG_B"}});
    SoundTestDisc sound(source);
    SampleManager* manager = SampleManager::Instance();
    const int warnings = Debug::Instance()->GetWarningCount();
    // LoadGroup returns the new heap level, 1 here, even when part of the group did not fit.
    EXPECT_EQ(manager->LoadGroup("Big"), 1);
    // Exactly one warning reports the shortfall.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    for (const char* name : {"SFX_BIG_A", "SFX_BIG_B"})
        ASSERT_TRUE(manager->CreateSample(name, name, 7));
    Sample* first = manager->FindFreeSample("SFX_BIG_A");
    first->Play(false);
    EXPECT_TRUE(first->IsPlaying());
    Sample* second = manager->FindFreeSample("SFX_BIG_B");
    second->Play(false);
    // The sound left out of the heap is refused a start, so it never plays.
    EXPECT_FALSE(second->IsPlaying());
}

}  // namespace
