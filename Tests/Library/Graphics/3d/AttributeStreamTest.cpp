/*
 * Exercises AttributeStream, which converts attribute data between a caller's layout and its own
 * and reaches its bytes through locks. Each test wraps memory it owns in a stream, fills or
 * extracts through a source or target AttributeDescription, and reads the raw bytes back most
 * significant byte first. The conversions covered are float to and from fixed point with frac
 * fraction bits, colours packed into one 32-bit word, 32-bit to 16-bit indices, and same-type
 * copies. Later tests cover nested locks, range checks that log one Debug error per refused call,
 * and the shared pool of lock records, of which 16 can be in use at once.
 */
#include "Library/Graphics/3d/AttributeStream.h"

#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Streams over memory the test owns, used in place (no device buffer behind them).
struct Stream {
    // The buffer gets 8 spare bytes beyond stride × size, and every byte starts as 0xCD, so a
    // write past the stream's end or to an element the test left alone shows up as a changed byte.
    Stream(const AttributeDescription& description, int size)
        : bytes(static_cast<size_t>(description.stride * size + 8), 0xCD),
          stream(new AttributeStream(bytes.data(), description, size, true)) {}
    // The stream is created with new and released through its reference count rather than deleted.
    // Destroying it also ends any lock it still holds, which the pool test relies on.
    ~Stream() { stream->RemoveReference(); }

    // Reads the i-th 16-bit value most significant byte first, matching how the stream stores it;
    // bytes 0x00 0x28 give 40.
    uint16_t U16(int i) const { return static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]); }
    // Same for 32-bit words: bytes 0xFF 0x7F 0x00 0xFF give 0xFF7F00FF.
    uint32_t U32(int i) const {
        return static_cast<uint32_t>(bytes[4 * i]) << 24 | bytes[4 * i + 1] << 16 |
               bytes[4 * i + 2] << 8 | bytes[4 * i + 3];
    }

    std::vector<unsigned char> bytes;
    AttributeStream* stream;
};

AttributeDescription Desc(AttributeUsage usage, AttributeType type, int components, int frac) {
    return AttributeDescription(usage, type, components, frac);
}

} // namespace

// CalcMul returns 2^frac as a 32-bit value. Frac 7 gives 128 and frac 31 gives the top bit, frac
// 32 to 63 give 0, and 64 wraps round to 1.
TEST(AttributeStreamTest, CalcMulIsAThirtyTwoBitShift) {
    const struct {
        int frac;
        unsigned int mul;
    } cases[] = {{0, 1u}, {7, 128u}, {8, 256u}, {31, 0x80000000u}, {32, 0u}, {63, 0u}, {64, 1u}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.mul, AttributeStream::CalcMul(c.frac)) << "frac " << c.frac;
    }
}

