/*
 * Builds a small archive with the sound archive writer, reads it back through
 * SoundArchiveFileReader, and checks lookups, record reads and the refusal of damaged input. The
 * reader is given the whole file through Init first, then the info and label-string chunks at the
 * offsets and sizes its header reports, and IsReady tells whether all three were accepted. The
 * helpers read big-endian header fields at fixed offsets and find sound and group records through
 * table offsets inside the info chunk, so each fault can be written into one exact field.
 */
#include "Console/snd/SoundArchiveFileReader.h"

#include "Console/os/ByteOrder.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every one of the frames holds the sample value 100; the tests expect 64 frames to give a data
// size of 128 bytes.
SoundArchiveSource::Sound Sound(const std::string& label, bool stream, uint32_t frames,
                                const std::string& externalFile = "") {
    SoundArchiveSource::Sound sound;
    sound.label = label;
    sound.stream = stream;
    sound.pcm.assign(frames, 100);
    sound.externalFile = externalFile;
    return sound;
}

// Sound ids follow push order, which the tests rely on: samples SFX_A (0) and SFX_B (1), stream
// STRM_C (2), and stream STRM_D (3) naming an external file; group Shared (0) holds both samples
// and MainMenuState (1) holds SFX_B.
Bytes GoodArchive() {
    SoundArchiveSource source;
    source.sounds.push_back(Sound("SFX_A", false, 40));
    source.sounds.push_back(Sound("SFX_B", false, 17));
    source.sounds.push_back(Sound("STRM_C", true, 64));
    source.sounds.push_back(Sound("STRM_D", true, 64, "streams/d.pcm"));
    source.groups.push_back({"Shared", {"SFX_A", "SFX_B"}});
    source.groups.push_back({"MainMenuState", {"SFX_B"}});
    SoundArchiveWriter::Output output;
    std::string error;
    EXPECT_TRUE(SoundArchiveWriter::Write(source, output, error)) << error;
    return output.archive;
}

// Reads the archive as the game does: header, then both chunks where the header puts them.
bool Accept(const Bytes& archive, snd::SoundArchiveFileReader& reader) {
    // A refused header returns at once, so chunk offsets taken from a bad header are never used to
    // form pointers.
    if (!reader.Init(archive.data(), static_cast<u32>(archive.size())))
        return false;
    // Both chunk setters are called before their results are combined, so a refused info chunk
    // does not skip the label chunk's checks.
    const bool info = reader.SetInfoChunk(archive.data() + reader.GetInfoChunkOffset(), reader.GetInfoChunkSize());
    const bool labels =
        reader.SetStringChunk(archive.data() + reader.GetLabelStringChunkOffset(), reader.GetLabelStringChunkSize());
    return info && labels && reader.IsReady();
}

// The header keeps the info chunk's offset as a big-endian 32-bit word at byte 16 and its size at
// 20; the label chunk's offset and size sit at 24 and 28.
u32 InfoAt(const Bytes& archive) {
    return ReadBig32(archive.data() + 16);
}
u32 LabelsAt(const Bytes& archive) {
    return ReadBig32(archive.data() + 24);
}
// Sound records are 32 bytes each, from the chunk-relative table offset at byte 12 of the info
// chunk; with the info chunk at 64 and a table offset of 32, sound 2 starts at 64 + 32 + 2 * 32 =
// 160.
u32 SoundRecord(const Bytes& archive, u32 id) {
    return InfoAt(archive) + ReadBig32(archive.data() + InfoAt(archive) + 12) + id * 32;
}
// Group records are 16 bytes each, from the chunk-relative table offset at byte 20 of the info
// chunk.
u32 GroupRecord(const Bytes& archive, u32 index) {
    return InfoAt(archive) + ReadBig32(archive.data() + InfoAt(archive) + 20) + index * 16;
}

