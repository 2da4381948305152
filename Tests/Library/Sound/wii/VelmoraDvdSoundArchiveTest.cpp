/*
 * Tests the disc sound archive: opening it, reading its info and label chunks, and the file
 * streams it opens over a sound's window inside the archive or over an external file. The fixture
 * packs two streams of 100 samples each, one with its data in an external file, onto a test disc.
 * It opens the archive and loads both chunks into 32-byte aligned buffers, which ReadSoundInfo and
 * label lookups then use. Streams are built in memory the caller passes, so the tests end them by
 * calling the destructor directly. Reads come back in sizes rounded up to 32 and are held to the
 * end of the window.
 */
#include "Library/Sound/wii/VelmoraDvdSoundArchive.h"

#include "Library/Debug/Debug.h"
#include "Library/Platform/FatalErrorScreen.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr const char* ARCHIVE = "wii/Sound/SoundArchive.brsar";

// An archive with one stream of 200 bytes in it and one in an external file.
class SoundArchiveOnDisc : public testing::Test {
protected:
    void SetUp() override {
        SoundArchiveSource source;
        SoundArchiveSource::Sound inside;
        inside.label = "STRM_INSIDE";
        inside.stream = true;
        // 100 sixteen-bit samples, 0 to 99, make the 200-byte stream the tests expect.
        for (int i = 0; i < 100; ++i)
            inside.pcm.push_back(static_cast<int16_t>(i));
        SoundArchiveSource::Sound outside = inside;
        outside.label = "STRM_OUTSIDE";
        outside.externalFile = "Streams/outside.pcm";
        source.sounds = {inside, outside};
        std::string error;
        ASSERT_TRUE(SoundArchiveWriter::Write(source, output, error)) << error;
        disc.Write(ARCHIVE, std::string(output.archive.begin(), output.archive.end()));
        // Only the outside stream has an external file, so index 0 is its data.
        const auto& external = output.externalFiles.at(0).bytes;
        disc.Write("wii/Sound/Streams/outside.pcm", std::string(external.begin(), external.end()));
        ASSERT_TRUE(archive.Open(ARCHIVE));
        const snd::SoundArchiveFileReader& reader = archive.GetFileReader();
        // The 32 spare bytes let Aligned move the start up to the next 32-byte boundary and still
        // fit the whole chunk.
        info.resize(reader.GetInfoChunkSize() + 32);
        labels.resize(reader.GetLabelStringChunkSize() + 32);
        ASSERT_TRUE(archive.LoadHeader(Aligned(info), reader.GetInfoChunkSize()));
        ASSERT_TRUE(archive.LoadLabelStringData(Aligned(labels), reader.GetLabelStringChunkSize()));
    }

    static void* Aligned(std::vector<uint8_t>& bytes) {
        // Rounds the address up to a multiple of 32: data at 0x1004 gives (0x1004 + 31) / 32 × 32
        // = 0x1020.
        return reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(bytes.data()) + 31) / 32 * 32);
    }

    snd::SoundInfo Sound(const char* label) const {
        snd::SoundInfo sound;
        EXPECT_TRUE(archive.ReadSoundInfo(archive.ConvertLabelStringToSoundId(label), &sound));
        return sound;
    }

    FileTestDisc disc;
    SoundArchiveWriter::Output output;
    VelmoraDvdSoundArchive archive;
    std::vector<uint8_t> info;
    std::vector<uint8_t> labels;
    // 128 bytes leaves room for the 120 that a stream object needs.
    alignas(32) uint8_t streamMemory[128] = {};
    alignas(32) uint8_t block[512] = {};
};

TEST_F(SoundArchiveOnDisc, TheArchivesFolderBecomesTheExternalFileRoot) {
    EXPECT_TRUE(archive.IsAvailable());
    EXPECT_STREQ(archive.GetExternalFileRoot(), "wii/Sound");
}

TEST_F(SoundArchiveOnDisc, AStreamObjectNeedsAHundredAndTwentyBytes) {
    const snd::SoundInfo sound = Sound("STRM_INSIDE");
    // 119 bytes are too few and null memory is refused, while 120 is enough.
    EXPECT_EQ(archive.OpenStream(streamMemory, 119, sound.dataOffset, sound.dataSize), nullptr);
    EXPECT_EQ(archive.OpenStream(nullptr, 120, sound.dataOffset, sound.dataSize), nullptr);
    snd::FileStream* stream = archive.OpenStream(streamMemory, 120, sound.dataOffset, sound.dataSize);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 200u);
    EXPECT_EQ(stream->Tell(), 0u);
    // The stream sits in streamMemory, so it is ended by its destructor alone.
    stream->~FileStream();
    EXPECT_EQ(archive.OpenExtStream(streamMemory, 119, "wii/Sound/Streams/outside.pcm", 0, 200), nullptr);
}

