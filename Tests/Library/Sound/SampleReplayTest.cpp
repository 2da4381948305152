#include "Console/ax/AX.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Console/gx/ThreadMallocCount.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t FRAMES = 480;
// More one-shots than the player has sample voices, so that the last ones can only take a
// voice whose source still holds another sound's data.
constexpr int SOUND_COUNT = 36;

std::string Label(int index) {
    return "SFX_SHORT_" + std::to_string(index);
}

int StartOf(int index) {
    return 700 * (index + 1);
}

SoundArchiveSource ShortSounds() {
    SoundArchiveSource source;
    SoundArchiveSource::Group shared{"Shared", {}};
    for (int index = 0; index < SOUND_COUNT; ++index) {
        source.sounds.push_back(SoundTestDisc::MakeSample(Label(index), FRAMES, false, StartOf(index)));
        shared.sounds.push_back(Label(index));
    }
    source.sounds.push_back(SoundTestDisc::MakeSample("SFX_MENU", FRAMES, false, 99));
    source.groups.push_back(shared);
    source.groups.push_back({"MainMenuState", {"SFX_MENU"}});
    return source;
}

// Short one-shots played one after another, each to its end, as a race plays its effects.
class SampleReplay : public testing::Test {
protected:
    void SetUp() override {
        SoundEngine::Instance()->Init();
        manager->LoadGroup("Shared");
        for (int index = 0; index < SOUND_COUNT; ++index) {
            ASSERT_TRUE(manager->CreateSample(Label(index).c_str(), Label(index).c_str(), 7));
            names.emplace_back(Label(index).c_str());
        }
    }

    // Plays the sound through its end and lets the player see it ended; the mix lands in out.
    void PlayToItsEnd(const String& name) {
        Sample* const sample = manager->FindFreeSample(name);
        ASSERT_NE(sample, nullptr);
        sample->Play(false);
        ASSERT_TRUE(AXRenderLoopback(out.data(), u32(out.size())));
        manager->Update(1.0f / 60.0f);
        ASSERT_FALSE(sample->IsPlaying());
    }

    // The sound's frames at the start of the last mix.
    void ExpectHeard(int index) const {
        const std::vector<int16_t> pcm = SoundTestDisc::Ramp(FRAMES, StartOf(index));
        for (uint32_t i = 0; i < FRAMES; ++i) {
            ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[i]), 1e-5f) << "sound " << index << " frame " << i;
        }
    }

    SoundTestDisc sound{ShortSounds()};
    SampleManager* manager = SampleManager::Instance();
    std::vector<String> names;
    std::vector<float> out = std::vector<float>(FRAMES + 64);
};

// A sound played again finds its data still on a voice: starting it allocates nothing, in the
// mixer as in ours, though two sounds take turns.
TEST_F(SampleReplay, PlayingSoundsAgainAllocatesNothing) {
    if (!ThreadMallocCount::Available()) {
        GTEST_SKIP() << "the sanitizer's runtime owns malloc here";
    }
    for (int warm = 0; warm < 3; ++warm) {
        PlayToItsEnd(names[0]);
        PlayToItsEnd(names[1]);
    }
    const std::uint64_t before = ThreadMallocCount::Now();
    for (int round = 0; round < 6; ++round) {
        PlayToItsEnd(names[0]);
        PlayToItsEnd(names[1]);
    }
    EXPECT_EQ(ThreadMallocCount::Now() - before, 0u);
    ExpectHeard(1);
}

// Every sound sounds as itself, also once the voices all hold other sounds' data and one of
// them must take the new sound's.
TEST_F(SampleReplay, EachSoundIsHeardAsItselfOnAVoiceThatHeldAnother) {
    for (int index = 0; index < SOUND_COUNT; ++index) {
        PlayToItsEnd(names[size_t(index)]);
        ExpectHeard(index);
    }
    for (int index = SOUND_COUNT - 1; index >= 0; index -= 7) {
        PlayToItsEnd(names[size_t(index)]);
        ExpectHeard(index);
    }
}

// The names of the mixer's buffers that exist now.
int LiveBuffers() {
    int live = 0;
    for (ALuint name = 1; name < 4096; ++name) {
        live += alIsBuffer(name) == AL_TRUE ? 1 : 0;
    }
    return live;
}

// A group's sounds that played to their end still hold their data on their voices; unloading
// the group takes it off them first, so that its buffers are really deleted.
TEST_F(SampleReplay, UnloadingAGroupDeletesTheBuffersItsEndedSoundsHeld) {
    const int before = LiveBuffers();
    ASSERT_EQ(manager->LoadGroup("MainMenuState"), 2);
    ASSERT_TRUE(manager->CreateSample("SFX_MENU", "SFX_MENU", 7));
    EXPECT_EQ(LiveBuffers(), before + 1);
    PlayToItsEnd(String("SFX_MENU"));
    PlayToItsEnd(String("SFX_MENU"));
    alGetError();
    EXPECT_EQ(manager->UnloadGroup(), 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(LiveBuffers(), before);
    // The voice that held it plays the others as before.
    PlayToItsEnd(names[3]);
    ExpectHeard(3);
}

}  // namespace
