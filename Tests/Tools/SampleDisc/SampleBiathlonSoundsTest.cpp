#include "Tools/SampleDisc/SampleBiathlonSounds.h"

#include "Game/Disciplines/Biathlon/BiathlonCharacter.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Hud/HudShootingInfo.h"
#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/AudioEvent.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Tests/Support/StartedSampleDiscSound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SampleBiathlonSoundsTest : public testing::Test {
protected:
    StartedSampleDiscSound sound;
};

// Every sound the race plays from the written disc, as it plays it: the skis' loop, looping,
// and each variant of every sound drawn at random (the kicks, the fall and the crowd's gasp,
// the shots, the plates' hit and miss, the crowd's cheer and disappointment at the range).
TEST_F(SampleBiathlonSoundsTest, TheStatesGroupHoldsEverySoundTheRacePlays) {
    const struct {
        const char* name;
        int variants;
    } drawn[] = {
        {"WSD_BA_STEP", BiathlonCharacter::STEP_VARIANTS},
        {"WSD_BA_STEP_UPHILL_A", BiathlonCharacter::STEP_VARIANTS},
        {"WSD_BA_STEP_UPHILL_B", BiathlonCharacter::STEP_VARIANTS},
        {"WSD_BLATHLETE_CRASH_SNOW", BiathlonCharacter::CRASH_VARIANTS},
        {"WSD_CROWD_2D_GASP", BiathlonCharacter::CRASH_VARIANTS},
        {"WSD_BA_SHOOT", 2},
        {"WSD_BA_HIT_TARGET", 5},
        {"WSD_BA_MISS_TARGET", 3},
        {"WSD_CROWD_2D_CHEER", 4},
        {"WSD_CROWD_2D_DISAPPOINT", 4},
    };
    const int warnings = Debug::Instance()->GetWarningCount();
    StartedSampleDiscSound::LoadGroup(BiathlonState::CLASS_NAME, "<CP>\\settings\\BiathlonStateSfx.txt");
    ASSERT_EQ(AudioRegistry::Instance()->GetLoadedCount(), 1u);
    SoundEngine* const engine = SoundEngine::Instance();
    const AudioEvent* const loop = engine->FindAudioEvent(BiathlonSkiingCharacterController::LOOP_SOUND);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isLooping);
    Voice* voice = engine->CreateSfx(BiathlonSkiingCharacterController::LOOP_SOUND);
    EXPECT_NE(voice, nullptr);
    engine->ReleaseSfx(voice);
    std::vector<std::string> shots = {"WSD_BA_RELOAD_RIFLE"};
    for (const auto& family : drawn) {
        const std::vector<std::string> more = StartedSampleDiscSound::Variants(family.name, family.variants);
        shots.insert(shots.end(), more.begin(), more.end());
    }
    for (const std::string& shot : shots) {
        const AudioEvent* const event = engine->FindAudioEvent(shot.c_str());
        ASSERT_NE(event, nullptr) << shot;
        EXPECT_FALSE(event->isLooping) << shot;
        Voice* played = engine->CreateSfx(shot.c_str());
        EXPECT_NE(played, nullptr) << shot;
        engine->ReleaseSfx(played);
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

// The course's ambience, the race's music and the commentator's biathlon lines in every
// language: the opening, the results, a fall, the shots, the downhill's end and the
// checkpoints; each opens as a stream of its own.
TEST_F(SampleBiathlonSoundsTest, TheAmbienceMusicAndCommentaryAreStreams) {
    std::vector<std::string> names = {BiathlonState::AMBIENCE_STREAM, BiathlonState::MUSIC};
    for (const char* language : {"ENG", "GER", "FRA", "ESP", "ITA"}) {
        for (const char* situation :
             {"OP", "FG", "FB", "CR", "5H", "HI", "5M", "MI", "BA", "BB", "1G", "1B", "2G", "2B", "3G", "3B"}) {
            names.push_back(std::string("STRM_VO_") + language + "_BI_" + situation + "_01");
        }
    }
    MusicPlayer* const music = MusicPlayer::Instance();
    for (const std::string& name : names) {
        AudioStream* stream = music->CreateAudioStream(name.c_str());
        EXPECT_NE(stream, nullptr) << name;
        music->DestroyAudioStream(stream);
    }
}

// Every text the race shows, in every language of the written database: the range's messages,
// the sprint's call, and the final score's three lines, which take minutes, seconds and
// hundredths in that order.
TEST_F(SampleBiathlonSoundsTest, TheRacesTextsAreInEveryLanguage) {
    TextManager* const texts = TextManager::Instance();
    for (int language = CommonSettings::LANGUAGE_ENGLISH; language <= CommonSettings::LANGUAGE_ITALIAN; ++language) {
        texts->Exit();
        ASSERT_TRUE(texts->Init(static_cast<CommonSettings::Language>(language)));
        for (int id : {BiathlonSkiingCharacterController::SPRINT_TEXT, HudShootingInfo::TEXT_HIT,
                       HudShootingInfo::TEXT_MISS, HudShootingInfo::TEXT_RELOAD, HudShootingInfo::TEXT_PENALTY}) {
            const std::string text = texts->GetText(id, 0);
            EXPECT_FALSE(text.empty()) << language << " " << id;
            EXPECT_NE(text, "(#" + std::to_string(id) + ")") << language;
        }
        for (int id : {BiathlonState::TEXT_SKIING_TIME, BiathlonState::TEXT_PENALTY_TIME, BiathlonState::TEXT_TOTAL_TIME}) {
            char line[128];
            std::snprintf(line, sizeof(line), texts->GetText(id, 0), 1, 2, 3);
            EXPECT_NE(std::string(line).find("1:02.03"), std::string::npos) << language << " " << id << ": " << line;
        }
    }
    texts->Exit();
}

}  // namespace
