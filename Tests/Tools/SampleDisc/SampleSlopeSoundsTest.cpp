/*
 * Checks that the sample disc's race sounds load and resolve as the game asks for them. Each
 * discipline's effects group must hold its loops and calls, each language's voice bank must hold
 * the riders' calls, and the music player must list and open every wind, music and commentary
 * stream. Each pass loads one archive through the fixture's helpers, looks events up through the
 * sound engine singleton, then unloads the archive and destroys the game-state group, so the next
 * pass starts with nothing loaded.
 */
#include "Tools/SampleDisc/SampleSlopeSounds.h"

#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/StartedSampleDiscSound.h"
#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The sample disc's sound as the race loads it: the race's group of the discipline, the
// voice banks, the stream list.
class SampleSlopeSoundsTest : public testing::Test {
protected:
    // Loading goes through StartedSampleDiscSound, and the fixture holds one for the duration of
    // each test.
    static void Load(const char* group, const char* file) { StartedSampleDiscSound::LoadGroup(group, file); }
    static std::vector<std::string> Variants(const char* name, int count) {
        return StartedSampleDiscSound::Variants(name, count);
    }

    StartedSampleDiscSound sound;
};

// A discipline's sound group: its name, the settings file that loads it, the looping events the
// race holds, and random calls with how many variants each has.
struct RaceGroup {
    const char* name;
    const char* file;
    std::vector<std::string> loops;
    std::vector<std::pair<const char*, int>> variants;
};

