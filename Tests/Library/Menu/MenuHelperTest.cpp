/*
 * Tests the menu helper singleton, which owns a set of curves indexed by spline function and a
 * theme shortcut in the file system that maps the <MC> path token to the folder of the current
 * menu colour. Each test runs between Init and Exit of the helper, so the curves and the shortcut
 * are rebuilt for it. The global binary-conversion flag is saved before each test and restored
 * after it. The tests check how colours map to folders, that one theme shortcut exists at a time,
 * its decode-only flag, curve indices out of range, and that curves round-trip through the text
 * settings of a persistent cast.
 */
#include "Library/CommonSettings.h"
#include "Library/Curves/TweakableFunction.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/Cast.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Settings/CurveSettingsWriter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The helper set up for one test and taken down again, with the conversion flag restored, so
// that no shortcut or curve outlives the test.
class MenuHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before Init because Init reads this flag to choose whether the theme shortcut is
        // decode-only, and a test that changes the flag must not leak into later tests.
        savedBinaryConversion = CommonSettings::Instance()->isBinaryConversion;
        helper->Init();
    }
    void TearDown() override {
        helper->Exit();
        CommonSettings::Instance()->isBinaryConversion = savedBinaryConversion;
    }

    // The theme shortcuts set, and whether the one found is decode-only.
    static int CountThemeShortcuts(bool* decodeOnly) {
        // Every registered shortcut is scanned rather than one being looked up, so a leftover
        // duplicate theme shortcut would push the count above one; decodeOnly is written only on a
        // match and otherwise keeps the caller's value.
        int count = 0;
        for (const FileSystem::Shortcut& shortcut : FileSystem::Instance()->GetShortcuts()) {
            if (std::string(shortcut.key.c_str()) == MenuHelper::THEME_SHORTCUT) {
                *decodeOnly = shortcut.decodeOnly;
                ++count;
            }
        }
        return count;
    }

    static std::string ThemedPath() {
        // Decoding the <MC> token through the file system shows which folder the current theme
        // shortcut points at.
        return FileSystem::Instance()->DecodePath("Menu/<MC>/button.tga").c_str();
    }

    // The singleton is shared by all tests, so each test depends on SetUp and TearDown pairing
    // Init with Exit.
    MenuHelper* const helper = MenuHelper::Instance();
    bool savedBinaryConversion = false;
};

TEST_F(MenuHelperTest, StartsWithTheBlueThemeAndFifteenEmptyCurves) {
    // Grey is the starting colour, and grey maps to the blue folder, as the next check shows.
    EXPECT_EQ(helper->GetMenuColor(), MenuHelper::MC_GREY);
    EXPECT_EQ(ThemedPath(), "Menu/blue/button.tga");
    EXPECT_EQ(helper->GetCurveCount(), MenuHelper::CURVE_COUNT);
    for (int i = 0; i < MenuHelper::CURVE_COUNT; ++i) {
        // Each index below the count has a curve object even before any settings are read.
        EXPECT_NE(helper->GetFunction(static_cast<MenuHelper::SplineFunction>(i)), nullptr) << i;
    }
}

TEST_F(MenuHelperTest, EachColourPointsTheThemeAtItsFolder) {
    struct Case {
        MenuHelper::MenuColor color;
        const char* path;
    };
    // Grey and the out-of-range MC_COUNT both fall back to the blue folder; the other colours use
    // folders of their own names.
    const Case cases[] = {
        {MenuHelper::MC_GREEN, "Menu/green/button.tga"},
        {MenuHelper::MC_GREY, "Menu/blue/button.tga"},
        {MenuHelper::MC_ORANGE, "Menu/orange/button.tga"},
        {MenuHelper::MC_BLUE, "Menu/blue/button.tga"},
        {MenuHelper::MC_RED, "Menu/red/button.tga"},
        {MenuHelper::MC_COUNT, "Menu/blue/button.tga"},
    };
    for (const Case& c : cases) {
        helper->SetMenuColor(c.color);
        EXPECT_EQ(helper->GetMenuColor(), c.color);
        // The old theme goes: only one shortcut is ever set.
        bool decodeOnly = false;
        // Exactly one match after each change shows that setting a colour replaces the previous
        // shortcut instead of adding a second.
        EXPECT_EQ(CountThemeShortcuts(&decodeOnly), 1) << c.path;
        EXPECT_EQ(ThemedPath(), c.path);
    }
}

