#include "Library/Util/FreeVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the live instances, to see that FreeVector destroys the elements.
struct Tracked {
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
    static int alive;
};
int Tracked::alive = 0;

TEST(FreeVectorTest, DestroysTheElementsAndReleasesTheStorage) {
    std::vector<Tracked> tracked(3);
    ASSERT_EQ(Tracked::alive, 3);
    FreeVector(tracked);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(tracked.capacity(), 0u);
}

TEST(FreeVectorTest, EmptiedButReservedVectorLosesItsCapacityToo) {
    std::vector<int> values;
    values.reserve(10);
    FreeVector(values);
    EXPECT_EQ(values.capacity(), 0u);
    FreeVector(values);  // nothing held: nothing to do
    EXPECT_EQ(values.capacity(), 0u);
}

}  // namespace
