/*
 * Checks Color's constructors, setters, named colours and arithmetic: byte components are divided
 * by 255, and sums and products are clamped to the range 0 to 1.
 */
#include "Library/Util/Color.h"

#include <gtest/gtest.h>

namespace {

void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.red, r);
    EXPECT_FLOAT_EQ(c.green, g);
    EXPECT_FLOAT_EQ(c.blue, b);
    EXPECT_FLOAT_EQ(c.alpha, a);
}

TEST(ColorTest, ConstructorsAndSetters) {
    ExpectColor(Color(), 0.0f, 0.0f, 0.0f, 1.0f);
    // 128 bytes give 128/255, about 0.50196.
    ExpectColor(Color(255, 128, 0), 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    EXPECT_NEAR(Color(255, 128, 0).green, 0.50196f, 1e-5f);
    ExpectColor(Color(0, 51, 255, 102), 0.0f, 0.2f, 1.0f, 0.4f);
    ExpectColor(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.1f, 0.2f, 0.3f, 0.4f);

    Color c;
    c.Set(255, 0, 255, 0);
    ExpectColor(c, 1.0f, 0.0f, 1.0f, 0.0f);
    c.SetAlpha(51);
    EXPECT_FLOAT_EQ(c.alpha, 0.2f);
    c.SetAlpha(0.75f);
    EXPECT_FLOAT_EQ(c.alpha, 0.75f);
}

TEST(ColorTest, ArithmeticStaysWithinZeroAndOne) {
    ExpectColor(Color::WHITE + Color::RED, 1.0f, 1.0f, 1.0f, 1.0f);
    ExpectColor(Color(0.25f, 0.5f, 0.0f, 0.5f) + Color(0.25f, 0.0f, 0.5f, 0.25f), 0.5f, 0.5f, 0.5f, 0.75f);
    // 0.6 * 2 and 0.8 * 2 clamp to 1.
    ExpectColor(Color(0.2f, 0.4f, 0.6f, 0.8f) * 2.0f, 0.4f, 0.8f, 1.0f, 1.0f);
    // A negative factor clamps every component to 0.
    ExpectColor(Color(0.2f, 0.4f, 0.6f, 0.8f) * -1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Color sum = Color::BLUE;
    sum += Color::GREEN;
    ExpectColor(sum, 0.0f, 1.0f, 1.0f, 1.0f);
}

TEST(ColorTest, NamedColours) {
    ExpectColor(Color::BLACK, 0.0f, 0.0f, 0.0f, 1.0f);
    ExpectColor(Color::YELLOW, 1.0f, 1.0f, 0.0f, 1.0f);
    ExpectColor(Color::MAGENTA, 1.0f, 0.0f, 1.0f, 1.0f);
    ExpectColor(Color::CYAN, 0.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace
