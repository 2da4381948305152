/*
 * Checks the save image format end to end. A test record walks its fields through SaveGame::Update
 * in two named sections, once with a writer into a zeroed buffer and once with a reader. Between
 * the two, the bytes are inspected after the RC4 scrambling is undone with the test encoder. An
 * independent encoder also builds images by hand to show that the reader accepts them. Single-bit
 * flips, wrong names, wrong keys and short buffers show where errors surface. A pass runs
 * BeginWrite or BeginRead, then the sections, then EndWrite or EndRead, with WasError read along
 * the way.
 */
#include "Game/SaveGame/SaveGame.h"

#include "Library/Util/String.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using SaveBytes = std::vector<u8>;

// Reads four bytes at the offset as a big-endian word, the order in which the header, section tags
// and trailer are checked; the caller must keep at + 3 inside the image.
u32 Big32(const SaveBytes& image, std::size_t at) {
    return (u32{image[at]} << 24) | (u32{image[at + 1]} << 16) | (u32{image[at + 2]} << 8) |
           image[at + 3];
}

// The values one pass walks, in two sections, the way every saved class walks its fields.
struct SaveRecord {
    int number = 0;
    float amount = 0.0f;
    bool flag = false;
    String text;
    int second = 0;

    // Writing and reading share this one walk, so the field order and section names here fix the
    // layout both sides expect; changing them changes SAMPLE_USED and every offset below.
    void ProcessLoadSave(SaveGame& save) {
        save.BeginSection("General");
        save.Update(&number);
        save.Update(&amount);
        save.Update(&flag);
        save.Update(&text);
        save.EndSection();
        save.BeginSection("Audio");
        save.Update(&second);
        save.EndSection();
    }
};

// The negative number and a second field above 0xFFFF make sign and byte order visible in the
// image.
SaveRecord SampleRecord() {
    SaveRecord record;
    record.number = -123456;
    record.amount = 0.7f;
    record.flag = true;
    record.text = "Anna";
    record.second = 0x10004;
    return record;
}

void ExpectSample(const SaveRecord& back) {
    EXPECT_EQ(back.number, -123456);
    EXPECT_EQ(back.amount, 0.7f);
    EXPECT_TRUE(back.flag);
    EXPECT_STREQ(back.text.c_str(), "Anna");
    EXPECT_EQ(back.second, 0x10004);
}

// The bytes of the record's fields: header, two section headers, 4 + 4 + 1 + 5 field bytes, 4
// end bytes, then 4 field bytes and 4 end bytes, and the trailer.
constexpr int SAMPLE_USED = 8 + 8 + 14 + 4 + 8 + 4 + 4 + 4;
// Where the first field's bytes lie in the unscrambled image.
constexpr std::size_t FIRST_FIELD = 16;

// Writes the record into a zeroed buffer of the format's full length and returns the scrambled
// image; used receives EndWrite's count, 54 bytes for the sample. A write error fails the test
// here instead of being returned.
SaveBytes Written(SaveRecord record, int* used = nullptr) {
    SaveBytes image(SaveGame::BUFFER_LENGTH, 0);
    SaveGame save;
    save.BeginWrite(image.data(), static_cast<int>(image.size()));
    record.ProcessLoadSave(save);
    const int bytes = save.EndWrite();
    EXPECT_FALSE(save.WasError());
    if (used != nullptr) {
        *used = bytes;
    }
    return image;
}

// Reads image into record; answers whether the whole read ended without error.
bool Read(SaveBytes image, SaveRecord& record) {
    // The image is taken by value, so each read works on its own copy and one image can be read
    // several times.
    SaveGame save;
    save.BeginRead(image.data(), static_cast<int>(image.size()));
    record.ProcessLoadSave(save);
    save.EndRead();
    return !save.WasError();
}

// RC4 undoes itself: the same call scrambles and unscrambles.
SaveBytes Unscrambled(SaveBytes image) {
    // A default-constructed SaveGame uses KRAF as its key; the key test below confirms this by
    // unscrambling an empty-key image with it.
    SaveImageEncoder::Rc4("KRAF", image);
    return image;
}

// Scrambling a plain image is the same RC4 pass, which turns damaged plain images back into
// readable input.
SaveBytes Scrambled(const SaveBytes& image) { return Unscrambled(image); }

