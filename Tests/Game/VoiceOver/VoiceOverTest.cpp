/*
 * Tests the voice-over singleton over a recording sound fixture. The stream list written in SetUp
 * decides which line names exist, which lets the tests check the picking among numbered lines, the
 * queue delay, playback on the voice channel at the group volume, language and competition naming,
 * and the rate-limited athlete sounds. TearDown stops and exits the voice-over and puts the
 * language setting back.
 */
#include "Game/VoiceOver/VoiceOver.h"

#include "Game/Disciplines/Events/EventLogic.h"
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
        StartSound({NON_VERBAL[0], NON_VERBAL[1], NON_VERBAL[2]}, {}, {LINES[0], LINES[1], LINES[2], LINES[3]});
        std::string list;
        // Each listed line becomes a quoted name followed by "x". Only these four names count as
        // listed when lines are looked up.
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
    // The athletes' sounds: one male variant and two female ones.
    static constexpr const char* NON_VERBAL[] = {"WSD_ENG_MALE_JUMP_01", "WSD_ENG_FEMALE_JUMP_01",
                                                 "WSD_ENG_FEMALE_JUMP_02"};
    CommonSettings::Language language = CommonSettings::LANGUAGE_ENGLISH;
};

TEST_F(Commentator, ANumberWithoutALinePassesOnAndWrapsToTheFirst) {
    VoiceOver* const voice = VoiceOver::Instance();
    bool sawWrap = false;
    for (int seed = 1; seed < 40; ++seed) {
        // Seeding twice makes Play draw the same number as first, so the expected line is known
        // before playing.
        Random::Seed(seed);
        const int first = Random::Int(1, 4);
        Random::Seed(seed);
        voice->Play(SKIING_SLALOM, "WIN", 1, 4);
        // 3 has no line, nor has 4: the search wraps to 1.
        const int expected = first == 3 ? 1 : first;
        EXPECT_STREQ(voice->GetQueued().c_str(), VoiceOver::CalcStreamName(SKIING_SLALOM, "WIN", expected).c_str())
            << seed;
        // The queue delay is the random delay, 0.5 plus a draw of at most 1.
        EXPECT_GE(voice->GetTimer(), 0.5f);
        EXPECT_LE(voice->GetTimer(), 1.5f);
        sawWrap = sawWrap || first == 3;
    }
    // This fails if none of the 39 seeds drew 3, so the wrap case is known to have been exercised.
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
    // The voice-over group's volume is 0.5, so the rendered samples must be the ramp's levels
    // halved.
    SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_VOICE_OVERS).volume = 0.5f;
    voice->Queue("STRM_VO_ENG_HELLO", 0.25f);
    // The two 0.125 s updates use up the 0.25 s delay exactly. The line starts on the second
    // update, leaves the queue, and becomes the previous line.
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
    // Ten updates of 0.1 s add up to a full second, yet a zero delay never counts down: the line
    // stays queued and the output stays silent.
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
    // Dutch and an unknown value (9) both fall back to ENG.
    const Case cases[] = {{CommonSettings::LANGUAGE_ENGLISH, "ENG"}, {CommonSettings::LANGUAGE_GERMAN, "GER"},
                          {CommonSettings::LANGUAGE_FRENCH, "FRA"},  {CommonSettings::LANGUAGE_SPANISH, "ESP"},
                          {CommonSettings::LANGUAGE_ITALIAN, "ITA"}, {CommonSettings::LANGUAGE_DUTCH, "ENG"},
                          {static_cast<CommonSettings::Language>(9), "ENG"}};
    for (const Case& test : cases) {
        CommonSettings::Instance()->language = test.language;
        EXPECT_STREQ(VoiceOver::GetLanguageId(), test.id) << test.language;
    }
    CommonSettings::Instance()->language = CommonSettings::LANGUAGE_DUTCH;
    // Names are STRM_VO_, the language, the competition's short name, the event, and a two-digit
    // number: 7 becomes 07. With NO_COMPETITION the short name is empty, which leaves a double
    // underscore.
    EXPECT_STREQ(VoiceOver::CalcStreamName(BIATHLON_COMPETITION, "GO", 7).c_str(), "STRM_VO_ENG_BI_GO_07");
    EXPECT_STREQ(VoiceOver::CalcStreamNameNoDiscipline("GO", 12).c_str(), "STRM_VO_ENG_GO_12");
    EXPECT_STREQ(VoiceOver::CalcStreamName(NO_COMPETITION, "GO", 1).c_str(), "STRM_VO_ENG__GO_01");
    // This plays at once, with no queue delay and no number suffix, so IsPlaying is true without
    // an Update.
    VoiceOver::Instance()->PlayNoDisciplineNoRandom("HELLO", false);
    EXPECT_TRUE(VoiceOver::Instance()->IsPlaying());
    EXPECT_STREQ(VoiceOver::Instance()->GetPrevious().c_str(), "STRM_VO_ENG_HELLO");
}

