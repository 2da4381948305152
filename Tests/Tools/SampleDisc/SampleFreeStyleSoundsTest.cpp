/*
 * Checks that the sample disc's freestyle sounds reach the engine. The first test loads each
 * discipline's state sound group in turn: every loop must be found, marked looping and able to
 * create a voice, and every shared one-shot and its numbered variants must be found. It unloads
 * each group before the next and expects no new warning. The second test builds every stream name
 * from fixed names and from language, competition and situation, and creates and destroys each
 * through the music player.
 */
#include "Tools/SampleDisc/SampleFreeStyleSounds.h"

#include "Library/Debug/Debug.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/StartedSampleDiscSound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SampleFreeStyleSoundsTest : public testing::Test {
protected:
    // As a fixture member it is built before each test body and destroyed after it.
    StartedSampleDiscSound sound;
};

// Every sound a jump and its scoring play, by discipline: the loops of the controller and the
// state, and every one-shot with each of its random variants.
TEST_F(SampleFreeStyleSoundsTest, EachDisciplinesGroupHoldsEverySoundTheJumpPlays) {
    const struct {
        const char* group;
        const char* file;
        std::vector<std::string> loops;
    } groups[] = {
        {"SkiingFreestyleState", "<CP>\\settings\\SkiingFreestyleStateSfx.txt",
         {"WSD_SKI_LOOP", "WSD_SKI_TURN_LOOP", "WSD_COUNT_LOOP", "WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"}},
        {"SnowboardingFreestyleState", "<CP>\\settings\\SnowboardingFreestyleStateSfx.txt",
         {"WSD_SB_LOOP", "WSD_SB_TURN_LOOP", "WSD_COUNT_LOOP", "WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"}},
    };
    // One-shots shared by both disciplines, checked against each group in turn.
    std::vector<std::string> shots = {"WSD_MOVE_COMPLETE", "WSD_PERFECT_LAUNCH", "WSD_FREESTYLE_LAND"};
    for (const auto& [name, count] : std::vector<std::pair<const char*, int>>{
             {"WSD_CHEER_ONESHOT", 2}, {"WSD_CROWD_2D_CHEER", 4}, {"WSD_CROWD_2D_DISAPPOINT", 4}}) {
        // Appends `count` variant names for each base name, so all three lists add ten names in
        // all.
        const std::vector<std::string> more = StartedSampleDiscSound::Variants(name, count);
        shots.insert(shots.end(), more.begin(), more.end());
    }
    SoundEngine* const engine = SoundEngine::Instance();
    // Taken once before both loads, so the final check covers both groups.
    const int warnings = Debug::Instance()->GetWarningCount();
    for (const auto& [group, file, loops] : groups) {
        StartedSampleDiscSound::LoadGroup(group, file);
        // Exactly one loaded entry only holds if the previous group was unloaded at the end of its
        // pass.
        ASSERT_EQ(AudioRegistry::Instance()->GetLoadedCount(), 1u) << group;
        for (const std::string& loop : loops) {
            const AudioEvent* const event = engine->FindAudioEvent(loop.c_str());
            ASSERT_NE(event, nullptr) << group << " " << loop;
            EXPECT_TRUE(event->isLooping) << loop;
            // Creating a voice shows the loop can actually play; it is released at once.
            Voice* voice = engine->CreateSfx(loop.c_str());
            EXPECT_NE(voice, nullptr) << loop;
            engine->ReleaseSfx(voice);
        }
        for (const std::string& shot : shots) {
            EXPECT_NE(engine->FindAudioEvent(shot.c_str()), nullptr) << group << " " << shot;
        }
        // Unloading here, and dropping the game-state cast group, lets the next discipline start
        // from zero loaded entries.
        AudioRegistry::Instance()->UnloadLast();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

// The crowd's ambience, both competitions' music and the commentator's lines of both
// freestyle competitions in every language are streams the archive holds.
TEST_F(SampleFreeStyleSoundsTest, TheCrowdMusicAndCommentaryAreStreams) {
    std::vector<std::string> names = {"STRM_AMB_CURLING_LOOP", "STRM_MUSIC_BOBSLED2", "STRM_MUSIC_BOBSLED4"};
    for (const char* language : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        for (const char* competition : {"SK_FR", "SN_FR"}) {
            for (const char* situation : {"OP", "FG", "FB", "CR", "JS", "JL"}) {
                // 5 languages × 2 competitions × 6 situations give 60 names, such as
                // STRM_VO_ENG_SK_FR_OP_01, plus the 3 fixed ones, 63 in all.
                names.push_back(std::string("STRM_VO_") + language + "_" + competition + "_" + situation + "_01");
            }
        }
    }
    MusicPlayer* const music = MusicPlayer::Instance();
    for (const std::string& name : names) {
        AudioStream* stream = music->CreateAudioStream(name.c_str());
        EXPECT_NE(stream, nullptr) << name;
        // Each stream is destroyed before the next is created.
        music->DestroyAudioStream(stream);
    }
}

}  // namespace