// A float source is scaled by 2^frac, truncated toward zero and clamped to the target type's
// range. U16 with frac 8 turns 1.5 into 1.5 × 256 = 384, and S16 with frac 7 turns -0.5 into -64.
// 300 × 128 exceeds 32767, so it clamps. With frac 40 the multiplier is 0, so 5.0 stores 0.
TEST(AttributeStreamTest, FloatsBecomeClampedFixedPointIntegers) {
    const struct {
        AttributeType type;
        int frac;
        float value;
        int32_t expected;
    } cases[] = {
        {ATTRIBUTETYPE_U16, 0, 1.5f, 1},        {ATTRIBUTETYPE_U16, 0, -2.0f, 0},
        {ATTRIBUTETYPE_U16, 0, 70000.0f, 65535}, {ATTRIBUTETYPE_U16, 8, 1.5f, 384},
        {ATTRIBUTETYPE_S16, 0, -1.75f, -1},      {ATTRIBUTETYPE_S16, 0, -40000.0f, -32768},
        {ATTRIBUTETYPE_S16, 7, 300.0f, 32767},   {ATTRIBUTETYPE_S16, 7, -0.5f, -64},
        {ATTRIBUTETYPE_U8, 0, 300.0f, 255},      {ATTRIBUTETYPE_U8, 7, 0.5f, 64},
        {ATTRIBUTETYPE_U8, 0, -1.0f, 0},         {ATTRIBUTETYPE_S8, 0, -200.0f, -128},
        {ATTRIBUTETYPE_S8, 0, 127.9f, 127},      {ATTRIBUTETYPE_S8, 6, -1.0f, -64},
        {ATTRIBUTETYPE_U16, 0, 1e30f, 65535},    {ATTRIBUTETYPE_S16, 40, 5.0f, 0},
    };
    for (const auto& c : cases) {
        // One element of one component is enough per case; the count -1 on the fill means up to
        // the end of the stream.
        Stream target(Desc(ATTRIBUTEUSAGE_TEXTURE, c.type, 1, c.frac), 1);
        ASSERT_TRUE(target.stream->Fill(&c.value, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 1, 0), 0,
                                        -1, LOCKFLAG_SAFE));
        int32_t stored = 0;
        // Signed types are read back through a narrowing cast so that the sign bit of the stored
        // byte or short is kept.
        switch (c.type) {
        case ATTRIBUTETYPE_U16: stored = target.U16(0); break;
        case ATTRIBUTETYPE_S16: stored = static_cast<int16_t>(target.U16(0)); break;
        case ATTRIBUTETYPE_U8: stored = target.bytes[0]; break;
        default: stored = static_cast<int8_t>(target.bytes[0]); break;
        }
        EXPECT_EQ(c.expected, stored) << "type " << c.type << " frac " << c.frac << " value " << c.value;
    }
}

TEST(AttributeStreamTest, FixedPointIntegersBecomeFloats) {
    // Extraction divides by 2^frac: with 7 fraction bits the bytes 64, 255, 0 and 128 become 0.5,
    // 255/128, 0 and 1.
    Stream bytes(Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U8, 2, 7), 2);
    const unsigned char stored[] = {64, 255, 0, 128};
    std::memcpy(bytes.bytes.data(), stored, sizeof(stored));
    float values[4] = {};
    ASSERT_TRUE(bytes.stream->Extract(values, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0), 0, -1));
    EXPECT_FLOAT_EQ(0.5f, values[0]);
    EXPECT_FLOAT_EQ(255.0f / 128.0f, values[1]);
    EXPECT_FLOAT_EQ(0.0f, values[2]);
    EXPECT_FLOAT_EQ(1.0f, values[3]);

    // With four fraction bits, 2.5 × 16 = 40 and 4095.9375 × 16 = 65535, the largest U16, so all
    // three values survive the round trip exactly.
    Stream shorts(Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U16, 1, 4), 3);
    const float in[] = {2.5f, 0.0625f, 4095.9375f};
    ASSERT_TRUE(shorts.stream->Fill(in, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 1, 0), 0, 3,
                                    LOCKFLAG_SAFE));
    EXPECT_EQ(40, shorts.U16(0)); // stored big-endian, as the graphics library reads it
    float out[3] = {};
    ASSERT_TRUE(shorts.stream->Extract(out, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 1, 0), 0, 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(in[i], out[i]) << i;
    }
}

// Each float channel is multiplied by 255 and only its low 8 bits are stored, with red in the most
// significant byte. 0.5 gives 127 (0x7F) and 0.25 gives 63 (0x3F). 2.0 gives 510, whose low byte
// is 0xFE, and -1.0 gives -255, whose low byte is 0x01.
TEST(AttributeStreamTest, FloatColoursPackIntoOneWordRedFirst) {
    const struct {
        int components;
        float rgba[4];
        uint32_t word;
    } cases[] = {
        {3, {1.0f, 0.5f, 0.0f, 0.25f}, 0xFF7F00FFu}, // alpha 1 without a fourth component
        {4, {1.0f, 0.5f, 0.0f, 0.25f}, 0xFF7F003Fu},
        {4, {2.0f, -1.0f, 0.999f, 0.0f}, 0xFE01FE00u}, // low 8 bits only, no clamping
    };
    for (const auto& c : cases) {
        // The target holds one U32 word per element, so a count of 1 fills a single colour.
        Stream colors(Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 1);
        ASSERT_TRUE(colors.stream->Fill(c.rgba, Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_FLOAT, c.components, 0), 0,
                                        1, LOCKFLAG_SAFE));
        EXPECT_EQ(c.word, colors.U32(0)) << c.components;
    }
}

