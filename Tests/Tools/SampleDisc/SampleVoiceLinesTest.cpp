#include "Tools/SampleDisc/SampleVoiceLines.h"

#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/GameStates/CeremonialState.h"
#include "Game/GameStates/MainMenu/OptionsAudioSubState.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/CommonSettings.h"
#include "Library/Sound/MusicPlayer.h"
#include "Tests/Support/StartedSampleDiscSound.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The commentator's lines of some competitions: the game names each after the language, the
// competition, the situation and a number it searches on from, so the first must be there.
struct CompetitionLines {
    const char* who;
    std::vector<CompetitionType> competitions;
    std::vector<const char*> situations;
};

std::vector<CompetitionType> EveryCompetition() {
    std::vector<CompetitionType> competitions;
    for (int competition = 0; competition < NO_COMPETITION; ++competition) {
        competitions.push_back(static_cast<CompetitionType>(competition));
    }
    return competitions;
}

std::vector<const char*> Joined(std::vector<const char*> first, const std::vector<const char*>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Every line the game's code plays, but the biathlon's own, by the part that plays it.
std::vector<CompetitionLines> CompetitionTable() {
    using V = VoiceOver;
    return {
        {"slope races", {SKIING_SLALOM, SKIING_SUPER_G, SKIING_DOWNHILL, SNOWBOARDING_SLALOM, SNOWBOARDING_SUPER_G,
                         SNOWBOARDING_DOWNHILL, SLEDDING_OBSTACLE_RACE, SLEDDING_TOBOGGAN},
         {V::RACE_INTRO, V::POWER_START, V::PLAIN_START, V::GOOD_RESULT, "CR", "JU"}},
        {"freestyle", {SKIING_FREESTYLE, SNOWBOARDING_FREESTYLE},
         {V::RACE_INTRO, V::GOOD_RESULT, V::POOR_RESULT, "CR", "JS", "JL"}},
        {"bobsled", {BOBSLEDDING_COMPETITION},
         {V::RACE_INTRO, V::POWER_START, V::PLAIN_START, V::GOOD_RESULT, V::POOR_RESULT}},
        {"curling", {CURLING_COMPETITION}, {"OP", "FG", "FB", "FF", "TA", "CE", "SS"}},
        {"checkpoint times and medals", EveryCompetition(),
         Joined({DisciplineState::GOOD_TIME_VOICE, DisciplineState::BAD_TIME_VOICE,
                 DisciplineState::NEUTRAL_TIME_VOICE},
                {std::begin(Ranking::MEDAL_VOICES), std::end(Ranking::MEDAL_VOICES)})},
    };
}

// The ceremony's numbered lines of no competition: each career stage's and the trophy's.
std::vector<std::string> CeremonySituations() {
    std::vector<std::string> situations;
    for (unsigned int stage = 1; stage <= EventLogic::STAGE_COUNT; ++stage) {
        situations.push_back("W" + std::to_string(stage));
    }
    situations.insert(situations.end(), std::begin(CeremonialState::TOURNAMENT_VOICE_OVERS),
                      std::end(CeremonialState::TOURNAMENT_VOICE_OVERS));
    return situations;
}

// The lines of neither competition nor number both volume menus try the voice volume with.
std::vector<const char*> VolumeTrials() {
    return Joined({std::begin(DisciplineState::VOLUME_VOICES), std::end(DisciplineState::VOLUME_VOICES)},
                  {std::begin(OptionsAudioSubState::SAMPLE_VOICES), std::end(OptionsAudioSubState::SAMPLE_VOICES)});
}

// The names of every line in the language set now, as the voice-over makes them.
std::vector<std::string> LinesOfLanguage() {
    std::vector<std::string> names;
    for (const CompetitionLines& row : CompetitionTable()) {
        for (CompetitionType competition : row.competitions) {
            for (const char* situation : row.situations) {
                names.push_back(VoiceOver::CalcStreamName(competition, situation, VoiceOver::FIRST_LINE).c_str());
            }
        }
    }
    for (const std::string& situation : CeremonySituations()) {
        names.push_back(VoiceOver::CalcStreamNameNoDiscipline(situation.c_str(), VoiceOver::FIRST_LINE).c_str());
    }
    for (const char* line : VolumeTrials()) {
        names.push_back(std::string("STRM_VO_") + VoiceOver::GetLanguageId() + "_" + line);
    }
    return names;
}

class SampleVoiceLinesTest : public testing::Test {
protected:
    void TearDown() override { CommonSettings::Instance()->language = CommonSettings::LANGUAGE_ENGLISH; }

    StartedSampleDiscSound sound;
};

// The game finds a line's stream in the archive by the line's own name: every line it plays, in
// every language, must open one.
TEST_F(SampleVoiceLinesTest, EveryCommentatorLineTheGamePlaysOpensAStreamInEveryLanguage) {
    MusicPlayer* const music = MusicPlayer::Instance();
    for (int language = CommonSettings::LANGUAGE_ENGLISH; language <= CommonSettings::LANGUAGE_ITALIAN; ++language) {
        CommonSettings::Instance()->language = static_cast<CommonSettings::Language>(language);
        for (const std::string& name : LinesOfLanguage()) {
            EXPECT_TRUE(music->Contains(name.c_str())) << name;
            AudioStream* stream = music->CreateAudioStream(name.c_str());
            EXPECT_NE(stream, nullptr) << name;
            music->DestroyAudioStream(stream);
        }
    }
}

}  // namespace
