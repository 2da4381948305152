#pragma once
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/WiiSound.h"
#include "Tests/Library/Sound/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

// The sound services running over a recording sound library: the engine, the sample manager
// and the music player, started and taken down in the program's order.
class SoundFixture : public testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingSoundOutput>();
        output = recording.get();
        WiiSound::Instance()->UseOutput(std::move(recording));
        SoundEngine::Instance()->Init();
        SampleManager::Instance()->Init(nullptr);
    }
    void TearDown() override {
        Sample::SetOverlayQuery(nullptr);
        MusicPlayer::Instance()->Exit();
        SoundEngine::Instance()->Exit();
        SampleManager::Instance()->Exit();
        WiiSound::Instance()->UseOutput(nullptr);
    }

    // A group of events whose labels the archive knows, added on top of the engine's lists.
    AudioEventList* AddGroup(std::initializer_list<const char*> names, int soundGroup = SoundEngine::SG_SFX) {
        AudioEventList* const list = new AudioEventList(soundGroup);
        SoundEngine::Instance()->AddAudioEventList(list);
        for (const char* name : names) {
            if (output->FindSoundId(name) == SoundOutput::NO_ID) {
                output->AddLabel(name);
            }
            list->AddAudioEvent(name);
            SoundEngine::Instance()->LoadSfx(String(name), String(name), 7);
        }
        return list;
    }

    RecordingSoundOutput* output = nullptr;
};
