/*
 * Checks FRect intersection on overlapping, separate, nested and edge-touching rectangles in both
 * argument orders, and the default and set values of FRect and IRect.
 */
#include "Library/Util/FRect.h"
#include "Library/Util/IRect.h"

#include <gtest/gtest.h>

namespace {

TEST(FRectTest, Intersection) {
    struct Case {
        const char* name;
        FRect a;
        FRect b;
        FRect expected;
    };
    const Case cases[] = {
        {"overlapping", FRect(0, 0, 10, 10), FRect(5, 5, 10, 10), FRect(5, 5, 5, 5)},
        {"apart", FRect(0, 0, 1, 1), FRect(2, 2, 1, 1), FRect()},
        {"apart on y only", FRect(0, 0, 10, 1), FRect(2, 5, 1, 1), FRect()},
        {"contained", FRect(0, 0, 10, 10), FRect(2, 3, 4, 5), FRect(2, 3, 4, 5)},
        {"touching edge", FRect(0, 0, 2, 2), FRect(2, 1, 3, 3), FRect(2, 1, 0, 1)},
    };
    // In the touching case a spans x 0 to 2 and b starts at x 2, so the overlap has width 0 yet
    // keeps y 1 and height 1, unlike the apart cases, which give the default FRect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders must give the same rectangle, so the result may not depend on which argument
        // comes first.
        for (const FRect& r : {FRect::Intersection(c.a, c.b), FRect::Intersection(c.b, c.a)}) {
            EXPECT_FLOAT_EQ(r.x, c.expected.x);
            EXPECT_FLOAT_EQ(r.y, c.expected.y);
            EXPECT_FLOAT_EQ(r.width, c.expected.width);
            EXPECT_FLOAT_EQ(r.height, c.expected.height);
        }
    }
}

TEST(RectTest, Construction) {
    FRect f;
    EXPECT_EQ(f.width, 0.0f);
    f.Set(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(f.height, 4.0f);
    const IRect empty;
    EXPECT_EQ(empty.x + empty.y + empty.width + empty.height, 0);
    const IRect r(1, 2, 640, 480);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.y, 2);
}

}  // namespace
