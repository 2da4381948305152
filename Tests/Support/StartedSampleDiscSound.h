#pragma once
#include "Console/ax/AX.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// The sample disc's sound started as the program starts it, mixed into the loopback output:
// the disc in a test's own folder, the sound engine over its archive and the stream list.
// Everything stops again, the game state's casts and the shared group's cast with it, when it
// goes.
class StartedSampleDiscSound {
public:
    StartedSampleDiscSound() {
        std::string error;
        EXPECT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        FileSystem::Instance()->Init();
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
        SoundEngine::Instance()->Init();
        SampleManager::Instance()->Init(nullptr);
        MusicPlayer::Instance()->LoadMapping("<CP>/Sound/streams.txt");
    }
    ~StartedSampleDiscSound() {
        AudioRegistry::Instance()->Exit();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
        CastManager::Instance()->DestroyCast("SharedSFX", false, false);
        MusicPlayer::Instance()->Exit();
        SoundEngine::Instance()->Exit();
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
        FileSystem::Instance()->Exit();
    }
    StartedSampleDiscSound(const StartedSampleDiscSound&) = delete;

    // A game state's sound group as the state registers it, its cast filled from its file.
    static void LoadGroup(const char* group, const char* file) {
        AudioRegistry::Instance()->Create(group, file, Cast::GROUP_GAMESTATE);
        CastManager* const casts = CastManager::Instance();
        casts->LoadSettings(casts->FindCast(String::Create("%sSFX", group)), file);
    }
    // The numbered variants "%s_%02d" 1..count of a sound played at random.
    static std::vector<std::string> Variants(const char* name, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            char text[96];
            std::snprintf(text, sizeof(text), "%s_%02d", name, i);
            names.push_back(text);
        }
        return names;
    }
    StartedSampleDiscSound& operator=(const StartedSampleDiscSound&) = delete;

private:
    FileTestDisc disc;
};
