/*
 * Tests for MenuRectStack, which maps points between nested rectangle spaces and the screen.
 * Transform goes into the screen and TransformInv comes back out. Each test builds its own stack
 * and pushes spaces from the outermost inward, so every push is relative to the space before it.
 * Push returns the new entry's depth, or -1 once CAPACITY is reached. Each Pop, counted against
 * pushes, undoes one push.
 */
#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuRectStack.h"

#include <gtest/gtest.h>

namespace {

// Absolute tolerance per coordinate, so that rotation results such as a quarter turn can be off by
// float rounding and still pass.
constexpr float TOLERANCE = 1e-3f;

// Compares each coordinate on its own and tags any failure with what, so a failing case names
// itself.
void ExpectNear(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
}

// Builds a MenuRect at (x, y) of size w by h; angle is in radians, as the quarter turn of Math::PI
// * 0.5 below shows, and 0 leaves it unrotated.
MenuRect Rect(float x, float y, float w, float h, float angle = 0.0f) {
    MenuRect rect;
    rect.rect.Set(x, y, w, h);
    rect.angle = angle;
    return rect;
}

TEST(MenuRectStack, AnEmptyStackIsTheScreen) {
    MenuRectStack stack;
    ExpectNear(stack.Transform(Vector2(3.0f, 4.0f)), Vector2(3.0f, 4.0f), "to the screen");
    ExpectNear(stack.TransformInv(Vector2(3.0f, 4.0f)), Vector2(3.0f, 4.0f), "from the screen");
}

TEST(MenuRectStack, NestedRectanglesPlaceTheirSpacesOnTheScreen) {
    MenuRectStack stack;
    EXPECT_EQ(stack.Push(Rect(100.0f, 50.0f, 200.0f, 100.0f)), 0);
    EXPECT_EQ(stack.Push(Rect(10.0f, 20.0f, 30.0f, 40.0f)), 1);
    // The origins add up: parent (100, 50) plus child (10, 20) gives (110, 70), and the child's 30
    // by 40 size does not scale points.
    ExpectNear(stack.Transform(Vector2(0.0f, 0.0f)), Vector2(110.0f, 70.0f), "child origin");
    ExpectNear(stack.Transform(Vector2(5.0f, 5.0f)), Vector2(115.0f, 75.0f), "child point");
    // The inverse removes both offsets: 115 - 100 - 10 = 5 and 75 - 50 - 20 = 5.
    ExpectNear(stack.TransformInv(Vector2(115.0f, 75.0f)), Vector2(5.0f, 5.0f), "screen into child");
    stack.Pop();
    ExpectNear(stack.Transform(Vector2(0.0f, 0.0f)), Vector2(100.0f, 50.0f), "parent origin");
}

TEST(MenuRectStack, ARotatedRectangleTurnsAboutItsCentre) {
    MenuRectStack stack;
    Vector2 corners[4];
    // A quarter turn carries the top-left corner to the top-right one on a y-down screen.
    stack.Transform(Rect(0.0f, 0.0f, 100.0f, 100.0f, Math::PI * 0.5f), corners);
    ExpectNear(corners[0], Vector2(100.0f, 0.0f), "top-left");
    ExpectNear(corners[1], Vector2(100.0f, 100.0f), "top-right");
    ExpectNear(corners[2], Vector2(0.0f, 100.0f), "bottom-right");
    ExpectNear(corners[3], Vector2(0.0f, 0.0f), "bottom-left");
    // Transforming a rectangle into corners uses the stack without pushing onto it.
    EXPECT_EQ(stack.GetSize(), 0u);
}

TEST(MenuRectStack, EffectTransformsActAboutAPointBeforeTheParent) {
    MenuRectStack stack;
    stack.Push(Rect(100.0f, 100.0f, 50.0f, 50.0f));
    // The scaling pushed about (10, 10) maps p to 10 + 2 × (p - 10), so (20, 10) becomes (30, 10),
    // and the parent's offset of 100 then gives (130, 110).
    stack.Push(MenuRectStack::AboutPoint(MenuRectStack::Scaling(2.0f), Vector2(10.0f, 10.0f)));
    ExpectNear(stack.Transform(Vector2(10.0f, 10.0f)), Vector2(110.0f, 110.0f), "the centre stays");
    ExpectNear(stack.Transform(Vector2(20.0f, 10.0f)), Vector2(130.0f, 110.0f), "doubled distance");
    ExpectNear(stack.TransformInv(Vector2(130.0f, 110.0f)), Vector2(20.0f, 10.0f), "inverse");
}

TEST(MenuRectStack, PushesBeyondTheLastEntryAreReportedAndSkippedWithTheirPops) {
    MenuRectStack stack;
    // Each push is 1 unit right of its parent, so the deepest kept origin lies CAPACITY units
    // right, which the check below expects at 32.
    for (unsigned int i = 0; i < MenuRectStack::CAPACITY; ++i) {
        EXPECT_EQ(stack.Push(Rect(1.0f, 0.0f, 10.0f, 10.0f)), static_cast<int>(i));
    }
    const int errors = Debug::Instance()->GetErrorCount();
    // The rectangles at 1000 would move the origin far off if they were applied; the -1 shows they
    // were not.
    EXPECT_EQ(stack.Push(Rect(1000.0f, 0.0f, 10.0f, 10.0f)), -1);
    EXPECT_EQ(stack.Push(Rect(1000.0f, 0.0f, 10.0f, 10.0f)), -1);
    // Reported once, not once per skipped push: a deep tree would otherwise report every frame.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(stack.GetSize(), MenuRectStack::CAPACITY);
    EXPECT_EQ(stack.GetSkippedPushes(), 2u);
    // The deepest space kept stays in force.
    ExpectNear(stack.Transform(Vector2(0.0f, 0.0f)), Vector2(32.0f, 0.0f), "deepest kept");
    // These two pops match the two skipped pushes and leave the kept entries alone; only the third
    // pop removes one.
    stack.Pop();
    stack.Pop();
    EXPECT_EQ(stack.GetSize(), MenuRectStack::CAPACITY);
    stack.Pop();
    EXPECT_EQ(stack.GetSize(), MenuRectStack::CAPACITY - 1);
    ExpectNear(stack.Transform(Vector2(0.0f, 0.0f)), Vector2(31.0f, 0.0f), "one level up");
}

TEST(MenuRectStack, APopOnAnEmptyStackDoesNothing) {
    MenuRectStack stack;
    // The following Push still returning 0 shows this pop did not push the size below zero.
    stack.Pop();
    EXPECT_EQ(stack.GetSize(), 0u);
    EXPECT_EQ(stack.Push(Rect(1.0f, 2.0f, 3.0f, 4.0f)), 0);
}

}  // namespace
