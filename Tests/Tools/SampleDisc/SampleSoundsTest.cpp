/*
 * Copies the written sample disc into a temporary folder and reads its sound archive back through
 * SoundArchiveLister, which turns it into a text listing. The listing is then searched for every
 * sample and stream label, the state groups and the external race stream.
 */
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleSounds.h"

#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SoundArchive/SoundArchiveLister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(SampleSounds, TheDiscsSoundArchiveIsOneTheGameAcceptsWithEverySoundAndGroup) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    // The probe file must hold at least 32 bytes.
    EXPECT_GE(std::filesystem::file_size(disc.Path() / SampleDiscBuilder::PROBE_FILE), 32u);
    std::vector<uint8_t> archive;
    ASSERT_TRUE(HostFile::ReadAll(disc.Path() / SampleSounds::ARCHIVE, archive, error)) << error;
    std::string listing;
    ASSERT_TRUE(SoundArchiveLister::List(archive, listing, error)) << error;
    // The spaces on both sides of the label stop a label that begins another one from matching it.
    for (const char* label : SampleSounds::SAMPLE_LABELS)
        EXPECT_NE(listing.find(std::string(" sample ") + label + " "), std::string::npos) << label;
    // Every stream label must be listed as two-channel.
    for (const char* label : SampleSounds::STREAM_LABELS)
        EXPECT_NE(listing.find(std::string(" stream ") + label + " channels 2"), std::string::npos) << label;
    for (const char* group : {"Shared", "LogoState", "MainMenuState", "SkiingState", "CeremonialState"})
        EXPECT_NE(listing.find(std::string("group ") + group), std::string::npos) << group;
    EXPECT_NE(listing.find("external Streams/STRM_RACE.pcm"), std::string::npos);
    // Two seconds of each of four chords, in stereo at 32 kHz.
    EXPECT_EQ(std::filesystem::file_size(disc.Path() / "wii/Sound/Streams/STRM_RACE.pcm"), 8u * 32000 * 4);
}

}  // namespace