TEST_F(Commentator, EveryCompetitionHasItsShortNameAndAnyOtherNone) {
    struct Case {
        CompetitionType competition;
        const char* name;
    };
    const Case cases[] = {
        {SKIING_SLALOM, "SK_SL"},          {SKIING_SUPER_G, "SK_SU"},
        {SKIING_FREESTYLE, "SK_FR"},       {SKIING_DOWNHILL, "SK_DO"},
        {SNOWBOARDING_SLALOM, "SN_SL"},    {SNOWBOARDING_SUPER_G, "SN_SU"},
        {SNOWBOARDING_FREESTYLE, "SN_FR"}, {SNOWBOARDING_DOWNHILL, "SN_DO"},
        {SLEDDING_OBSTACLE_RACE, "SL_OB"}, {SLEDDING_TOBOGGAN, "SL_TU"},
        {BOBSLEDDING_COMPETITION, "BO"},   {CURLING_COMPETITION, "CU"},
        {BIATHLON_COMPETITION, "BI"},      {NO_COMPETITION, ""},
        {static_cast<CompetitionType>(-1), ""},
    };
    for (const Case& c : cases) {
        // Any value outside the known competitions, such as -1, gives an empty name.
        EXPECT_STREQ(VoiceOver::GetCompetitionShortName(c.competition), c.name) << c.competition;
    }
}

TEST_F(Commentator, ALineOfTheCurrentEventNeedsAnEvent) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    DisciplineEvent* slalom = nullptr;
    for (unsigned int index = 0; index < events->GetEvents().size(); ++index) {
        if (events->GetEventByIndex(index)->competitionType == SKIING_SLALOM) {
            slalom = events->GetEventByIndex(index);
            break;
        }
    }
    ASSERT_NE(slalom, nullptr);
    VoiceOver* const voice = VoiceOver::Instance();
    // Play without a competition takes it from the current event; with no current event, nothing
    // is queued.
    events->SetCurrentEvent(nullptr);
    voice->Play("WIN", 1, 3);
    EXPECT_TRUE(voice->GetQueued().IsEmpty());
    events->SetCurrentEvent(slalom);
    voice->Play("WIN", 1, 3);
    EXPECT_TRUE(voice->GetQueued() == LINES[0] || voice->GetQueued() == LINES[1]) << voice->GetQueued().c_str();
    // Clears the current event so that the shared event logic does not keep pointing at slalom in
    // later tests.
    events->SetCurrentEvent(nullptr);
}

TEST_F(Commentator, ANewLineCutsOffTheOneInProgressEvenWhenItIsNotListed) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->PlayDirect("STRM_VO_ENG_HELLO");
    ASSERT_TRUE(voice->IsPlaying());
    // The unlisted name still stops the line in progress. It never starts itself, so the previous
    // line stays HELLO and no stream is left.
    voice->PlayDirect("STRM_VO_ENG_MISSING");
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_STREQ(voice->GetPrevious().c_str(), "STRM_VO_ENG_HELLO");
    EXPECT_EQ(MusicPlayer::Instance()->GetStreamCount(), 0u);
}

TEST_F(Commentator, TheDelaySpansTheRangeWithTheDraw) {
    struct Case {
        int seed;
        float delay;
    };
    // The first draws of these seeds: 367 and 32710 of 32767.
    const Case cases[] = {{109, 0.5f + 367.0f / 32767.0f}, {72, 0.5f + 32710.0f / 32767.0f}};
    for (const Case& c : cases) {
        Random::Seed(c.seed);
        EXPECT_FLOAT_EQ(VoiceOver::Instance()->GetRandomDelay(), c.delay) << c.seed;
    }
}

// The athletes' sounds are events of the language and the gender, one variant at a time and
// not again within 0.2 seconds of the same event's last play.
TEST_F(Commentator, NonVerbalSoundsTakeTheGenderAndAreRateLimited) {
    AddGroup({NON_VERBAL[0], NON_VERBAL[1], NON_VERBAL[2]});
    SoundEngine* const engine = SoundEngine::Instance();
    VoiceOver* const voice = VoiceOver::Instance();
    engine->Update(0.25f);
    // Male and female names differ only in the gender word. The female pick is random between its
    // two variants.
    voice->PlayNonVerbal("JUMP", CustomizationOptions::GENDER_MALE, 1);
    EXPECT_STREQ(engine->GetLastRandomSfx().c_str(), "WSD_ENG_MALE_JUMP_01");
    voice->PlayNonVerbal("JUMP", CustomizationOptions::GENDER_FEMALE, 2);
    const String female = engine->GetLastRandomSfx();
    EXPECT_TRUE(female == NON_VERBAL[1] || female == NON_VERBAL[2]) << female.c_str();
    engine->Update(0.125f);
    // Only 0.125 s after the last female jump, the play is dropped, so the last sound is
    // unchanged.
    voice->PlayNonVerbal("JUMP", CustomizationOptions::GENDER_FEMALE, 2);
    EXPECT_TRUE(engine->GetLastRandomSfx() == female);
    engine->Update(0.125f);
    // At 0.25 s the limit has passed. The other female variant plays, so a variant is not picked
    // twice in a row. Three sounds are then playing: one male and two female.
    voice->PlayNonVerbal("JUMP", CustomizationOptions::GENDER_FEMALE, 2);
    EXPECT_FALSE(engine->GetLastRandomSfx() == female);
    engine->Update(0.0f);
    EXPECT_EQ(SlotsPlaying(), 3);
}

TEST_F(Commentator, StopDropsTheQueuedLineAndAnUnlistedLinePlaysNothing) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Queue("STRM_VO_ENG_HELLO", 0.5f);
    // Stop drops the queued line, so an update well past its 0.5 s delay starts nothing.
    voice->Stop();
    voice->Update(1.0f);
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayDirect("STRM_VO_ENG_MISSING");
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
}

}  // namespace
