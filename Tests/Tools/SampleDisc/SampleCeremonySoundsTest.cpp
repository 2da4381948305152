#include "Tools/SampleDisc/SampleCeremonySounds.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameStates/CeremonialState.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/StartedSampleDiscSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sample disc's sound as the ceremony loads it: its state's group and the stream list.
class SampleCeremonySoundsTest : public testing::Test {
protected:
    StartedSampleDiscSound sound;
};

// The fireworks' crackle loops in the state's group, and plays.
TEST_F(SampleCeremonySoundsTest, TheStatesGroupHoldsTheLoopingFireworks) {
    const int warnings = Debug::Instance()->GetWarningCount();
    const char* const file = "<CP>\\settings\\CeremonialStateSfx.txt";
    AudioRegistry::Instance()->Create(CeremonialState::CLASS_NAME, file, Cast::GROUP_GAMESTATE);
    CastManager* const casts = CastManager::Instance();
    casts->LoadSettings(casts->FindCast(String::Create("%sSFX", CeremonialState::CLASS_NAME)), file);
    SoundEngine* const engine = SoundEngine::Instance();
    const AudioEvent* const event = engine->FindAudioEvent(CeremonialState::FIREWORKS_LOOP);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->isLooping);
    Voice* voice = engine->CreateSfx(CeremonialState::FIREWORKS_LOOP);
    EXPECT_NE(voice, nullptr);
    engine->ReleaseSfx(voice);
    AudioRegistry::Instance()->UnloadLast();
    casts->DestroyGroup(Cast::GROUP_GAMESTATE);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

// The crowd, the music and, in every language, a commentator's line for each career stage and
// each trophy line of a tournament are streams the archive holds.
TEST_F(SampleCeremonySoundsTest, TheCheeringMusicAndCommentaryAreStreams) {
    std::vector<std::string> names = {CeremonialState::CHEER_LOOP, CeremonialState::MUSIC};
    for (const char* language : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        const std::string prefix = std::string("STRM_VO_") + language + "_";
        for (unsigned int stage = 1; stage <= EventLogic::STAGE_COUNT; ++stage) {
            names.push_back(prefix + "W" + std::to_string(stage) + "_01");
        }
        for (const char* line : CeremonialState::TOURNAMENT_VOICE_OVERS) {
            names.push_back(prefix + line + "_01");
        }
    }
    MusicPlayer* const music = MusicPlayer::Instance();
    for (const std::string& name : names) {
        ASSERT_TRUE(music->Contains(name.c_str())) << name;
        AudioStream* stream = music->CreateAudioStream(name.c_str());
        EXPECT_NE(stream, nullptr) << name;
        music->DestroyAudioStream(stream);
    }
}

}  // namespace