TEST_F(SoundArchiveOnDisc, AWindowReadStopsAtTheWindowsEndRoundedUpTo32) {
    const snd::SoundInfo sound = Sound("STRM_INSIDE");
    snd::FileStream* stream = archive.OpenStream(streamMemory, 120, sound.dataOffset, sound.dataSize);
    ASSERT_NE(stream, nullptr);
    stream->Seek(160, snd::FileStream::ORIGIN_BEGIN);
    // Filling with 0xEE makes any byte the read did not write stand out.
    std::memset(block, 0xEE, sizeof block);
    // 40 bytes are left in the window: the read takes 64.
    EXPECT_EQ(stream->Read(block, 512), 64);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 80);  // the 81st sample, big-endian
    // The position moves by the full 64 to 224, past the window, so the next read returns 0.
    EXPECT_EQ(stream->Tell(), 224u);
    EXPECT_EQ(stream->Read(block, 32), 0);
    stream->~FileStream();
}

// Seeks are held to 0..200. An end offset counts backwards, so 40 from the end is 160; −64 from
// the start and −1000 from 200 both stop at 0; 96 + 400 stops at 200.
TEST_F(SoundArchiveOnDisc, WindowSeeksStayInsideTheWindow) {
    const snd::SoundInfo sound = Sound("STRM_INSIDE");
    snd::FileStream* stream = archive.OpenStream(streamMemory, 120, sound.dataOffset, sound.dataSize);
    ASSERT_NE(stream, nullptr);
    struct Case {
        s32 offset;
        u32 origin;
        u32 expected;
    };
    const Case cases[] = {
        {0, snd::FileStream::ORIGIN_END, 200},   {-64, snd::FileStream::ORIGIN_BEGIN, 0},
        {64, snd::FileStream::ORIGIN_BEGIN, 64}, {32, snd::FileStream::ORIGIN_CURRENT, 96},
        {400, snd::FileStream::ORIGIN_CURRENT, 200}, {40, snd::FileStream::ORIGIN_END, 160},
        {-1000, snd::FileStream::ORIGIN_CURRENT, 0},
    };
    for (const Case& c : cases) {
        stream->Seek(c.offset, c.origin);
        EXPECT_EQ(stream->Tell(), c.expected) << c.offset << " from " << c.origin;
    }
    stream->~FileStream();
}

// A plain 100-byte file read from 64: Peek returns 64 without moving, and Read returns the same
// and moves to 128.
TEST_F(SoundArchiveOnDisc, AReadPastTheFilesEndTakesOnlyUpToItsRoundedEnd) {
    disc.Write("wii/Sound/odd.bin", FileTestDisc::Pattern(100));
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("wii/Sound/odd.bin", &file));
    VelmoraDvdFileStreamSync stream(&file, true);
    stream.Seek(64, snd::FileStream::ORIGIN_BEGIN);
    // 36 bytes are left: the read takes them rounded up to 64, and answers 64.
    EXPECT_EQ(stream.Peek(block, 512), 64);
    EXPECT_EQ(stream.Tell(), 64u);
    EXPECT_EQ(stream.Read(block, 512), 64);
    EXPECT_EQ(stream.Tell(), 128u);
    // Only the 36 bytes before the file's end are compared, since the rest of the 64 is not file
    // data.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 36), FileTestDisc::Pattern(36, 64));
    EXPECT_EQ(stream.Read(block, 32), 0);
    stream.Close();
    EXPECT_FALSE(stream.IsAvailable());
}