// Every sound the race plays by discipline: the sliding, ice and turning loops, the gate calls
// and the boost, and each variant of the random calls.
TEST_F(SampleSlopeSoundsTest, EachDisciplinesGroupHoldsEverySoundItsRacePlays) {
    const RaceGroup groups[] = {
        {"SkiingState", "<CP>\\settings\\SkiingStateSfx.txt",
         {"WSD_SKI_LOOP", "WSD_SKI_LOOP_ICE", "WSD_SKI_TURN_LOOP"},
         {{"WSD_SKI_SB_CRASH_RACE_GATE", 6}, {"WSD_SKI_CRASH", 7}, {"WSD_SKI_JUMP_LAND", 3}}},
        {"SnowboardingState", "<CP>\\settings\\SnowboardingStateSfx.txt",
         {"WSD_SB_LOOP", "WSD_SB_LOOP_ICE", "WSD_SB_TURN_LOOP"},
         {{"WSD_SKI_SB_CRASH_RACE_GATE", 6}, {"WSD_SNOWBOARD_CRASH", 7}, {"WSD_SB_JUMP_LAND", 4}}},
        {"SledState", "<CP>\\settings\\SledStateSfx.txt",
         {"WSD_SLED_LOOP", "WSD_SLED_TURN_LOOP"},
         {{"WSD_SLED_CRASH", 7}, {"WSD_SLED_JUMP_LAND", 4}, {"WSD_SLED_CRASH_OBSTACLE", 6}}},
        {"TobogganState", "<CP>\\settings\\TobogganStateSfx.txt",
         {"WSD_TOB_LOOP"},
         {{"WSD_TOB_JUMP_LAND", 4}, {"WSD_TOBBOGAN_CRASH_OBSTACLE", 6}, {"WSD_TOBBOGAN_CRASH_GENERIC", 6}}},
    };
    SoundEngine* const engine = SoundEngine::Instance();
    // The baseline is taken before any group loads, so the check after the loop fails if any load,
    // lookup or unload logs a warning.
    const int warnings = Debug::Instance()->GetWarningCount();
    for (const RaceGroup& group : groups) {
        Load(group.name, group.file);
        // Exactly one archive may be loaded here, which only holds because each pass ends by
        // unloading its archive and destroying the group.
        ASSERT_EQ(AudioRegistry::Instance()->GetLoadedCount(), 1u) << group.name;
        for (const std::string& loop : group.loops) {
            const AudioEvent* const event = engine->FindAudioEvent(loop.c_str());
            ASSERT_NE(event, nullptr) << group.name << " " << loop;
            EXPECT_TRUE(event->isLooping) << loop;
        }
        // Each discipline must also carry the gate and boost calls, so these three start every
        // group's list and the variant names are appended after them.
        std::vector<std::string> shots = {"WSD_GATE_GOOD", "WSD_GATE_FAIL", "WSD_BOOST"};
        for (const auto& [name, count] : group.variants) {
            const std::vector<std::string> more = Variants(name, count);
            shots.insert(shots.end(), more.begin(), more.end());
        }
        for (const std::string& shot : shots) {
            EXPECT_NE(engine->FindAudioEvent(shot.c_str()), nullptr) << group.name << " " << shot;
        }
        // The sound of each event is in the archive: a loop plays and is heard.
        Voice* voice = engine->CreateSfx(group.loops.front().c_str());
        ASSERT_NE(voice, nullptr) << group.name;
        // The voice is released before its archive is unloaded and the group destroyed, so nothing
        // from this pass is left playing into the next.
        engine->ReleaseSfx(voice);
        AudioRegistry::Instance()->UnloadLast();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

// The riders' calls of each language: crash, jump, win and lose, both genders, every variant.
TEST_F(SampleSlopeSoundsTest, EachLanguagesVoiceBankHoldsTheRidersCalls) {
    for (const char* language : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        // Adding 32 turns an uppercase ASCII letter into lowercase, so "ENG" gives the group
        // "VoEngState", which then also names the settings file loaded below.
        const std::string group = std::string("Vo") + language[0] + static_cast<char>(language[1] + 32) +
                                  static_cast<char>(language[2] + 32) + "State";
        Load(group.c_str(), String::Create("<CP>\\Settings\\%s.txt", group.c_str()).c_str());
        ASSERT_EQ(AudioRegistry::Instance()->GetLoadedCount(), 1u) << group;
        for (const char* gender : {"MALE", "FEMALE"}) {
            // Each call has the same variant count in every language and for both genders, so one
            // table serves the whole nested loop.
            for (const auto& [call, count] : std::vector<std::pair<const char*, int>>{
                     {"CRASH", 3}, {"JUMP", 6}, {"WIN", 7}, {"LOSE", 3}}) {
                const std::string name = std::string("WSD_") + language + "_" + gender + "_" + call;
                for (const std::string& variant : Variants(name.c_str(), count)) {
                    EXPECT_NE(SoundEngine::Instance()->FindAudioEvent(variant.c_str()), nullptr) << variant;
                }
            }
        }
        // The bank is torn down before the next language loads so that the single-archive check
        // holds for each language.
        AudioRegistry::Instance()->UnloadLast();
        CastManager::Instance()->DestroyGroup(Cast::GROUP_GAMESTATE);
    }
}

// The wind streams, both events' music of every slope competition and the commentator's race
// lines of every language are listed on streams the archive holds.
TEST_F(SampleSlopeSoundsTest, TheWindMusicAndCommentaryOfTheRacesAreStreams) {
    MusicPlayer* const music = MusicPlayer::Instance();
    std::vector<std::string> names = {"STRM_AMB_SKI_WIND_LOOP", "STRM_AMB_SB_WIND_LOOP", "STRM_AMB_BOB_WIND_LOOP"};
    // Each competition has two numbered tracks, e.g. STRM_MUSIC_SLEDDING1 and
    // STRM_MUSIC_SLEDDING2.
    for (const char* tune : {"SKIINGSLALOM", "SKIINGSUPERG", "SKIINGDOWNHILL", "SNOWBOARDDOWNHILL", "SLEDDING",
                             "TOBOGGAN"}) {
        for (const char* number : {"1", "2"}) {
            names.push_back(std::string("STRM_MUSIC_") + tune + number);
        }
    }
    // The snowboard super-G tracks are named without a 1 on the first, so they are added by hand
    // instead of in the loop.
    names.push_back("STRM_MUSIC_SNOWBOARDSUPERG");
    names.push_back("STRM_MUSIC_SNOWBOARDSUPERG2");
    // That gives 5 languages × 8 competitions × 6 situations = 240 commentary lines, added to 3
    // wind streams and 14 music tracks.
    for (const char* language : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        for (const char* competition : {"SK_SL", "SK_SU", "SK_DO", "SN_SL", "SN_SU", "SN_DO", "SL_OB", "SL_TU"}) {
            for (const char* situation : {"OP", "RS", "FS", "FG", "CR", "JU"}) {
                names.push_back(std::string("STRM_VO_") + language + "_" + competition + "_" + situation + "_01");
            }
        }
    }
    for (const std::string& name : names) {
        // The assertion stops at the first unlisted name, and only listed names are opened and
        // then destroyed.
        ASSERT_TRUE(music->Contains(name.c_str())) << name;
        AudioStream* stream = music->CreateAudioStream(name.c_str());
        EXPECT_NE(stream, nullptr) << name;
        music->DestroyAudioStream(stream);
    }
}

}  // namespace