TEST(SoundArchiveFileReader, AGoodArchiveOffersItsSoundsGroupsAndLabels) {
    const Bytes archive = GoodArchive();
    snd::SoundArchiveFileReader reader;
    ASSERT_TRUE(Accept(archive, reader));
    EXPECT_EQ(reader.GetSoundCount(), 4u);
    // Only sound labels map to sound ids, so a group's label gives the invalid id.
    EXPECT_EQ(reader.ConvertLabelStringToSoundId("SFX_B"), 1u);
    EXPECT_EQ(reader.ConvertLabelStringToSoundId("Shared"), snd::SOUND_ID_INVALID);
    EXPECT_EQ(reader.ConvertLabelStringToSoundId("SFX_MISSING"), snd::SOUND_ID_INVALID);
    EXPECT_EQ(reader.ConvertLabelStringToGroupId("MainMenuState"), 1u);
    snd::SoundInfo sound;
    ASSERT_TRUE(reader.ReadSoundInfo(3, &sound));
    EXPECT_EQ(sound.kind, snd::SOUND_KIND_STREAM);
    // externalLabelIndex indexes the label table, and here it holds the file name given to the
    // writer.
    EXPECT_STREQ(reader.GetLabel(sound.externalLabelIndex), "streams/d.pcm");
    EXPECT_EQ(sound.dataSize, 128u);
    // Id 4 is one past the last of the four sounds.
    EXPECT_FALSE(reader.ReadSoundInfo(4, &sound));
    snd::GroupInfo group;
    ASSERT_TRUE(reader.ReadGroupInfo(0, &group));
    EXPECT_EQ(group.itemCount, 2u);
    // The item is returned as a sound id; index 2 is past Shared's two items.
    EXPECT_EQ(reader.GetGroupItem(group, 1), 1u);
    EXPECT_EQ(reader.GetGroupItem(group, 2), snd::SOUND_ID_INVALID);
}