TEST_F(MenuHelperTest, TheThemeIsDecodeOnlyUnlessConverting) {
    for (const bool converting : {false, true}) {
        CommonSettings::Instance()->isBinaryConversion = converting;
        // Init runs again so the shortcut is rebuilt under the new flag; TearDown puts the flag
        // back.
        helper->Init();
        // Seeded with the opposite of the expected answer, so the check below fails if
        // CountThemeShortcuts never writes it.
        bool decodeOnly = converting;
        EXPECT_EQ(CountThemeShortcuts(&decodeOnly), 1);
        EXPECT_EQ(decodeOnly, !converting);
    }
}

TEST_F(MenuHelperTest, ExitDestroysTheCurvesAndTakesTheThemeAway) {
    helper->Exit();
    EXPECT_EQ(helper->GetCurveCount(), 0);
    bool decodeOnly = false;
    EXPECT_EQ(CountThemeShortcuts(&decodeOnly), 0);
    // Evaluating after Exit yields 0 instead of reading a destroyed curve.
    EXPECT_EQ(helper->Evaluate(0.5f, MenuHelper::BLOB_SCALE), 0.0f);
    // Initialised again so that TearDown's Exit runs against a live helper, as in every other
    // test.
    helper->Init();
}

TEST_F(MenuHelperTest, AnIndexOutOfRangeHasNoCurve) {
    // -1 and CURVE_COUNT are the first indices just outside each end of the valid range.
    for (const int index : {-1, MenuHelper::CURVE_COUNT}) {
        const auto function = static_cast<MenuHelper::SplineFunction>(index);
        EXPECT_EQ(helper->GetFunction(function), nullptr) << index;
        // An index with no curve evaluates to 0, not to its input.
        EXPECT_EQ(helper->Evaluate(0.5f, function), 0.0f) << index;
    }
}

TEST_F(MenuHelperTest, TheCurvesAreWrittenUnderTheirNamesInIndexOrder) {
    Cast cast{"Global", "", Cast::GROUP_PERSISTENT};
    cast.AddMember(helper, "MenuHelper", false, false);
    TextSettingsWriter writer;
    writer.AddObject(helper, false);
    const std::string& text = writer.GetText();
    // The keys of the settings files the designers keep.
    const char* const names[] = {"SkiMoveX",  "SkiMoveY",  "SkiMoveAlpha", "SkiMoveAngle", "BlobScale",
                                 "BlobAlpha", "BlobAngle", "HudX",         "HudY",         "HudScale",
                                 "HudAlpha",  "HudAngle",  "TextScale",    "TextAlpha",    "TextAngle"};
    // Each search starts at the previous match, so a name written before its predecessor is not
    // found; this proves the keys appear in index order, not only that they exist.
    size_t previous = 0;
    for (const char* name : names) {
        const size_t at = text.find(std::string("\"") + name + "\"", previous);
        ASSERT_NE(at, std::string::npos) << name;
        previous = at;
    }
    cast.Clear(false);
}

TEST_F(MenuHelperTest, TheSettingsOfTheCastFillTheNamedCurves) {
    // A flat curve, told apart from an empty one, which hands its input back.
    CurveSettingsWriter flat;
    // Both keypoints at 0.75 give 0.75 for any input between them, so at 0.5 the filled curve
    // yields 0.75 while an empty one yields 0.5.
    flat.keypoints = {{0.0f, 0.75f}, {1.0f, 0.75f}};
    flat.Fill(helper->GetFunction(MenuHelper::TEXT_ALPHA));
    Cast cast{"Global", "", Cast::GROUP_PERSISTENT};
    cast.AddMember(helper, "MenuHelper", false, false);
    TextSettingsWriter writer;
    writer.AddObject(helper, false);
    FileTestDisc disc;
    // The written text goes onto a test disc so the parser below can read it back as a file.
    disc.Write("settings/global.txt", writer.GetText());

    // Fresh, empty curves, then the file.
    helper->Init();
    // Init rebuilt the curves, so the flat keypoints are gone and 0.5 comes back unchanged.
    EXPECT_FLOAT_EQ(helper->Evaluate(0.5f, MenuHelper::TEXT_ALPHA), 0.5f);
    // Parsing into the same cast routes the TextAlpha key back to the helper's TEXT_ALPHA curve.
    AsciiSerializer::ParseFile("settings/global.txt", &cast, nullptr);
    EXPECT_FLOAT_EQ(helper->Evaluate(0.5f, MenuHelper::TEXT_ALPHA), 0.75f);
    // Its neighbours stay empty.
    EXPECT_FLOAT_EQ(helper->Evaluate(0.5f, MenuHelper::TEXT_SCALE), 0.5f);
    EXPECT_FLOAT_EQ(helper->Evaluate(0.5f, MenuHelper::TEXT_ANGLE), 0.5f);
    cast.Clear(false);
}

}  // namespace
