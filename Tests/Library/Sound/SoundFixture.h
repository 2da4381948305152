#pragma once
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The sound services running over a sound archive on a test disc, mixed into the loopback
// output: the engine, the sample manager and the music player, taken down in the program's
// order.
class SoundFixture : public testing::Test {
protected:
    static constexpr uint32_t SAMPLE_FRAMES = 9600;
    static constexpr uint32_t STREAM_FRAMES = 96000;

    // An archive of one-shot samples, looping samples and looping streams of those labels; the
    // samples form the archive group "Test", which is loaded.
    void StartSound(std::initializer_list<const char*> oneShots, std::initializer_list<const char*> loops = {},
                    std::initializer_list<const char*> streams = {}) {
        SoundArchiveSource source;
        SoundArchiveSource::Group group{"Test", {}};
        int start = 0;
        for (const char* label : oneShots) {
            source.sounds.push_back(SoundTestDisc::MakeSample(label, SAMPLE_FRAMES, false, start += 500));
            group.sounds.push_back(label);
        }
        for (const char* label : loops) {
            source.sounds.push_back(SoundTestDisc::MakeSample(label, SAMPLE_FRAMES, true, start += 500));
            group.sounds.push_back(label);
        }
        for (const char* label : streams) {
            source.sounds.push_back(SoundTestDisc::MakeStream(label, STREAM_FRAMES, true));
        }
        source.groups.push_back(group);
        SoundEngine::Instance()->Init();
        sound = std::make_unique<SoundTestDisc>(source);
        SampleManager::Instance()->LoadGroup("Test");
    }

    void TearDown() override {
        SoundOverlay::SetTest(nullptr);
        MusicPlayer::Instance()->Exit();
        SoundEngine::Instance()->Exit();
        sound.reset();
    }

    // A list of events of the archive's labels, added on top of the engine's lists.
    AudioEventList* AddGroup(std::initializer_list<const char*> names, int soundGroup = SoundEngine::SG_SFX) {
        AudioEventList* const list = new AudioEventList(soundGroup);
        SoundEngine::Instance()->AddAudioEventList(list);
        for (const char* name : names) {
            list->AddAudioEvent(name);
            SoundEngine::Instance()->LoadSfx(String(name), String(name), 7);
        }
        return list;
    }

    // The slots playing the sound of label.
    static std::vector<Sample*> SlotsPlaying(const char* label) { return SoundTestDisc::SlotsPlaying(label); }
    static int SlotsPlaying() {
        int count = 0;
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            count += WiiSound::Instance()->GetSample(index)->IsPlaying() ? 1 : 0;
        }
        return count;
    }
    // The mix glides to a changed volume over its next block of frames instead of jumping
    // (OpenAL Soft's gain ramp), and so does a sound stopped or paused at once out of it; checks
    // of a changed volume begin after it.
    static constexpr uint32_t GLIDE_FRAMES = 1024;
    void Glide() { sound->Render(GLIDE_FRAMES); }

    // The loudest frame of the next frames of the mix.
    float Peak(uint32_t frames) {
        const std::vector<float> out = sound->Render(frames);
        float peak = 0.0f;
        for (float level : out) {
            peak = std::max(peak, std::fabs(level));
        }
        return peak;
    }

    std::unique_ptr<SoundTestDisc> sound;
};
