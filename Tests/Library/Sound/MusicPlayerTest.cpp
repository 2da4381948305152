#include "Library/Sound/MusicPlayer.h"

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

}  // namespace

#include "Library/Sound/AudioStream.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <vector>

namespace {

// The music player over a recording sound library whose archive knows three streams, all in
// the stream list.
class MusicChannels : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        FileSystem::Instance()->Init();
        disc.Write("streams.txt", "\"STRM_MENU\" \"a\"\n\"STRM_RACE\" \"b\"\n\"STRM_WON\" \"c\"\n");
        for (const char* name : {"STRM_MENU", "STRM_RACE", "STRM_WON"}) {
            output->AddLabel(name);
        }
        MusicPlayer::Instance()->LoadMapping("streams.txt");
        // The music group and the master volume at full, so that the library sees the fade volume.
        SoundEngine::Instance()->GetGroupSettings(SoundEngine::SG_MUSIC).volume = 1.0f;
    }
    void TearDown() override {
        SoundFixture::TearDown();
        FileSystem::Instance()->Exit();
    }

    MusicPlayer::Channel* Music() { return MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC); }
    const RecordingSoundOutput::Sound* Stream(const char* name) { return output->Find(output->FindSoundId(name)); }

    FileTestDisc disc;
};

TEST_F(MusicChannels, ASwitchFadesOutAtOnePointFivePerSecondThenFadesTheQueuedStreamIn) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    ASSERT_NE(Stream("STRM_MENU"), nullptr);
    Music()->Switch("STRM_RACE", true);
    // A second switch while fading out takes the place of the queued stream.
    Music()->Switch("STRM_WON", false);
    EXPECT_STREQ(Music()->GetNextMusic().c_str(), "STRM_WON");
    Music()->Switch("STRM_RACE", true);
    std::vector<float> trace;
    for (int step = 0; step < 6; ++step) {
        player->Update(0.125f);
        trace.push_back(Music()->GetVolume());
    }
    // 1 - 0.1875 per step: 0.8125, 0.625, 0.4375, 0.25, 0.0625, then below 0: the queued stream
    // starts silent and fades in at the same speed from the next update on.
    const std::vector<float> expected = {0.8125f, 0.625f, 0.4375f, 0.25f, 0.0625f, 0.0f};
    for (size_t step = 0; step < expected.size(); ++step) {
        EXPECT_NEAR(trace[step], expected[step], 1e-5f) << step;
    }
    EXPECT_EQ(Stream("STRM_MENU"), nullptr);
    ASSERT_NE(Stream("STRM_RACE"), nullptr);
    EXPECT_EQ(Music()->GetPlayState(), MusicChannel::FADING_IN);
    EXPECT_FLOAT_EQ(Stream("STRM_RACE")->volume, 0.0f);
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(Stream("STRM_RACE")->volume, 0.75f);
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(Stream("STRM_RACE")->volume, 1.0f);
    EXPECT_EQ(player->GetStreamCount(), 1u);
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
    EXPECT_NEAR(Music()->GetVolume(), 0.8125f, 1e-5f);
    EXPECT_NEAR(Stream("STRM_MENU")->volume, 0.8125f, 1e-5f);
    EXPECT_EQ(Stream("STRM_RACE"), nullptr);
}

TEST_F(MusicChannels, AnOverlayPausesStreamsAndOnlyThoseTheGameDidNotPauseResume) {
    MusicPlayer* const player = MusicPlayer::Instance();
    Music()->Play("STRM_MENU", true);
    AudioStream* ambience = player->CreateAudioStream("STRM_RACE");
    ASSERT_NE(ambience, nullptr);
    ambience->Play(true);
    ambience->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Stream("STRM_RACE")->volume, 0.5f);
    Music()->Pause(true);
    static bool shown = false;
    Sample::SetOverlayQuery([] { return shown; });
    shown = true;
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    for (const char* name : {"STRM_MENU", "STRM_RACE"}) {
        EXPECT_FLOAT_EQ(Stream(name)->volume, 0.0f) << name;
        EXPECT_TRUE(Stream(name)->paused) << name;
    }
    shown = false;
    SoundEngine::Instance()->Update(1.0f / 60.0f);
    EXPECT_TRUE(Stream("STRM_MENU")->paused);
    EXPECT_FALSE(Stream("STRM_RACE")->paused);
    EXPECT_FLOAT_EQ(Stream("STRM_RACE")->volume, 0.5f);
    player->DestroyAudioStream(ambience);
    EXPECT_EQ(ambience, nullptr);
    EXPECT_EQ(Stream("STRM_RACE"), nullptr);
}

TEST_F(MusicChannels, AStreamTakesItsGroupsVolumeAndAnUnlistedNameLeavesTheChannelEmpty) {
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_MUSIC).volume = 0.5f;
    engine->SetMasterVolume(0.5f);
    Music()->Play("STRM_MENU", false);
    EXPECT_FLOAT_EQ(Stream("STRM_MENU")->volume, 0.25f);
    Music()->Play("STRM_UNLISTED", false);
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_EQ(Stream("STRM_MENU"), nullptr);
    EXPECT_EQ(MusicPlayer::Instance()->CreateAudioStream("STRM_UNLISTED"), nullptr);
    engine->SetMasterVolume(1.0f);
}

}  // namespace
