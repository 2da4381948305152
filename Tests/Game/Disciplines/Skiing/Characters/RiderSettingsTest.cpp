/*
 * Checks that the riders' settings are written as text and read back through the same Serialize
 * call. Written renders a rider into an in-memory text file, and Read feeds text back into a
 * rider. The skier's trick values and easing rates must survive a round trip unchanged. The other
 * riders must wrap the base section in their own, and an edited rate in the text must reach the
 * rider.
 */
#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using RiderSettingsTest = RiderFixture;

std::string Written(SkiingBaseCharacter& rider, const char* name) {
    TextBufferFile file;
    // The same Serialize call both writes and reads; the flag, true here and false in Read, picks
    // the direction.
    AsciiSerializer writer(&file, true);
    rider.Serialize(&writer, name);
    return file.GetText();
}

void Read(SkiingBaseCharacter& rider, const std::string& text, const char* name) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Rewinds after writing so that the reader starts at the text's first byte.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    rider.Serialize(&reader, name);
}

TEST_F(RiderSettingsTest, TheSkiersTrickValuesAndTheEasingRatesRoundTrip) {
    SkiingCharacter rider;
    const std::string defaults = Written(rider, "Skier");
    // By default, trick speeds and both tightness rates are 2 and trick scores are 100, and every
    // section header carries the name passed in.
    for (const char* key : {"[SkiingCharacter] \"Skier\"", "\"TrickSpeed0\" 2", "\"TrickScore0\" 100", "\"TrickSpeed4\" 2",
                            "\"TrickScore4\" 100", "[SkiingBaseCharacter] \"Skier\"", "[BaseCharacter] \"Skier\"",
                            "\"LeaningTightness\" 2", "\"SpeedFactorTightness\" 2"}) {
        EXPECT_NE(defaults.find(key), std::string::npos) << key << "\n" << defaults;
    }
    // The character's keys come first, the base's section after them.
    EXPECT_LT(defaults.find("TrickScore4"), defaults.find("[SkiingBaseCharacter]"));

    // Only one entry of each array changes, so the read-back also shows that untouched entries
    // keep their defaults, such as trickSpeeds[2] at 2.
    SkiingCharacter changed;
    changed.trickSpeeds[3] = 3.5f;
    changed.trickScores[1] = 250;
    changed.leaningTightness = 4.0f;
    changed.speedFactorTightness = 1.5f;
    changed.scaleFactor = 1.25f;
    const std::string text = Written(changed, "Skier");
    SkiingCharacter read;
    Read(read, text, "Skier");
    EXPECT_FLOAT_EQ(read.trickSpeeds[3], 3.5f);
    EXPECT_FLOAT_EQ(read.trickSpeeds[2], 2.0f);
    EXPECT_EQ(read.trickScores[1], 250);
    EXPECT_FLOAT_EQ(read.leaningTightness, 4.0f);
    EXPECT_FLOAT_EQ(read.speedFactorTightness, 1.5f);
    EXPECT_FLOAT_EQ(read.scaleFactor, 1.25f);
    // Writing the read rider again must give identical text, so no key is lost or added along the
    // way.
    EXPECT_EQ(Written(read, "Skier"), text);
}

TEST_F(RiderSettingsTest, TheOtherRidersWrapTheBaseSectionInTheirOwn) {
    struct Case {
        std::unique_ptr<SkiingBaseCharacter> rider;
        const char* section;
    };
    Case cases[] = {{std::make_unique<SnowboardingCharacter>(), "SnowboardingCharacter"},
                    {std::make_unique<SleddingCharacter>(), "SleddingCharacter"},
                    {std::make_unique<TobogganCharacter>(), "TobogganCharacter"}};
    for (Case& c : cases) {
        const std::string text = Written(*c.rider, "Rider");
        // rfind from position 0 is a prefix test: the text must open with the rider's own section
        // header and brace.
        EXPECT_EQ(text.rfind(std::string("[") + c.section + "] \"Rider\"\n{\n", 0), 0u) << text;
        EXPECT_NE(text.find("[SkiingBaseCharacter] \"Rider\""), std::string::npos) << text;
        // A file's rates reach the rider.
        std::string changed = text;
        // 20 is the length of the key, quotes and value, so only the digit 2 becomes 6; the
        // unchanged rate checked below shows only that key took effect.
        changed.replace(changed.find("\"LeaningTightness\" 2"), 20, "\"LeaningTightness\" 6");
        Read(*c.rider, changed, "Rider");
        EXPECT_FLOAT_EQ(c.rider->leaningTightness, 6.0f) << c.section;
        EXPECT_FLOAT_EQ(c.rider->speedFactorTightness, 2.0f) << c.section;
    }
}

}  // namespace
