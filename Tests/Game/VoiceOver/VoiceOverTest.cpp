#include "Game/VoiceOver/VoiceOver.h"

#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Math/Random.h"
#include "Library/Sound/AudioStream.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

// The commentator over a recording sound library whose archive and stream list hold the lines.
class Commentator : public SoundFixture {
protected:
    void SetUp() override {
        StartSound({}, {}, {LINES[0], LINES[1], LINES[2], LINES[3]});
        std::string list;
        for (const char* line : LINES) {
            list += std::string("\"") + line + "\" \"x\"\n";
        }
        sound->disc.Write("streams.txt", list);
        MusicPlayer::Instance()->LoadMapping("streams.txt");
        language = CommonSettings::Instance()->language;
    }
    void TearDown() override {
        VoiceOver::Instance()->Stop();
        VoiceOver::Instance()->Exit();
        CommonSettings::Instance()->language = language;
        SoundFixture::TearDown();
    }

    static constexpr const char* LINES[] = {"STRM_VO_ENG_SK_SL_WIN_01", "STRM_VO_ENG_SK_SL_WIN_02",
                                            "STRM_VO_ENG_HELLO", "STRM_VO_GER_HELLO"};
    CommonSettings::Language language = CommonSettings::LANGUAGE_ENGLISH;
};

TEST_F(Commentator, ANumberWithoutALinePassesOnAndWrapsToTheFirst) {
    VoiceOver* const voice = VoiceOver::Instance();
    bool sawWrap = false;
    for (int seed = 1; seed < 40; ++seed) {
        Random::Seed(seed);
        const int first = Random::Int(1, 4);
        Random::Seed(seed);
        voice->Play(SKIING_SLALOM, "WIN", 1, 4);
        // 3 has no line, nor has 4: the search wraps to 1.
        const int expected = first == 3 ? 1 : first;
        EXPECT_STREQ(voice->GetQueued().c_str(), VoiceOver::CalcStreamName(SKIING_SLALOM, "WIN", expected).c_str())
            << seed;
        EXPECT_GE(voice->GetTimer(), 0.5f);
        EXPECT_LE(voice->GetTimer(), 1.5f);
        sawWrap = sawWrap || first == 3;
    }
    EXPECT_TRUE(sawWrap);
    // No number of the range has a line: nothing is queued; nor for a range given backwards,
    // whose search would otherwise never come round to its first number.
    voice->Stop();
    voice->Play(SKIING_DOWNHILL, "WIN", 1, 4);
    EXPECT_TRUE(voice->GetQueued().IsEmpty());
    for (int seed = 1; seed < 5; ++seed) {
        Random::Seed(seed);
        voice->Play(SKIING_DOWNHILL, "WIN", 5, 3);
        EXPECT_TRUE(voice->GetQueued().IsEmpty());
    }
}

TEST_F(Commentator, AQueuedLinePlaysOnTheVoiceChannelWithTheVoiceOverVolume) {
    VoiceOver* const voice = VoiceOver::Instance();
    SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_VOICE_OVERS).volume = 0.5f;
    voice->Queue("STRM_VO_ENG_HELLO", 0.25f);
    voice->Update(0.125f);
    EXPECT_FALSE(voice->IsPlaying());
    voice->Update(0.125f);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(voice->GetQueued().IsEmpty());
    EXPECT_STREQ(voice->GetPrevious().c_str(), "STRM_VO_ENG_HELLO");
    MusicPlayer::Channel* const channel = MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_VOICE);
    ASSERT_NE(channel->GetStream(), nullptr);
    EXPECT_EQ(channel->GetStream()->GetGroup(), SoundEngine::SG_VOICE_OVERS);
    SoundEngine::Instance()->Update(0.0f);
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(STREAM_FRAMES, 1000);
    const std::vector<float> out = sound->Render(480);
    for (uint32_t i = 0; i < 480; ++i) {
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[i]) * 0.5f, 1e-5f) << i;
    }
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(Commentator, ALineQueuedWithADelayOfZeroNeverStarts) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Queue("STRM_VO_ENG_HELLO", 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        voice->Update(0.1f);
    }
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_STREQ(voice->GetQueued().c_str(), "STRM_VO_ENG_HELLO");
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
}

TEST_F(Commentator, LinesAreNamedAfterTheLanguageWithEnglishForDutchAndTheRest) {
    struct Case {
        CommonSettings::Language language;
        const char* id;
    };
    const Case cases[] = {{CommonSettings::LANGUAGE_ENGLISH, "ENG"}, {CommonSettings::LANGUAGE_GERMAN, "GER"},
                          {CommonSettings::LANGUAGE_FRENCH, "FRA"},  {CommonSettings::LANGUAGE_SPANISH, "ESP"},
                          {CommonSettings::LANGUAGE_ITALIAN, "ITA"}, {CommonSettings::LANGUAGE_DUTCH, "ENG"},
                          {static_cast<CommonSettings::Language>(9), "ENG"}};
    for (const Case& test : cases) {
        CommonSettings::Instance()->language = test.language;
        EXPECT_STREQ(VoiceOver::GetLanguageId(), test.id) << test.language;
    }
    CommonSettings::Instance()->language = CommonSettings::LANGUAGE_DUTCH;
    EXPECT_STREQ(VoiceOver::CalcStreamName(BIATHLON_COMPETITION, "GO", 7).c_str(), "STRM_VO_ENG_BI_GO_07");
    EXPECT_STREQ(VoiceOver::CalcStreamNameNoDiscipline("GO", 12).c_str(), "STRM_VO_ENG_GO_12");
    EXPECT_STREQ(VoiceOver::CalcStreamName(NO_COMPETITION, "GO", 1).c_str(), "STRM_VO_ENG__GO_01");
    VoiceOver::Instance()->PlayNoDisciplineNoRandom("HELLO", false);
    EXPECT_TRUE(VoiceOver::Instance()->IsPlaying());
    EXPECT_STREQ(VoiceOver::Instance()->GetPrevious().c_str(), "STRM_VO_ENG_HELLO");
}

TEST_F(Commentator, StopDropsTheQueuedLineAndAnUnlistedLinePlaysNothing) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Queue("STRM_VO_ENG_HELLO", 0.5f);
    voice->Stop();
    voice->Update(1.0f);
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayDirect("STRM_VO_ENG_MISSING");
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
}

}  // namespace