// Stored byte colours of three or four channels are channels, not a 3-3-2 byte: meshes drawn
// as stored must show the same colours as the skinned ones.
TEST(AttributeStreamTest, ByteColoursOfThreeOrFourChannelsPackIntoOneWordRedFirst) {
    const struct {
        int components;
        unsigned char rgba[4];
        uint32_t word;
    } cases[] = {
        {3, {0x11, 0x22, 0x33, 0x44}, 0x112233FFu},
        {4, {0x11, 0x22, 0x33, 0x44}, 0x11223344u},
    };
    // Each source byte becomes one channel of the word unchanged, and a missing fourth channel is
    // filled with 0xFF.
    for (const auto& c : cases) {
        Stream colors(Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 1);
        ASSERT_TRUE(colors.stream->Fill(c.rgba, Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U8, c.components, 0), 0, 1,
                                        LOCKFLAG_SAFE));
        EXPECT_EQ(c.word, colors.U32(0)) << c.components;
    }
}

// A single U8 colour component is a 3-3-2 byte built from the top 3 bits of a word's second byte,
// the top 3 bits of its third and the top 2 bits of its fourth; the first byte is dropped. So 0x12
// 0x40 0x80 0x40 gives 010, 100 and 01, which is 0b01010001.
TEST(AttributeStreamTest, PackedColoursConvertToThreeThreeTwoBytesAndBack) {
    Stream words(Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 2);
    const unsigned char stored[] = {255, 224, 224, 192, 0x12, 0x40, 0x80, 0x40};
    std::memcpy(words.bytes.data(), stored, sizeof(stored));
    unsigned char small[2] = {};
    ASSERT_TRUE(words.stream->Extract(small, Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U8, 1, 0), 0, -1));
    EXPECT_EQ(255, small[0]);
    EXPECT_EQ(0b01010001, small[1]);

    // Going back, the three fields are shifted to the top of their bytes with the low bits zero,
    // and the first byte is set to 0xFF. So 0b01010001 becomes 0xFF408040, and the 0x12 is not
    // recovered.
    Stream back(Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 2);
    ASSERT_TRUE(back.stream->Fill(small, Desc(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U8, 1, 0), 0, 2, LOCKFLAG_SAFE));
    EXPECT_EQ(0xFFE0E0C0u, back.U32(0));
    EXPECT_EQ(0xFF408040u, back.U32(1));
}

// 32-bit indices keep only their low 16 bits when stored, so 0x12345 becomes 0x2345, and they come
// back zero-extended.
TEST(AttributeStreamTest, IndicesConvertBetweenThirtyTwoAndSixteenBits) {
    Stream indices(Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 3);
    const uint32_t in[] = {7, 65535, 0x12345};
    ASSERT_TRUE(indices.stream->Fill(in, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0), 0, 3, LOCKFLAG_SAFE));
    EXPECT_EQ(7, indices.U16(0));
    EXPECT_EQ(65535, indices.U16(1));
    EXPECT_EQ(0x2345, indices.U16(2));
    uint32_t out[3] = {};
    ASSERT_TRUE(indices.stream->Extract(out, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0), 0, 3));
    EXPECT_EQ(7u, out[0]);
    EXPECT_EQ(65535u, out[1]);
    EXPECT_EQ(0x2345u, out[2]);
}