// Every count, offset, size and label of the archive is checked; each fault refuses it.
TEST(SoundArchiveFileReader, EveryFaultOfTheArchiveRefusesIt) {
    struct Fault {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const Fault faults[] = {
        {"magic", [](Bytes& a) { a[0] = 'X'; }},
        {"byte order", [](Bytes& a) { WriteBig16(a.data() + 4, 0xFFFE); }},
        {"file size", [](Bytes& a) { WriteBig32(a.data() + 8, static_cast<u32>(a.size()) + 32); }},
        {"chunk count", [](Bytes& a) { WriteBig16(a.data() + 14, 3); }},
        {"info offset misaligned", [](Bytes& a) { WriteBig32(a.data() + 16, InfoAt(a) + 2); }},
        {"info size not of 32", [](Bytes& a) { WriteBig32(a.data() + 20, ReadBig32(a.data() + 20) + 4); }},
        {"info past the file", [](Bytes& a) { WriteBig32(a.data() + 16, static_cast<u32>(a.size()) - 32); }},
        {"label size not of 32", [](Bytes& a) { WriteBig32(a.data() + 28, 44); }},
        {"label chunk inside the header", [](Bytes& a) { WriteBig32(a.data() + 24, 0); }},
        {"info magic", [](Bytes& a) { a[InfoAt(a)] = 'X'; }},
        {"sound count", [](Bytes& a) { WriteBig32(a.data() + InfoAt(a) + 8, 0x10000000); }},
        {"sound table misaligned", [](Bytes& a) { WriteBig32(a.data() + InfoAt(a) + 12, 34); }},
        {"group item table past the chunk", [](Bytes& a) { WriteBig32(a.data() + InfoAt(a) + 28, 0xFFFFFFF0); }},
        {"sound kind", [](Bytes& a) { a[SoundRecord(a, 0) + 4] = 7; }},
        {"channels", [](Bytes& a) { a[SoundRecord(a, 0) + 6] = 3; }},
        {"sample rate", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 0) + 8, 0); }},
        {"data past the file", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 2) + 16, 0x7FFFFFF0); }},
        {"data misaligned", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 0) + 12, ReadBig32(a.data() + SoundRecord(a, 0) + 12) + 4); }},
        {"odd data size", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 0) + 16, 3); }},
        {"loop start past the end", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 0) + 20, 40); }},
        {"sound label", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 1), 99); }},
        {"external label", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 3) + 24, 99); }},
        {"sample in an external file", [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 0) + 24, 0); }},
        {"group label", [](Bytes& a) { WriteBig32(a.data() + GroupRecord(a, 0), 99); }},
        {"group items past the table", [](Bytes& a) { WriteBig32(a.data() + GroupRecord(a, 1) + 4, 3); }},
        {"group holding a stream", [](Bytes& a) {
             // The group item table's offset is at byte 28 of the info chunk; writing 2 into its
             // first entry makes a group hold STRM_C, a stream.
             const u32 items = InfoAt(a) + ReadBig32(a.data() + InfoAt(a) + 28);
             WriteBig32(a.data() + items, 2);
         }},
        {"label magic", [](Bytes& a) { a[LabelsAt(a)] = 'X'; }},
        {"label count", [](Bytes& a) { WriteBig32(a.data() + LabelsAt(a) + 8, 0x01000000); }},
        {"label offset", [](Bytes& a) { WriteBig32(a.data() + LabelsAt(a) + 12, 0xFFFF); }},
        {"label without its end", [](Bytes& a) {
             // Label texts follow the 12-byte chunk head and the 4-byte-per-label offset table;
             // filling every byte from there to the chunk end with 'x' leaves no string with its
             // terminator.
             const u32 chunkEnd = LabelsAt(a) + ReadBig32(a.data() + LabelsAt(a) + 4);
             for (u32 i = LabelsAt(a) + 12 + 4 * ReadBig32(a.data() + LabelsAt(a) + 8); i < chunkEnd; ++i)
                 a[i] = 'x';
         }},
    };
    // Each fault starts from a fresh good archive, so only one field is wrong at a time, and a
    // refused reader must still answer lookups as if empty.
    for (const Fault& fault : faults) {
        Bytes archive = GoodArchive();
        fault.apply(archive);
        snd::SoundArchiveFileReader reader;
        EXPECT_FALSE(Accept(archive, reader)) << fault.what;
        EXPECT_EQ(reader.ConvertLabelStringToSoundId("SFX_A"), snd::SOUND_ID_INVALID) << fault.what;
        EXPECT_EQ(reader.GetSoundCount(), 0u) << fault.what;
    }
}

// Entry of a label in the offset table: after the label chunk's 12-byte head, four bytes per
// label.
u32 LabelOffsetAt(const Bytes& archive, u32 index) {
    return LabelsAt(archive) + 12 + index * 4;
}

