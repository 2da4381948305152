#include "Library/Sound/MusicPlayer.h"

#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

namespace {

TEST(MusicPlayer, TheStreamListSkipsCommentsAndShortLinesAndReplacesTheTable) {
    FileTestDisc disc;
    FileSystem::Instance()->Init();
    disc.Write("streams.txt",
               "# \"COMMENTED\" \"x\"\n"
               "\"STRM_MENU\"  \"music/menu_loop\"\r\n"
               "ab\n"
               "\n"
               "\"STRM_RACE\"\t\"\"\n"
               "\"STRM_LONELY\"\n"
               "\"STRM_OPEN\" \"unclosed\n"
               "STRM_BARE music/bare\n");
    disc.Write("other.txt", "\"STRM_CREDITS\" \"music/credits\"\n");
    MusicPlayer* const player = MusicPlayer::Instance();
    player->LoadMapping("streams.txt");
    ASSERT_EQ(player->GetMappingCount(), 2u);
    // The label is not used: a stream is its own label in the archive.
    EXPECT_STREQ(player->FindStream("STRM_MENU"), "STRM_MENU");
    EXPECT_STREQ(player->FindStream("STRM_RACE"), "STRM_RACE");
    for (const char* missing : {"COMMENTED", "STRM_LONELY", "STRM_OPEN", "STRM_BARE"}) {
        EXPECT_EQ(player->FindStream(missing), nullptr) << missing;
    }
    player->LoadMapping("other.txt");
    EXPECT_EQ(player->FindStream("STRM_MENU"), nullptr);
    EXPECT_STREQ(player->FindStream("STRM_CREDITS"), "STRM_CREDITS");
    player->LoadMapping("missing.txt");
    EXPECT_EQ(player->GetMappingCount(), 0u);
    player->Exit();
    FileSystem::Instance()->Exit();
}

// A stream list cut short or overwritten on the disc says so, naming the file: one warning
// counting its damaged lines (comments and blank lines are none), and one more when no stream
// is left, since no music then plays.
TEST(MusicPlayer, ADamagedStreamListIsReportedNamingTheFile) {
    const std::string whole = "# Streams: \"name\" \"file\"\n\n\"STRM_MENU\" \"a\"\n\"STRM_RACE\" \"b\"\n";
    struct DamagedList {
        const char* name;
        std::string bytes;
        unsigned int streams;
        int warnings;
    };
    const DamagedList lists[] = {
        {"whole", whole, 2, 0},
        {"cut inside a line", whole.substr(0, whole.find("\"b")), 1, 1},
        // Cut short: said once, and that no stream is left.
        {"cut inside the comment", whole.substr(0, 12), 0, 2},
        // The cut leaves a whole entry: without its line end the list is still seen cut short.
        {"cut after an entry", whole.substr(0, whole.size() - 1), 2, 1},
        {"empty", "", 0, 1},
        {"overwritten", "\xff\xfe\x01\x02\n\x7f\x7f\x7f\n" + whole.substr(whole.find("\"STRM_RACE")), 1, 1},
        {"nothing left", "STRM_MENU a\nSTRM_RACE b\n", 0, 2},
    };
    for (const DamagedList& list : lists) {
        FileTestDisc disc;
        FileSystem::Instance()->Init();
        disc.Write("streams.txt", list.bytes);
        const int warnings = Debug::Instance()->GetWarningCount();
        MusicPlayer::Instance()->LoadMapping("streams.txt");
        EXPECT_EQ(MusicPlayer::Instance()->GetMappingCount(), list.streams) << list.name;
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + list.warnings) << list.name;
        MusicPlayer::Instance()->Exit();
        FileSystem::Instance()->Exit();
    }
}

}  // namespace

#include "Library/Sound/AudioStream.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <vector>

namespace {

// The music player over an archive with three looping streams, all in the stream list.
class MusicChannels : public SoundFixture {
protected:
    void SetUp() override {
        StartSound({}, {}, {"STRM_MENU", "STRM_RACE", "STRM_WON"});
        sound->disc.Write("streams.txt", "\"STRM_MENU\" \"a\"\n\"STRM_RACE\" \"b\"\n\"STRM_WON\" \"c\"\n");
        MusicPlayer::Instance()->LoadMapping("streams.txt");
        // The music group at full, so that the mix carries the fade volume alone.
        SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume = 1.0f;
    }

    MusicPlayer::Channel* Music() { return MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC); }
};

TEST_F(MusicChannels, ASwitchFadesOutAtOnePointFivePerSecondThenFadesTheQueuedStreamIn) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    ASSERT_TRUE(Music()->IsPlaying());
    Music()->Switch("STRM_RACE", true);
    // A second switch while fading out takes the place of the queued stream.
    Music()->Switch("STRM_WON", false);
    EXPECT_STREQ(Music()->GetNextMusic().c_str(), "STRM_WON");
    Music()->Switch("STRM_RACE", true);
    std::vector<float> trace;
    for (int step = 0; step < 6; ++step) {
        player->Update(0.125f);
        trace.push_back(Music()->GetStream()->GetVolume());
    }
    // 1 - 0.1875 per step: 0.8125, 0.625, 0.4375, 0.25, 0.0625, then below 0: the queued stream
    // starts silent and fades in at the same speed from the next update on.
    const std::vector<float> expected = {0.8125f, 0.625f, 0.4375f, 0.25f, 0.0625f, 0.0f};
    for (size_t step = 0; step < expected.size(); ++step) {
        EXPECT_NEAR(trace[step], expected[step], 1e-5f) << step;
    }
    EXPECT_STREQ(Music()->GetCurrentMusic().c_str(), "STRM_RACE");
    EXPECT_EQ(player->GetStreamCount(), 1u);
    EXPECT_EQ(Music()->GetPlayState(), MusicChannel::FADING_IN);
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(Music()->GetStream()->GetVolume(), 0.75f);
    EXPECT_GT(Peak(480), 0.0f);
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(Music()->GetStream()->GetVolume(), 1.0f);
}