// Float to S32 has no conversion: Fill returns true yet writes nothing.
TEST(AttributeStreamTest, UnsupportedCombinationLeavesTheTargetUnchanged) {
    Stream target(Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_S32, 1, 0), 2);
    const std::vector<unsigned char> before = target.bytes;
    const float in[] = {1.0f, 2.0f};
    EXPECT_TRUE(target.stream->Fill(in, Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 1, 0), 0, 2,
                                    LOCKFLAG_SAFE));
    EXPECT_EQ(before, target.bytes);
    // A plain U32 word (not a colour) has no byte form either.
    Stream bytes(Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U8, 1, 0), 1);
    const std::vector<unsigned char> bytesBefore = bytes.bytes;
    const uint32_t word = 0xFFFFFFFFu;
    // The result is not checked here; only the unchanged bytes matter.
    bytes.stream->Fill(&word, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U32, 1, 0), 0, 1, LOCKFLAG_SAFE);
    EXPECT_EQ(bytesBefore, bytes.bytes);
}

// With stride 12 and offset 4, element 1's attribute occupies bytes 16 to 23 and element 2's
// occupies bytes 28 to 35.
TEST(AttributeStreamTest, SameTypeCopiesKeepTheElementLayouts) {
    // An interleaved stream (12-byte vertices, the attribute at offset 4) from packed floats.
    AttributeDescription interleaved(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0);
    interleaved.startOffset = 4;
    interleaved.stride = 12;
    Stream target(interleaved, 3);
    const float uv[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    // Writes elements 1 and 2 from the third source float onward.
    ASSERT_TRUE(target.stream->Fill(uv + 2, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0), 1, 2,
                                    LOCKFLAG_SAFE));
    // Bytes 4 to 7 belong to element 0's attribute and bytes 12 to 15 to element 1's leading part,
    // and neither is in the fill's range.
    EXPECT_EQ(0xCDCDCDCDu, target.U32(1)); // element 0 untouched
    EXPECT_EQ(0xCDCDCDCDu, target.U32(3)); // the other attribute of element 1 untouched
    float back[4] = {};
    // A count of -1 extracts from element 1 to the end: two elements, or four floats.
    ASSERT_TRUE(target.stream->Extract(back, Desc(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0), 1, -1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(uv[2 + i], back[i]) << i;
    }

    // Packed to packed is one block, byte-swapped into the buffer's order.
    Stream packed(Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 2);
    // Host values 0x0102 and 0x0304 land as bytes 1, 2, 3 and 4, most significant byte first.
    const uint16_t in[] = {0x0102, 0x0304};
    ASSERT_TRUE(packed.stream->Fill(in, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 2, LOCKFLAG_SAFE));
    EXPECT_EQ(1, packed.bytes[0]);
    EXPECT_EQ(2, packed.bytes[1]);
    EXPECT_EQ(3, packed.bytes[2]);
    EXPECT_EQ(4, packed.bytes[3]);
}

// The source stride of 12 differs from the two-float attribute size of 8, so the copy goes element
// by element and reads only 8 bytes. The heap array of exactly two floats lets a memory checker
// catch any over-read, and the target's third float keeps its 0xCD bytes.
TEST(AttributeStreamTest, ShorterSourceIsNotReadPastItsEnd) {
    Stream target(Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 1);
    AttributeDescription pair(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 2, 0);
    pair.stride = 12; // strides differ from the attribute size: element by element
    auto source = std::make_unique<float[]>(2);
    source[0] = 1.0f;
    source[1] = 2.0f;
    ASSERT_TRUE(target.stream->Fill(source.get(), pair, 0, 1, LOCKFLAG_SAFE));
    EXPECT_EQ(0x3F800000u, target.U32(0));
    EXPECT_EQ(0x40000000u, target.U32(1));
    EXPECT_EQ(0xCDCDCDCDu, target.U32(2));
}

// Locks nest by count. Only the first Lock sets the locked data; later ones return true with the
// same pointer whatever their range and flags. The stream stays locked until every Lock has its
// Unlock.
TEST(AttributeStreamTest, NestedLocksReachTheBufferOnce) {
    // The locked-stream count is global, so the test compares against its value at the start.
    const unsigned int lockedBefore = AttributeStream::GetLockedStreamCount();
    Stream s(Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 4);
    EXPECT_EQ(nullptr, s.stream->GetLockedData());
    s.stream->Unlock(); // nothing to end
    ASSERT_TRUE(s.stream->Lock(1, 2, LOCKFLAG_SAFE));
    // Element 1 with a 12-byte stride starts 12 bytes in.
    EXPECT_EQ(s.bytes.data() + 12, s.stream->GetLockedData());
    ASSERT_TRUE(s.stream->Lock(3, 1, LOCKFLAG_READONLY)); // range and flag ignored
    EXPECT_EQ(s.bytes.data() + 12, s.stream->GetLockedData());
    EXPECT_EQ(lockedBefore + 1, AttributeStream::GetLockedStreamCount());
    s.stream->Unlock();
    EXPECT_TRUE(s.stream->IsLocked());
    s.stream->Unlock();
    EXPECT_FALSE(s.stream->IsLocked());
    EXPECT_EQ(nullptr, s.stream->GetLockedData());
    EXPECT_EQ(lockedBefore, AttributeStream::GetLockedStreamCount());
}

// On a 4-element stream, a range is refused when it ends past element 4, starts negative or past
// the end, or has a negative count other than -1. Each refusal logs one Debug error, and a Fill
// over such a range is refused the same way without writing.
TEST(AttributeStreamTest, LocksOutsideTheStreamAreRefused) {
    Stream s(Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 4);
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_FALSE(s.stream->Lock(3, 2, LOCKFLAG_SAFE));
    EXPECT_FALSE(s.stream->Lock(-1, 1, LOCKFLAG_SAFE));
    EXPECT_FALSE(s.stream->Lock(5, -1, LOCKFLAG_SAFE));
    EXPECT_FALSE(s.stream->Lock(0, -2, LOCKFLAG_SAFE));
    EXPECT_EQ(errors + 4, Debug::Instance()->GetErrorCount());
    const float values[6] = {};
    EXPECT_FALSE(s.stream->Fill(values, Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 3, 2,
                                LOCKFLAG_SAFE));
    EXPECT_EQ(errors + 5, Debug::Instance()->GetErrorCount());
    // Byte 36 starts element 3, the first element the refused fill would have written.
    EXPECT_EQ(0xCDu, s.bytes[36]);

    // A fill inside a lock already open is checked against that lock's range.
    ASSERT_TRUE(s.stream->Lock(3, 1, LOCKFLAG_SAFE));
    // The fill asks for elements 0 and 1 while the open lock covers only element 3, so it fails.
    // Byte 48, where a second element counted from the lock's start would land in the padding,
    // stays 0xCD, and the outer lock is still held.
    EXPECT_FALSE(s.stream->Fill(values, Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 0, 2,
                                LOCKFLAG_SAFE));
    EXPECT_EQ(0xCDu, s.bytes[48]);
    EXPECT_TRUE(s.stream->IsLocked());
    s.stream->Unlock();
    EXPECT_FALSE(s.stream->IsLocked());
    // Start 4 with count -1 on a 4-element stream is the empty range at the end, which is
    // accepted.
    ASSERT_TRUE(s.stream->Lock(4, -1, LOCKFLAG_SAFE)); // an empty range at the end is fine
    s.stream->Unlock();
}

// GetLockedElement takes absolute element indices and returns null unless the whole range lies
// inside the open lock. With the lock over elements 1 to 4, (3, 2) starts at byte 6, (0, 1) starts
// before the lock, and (4, 2) ends past it.
TEST(AttributeStreamTest, FillsInsideAnOpenLockReachTheirOwnElements) {
    Stream s(Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 6);
    ASSERT_TRUE(s.stream->Lock(1, 4, LOCKFLAG_SAFE));
    EXPECT_EQ(s.bytes.data() + 6, s.stream->GetLockedElement(3, 2));
    EXPECT_EQ(nullptr, s.stream->GetLockedElement(0, 1)); // before the lock
    EXPECT_EQ(nullptr, s.stream->GetLockedElement(4, 2)); // past its end
    const uint32_t in[] = {0x0A0B, 0x0C0D};
    // A fill inside the open lock writes at its own absolute start, elements 3 and 4, and leaves
    // element 1 at 0xCD.
    ASSERT_TRUE(s.stream->Fill(in, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U32, 1, 0), 3, 2, LOCKFLAG_SAFE));
    EXPECT_EQ(0xCDCD, s.U16(1)); // not at the open lock's start
    EXPECT_EQ(0x0A0B, s.U16(3));
    EXPECT_EQ(0x0C0D, s.U16(4));
    uint16_t out = 0;
    ASSERT_TRUE(s.stream->Extract(&out, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 4, 1));
    EXPECT_EQ(0x0C0D, out);
    EXPECT_TRUE(s.stream->IsLocked());
    s.stream->Unlock();
    EXPECT_FALSE(s.stream->IsLocked());
    EXPECT_EQ(nullptr, s.stream->GetLockedElement(3, 1));
}

