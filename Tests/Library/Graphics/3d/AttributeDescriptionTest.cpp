/*
 * Checks the size rules of AttributeDescription: the byte size of each component type, how the
 * constructor derives the stride from the component count and type, the all-zero default, and
 * which fields equality compares.
 */
#include "Library/Graphics/3d/AttributeDescription.h"

#include <gtest/gtest.h>

// Type values outside the enumeration, such as 7 or -1, report a size of 0 rather than failing.
TEST(AttributeDescriptionTest, ComponentSizesFollowTheType) {
    const struct {
        int type;
        int size;
    } cases[] = {{ATTRIBUTETYPE_FLOAT, 4}, {ATTRIBUTETYPE_U8, 1},  {ATTRIBUTETYPE_S8, 1},
                 {ATTRIBUTETYPE_U16, 2},   {ATTRIBUTETYPE_S16, 2}, {ATTRIBUTETYPE_U32, 4},
                 {ATTRIBUTETYPE_S32, 4},   {7, 0},                 {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.size, AttributeDescription::GetSize(static_cast<AttributeType>(c.type)))
            << "type " << c.type;
    }
}

// The constructor sets the stride to components times the component size: three floats give 3 × 4
// = 12, and two S16 values give 2 × 2 = 4. Offset, buffer and usage index start at 0, and frac is
// kept as given.
TEST(AttributeDescriptionTest, StrideIsTheAttributeSize) {
    const AttributeDescription position(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0);
    EXPECT_EQ(12, position.stride);
    EXPECT_EQ(12, position.GetAttributeSize());
    EXPECT_EQ(4, position.GetComponentSize());
    EXPECT_EQ(0, position.bufferIndex);
    EXPECT_EQ(0, position.startOffset);
    EXPECT_EQ(0, position.usageIndex);

    const AttributeDescription uv(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7);
    EXPECT_EQ(4, uv.stride);
    EXPECT_EQ(7, uv.frac);
}

TEST(AttributeDescriptionTest, DefaultIsAllZero) {
    const AttributeDescription d;
    EXPECT_EQ(ATTRIBUTEUSAGE_NONE, d.usage);
    EXPECT_EQ(ATTRIBUTETYPE_FLOAT, d.type);
    EXPECT_EQ(0, d.components);
    EXPECT_EQ(0, d.stride);
    EXPECT_EQ(0, d.GetAttributeSize());
}

// Equality compares usage, type, components, startOffset and stride only, so a (frac 7) equals b
// (frac 0, buffer 1, usage index 3).
TEST(AttributeDescriptionTest, EqualityIgnoresBufferFracAndUsageIndex) {
    const AttributeDescription a(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7);
    AttributeDescription b(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 0);
    b.bufferIndex = 1;
    b.usageIndex = 3;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    AttributeDescription moved = a;
    moved.startOffset = 4;
    EXPECT_NE(a, moved);
    AttributeDescription wider = a;
    wider.stride = 8;
    EXPECT_NE(a, wider);
    EXPECT_NE(a, AttributeDescription(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_S16, 2, 7));
    EXPECT_NE(a, AttributeDescription(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U16, 2, 7));
    EXPECT_NE(a, AttributeDescription(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 3, 7));
}
