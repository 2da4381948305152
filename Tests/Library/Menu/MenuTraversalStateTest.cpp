/*
 * Unit tests of MenuTraversalState on its own: its pass kind and time, how tints stack and
 * combine, and its item and pointer stacks.
 */
#include "Library/Menu/MenuTraversalState.h"

#include <gtest/gtest.h>

namespace {

// Compares channel by channel, labelling each failure with what.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.red, expected.red) << what;
    EXPECT_FLOAT_EQ(actual.green, expected.green) << what;
    EXPECT_FLOAT_EQ(actual.blue, expected.blue) << what;
    EXPECT_FLOAT_EQ(actual.alpha, expected.alpha) << what;
}

TEST(MenuTraversalState, CarriesThePassKindAndTime) {
    // The second argument selects an update pass when true and a render pass when false.
    const MenuTraversalState update(0.25f, true);
    EXPECT_TRUE(update.IsUpdate());
    EXPECT_FALSE(update.IsRender());
    EXPECT_FLOAT_EQ(update.deltaTime, 0.25f);
    const MenuTraversalState render(0.0f, false);
    EXPECT_TRUE(render.IsRender());
}

TEST(MenuTraversalState, TintsCombineWithTheInnermostTint) {
    MenuTraversalState state(0.0f, false);
    const Color colour(0.5f, 0.8f, 1.0f, 0.6f);
    ExpectColor(state.Tint(colour), colour, "no tint");
    ExpectColor(state.TintAdditive(colour), colour, "no tint, additive");

    // Tint multiplies by channel and limits to 1: 0.5×0.5 = 0.25, 0.8×0.5 = 0.4, 1×2 = 2, limited
    // to 1, and alpha 0.6×1. Additive adds and limits: 0.8+0.5 and 0.6+1 both become 1.
    state.PushColor(Color(0.5f, 0.5f, 2.0f, 1.0f));
    ExpectColor(state.Tint(colour), Color(0.25f, 0.4f, 1.0f, 0.6f), "product, limited to 1");
    ExpectColor(state.TintAdditive(colour), Color(1.0f, 1.0f, 1.0f, 1.0f), "sums, limited to 1");

    // Nested tints multiply without a limit, so an inner tint may brighten an outer one.
    state.PushColor(Color(4.0f, 1.0f, 1.0f, 0.5f));
    // The stored tint is the outer one times the new one: 0.5×4 = 2, 0.5×1, 2×1 and 1×0.5.
    ExpectColor(state.colorTint.back(), Color(2.0f, 0.5f, 2.0f, 0.5f), "nested");
    // (0.25, 1, 0.25, 1) times (2, 0.5, 2, 0.5) gives 0.5 on every channel, which is within the
    // limit.
    ExpectColor(state.Tint(Color(0.25f, 1.0f, 0.25f, 1.0f)), Color(0.5f, 0.5f, 0.5f, 0.5f), "nested tint");
    state.PopColor();
    state.PopColor();
    ExpectColor(state.Tint(colour), colour, "popped");
    // A third pop on top of the two pushes leaves the stack empty.
    state.PopColor();
    EXPECT_TRUE(state.colorTint.empty());
}

TEST(MenuTraversalState, TheInnermostItemAndPointerAreAtHand) {
    MenuTraversalState state(0.0f, true);
    EXPECT_EQ(state.GetLastItem(), nullptr);
    // Empty stacks give a null item, a zero rectangle and a zero pointer.
    EXPECT_FLOAT_EQ(state.GetLastItemRect().rect.width, 0.0f);
    EXPECT_FLOAT_EQ(state.GetFirstInput().x, 0.0f);

    int outer = 0;
    int inner = 0;
    MenuRect outerRect;
    outerRect.rect.Set(1.0f, 2.0f, 3.0f, 4.0f);
    MenuRect innerRect;
    innerRect.rect.Set(5.0f, 6.0f, 7.0f, 8.0f);
    // Addresses of two ints serve as distinct item pointers; the test only compares them.
    state.PushItem(reinterpret_cast<MenuItem*>(&outer), outerRect);
    state.PushItem(reinterpret_cast<MenuItem*>(&inner), innerRect);
    EXPECT_EQ(state.GetLastItem(), reinterpret_cast<MenuItem*>(&inner));
    EXPECT_FLOAT_EQ(state.GetLastItemRect().rect.x, 5.0f);
    state.PopItem();
    EXPECT_EQ(state.GetLastItem(), reinterpret_cast<MenuItem*>(&outer));
    EXPECT_FLOAT_EQ(state.GetLastItemRect().rect.x, 1.0f);

    state.PushInput(Vector2(100.0f, 50.0f));
    state.PushInput(Vector2(10.0f, 5.0f));
    // The first input is the outermost one pushed, and the last is the innermost.
    EXPECT_FLOAT_EQ(state.GetFirstInput().x, 100.0f);
    EXPECT_FLOAT_EQ(state.GetLastInput().x, 10.0f);
    state.PopInput();
    EXPECT_FLOAT_EQ(state.GetLastInput().x, 100.0f);
}

}  // namespace
