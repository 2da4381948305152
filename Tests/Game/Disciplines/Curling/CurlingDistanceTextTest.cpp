#include "Game/Disciplines/Curling/CurlingDistanceText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct DistanceCase {
    const char* format;
    float distance;
    const char* shown;
};

// The field anywhere in the text, or not at all; the text as the game's languages have it.
const DistanceCase DISTANCE_CASES[] = {
    {"Distance: %distance% m", 1.234f, "Distance: 1.23 m"},
    {"%distance%", 12.5f, "12.50"},
    {"%distance% m to the button", 0.006f, "0.01 m to the button"},
    {"no field here", 3.0f, "no field here"},
    {"%", 3.0f, "%"},
    {"", 3.0f, ""},
    {nullptr, 3.0f, ""},
};

TEST(CurlingDistanceText, TheFieldIsReplacedByTheDistance) {
    for (const DistanceCase& c : DISTANCE_CASES) {
        char out[64];
        std::memset(out, 'x', sizeof out);
        CurlingDistanceText::Write(out, sizeof out, c.format, c.distance);
        EXPECT_STREQ(out, c.shown) << (c.format != nullptr ? c.format : "(null)");
    }
}

// A line longer than the buffer is cut, terminated, and nothing past the buffer is touched.
TEST(CurlingDistanceText, ALongLineIsCutToTheBuffer) {
    char out[16];
    std::memset(out, 'x', sizeof out);
    CurlingDistanceText::Write(out, 12, "The stone is %distance% metres from the button", 1.5f);
    EXPECT_STREQ(out, "The stone i");
    for (size_t i = 12; i < sizeof out; ++i) {
        EXPECT_EQ(out[i], 'x') << i;
    }
}

}  // namespace