// A label is found by its text, a sound or group by its label. The good archive's labels, in
// table order: SFX_A, SFX_B, STRM_C, STRM_D, "streams/d.pcm", Shared, MainMenuState. Where an
// archive repeats a text, the first label with it counts; where several sounds or groups name
// one label, the first of them.
TEST(SoundArchiveFileReader, LabelsAreFoundByTheirTextTheFirstOfRepeatsWinning) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> edit;
        std::vector<std::pair<const char*, u32>> sounds;
        std::vector<std::pair<const char*, u32>> groups;
    };
    constexpr u32 NONE = snd::SOUND_ID_INVALID;
    // In the second case label 0's offset is copied from label 1, so two labels read SFX_B; sound
    // 0 names label 0, the first with that text, so SFX_B gives 0 and SFX_A is no longer found. In
    // the third, label 6 (MainMenuState) reads SFX_A; the lookup settles on label 0, which only
    // sound 0 names, so SFX_A is no group and MainMenuState is gone.
    const Case cases[] = {
        {"as written", [](Bytes&) {},
         {{"SFX_A", 0}, {"SFX_B", 1}, {"STRM_C", 2}, {"STRM_D", 3}, {"SFX_", NONE}, {"SFX_AB", NONE}, {"", NONE},
          {"streams/d.pcm", NONE}, {"Shared", NONE}, {"sfx_a", NONE}},
         {{"Shared", 0}, {"MainMenuState", 1}, {"SFX_A", NONE}, {"MainMenu", NONE}}},
        {"the first label shows the second's text",
         [](Bytes& a) { WriteBig32(a.data() + LabelOffsetAt(a, 0), ReadBig32(a.data() + LabelOffsetAt(a, 1))); },
         {{"SFX_B", 0}, {"SFX_A", NONE}, {"STRM_C", 2}},
         {}},
        {"the last label shows the first sound's text",
         [](Bytes& a) { WriteBig32(a.data() + LabelOffsetAt(a, 6), ReadBig32(a.data() + LabelOffsetAt(a, 0))); },
         {{"SFX_A", 0}},
         {{"SFX_A", NONE}, {"MainMenuState", NONE}, {"Shared", 0}}},
        {"a sound names the label of a later one",
         [](Bytes& a) { WriteBig32(a.data() + SoundRecord(a, 1), 3); },
         {{"STRM_D", 1}, {"SFX_B", NONE}, {"SFX_A", 0}},
         {}},
        {"a group names the label of an earlier one",
         [](Bytes& a) { WriteBig32(a.data() + GroupRecord(a, 1), 5); },
         {},
         {{"Shared", 0}, {"MainMenuState", NONE}}},
    };
    // In the last two cases sound 1 is pointed at label 3 and group 1 at label 5, so two sounds,
    // then two groups, share one label and the lower index answers.
    for (const Case& c : cases) {
        Bytes archive = GoodArchive();
        c.edit(archive);
        snd::SoundArchiveFileReader reader;
        ASSERT_TRUE(Accept(archive, reader)) << c.what;
        for (const auto& [label, id] : c.sounds)
            EXPECT_EQ(reader.ConvertLabelStringToSoundId(label), id) << c.what << ": " << label;
        for (const auto& [label, id] : c.groups)
            EXPECT_EQ(reader.ConvertLabelStringToGroupId(label), id) << c.what << ": " << label;
        // A null label must give the invalid id.
        EXPECT_EQ(reader.ConvertLabelStringToSoundId(nullptr), NONE) << c.what;
    }
}

// The lookup is made from the chunks the reader holds now: a second archive read into the same
// reader answers with its own sounds.
TEST(SoundArchiveFileReader, AnArchiveReadAgainAnswersWithItsOwnLabels) {
    snd::SoundArchiveFileReader reader;
    const Bytes first = GoodArchive();
    ASSERT_TRUE(Accept(first, reader));
    Bytes second = GoodArchive();
    // Sounds 0 and 1 swap labels in the second archive, so only answers from the newly read chunks
    // match.
    WriteBig32(second.data() + SoundRecord(second, 0), 1);
    WriteBig32(second.data() + SoundRecord(second, 1), 0);
    ASSERT_TRUE(Accept(second, reader));
    EXPECT_EQ(reader.ConvertLabelStringToSoundId("SFX_A"), 1u);
    EXPECT_EQ(reader.ConvertLabelStringToSoundId("SFX_B"), 0u);
}

TEST(SoundArchiveFileReader, AShortFileIsRefusedBeforeItsHeaderIsRead) {
    const Bytes archive = GoodArchive();
    snd::SoundArchiveFileReader reader;
    // A 63-byte file is refused, and after that refusal SetInfoChunk refuses too, even for a
    // pointer inside the buffer.
    EXPECT_FALSE(reader.Init(archive.data(), 63));
    EXPECT_FALSE(reader.SetInfoChunk(archive.data() + 64, 32));
}

}  // namespace