TEST(SaveGame, SectionTagsFoldTheNameIntoBigEndianWords) {
    struct Case {
        const char* name;
        u16 tag;
        u16 endMarker;
    };
    // The tags are pinned values: for "A" the byte 0x41 lands in the high byte, giving 0x4100, and
    // an empty name gives 0. Each end marker is the bitwise complement of its tag.
    const Case cases[] = {
        {"General", 0x3761, 0xC89E},
        {"Highscores", 0x5663, 0xA99C},
        {"Characters", 0x456F, 0xBA90},
        {"Audio", 0x4A1C, 0xB5E3},
        {"", 0x0000, 0xFFFF},
        {"A", 0x4100, 0xBEFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveGame::CalcSectionTag(c.name), c.tag) << c.name;
        EXPECT_EQ(static_cast<u16>(~SaveGame::CalcSectionTag(c.name)), c.endMarker) << c.name;
    }
}

TEST(SaveGame, TheChecksumAddsTheByteSumOncePerCall) {
    u32 whole = SaveGame::CHECKSUM_START;
    SaveGame::CalcCheckSum("abc", 3, whole);
    // The expectations fit a running byte sum in the high half and, in the low half, a sum that
    // starts at 1 and adds the high half once per call. One call on "abc" gives high 97+98+99 =
    // 294 (0x126) and low 1+294 = 295 (0x127); three one-byte calls give low 1+97+195+294 = 587
    // (0x24B).
    EXPECT_EQ(whole, 0x01260127u);
    u32 piecewise = SaveGame::CHECKSUM_START;
    for (const char* byte : {"a", "b", "c"}) {
        SaveGame::CalcCheckSum(byte, 1, piecewise);
    }
    EXPECT_EQ(piecewise, 0x0126024Bu);
    // Both halves wrap at 65521.
    const std::vector<u8> full(600, 0xFF);
    u32 wrapped = SaveGame::CHECKSUM_START;
    // 600 bytes of 0xFF sum to 153000 in one call, past 65521, so the high half must have wrapped
    // within that call.
    SaveGame::CalcCheckSum(full.data(), static_cast<int>(full.size()), wrapped);
    EXPECT_EQ(wrapped, SaveImageEncoder::Sum(1, full));
    EXPECT_LT(wrapped >> 16, 65521u);
    // The low half wraps only over many calls.
    u32 calls = SaveGame::CHECKSUM_START;
    u32 expected = SaveGame::CHECKSUM_START;
    // Each one-byte call adds the growing running sum to the low half, which is what carries it
    // past 65521.
    for (int i = 0; i < 300; ++i) {
        SaveGame::CalcCheckSum(full.data(), 1, calls);
        expected = SaveImageEncoder::Sum(expected, {0xFF});
    }
    EXPECT_EQ(calls, expected);
}

