/*
 * Checks how VertexDescriptor lays out attributes. Within each buffer, the offsets add up the
 * sizes of the earlier attributes, and all of them share the buffer's total as their stride. Usage
 * indices count earlier attributes of the same usage, and a bad buffer index or component count is
 * refused with one logged error. It also covers equality that ignores frac, matching one buffer
 * against another descriptor, and how Reset and assignment treat the buffer count. Error counts
 * are read from the Debug singleton before and after the calls under test.
 */
#include "Library/Graphics/3d/VertexDescriptor.h"

#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

namespace {

// Position takes 12 bytes, colour 4 and two texture floats 8: 24 bytes in buffer 0.
VertexDescriptor PositionColorTexture() {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    return d;
}

} // namespace

TEST(VertexDescriptorTest, AttributesOfOneBufferFollowEachOther) {
    const VertexDescriptor d = PositionColorTexture();
    ASSERT_EQ(3, d.GetDescriptionCount());
    const int offsets[] = {0, 12, 16};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(offsets[i], d.GetDescription(i).startOffset) << i;
        EXPECT_EQ(24, d.GetDescription(i).stride) << i;
        EXPECT_EQ(0, d.GetDescription(i).usageIndex) << i;
    }
    EXPECT_EQ(1, d.GetBufferCount());
    EXPECT_EQ(24, d.GetVertexSize(0));
    EXPECT_EQ(24, d.GetVertexSize());
    // A buffer past the count gives -1 rather than 0.
    EXPECT_EQ(-1, d.GetVertexSize(1));
}

TEST(VertexDescriptorTest, EmptyDescriptor) {
    const VertexDescriptor d;
    EXPECT_EQ(0, d.GetBufferCount());
    EXPECT_EQ(0, d.GetVertexSize());
    // With no descriptions, the per-buffer queries give -1, while the total vertex size is 0.
    EXPECT_EQ(-1, d.GetStartIndex(0));
    EXPECT_EQ(-1, d.GetEndIndex(0));
    EXPECT_EQ(-1, d.GetVertexSize(0));
    EXPECT_FALSE(d.HasAttribute(ATTRIBUTEUSAGE_POSITION));
}

TEST(VertexDescriptorTest, UsageIndicesCountEarlierAttributesOfTheSameUsage) {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    // Two S16 components take 4 bytes; 7 is the frac.
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 1);
    EXPECT_EQ(0, d.GetDescription(0).usageIndex);
    EXPECT_EQ(0, d.GetDescription(1).usageIndex);
    // Counted over the whole descriptor, not per buffer.
    EXPECT_EQ(1, d.GetDescription(2).usageIndex);
    EXPECT_EQ(2, d.GetAttributeCount(ATTRIBUTEUSAGE_TEXTURE));
    EXPECT_EQ(1, d.GetAttributeCount(ATTRIBUTEUSAGE_POSITION));
    EXPECT_EQ(0, d.GetAttributeCount(ATTRIBUTEUSAGE_NORMAL));
    EXPECT_TRUE(d.HasAttribute(ATTRIBUTEUSAGE_TEXTURE));
    EXPECT_FALSE(d.HasAttribute(ATTRIBUTEUSAGE_COLOR));
}

TEST(VertexDescriptorTest, EachBufferHasItsOwnOffsetsAndStride) {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 1);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 1);
    EXPECT_EQ(2, d.GetBufferCount());
    // Buffer 0 holds position and normal, 12 + 12 = 24 bytes; buffer 1 holds colour and two S16
    // values, 4 + 4 = 8 bytes; the whole vertex is 32.
    const int offsets[] = {0, 12, 0, 4};
    const int strides[] = {24, 24, 8, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(offsets[i], d.GetDescription(i).startOffset) << i;
        EXPECT_EQ(strides[i], d.GetDescription(i).stride) << i;
    }
    EXPECT_EQ(24, d.GetVertexSize(0));
    EXPECT_EQ(8, d.GetVertexSize(1));
    EXPECT_EQ(32, d.GetVertexSize());
    // Start and end are the first and last description indices of a buffer, both inclusive.
    EXPECT_EQ(0, d.GetStartIndex(0));
    EXPECT_EQ(1, d.GetEndIndex(0));
    EXPECT_EQ(2, d.GetStartIndex(1));
    EXPECT_EQ(3, d.GetEndIndex(1));
    EXPECT_EQ(2, d.GetAttributeCount(1));
    EXPECT_EQ(0, d.GetAttributeCount(5));
}