// Lock records come from one pool of 16 shared by all streams, so the test needs no other lock
// open when it starts.
TEST(AttributeStreamTest, TheLockPoolIsCheckedNotOverrun) {
    const int streamsBefore = AttributeStream::GetLockDataPoolRefCount();
    ASSERT_EQ(0u, AttributeStream::GetLockedStreamCount());
    std::vector<std::unique_ptr<Stream>> streams;
    for (int i = 0; i < 17; ++i) {
        streams.push_back(std::make_unique<Stream>(Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 2));
    }
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(streams[i]->stream->Lock(0, -1, LOCKFLAG_SAFE)) << i;
    }
    const int errors = Debug::Instance()->GetErrorCount();
    // The seventeenth lock is refused with one error rather than overrunning the pool, and a Fill
    // that needs a lock fails too.
    EXPECT_FALSE(streams[16]->stream->Lock(0, -1, LOCKFLAG_SAFE));
    EXPECT_EQ(errors + 1, Debug::Instance()->GetErrorCount());
    EXPECT_EQ(nullptr, streams[16]->stream->GetLockedData());
    const uint16_t index = 3;
    EXPECT_FALSE(streams[16]->stream->Fill(&index, Desc(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 1,
                                           LOCKFLAG_SAFE));

    streams[4]->stream->Unlock(); // a freed record serves the next lock
    EXPECT_TRUE(streams[16]->stream->Lock(0, -1, LOCKFLAG_SAFE));
    EXPECT_EQ(16u, AttributeStream::GetLockedStreamCount());
    streams.clear(); // destroyed streams end their locks
    // Destroying the streams releases their locks and pool references, so both counters return to
    // their starting values.
    EXPECT_EQ(streamsBefore, AttributeStream::GetLockDataPoolRefCount());
    EXPECT_EQ(0u, AttributeStream::GetLockedStreamCount());
}

// A stride of 8 is shorter than three floats (12 bytes), so the elements would overlap. Fill
// refuses with one error and writes nothing.
TEST(AttributeStreamTest, AnAttributeWiderThanItsElementIsNotFilled) {
    AttributeDescription overlong(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0);
    overlong.stride = 8;
    Stream s(overlong, 2);
    const std::vector<unsigned char> before = s.bytes;
    const float values[6] = {1, 2, 3, 4, 5, 6};
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_FALSE(s.stream->Fill(values, Desc(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 0, -1,
                                LOCKFLAG_SAFE));
    EXPECT_EQ(errors + 1, Debug::Instance()->GetErrorCount());
    EXPECT_EQ(before, s.bytes);
}