TEST(SaveGame, ScramblingIsTheRc4StreamCipher) {
    // The published test vectors of RC4.
    struct Case {
        const char* key;
        const char* plain;
        std::vector<u8> cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
        {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
    };
    for (const Case& c : cases) {
        std::vector<u8> data(c.plain, c.plain + std::strlen(c.plain));
        SaveGame::Obfuscate(c.key, data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(data, c.cipher) << c.key;
        SaveGame::Obfuscate(c.key, data.data(), static_cast<int>(data.size()));
        EXPECT_EQ(std::string(data.begin(), data.end()), c.plain);
    }
}

TEST(SaveGame, WhatIsWrittenReadsBackInTheFormatsLayout) {
    int used = 0;
    // Offsets in plain are: magic at 0, total checksum at 4, section magic and tag at 8, and
    // fields from 16 (int 16, float 20, bool 24, text length 25, text 26 to 29). The section's end
    // marker sits at 30 and the trailer in the last four used bytes.
    const SaveBytes image = Written(SampleRecord(), &used);
    EXPECT_EQ(used, SAMPLE_USED);
    const SaveBytes plain = Unscrambled(image);
    EXPECT_EQ(Big32(plain, 0), SaveGame::HEADER_MAGIC);
    // 0xFADE precedes the General tag 0x3761 in the section header word.
    EXPECT_EQ(Big32(plain, 8), 0xFADE3761u);
    EXPECT_EQ(Big32(plain, FIRST_FIELD), static_cast<u32>(-123456));
    EXPECT_EQ(plain[FIRST_FIELD + 8], 1);
    // A text is stored as a length byte followed by its bytes, with no terminator: 4, then Anna.
    EXPECT_EQ(plain[FIRST_FIELD + 9], 4);
    EXPECT_EQ(std::string(plain.begin() + FIRST_FIELD + 10, plain.begin() + FIRST_FIELD + 14), "Anna");
    // The end marker is the complement of the General tag, 0xC89E, in big-endian order.
    EXPECT_EQ(plain[FIRST_FIELD + 14], 0xC8);
    EXPECT_EQ(plain[FIRST_FIELD + 15], 0x9E);
    EXPECT_EQ(Big32(plain, SAMPLE_USED - 4), SaveGame::TRAILER);
    // Every byte from the used length to the buffer's end is filler below FILLER_LIMIT.
    for (std::size_t i = SAMPLE_USED; i < plain.size(); ++i) {
        ASSERT_LT(plain[i], SaveGame::FILLER_LIMIT) << i;
    }

    SaveRecord back;
    ASSERT_TRUE(Read(image, back));
    ExpectSample(back);
}

TEST(SaveGame, AnImageOfAnIndependentEncoderReadsBack) {
    SaveImageEncoder encoder;
    encoder.BeginSection("General");
    encoder.Int(-123456);
    encoder.Float(0.7f);
    encoder.Bool(1);
    encoder.Text("Anna");
    encoder.EndSection();
    encoder.BeginSection("Audio");
    encoder.Int(0x10004);
    encoder.EndSection();
    SaveRecord back;
    // The encoder lays out the same sections and fields by hand, so this read shows the reader
    // does not depend on SaveGame's own writer.
    ASSERT_TRUE(Read(encoder.Finish(), back));
    ExpectSample(back);
}

TEST(SaveGame, OnlyTheByteOneReadsAsTrue) {
    for (u8 raw : {u8{0}, u8{1}, u8{2}, u8{0xFF}}) {
        SaveImageEncoder encoder;
        encoder.BeginSection("Audio");
        encoder.Bool(raw);
        encoder.EndSection();
        SaveBytes image = encoder.Finish();
        // The value starts as the opposite of the expected result, so an Update that left it
        // untouched would fail the check.
        bool value = raw != 1;
        SaveGame save;
        save.BeginRead(image.data(), static_cast<int>(image.size()));
        save.BeginSection("Audio");
        save.Update(&value);
        save.EndSection();
        save.EndRead();
        // Bytes 0, 2 and 0xFF are all accepted without error, and only 1 reads as true.
        ASSERT_FALSE(save.WasError()) << int{raw};
        EXPECT_EQ(value, raw == 1) << int{raw};
    }
}

TEST(SaveGame, AFlippedFieldByteFailsAndAFlippedFillerByteDoesNot) {
    const SaveBytes image = Written(SampleRecord());
    struct Case {
        std::size_t offset;
        bool fails;
    };
    // Each flip is made in the plain image and then rescrambled, so it damages exactly one known
    // byte. The filler cases show that the checks cover only the used bytes.
    const Case cases[] = {
        {4, true},                     // the total checksum, first byte
        {7, true},                     // and last
        {FIRST_FIELD, true},           // a field of the first section
        {FIRST_FIELD + 12, true},      // the text
        {SAMPLE_USED - 12, true},      // the field of the second section
        {SAMPLE_USED - 2, true},       // the trailer
        {SAMPLE_USED, false},          // the first filler byte
        {SaveGame::BUFFER_LENGTH - 1, false},
    };
    for (const Case& c : cases) {
        SaveBytes damaged = Unscrambled(image);
        damaged[c.offset] ^= 0x01;
        SaveRecord back;
        EXPECT_EQ(Read(Scrambled(damaged), back), !c.fails) << c.offset;
    }
}

TEST(SaveGame, AFlippedFieldFailsBothTheSectionAndTheTotalChecksum) {
    SaveBytes plain = Unscrambled(Written(SampleRecord()));
    plain[FIRST_FIELD] ^= 0x01;
    // With the total mended, the section's own sum still fails...
    SaveBytes totalMended = plain;
    u32 total = SaveGame::CHECKSUM_START;
    // The total is recomputed with one Sum per field over the field bytes of both sections only,
    // 16-19, 20-23, 24, 25-29 and 42-45, skipping headers and end markers.
    for (const std::vector<u8>& field :
         {std::vector<u8>(plain.begin() + 16, plain.begin() + 20),
          std::vector<u8>(plain.begin() + 20, plain.begin() + 24),
          std::vector<u8>(plain.begin() + 24, plain.begin() + 25),
          std::vector<u8>(plain.begin() + 25, plain.begin() + 30),
          std::vector<u8>(plain.begin() + 42, plain.begin() + 46)}) {
        total = SaveImageEncoder::Sum(total, field);
    }
    for (int i = 0; i < 4; ++i) {
        // The mended total goes back into bytes 4 to 7 in big-endian order.
        totalMended[4 + i] = static_cast<u8>(total >> (24 - 8 * i));
    }
    SaveRecord back;
    EXPECT_FALSE(Read(Scrambled(totalMended), back));
    // ...and it is the section's end that reports it.
    SaveBytes image = Scrambled(totalMended);
    SaveGame save;
    save.BeginRead(image.data(), static_cast<int>(image.size()));
    save.BeginSection("General");
    save.Update(&back.number);
    save.Update(&back.amount);
    save.Update(&back.flag);
    save.Update(&back.text);
    // Fields read under a broken section raise no error; only EndSection reports the section's own
    // sum.
    EXPECT_FALSE(save.WasError());
    save.EndSection();
    EXPECT_TRUE(save.WasError());
}

TEST(SaveGame, ASectionReadUnderAnotherNameFailsAtItsEnd) {
    SaveBytes image = Written(SampleRecord());
    SaveGame save;
    save.BeginRead(image.data(), static_cast<int>(image.size()));
    // Characters has a different tag from General (0x456F against 0x3761), yet BeginSection raises
    // nothing, and only EndSection reports the mismatch.
    save.BeginSection("Characters");
    EXPECT_FALSE(save.WasError());
    int number = 0;
    float amount = 0.0f;
    bool flag = false;
    String text;
    save.Update(&number);
    save.Update(&amount);
    save.Update(&flag);
    save.Update(&text);
    EXPECT_FALSE(save.WasError());
    save.EndSection();
    EXPECT_TRUE(save.WasError());
}

TEST(SaveGame, AfterAFailureLaterFieldsKeepTheirValues) {
    SaveBytes plain = Unscrambled(Written(SampleRecord()));
    // Zeroing byte 8 breaks the first section's magic, so every Update in both sections leaves its
    // target as it was.
    plain[8] = 0;  // the first section's magic
    SaveRecord back;
    back.number = 7;
    back.text = "kept";
    back.second = 9;
    EXPECT_FALSE(Read(Scrambled(plain), back));
    EXPECT_EQ(back.number, 7);
    EXPECT_STREQ(back.text.c_str(), "kept");
    EXPECT_EQ(back.second, 9);
}

TEST(SaveGame, AWrongHeaderMagicOrKeyFails) {
    SaveBytes plain = Unscrambled(Written(SampleRecord()));
    plain[0] = 0;
    SaveRecord back;
    EXPECT_FALSE(Read(Scrambled(plain), back));

    SaveBytes image = Written(SampleRecord());
    // With a different key, BeginRead reports the error at once, before any section.
    SaveGame otherKey("KRAG");
    otherKey.BeginRead(image.data(), static_cast<int>(image.size()));
    EXPECT_TRUE(otherKey.WasError());
}

TEST(SaveGame, TheKeyIsTheCallersAndDefaultsToTheFormatsOwn) {
    SaveBytes image(SaveGame::BUFFER_LENGTH, 0);
    SaveGame save("Secret");
    save.BeginWrite(image.data(), static_cast<int>(image.size()));
    SaveRecord record = SampleRecord();
    record.ProcessLoadSave(save);
    save.EndWrite();
    SaveBytes plain = image;
    SaveImageEncoder::Rc4("Secret", plain);
    EXPECT_EQ(Big32(plain, 0), SaveGame::HEADER_MAGIC);
    SaveRecord back;
    SaveGame reader("Secret");
    reader.BeginRead(image.data(), static_cast<int>(image.size()));
    back.ProcessLoadSave(reader);
    reader.EndRead();
    EXPECT_FALSE(reader.WasError());
    EXPECT_EQ(back.second, 0x10004);
    // An empty key would scramble nothing: it falls back to the format's key.
    SaveBytes fallback(SaveGame::BUFFER_LENGTH, 0);
    SaveGame empty("");
    empty.BeginWrite(fallback.data(), static_cast<int>(fallback.size()));
    empty.EndWrite();
    EXPECT_EQ(Big32(Unscrambled(fallback), 0), SaveGame::HEADER_MAGIC);
}

TEST(SaveGame, AnOverlongTextIsCutTo255Bytes) {
    SaveRecord record = SampleRecord();
    const std::string longText(300, 'x');
    record.text = longText.c_str();
    const SaveBytes image = Written(record);
    // The length byte caps at 255, and the cut does not shift later fields: the second section
    // still reads back.
    EXPECT_EQ(Unscrambled(image)[FIRST_FIELD + 9], 255);
    SaveRecord back;
    ASSERT_TRUE(Read(image, back));
    EXPECT_EQ(std::string(back.text.c_str()), longText.substr(0, 255));
    EXPECT_EQ(back.second, 0x10004);
}

TEST(SaveGame, AnUnsetTextIsWrittenEmpty) {
    SaveRecord record = SampleRecord();
    record.text = String();
    SaveRecord back;
    back.text = "old";
    ASSERT_TRUE(Read(Written(record), back));
    // A default String is written as a zero-length text, and reading it replaces the old value
    // with an empty one.
    EXPECT_STREQ(back.text.c_str(), "");
}

TEST(SaveGame, WritingPastTheBufferFailsAndLeavesItUnscrambled) {
    // 40 bytes hold the header, the first section (8 + 8 + 14 + 4 = 34) but not the second
    // section's 8-byte header, so the error arises inside ProcessLoadSave.
    SaveBytes image(40, 0);
    SaveGame save;
    save.BeginWrite(image.data(), static_cast<int>(image.size()));
    SaveRecord record = SampleRecord();
    record.ProcessLoadSave(save);
    EXPECT_TRUE(save.WasError());
    save.EndWrite();
    // After the error EndWrite scrambles nothing, so the header magic is still readable in the raw
    // buffer.
    EXPECT_EQ(Big32(image, 0), SaveGame::HEADER_MAGIC);
    // Nothing is consumed past the failure point.
    EXPECT_EQ(image[image.size() - 1], 0);
}

TEST(SaveGame, TheTrailerMustFitAndReadingPastTheEndFails) {
    // Header and trailer exactly: fits. One byte less: the trailer fails.
    for (int length : {12, 11}) {
        SaveBytes image(length, 0);
        SaveGame save;
        save.BeginWrite(image.data(), length);
        save.EndWrite();
        EXPECT_EQ(save.WasError(), length < 12) << length;
    }
    SaveBytes image = Written(SampleRecord());
    // Cut to 20 bytes, the image ends inside the first section's fields, so the read runs past its
    // end.
    image.resize(20);
    SaveRecord back;
    EXPECT_FALSE(Read(image, back));
    SaveGame none;
    none.BeginRead(nullptr, 100);
    EXPECT_TRUE(none.WasError());
}

TEST(SaveGame, ANewPassClearsTheError) {
    SaveBytes small(4, 0);
    SaveGame save;
    // 4 bytes cannot hold the 8-byte header, so BeginWrite itself sets the error; the next
    // BeginWrite starts with it cleared.
    save.BeginWrite(small.data(), 4);
    EXPECT_TRUE(save.WasError());
    SaveBytes image(SaveGame::BUFFER_LENGTH, 0);
    save.BeginWrite(image.data(), static_cast<int>(image.size()));
    EXPECT_FALSE(save.WasError());
    EXPECT_TRUE(save.IsWriting());
    save.EndWrite();
    EXPECT_FALSE(save.IsWriting());
}

}  // namespace
