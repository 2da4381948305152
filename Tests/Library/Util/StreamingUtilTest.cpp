/*
 * Checks the StreamingUtil readers against a buffer of big-endian floats 1, 2, 3 and so on, so
 * each field's value shows which float it took. The readers share one ByteStream and advance it in
 * turn. A read that does not fit fails the stream, returns a default value and leaves the position
 * as it was, while later reads that fit still go ahead. ParseString is checked on how it handles
 * the terminator.
 */
#include "Library/Math/AABB.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Util/ByteStream.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/StreamingUtil.h"
#include "Library/Util/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Floats 1, 2, 3, … as the game's files hold them: big-endian.
std::vector<u8> BigEndianFloats(int count) {
    std::vector<u8> bytes;
    for (int i = 1; i <= count; ++i) {
        const float value = static_cast<float>(i);
        u32 bits = 0;
        // Copies the float's bit pattern, so the bytes written are the IEEE encoding and not a
        // converted integer.
        std::memcpy(&bits, &value, sizeof(bits));
        // Shifts of 24, 16, 8 and 0 emit the most significant byte first: 1.0f, bits 0x3F800000,
        // becomes 3F 80 00 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<u8>(bits >> shift));
        }
    }
    return bytes;
}

TEST(StreamingUtilTest, ReadsEachTypeInStreamOrder) {
    // One float per value in reading order: 16 for Matrix4, 9 for Matrix3, 6 for the box, 4 each
    // for quaternion, color and rect, then 3, 2 and 4 for the vectors, 52 floats or 208 bytes in
    // all.
    std::vector<u8> bytes = BigEndianFloats(16 + 9 + 6 + 4 + 4 + 4 + 3 + 2 + 4);
    ByteStream stream(bytes.data(), static_cast<int>(bytes.size()), true);

    const Matrix4 m4 = StreamingUtil::ReadMatrix4(&stream);
    EXPECT_EQ(m4.entry[0], 1.0f);
    EXPECT_EQ(m4.entry[12], 13.0f);  // row 3: the translation
    EXPECT_EQ(m4.entry[15], 16.0f);
    const Matrix3 m3 = StreamingUtil::ReadMatrix3(&stream);
    EXPECT_EQ(m3.entry[0], 17.0f);
    EXPECT_EQ(m3.entry[8], 25.0f);
    const AABB box = StreamingUtil::ReadAABB(&stream);
    EXPECT_EQ(box.minVertex, Vector3(26.0f, 27.0f, 28.0f));
    EXPECT_EQ(box.maxVertex, Vector3(29.0f, 30.0f, 31.0f));
    const Quaternion q = StreamingUtil::ReadQuaternion(&stream);
    EXPECT_EQ(q.x, 32.0f);
    EXPECT_EQ(q.w, 35.0f);
    const Color color = StreamingUtil::ReadColor(&stream);
    EXPECT_EQ(color.red, 36.0f);
    EXPECT_EQ(color.alpha, 39.0f);
    const FRect rect = StreamingUtil::ReadFRect(&stream);
    EXPECT_EQ(rect.x, 40.0f);
    EXPECT_EQ(rect.height, 43.0f);
    EXPECT_EQ(StreamingUtil::ReadVector3(&stream), Vector3(44.0f, 45.0f, 46.0f));
    const Vector2 v2 = StreamingUtil::ReadVector2(&stream);
    EXPECT_TRUE(v2 == Vector2(47.0f, 48.0f));
    const Vector4 v4 = StreamingUtil::ReadVector4(&stream);
    EXPECT_TRUE(v4 == Vector4(49.0f, 50.0f, 51.0f, 52.0f));
    // With nothing left, each reader has consumed exactly its own floats.
    EXPECT_EQ(stream.GetRemaining(), 0);
    EXPECT_TRUE(stream.IsOk());
}

TEST(StreamingUtilTest, AValuePastTheEndIsNotReadAndFailsTheStream) {
    // Twenty bytes: the first Vector3 takes 12 of them, leaving 8.
    std::vector<u8> bytes = BigEndianFloats(5);
    ByteStream stream(bytes.data(), static_cast<int>(bytes.size()), true);
    EXPECT_EQ(StreamingUtil::ReadVector3(&stream), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(stream.IsOk());

    // Two floats are left: a third would leave the buffer.
    EXPECT_EQ(StreamingUtil::ReadVector3(&stream), Vector3::ZERO);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.GetPosition(), 12);
    // A Matrix4 needs 64 bytes with only 8 left, so it too returns its default, the identity, and
    // does not move the position.
    const Matrix4 m = StreamingUtil::ReadMatrix4(&stream);
    EXPECT_EQ(m.entry[0], 1.0f);  // the identity
    EXPECT_EQ(m.entry[1], 0.0f);
    EXPECT_EQ(stream.GetPosition(), 12);
    // What fits is still read.
    const Vector2 rest = StreamingUtil::ReadVector2(&stream);
    EXPECT_TRUE(rest == Vector2(4.0f, 5.0f));

    EXPECT_EQ(StreamingUtil::ReadVector3(nullptr), Vector3::ZERO);
}

TEST(StreamingUtilTest, ParseStringStopsAfterTheTerminator) {
    u8 bytes[] = {'a', 'b', 0, 'c'};
    ByteStream stream(bytes, 4, false);
    // The terminator is consumed along with the text, so the position is 3, just past 'a', 'b' and
    // the zero.
    const String text = StreamingUtil::ParseString(&stream);
    EXPECT_STREQ(text.c_str(), "ab");
    EXPECT_EQ(stream.GetPosition(), 3);

    // "c" has no terminator before the end.
    const String unterminated = StreamingUtil::ParseString(&stream);
    EXPECT_STREQ(unterminated.c_str(), "");
    EXPECT_FALSE(stream.IsOk());
    // The failed parse leaves the position at the start of the unterminated text.
    EXPECT_EQ(stream.GetPosition(), 3);

    u8 empty[] = {0};
    ByteStream emptyStream(empty, 1, false);
    EXPECT_STREQ(StreamingUtil::ParseString(&emptyStream).c_str(), "");
    EXPECT_EQ(emptyStream.GetPosition(), 1);
    EXPECT_TRUE(emptyStream.IsOk());
}

}  // namespace