TEST_F(MusicChannels, SwitchingBackToTheFadingStreamFadesItInFromWhereItWas) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    Music()->Switch("STRM_RACE", true);
    player->Update(0.25f);
    EXPECT_NEAR(Music()->GetVolume(), 0.625f, 1e-5f);
    Music()->Switch("STRM_MENU", true);
    EXPECT_TRUE(Music()->GetNextMusic().IsEmpty());
    player->Update(0.125f);
    EXPECT_NEAR(Music()->GetStream()->GetVolume(), 0.8125f, 1e-5f);
    for (int step = 0; step < 10; ++step) {
        player->Update(0.125f);
    }
    EXPECT_STREQ(Music()->GetCurrentMusic().c_str(), "STRM_MENU");
    EXPECT_FLOAT_EQ(Music()->GetVolume(), 1.0f);
}

TEST_F(MusicChannels, AVolumeUpdateDuringAFadeGivesFullVolumeUntilTheNextUpdate) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    Music()->FadeIn(1.0f);
    player->Update(0.25f);
    EXPECT_FLOAT_EQ(Music()->GetStream()->GetVolume(), 0.25f);
    player->UpdateVolume();
    EXPECT_FLOAT_EQ(Music()->GetStream()->GetVolume(), 1.0f);
    player->Update(0.25f);
    EXPECT_FLOAT_EQ(Music()->GetStream()->GetVolume(), 0.5f);
}

bool musicOverlayShown = false;

TEST_F(MusicChannels, AnOverlayPausesStreamsAndOnlyThoseTheGameDidNotPauseResume) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    AudioStream* ambience = player->CreateAudioStream("STRM_RACE");
    ASSERT_NE(ambience, nullptr);
    ambience->Play(true);
    ambience->SetVolume(0.5f);
    Music()->Pause(true);
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    EXPECT_GT(Peak(480), 0.0f);
    SoundOverlay::SetTest([] { return musicOverlayShown; });
    musicOverlayShown = true;
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    Glide();
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    musicOverlayShown = false;
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    // The ambience is back; the music the game paused is not.
    EXPECT_GT(Peak(480), 0.0f);
    EXPECT_TRUE(Music()->GetStream()->IsPaused());
    player->DestroyAudioStream(ambience);
    EXPECT_EQ(ambience, nullptr);
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    Glide();
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    Music()->Pause(false);
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    EXPECT_GT(Peak(480), 0.0f);
}

// A stream the game paused is replaced at once, and the new one waits paused in its place.
TEST_F(MusicChannels, ASwitchOntoAPausedStreamPlaysTheNewOneAtOncePaused) {
    Music()->Play("STRM_MENU", true);
    Music()->Pause(true);
    Music()->Switch("STRM_RACE", true);
    EXPECT_STREQ(Music()->GetCurrentMusic().c_str(), "STRM_RACE");
    EXPECT_TRUE(Music()->GetNextMusic().IsEmpty());
    ASSERT_NE(Music()->GetStream(), nullptr);
    EXPECT_TRUE(Music()->GetStream()->IsPaused());
    EXPECT_EQ(MusicPlayer::Instance()->GetStreamCount(), 1u);
    MusicPlayer::Instance()->Update(0.125f);
    EXPECT_FLOAT_EQ(Peak(480), 0.0f);
    Music()->Pause(false);
    MusicPlayer::Instance()->Update(0.125f);
    Glide();
    EXPECT_GT(Peak(480), 0.0f);
}

TEST_F(MusicChannels, ExitForgetsTheFreeStreamsThatTheSampleManagerDeletes) {
    MusicPlayer* const player = MusicPlayer::Instance();
    AudioStream* const left = player->CreateAudioStream("STRM_RACE");
    ASSERT_NE(left, nullptr);
    left->Play(true);
    player->Exit();
    EXPECT_EQ(player->GetStreamCount(), 0u);
    // The sample manager's exit deletes the stream; a later volume update must not reach it.
    sound.reset();
    player->UpdateVolume();
}

TEST_F(MusicChannels, AStreamTakesItsGroupsVolumeAndAnUnlistedNameLeavesTheChannelEmpty) {
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_MUSIC).volume = 0.5f;
    engine->SetMasterVolume(0.5f);
    Music()->Play("STRM_MENU", false);
    const std::vector<int16_t> pcm = SoundTestDisc::Ramp(STREAM_FRAMES, 1000);
    const std::vector<float> out = sound->Render(2400);
    for (uint32_t i = 0; i < 2400; ++i) {
        ASSERT_NEAR(out[i], SoundTestDisc::Level(pcm[i]) * 0.25f, 1e-5f) << i;
    }
    Music()->Play("STRM_UNLISTED", false);
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(MusicPlayer::Instance()->GetStreamCount(), 0u);
    EXPECT_EQ(MusicPlayer::Instance()->CreateAudioStream("STRM_UNLISTED"), nullptr);
    engine->SetMasterVolume(1.0f);
}

}  // namespace