TEST(VertexDescriptorTest, AddedDescriptionsGetTheirLayoutRecomputed) {
    AttributeDescription color(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0);
    color.startOffset = 40;
    color.stride = 99;
    color.usageIndex = 5;
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(color);
    // Add recomputes the offset, stride and usage index from the descriptor and ignores the 40, 99
    // and 5 set on the description.
    EXPECT_EQ(12, d.GetDescription(1).startOffset);
    EXPECT_EQ(16, d.GetDescription(1).stride);
    EXPECT_EQ(0, d.GetDescription(1).usageIndex);
}

TEST(VertexDescriptorTest, EqualityComparesTheDescriptionsInOrder) {
    VertexDescriptor a = PositionColorTexture();
    VertexDescriptor fixedPoint;
    fixedPoint.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 5, 0);
    fixedPoint.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 2, 0);
    fixedPoint.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 9, 0);
    EXPECT_TRUE(a == fixedPoint); // frac is not part of the layout

    VertexDescriptor reordered;
    reordered.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    reordered.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    reordered.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    // The same attributes in another order make a different layout.
    EXPECT_TRUE(a != reordered);

    VertexDescriptor shorter;
    shorter.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    // A shorter prefix is unequal too.
    EXPECT_NE(a, shorter);
}

TEST(VertexDescriptorTest, HasLayoutMatchesOneBuffer) {
    VertexDescriptor two;
    two.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    two.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 1);
    two.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 1);

    VertexDescriptor position;
    position.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    VertexDescriptor colorTexture;
    colorTexture.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    colorTexture.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);

    // HasLayout compares the descriptions of one buffer with a descriptor whose attributes sit in
    // its buffer 0, so buffer 1's colour and texture match colorTexture even though they live in
    // buffer 1.
    EXPECT_TRUE(two.HasLayout(0, position));
    EXPECT_TRUE(two.HasLayout(1, colorTexture));
    EXPECT_FALSE(two.HasLayout(1, position));
    EXPECT_FALSE(two.HasLayout(0, colorTexture));
    // A buffer past the count matches nothing, not even an empty descriptor.
    EXPECT_FALSE(two.HasLayout(2, VertexDescriptor()));
}

TEST(VertexDescriptorTest, ResetAndAssignmentKeepTheBufferCount) {
    VertexDescriptor two;
    two.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    two.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 1);
    // Reset drops the descriptions but keeps the buffer count of 2.
    two.Reset();
    EXPECT_EQ(0, two.GetDescriptionCount());
    EXPECT_EQ(2, two.GetBufferCount());

    VertexDescriptor target;
    target.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    target.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 1);
    // Assigning a one-buffer descriptor copies its descriptions, offsets included, yet the target
    // keeps its count of 2 buffers.
    target = PositionColorTexture();
    EXPECT_EQ(PositionColorTexture(), target);
    EXPECT_EQ(2, target.GetBufferCount());
    EXPECT_EQ(16, target.GetDescription(2).startOffset);
}

TEST(VertexDescriptorTest, AssigningAnEqualLayoutKeepsTheOwnDescriptions) {
    VertexDescriptor target;
    target.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    VertexDescriptor source;
    source.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 3, 0);
    // The source equals the target apart from frac, so the assignment leaves the target's frac of
    // 7 in place.
    target = source;
    EXPECT_EQ(7, target.GetDescription(0).frac);
}

TEST(VertexDescriptorTest, AttributesOutOfBoundsAreRefused) {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    const int errors = Debug::Instance()->GetErrorCount();
    // Buffer indices maxBufferCount and -1, and component counts maxComponents + 1 and -2, are
    // each refused with one error and add nothing.
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, VertexDescriptor::maxBufferCount);
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, -1);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, VertexDescriptor::maxComponents + 1, 0, 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, -2, 0, 0);
    EXPECT_EQ(errors + 4, Debug::Instance()->GetErrorCount());
    EXPECT_EQ(1, d.GetDescriptionCount());
    EXPECT_EQ(1, d.GetBufferCount());
    EXPECT_EQ(12, d.GetVertexSize(0));
    // The buffer count is the highest buffer index in use plus one, even when the buffers in
    // between are empty.
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, VertexDescriptor::maxBufferCount - 1);
    EXPECT_EQ(VertexDescriptor::maxBufferCount, d.GetBufferCount());
}
