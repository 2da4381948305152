/*
 * Checks HudTextFormat's buffer-bound helpers: FormatIntegers fills integer conversions from a
 * value array and reports whether the format was well formed, and ReplaceFirstNoCase swaps the
 * first token it finds without regard to case.
 */
#include "Game/Hud/HudTextFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
    const char* text;
    const char* shown;
    bool wellFormed;
};

const int VALUES[3] = {7, 5, 3};

// The following are copied as written and make the call return false: any conversion that is not a
// plain integer, a run of flags or a width that is too long, a lone trailing %, and a fourth %d
// beyond the three values.
const FormatCase FORMAT_CASES[] = {
    {"%d:%02d.%02d", "7:05.03", true},
    {"%i %-3i|%+d", "7 5  |+3", true},
    {"%.3d 100%%", "007 100%", true},
    {"%d %d %d %d", "7 5 3 %d", false},
    {"%s %n %p %f %ld %*d", "%s %n %p %f %ld %*d", false},
    {"%------------d", "%------------d", false},
    {"%999d", "%999d", false},
    {"trailing %", "trailing %", false},
    {"", "", true},
};

TEST(HudTextFormat, OnlyIntegerConversionsTakeTheValues) {
    for (const FormatCase& c : FORMAT_CASES) {
        SCOPED_TRACE(c.text);
        char out[64];
        EXPECT_EQ(HudTextFormat::FormatIntegers(c.text, VALUES, 3, out, sizeof(out)), c.wellFormed);
        EXPECT_STREQ(out, c.shown);
    }
}

TEST(HudTextFormat, TheOutputIsCutToItsBuffer) {
    char out[6];
    // The full result is ten characters, 0000700005, which are cut to five plus the terminator.
    HudTextFormat::FormatIntegers("%05d%05d", VALUES, 3, out, sizeof(out));
    EXPECT_STREQ(out, "00007");
    HudTextFormat::ReplaceFirstNoCase("a *X* b", "*x*", "123456789", out, sizeof(out));
    EXPECT_STREQ(out, "a 123");
}

TEST(HudTextFormat, OnlyTheFirstTokenIsReplaced) {
    char out[64];
    HudTextFormat::ReplaceFirstNoCase("*Min*:*min*", "*MIN*", "02", out, sizeof(out));
    EXPECT_STREQ(out, "02:*min*");
    HudTextFormat::ReplaceFirstNoCase("no token", "*min*", "02", out, sizeof(out));
    EXPECT_STREQ(out, "no token");
    HudTextFormat::ReplaceFirstNoCase("*mi", "*min*", "02", out, sizeof(out));
    EXPECT_STREQ(out, "*mi");
}

}  // namespace
