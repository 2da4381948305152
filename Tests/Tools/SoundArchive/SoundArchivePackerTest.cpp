/*
 * Tests the sound tool chain end to end: WAV files serialise and parse back, the group list text
 * is read into a source description, and the packer turns a folder of WAVs plus a group list into
 * an archive that the lister prints back. The packer test builds its inputs in a temporary folder,
 * packs them, reads the archive bytes and compares the lister's text, including where the first
 * sample's data starts and the padded size of the external stream file. The refusal tests check
 * that bad lines, bad groups and missing inputs fail without leaving an archive.
 */
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include "Console/os/ByteOrder.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SoundArchive/SoundArchiveLister.h"
#include "Tools/SoundArchive/SoundGroupList.h"
#include "Tools/SoundArchive/ToneGenerator.h"
#include "Tools/SoundArchive/WavFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes 16-bit PCM as a 22050 Hz WAV. The ASSERT inside this void helper ends only the helper, so
// a caller's own checks still run after a failed write.
void WriteWav(const std::filesystem::path& file, uint32_t channels, std::vector<int16_t> pcm) {
    WavFile wav;
    wav.channels = channels;
    wav.sampleRate = 22050;
    wav.pcm = std::move(pcm);
    std::string error;
    ASSERT_TRUE(HostFile::Write(file, wav.Serialize(), error)) << error;
}

TEST(WavFile, WhatIsWrittenReadsBackAndOtherFormatsAreRefused) {
    WavFile wav;
    wav.channels = 2;
    wav.sampleRate = 44100;
    // The four samples include both 16-bit extremes, so a sign or range slip in the round trip
    // would show.
    wav.pcm = {1, -2, 32767, -32768};
    std::vector<uint8_t> bytes = wav.Serialize();
    WavFile back;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(bytes, back, error)) << error;
    EXPECT_EQ(back.channels, 2u);
    EXPECT_EQ(back.sampleRate, 44100u);
    EXPECT_EQ(back.pcm, wav.pcm);
    std::vector<uint8_t> eightBit = bytes;
    // Byte 34 is set to 8, so the header claims a sample format other than the one written, and
    // Parse must refuse it.
    eightBit[34] = 8;
    EXPECT_FALSE(WavFile::Parse(eightBit, back, error));
    // Dropping the last four bytes leaves fewer sample bytes than the header announces.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 4);
    EXPECT_FALSE(WavFile::Parse(cut, back, error));
}

TEST(SoundGroupList, ReadsSamplesStreamsAndGroupsAndRefusesOtherLines) {
    SoundArchiveSource source;
    std::string error;
    // A '#' starts a comment, blank lines are skipped, and the number after 'loop' becomes
    // loopStart.
    ASSERT_TRUE(SoundGroupList::Parse("# sounds\n"
                                      "sample A loop 12\n"
                                      "\n"
                                      "stream M loop external Music/m.pcm  # the menu\n"
                                      "group Shared A\n",
                                      source, error))
        << error;
    ASSERT_EQ(source.sounds.size(), 2u);
    EXPECT_TRUE(source.sounds[0].loop);
    EXPECT_EQ(source.sounds[0].loopStart, 12u);
    EXPECT_TRUE(source.sounds[1].stream);
    EXPECT_EQ(source.sounds[1].externalFile, "Music/m.pcm");
    ASSERT_EQ(source.groups.size(), 1u);
    EXPECT_EQ(source.groups[0].sounds, std::vector<std::string>{"A"});
    // Each line is refused on its own: a kind with no name, an unknown kind, 'external' on a
    // sample, an unknown word after a stream, and a group with no name.
    for (const char* bad : {"sample", "noise A", "sample A external x.pcm", "stream B twice", "group"}) {
        SoundArchiveSource ignored;
        EXPECT_FALSE(SoundGroupList::Parse(bad, ignored, error)) << bad;
    }
}

TEST(SoundArchivePacker, PacksAFolderThatTheListerReadsBack) {
    TempFolder folder;
    // 0.1 s at 22050 Hz gives the 2205 frames the listing expects; the stream's 0.2 s gives 4410.
    WriteWav(folder.Path() / "in" / "SFX_A.wav", 1, ToneGenerator::Tone(440.0f, 0.1f, 22050, 0.5f));
    WriteWav(folder.Path() / "in" / "STRM_B.wav", 2, ToneGenerator::Noise(0.2f, 22050, 0.5f, 0.0f, 3, 2));
    TempFolder::WriteFile(folder.Path() / "in" / "groups.txt",
                          "sample SFX_A loop\nstream STRM_B external Streams/b.pcm\ngroup Shared SFX_A\n");
    std::string error;
    const std::filesystem::path archive = folder.Path() / "out" / "SoundArchive.brsar";
    ASSERT_TRUE(SoundArchivePacker::Pack(folder.Path() / "in", folder.Path() / "in" / "groups.txt", archive, error))
        << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(HostFile::ReadAll(archive, bytes, error));
    std::string listing;
    ASSERT_TRUE(SoundArchiveLister::List(bytes, listing, error)) << error;
    // The first sound's data follows the label chunk.
    const uint32_t dataStart = ReadBig32(bytes.data() + 24) + ReadBig32(bytes.data() + 28);
    // The sample was given 'loop' without a number, so it is listed with loop start 0.
    EXPECT_EQ(listing, "0 sample SFX_A channels 1 rate 22050 frames 2205 loop 0 at " + std::to_string(dataStart) +
                           "\n"
                           "1 stream STRM_B channels 2 rate 22050 frames 4410 external Streams/b.pcm\n"
                           "group Shared SFX_A\n");
    // The external stream holds 4410 frames of two 16-bit channels, 17640 bytes, which rounds up
    // to the next multiple of 32: 17664.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "out" / "Streams" / "b.pcm"), (4410u * 4 + 31) / 32 * 32);
    // Spoiling the first byte must make the lister refuse the archive.
    bytes[0] = 'X';
    EXPECT_FALSE(SoundArchiveLister::List(bytes, listing, error));
}

TEST(SoundArchivePacker, AGroupNamingAStreamOrAMissingWavIsRefused) {
    TempFolder folder;
    WriteWav(folder.Path() / "SFX_A.wav", 1, {1, 2, 3});
    std::string error;
    TempFolder::WriteFile(folder.Path() / "streamed.txt", "stream SFX_A\ngroup G SFX_A\n");
    // Refused because the group names a sound declared as a stream.
    EXPECT_FALSE(SoundArchivePacker::Pack(folder.Path(), folder.Path() / "streamed.txt", folder.Path() / "a.brsar", error));
    TempFolder::WriteFile(folder.Path() / "missing.txt", "sample SFX_B\n");
    EXPECT_FALSE(SoundArchivePacker::Pack(folder.Path(), folder.Path() / "missing.txt", folder.Path() / "a.brsar", error));
    // Neither refused pack leaves an archive file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.brsar"));
}

}  // namespace
