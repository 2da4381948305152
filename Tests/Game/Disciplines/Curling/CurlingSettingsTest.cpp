/*
 * Checks the curling settings through a text round trip: Written produces the settings file,
 * WithValue swaps one key's value line, and Read parses the edited text into a fresh object. The
 * tests cover the order of sections and keys in the written file and the values read back, with
 * the stop speed derived from its square. They also check that a square of no speed is replaced by
 * the default with exactly one warning, and the linear mapping between shot strength and shot
 * velocity.
 */
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Support/SettingsReports.h"
#include "Tools/Settings/TextBufferFile.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Names the object "Curling" so every section header carries that name, which Read then asks for.
std::string Written(CurlingSettings& settings) {
    settings.SetName("Curling");
    TextSettingsWriter writer;
    writer.AddObject(&settings, false);
    return writer.GetText();
}

void Read(const std::string& text, CurlingSettings& settings) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Rewinds to the start after writing; otherwise the reader would begin at the end of the
    // buffer.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    // Skip to the object's own section, as the cast does.
    settings.Serialize(&reader, "Curling");
}

// The text with the value line of the key replaced.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
    // Only the first quoted occurrence of the key is changed, and the replacement stops at the
    // newline so the following lines stay as written.
    const size_t at = text.find("\"" + key + "\"");
    const size_t end = text.find('\n', at);
    return text.replace(at, end - at, "\"" + key + "\" " + value);
}

TEST(CurlingSettingsTest, TheFileKeepsItsSectionsAndKeys) {
    CurlingSettings settings;
    const std::string text = Written(settings);
    const char* const inOrder[] = {"[CurlingSettings] \"Curling\"", "[Misc] \"Curling\"", "\"arrowOffset\"",
                                   "[AI] \"Curling\"", "\"maxAiShootVelocity\"", "[Physics] \"Curling\"",
                                   "\"StoneVelocityDamping\"", "\"stoneSweepSteerFactor\"", "[Sweeping] \"Curling\"",
                                   "\"sweepOffset\"", "\"stopSpeedSquared\"", "[Target] \"Curling\"",
                                   "\"innerCircleRadius\"", "[Stones] \"Curling\"", "[WaitTimes] \"Curling\"",
                                   "\"showResultWaitTime\"", "[Scores] \"Unknown\"", "\"shootingSpeedScore\""};
    // Each piece is searched from where the previous one was found, so the pieces must appear in
    // this order; a missing piece leaves the start where it was, so later pieces are still
    // checked.
    size_t from = 0;
    for (const char* piece : inOrder) {
        const size_t at = text.find(piece, from);
        EXPECT_NE(at, std::string::npos) << piece << " after offset " << from << " in\n" << text;
        from = at == std::string::npos ? from : at;
    }
    // The stop speed is derived on reading, so only its square is written; the quote makes sure
    // "stopSpeedSquared" does not match.
    EXPECT_EQ(text.find("stopSpeed\""), std::string::npos);
}

TEST(CurlingSettingsTest, ReadingTakesTheFilesValuesAndDerivesTheStopSpeed) {
    CurlingSettings defaults;
    std::string text = Written(defaults);
    text = WithValue(text, "StoneVelocityDamping", "0.990000");
    text = WithValue(text, "stopSpeedSquared", "0.040000");
    text = WithValue(text, "nearestStoneScore", "250");
    text = WithValue(text, "targetPosition", "1.000000 0.000000 -15.000000");
    CurlingSettings settings;
    Read(text, settings);
    EXPECT_FLOAT_EQ(settings.stoneVelocityDamping, 0.99f);
    // Derived from the square: sqrt(0.04) = 0.2.
    EXPECT_FLOAT_EQ(settings.stopSpeed, 0.2f);
    EXPECT_EQ(settings.nearestStoneScore, 250);
    EXPECT_EQ(settings.targetPosition, Vector3(1.0f, 0.0f, -15.0f));
    EXPECT_FLOAT_EQ(settings.sweepOffset.y, 0.3f);  // unchanged values read back as they were

}

// A square of no speed would stop no stone that still slides a little, and the throw would
// never end: the default takes its place, with a report.
TEST(CurlingSettingsTest, AStopSpeedSquaredOfNoSpeedGetsTheDefault) {
    CurlingSettings defaults;
    const std::string text = Written(defaults);
    for (const char* spoilt : {"-1.000000", "0.000000", "nan"}) {
        SCOPED_TRACE(spoilt);
        CurlingSettings settings;
        // The warning counter is shared by the whole run, so only its change across this one read
        // is compared.
        const int warnings = Debug::Instance()->GetWarningCount();
        Read(WithValue(text, "stopSpeedSquared", spoilt), settings);
        EXPECT_EQ(settings.stopSpeedSquared, CurlingSettings::DEFAULT_STOP_SPEED_SQUARED);
        EXPECT_FLOAT_EQ(settings.stopSpeed, std::sqrt(CurlingSettings::DEFAULT_STOP_SPEED_SQUARED));
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1);
    }
}

TEST(CurlingSettingsTest, TheReportOfAStopSpeedSquaredOfNoSpeedNamesTheFile) {
    // A file holding nothing but the damaged key in its own section, and a reader that parses it
    // as the settings would.
    const DamagedSettingsBlock blocks[] = {
        {"stopSpeedSquared",
         "[CurlingSettings] \"Curling\"\n{\n[Sweeping] \"Curling\"\n{\n\"stopSpeedSquared\" 0.000000\n}\n}\n",
         [](Serializer* reader) {
             CurlingSettings settings;
             settings.Serialize(reader, "Curling");
         }},
    };
    ExpectEachRefusalNamesItsFile(blocks);
}

TEST(CurlingSettingsTest, ShotStrengthAndSpeedMapOntoEachOther) {
    CurlingSettings settings;
    EXPECT_NEAR(settings.stopSpeed, 0.0707f, 1e-4f);
    struct Case {
        float velocity, strength;
    };
    // The cases fit a range of 2 to 6: velocity 4 gives (4 - 2) / (6 - 2) = 0.5, and speeds
    // outside the range clamp to 0 or 1.
    const Case cases[] = {{2.0f, 0.0f}, {4.0f, 0.5f}, {6.0f, 1.0f}, {1.0f, 0.0f}, {9.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(settings.CalcShootStrength(c.velocity), c.strength) << c.velocity;
    }
    EXPECT_FLOAT_EQ(settings.CalcShootVelocity(0.5f), 4.0f);
    // 2 + 1.5 × (6 - 2) = 8, past the maximum speed.
    EXPECT_FLOAT_EQ(settings.CalcShootVelocity(1.5f), 8.0f);  // not clamped

    // Equal speeds leave no range to divide: the one speed is full strength.
    settings.minShootVelocity = settings.maxShootVelocity = 3.0f;
    EXPECT_EQ(settings.CalcShootStrength(3.0f), 1.0f);
    // Just below the single speed the strength drops straight to 0.
    EXPECT_EQ(settings.CalcShootStrength(2.9f), 0.0f);
    EXPECT_EQ(settings.CalcShootVelocity(0.7f), 3.0f);
}

} // namespace