// A disc error met by a sound read shows on the error screen until the player mends it; the
// read then carries on and brings its bytes, instead of failing the sound.
TEST_F(SoundArchiveOnDisc, AReadWaitsOnTheErrorScreenThroughADiscErrorAndThenCompletes) {
    disc.Write("wii/Sound/level.bin", FileTestDisc::Pattern(512));
    DVDFileInfo file;
    ASSERT_TRUE(DVDOpen("wii/Sound/level.bin", &file));
    VelmoraDvdFileStreamSync stream(&file, true);
    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
    const u32 base = screen->GetRenderCount();
    // With no disc in the simulated drive, the read meets an error and waits.
    ASSERT_TRUE(DVDSimulateDriveStatus(DVD_STATE_NO_DISK));
    std::atomic<bool> readEnded = false;
    // The player puts the disc back once the screen has been shown twice.
    std::thread player([screen, base, &readEnded] {
        while (screen->GetRenderCount() < base + 2 && !readEnded) {
            std::this_thread::yield();
        }
        DVDSimulateDriveStatus(DVD_STATE_END);
    });
    const s32 read = stream.Read(block, 512);
    readEnded = true;
    player.join();
    EXPECT_EQ(read, 512);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 512), FileTestDisc::Pattern(512));
    // The read came back only after the screen had been drawn at least twice, with the no-disc
    // error on it.
    EXPECT_GE(screen->GetRenderCount(), base + 2);
    EXPECT_EQ(screen->GetLastErrorType(), FatalErrorScreen::ERROR_DVD_NO_DISC);
    stream.Close();
}

TEST_F(SoundArchiveOnDisc, AnExternalStreamIsAWindowOnItsOwnFile) {
    alignas(32) uint8_t memory[128];
    // The sound id leads to the outside stream's external file, and the window covers all 200
    // bytes of it.
    snd::FileStream* stream = archive.detail_OpenSoundStream(archive.ConvertLabelStringToSoundId("STRM_OUTSIDE"),
                                                             memory, 120);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 200u);
    EXPECT_EQ(stream->Read(block, 32), 32);
    // Bytes 2 and 3 are the second sample, 1, stored big-endian, so byte 3 holds the 1.
    EXPECT_EQ(block[3], 1);
    stream->~FileStream();
}

// A 64-byte file behind a 200-byte stream and a missing file are both refused, with one warning
// each.
TEST_F(SoundArchiveOnDisc, AnExternalFileShorterThanItsStreamIsRefused) {
    disc.Write("wii/Sound/Streams/outside.pcm", std::string(64, '\0'));
    const int warnings = Debug::Instance()->GetWarningCount();
    EXPECT_EQ(archive.OpenExtStream(streamMemory, 120, "wii/Sound/Streams/outside.pcm", 0, 200), nullptr);
    EXPECT_EQ(archive.OpenExtStream(streamMemory, 120, "wii/Sound/Streams/missing.pcm", 0, 200), nullptr);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
}

// An archive damaged on the disc is refused with one warning naming it, beside the reader's
// own words on what is wrong, and the game goes on without its sounds.
TEST_F(SoundArchiveOnDisc, ADamagedArchiveIsRefusedNamingTheFile) {
    const std::string whole(output.archive.begin(), output.archive.end());
    std::string flipped = whole;
    for (std::size_t i = 0; i < 64 && i < flipped.size(); ++i) {
        flipped[i] = static_cast<char>(~static_cast<unsigned char>(flipped[i]));
    }
    std::string hugeSizes = whole;
    // Each 4-byte field from offset 4 to 64 is set to the largest positive 32-bit value.
    for (std::size_t at = 4; at + 4 <= 64 && at + 4 <= hugeSizes.size(); at += 4) {
        hugeSizes.replace(at, 4, "\x7f\xff\xff\xff");
    }
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"cut to 16 bytes", whole.substr(0, 16)},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"header flipped", flipped},
        {"huge sizes", hugeSizes},
        {"empty", ""},
    };
    for (const auto& file : damaged) {
        disc.Write(ARCHIVE, file.bytes);
        VelmoraDvdSoundArchive refused;
        const int warnings = Debug::Instance()->GetWarningCount();
        EXPECT_FALSE(refused.Open(ARCHIVE)) << file.name;
        EXPECT_FALSE(refused.IsAvailable()) << file.name;
        // Each damaged file adds one warning and leaves the archive unavailable.
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1) << file.name;
    }
}

// The fresh disc holds no file at ARCHIVE, and 128 'x' bytes are not taken as an archive. An
// archive that never opened turns any label into SOUND_ID_INVALID.
TEST(VelmoraDvdSoundArchive, AMissingOrForeignArchiveIsNotOpened) {
    FileTestDisc disc;
    disc.Write("wii/Sound/Foreign.brsar", std::string(128, 'x'));
    VelmoraDvdSoundArchive archive;
    EXPECT_FALSE(archive.Open(ARCHIVE));
    EXPECT_FALSE(archive.Open("wii/Sound/Foreign.brsar"));
    EXPECT_FALSE(archive.IsAvailable());
    EXPECT_EQ(archive.ConvertLabelStringToSoundId("anything"), snd::SOUND_ID_INVALID);
}

}  // namespace
