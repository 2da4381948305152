/*
 * Checks that bobsled settings are read from text through the game's ASCII serializer. One helper
 * writes the text into an in-memory file, rewinds it and serializes a settings object under its
 * name; another cuts one named block out of the sample settings. One test reads the sample blocks
 * and a block whose keys each carry a distinct value, so each field is tied to its own key; the
 * other reads an empty block and expects the defaults.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"

#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Settings read from the text through the game's text serializer.
BobsleddingSettings ReadText(const std::string& text, const std::string& name) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Back to the start, so the reader begins at the block's header rather than after the written
    // text.
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    BobsleddingSettings settings;
    settings.Serialize(&reader, name.c_str());
    return settings;
}

// The object block of the sample settings that carries the name.
BobsleddingSettings Read(const std::string& name) {
    const std::string all = SampleBobsled::Settings();
    const size_t start = all.find("[BobsleddingSettings] \"" + name + "\"");
    EXPECT_NE(start, std::string::npos);
    // The block runs from its header to the first closing brace; the length adds 2 to keep the
    // brace and the newline after it. For example, a header at 10 and a brace at 50 give
    // substr(10, 42), which ends at index 51.
    return ReadText(all.substr(start, all.find('}', start) - start + 2), name);
}

TEST(BobsleddingSettingsTest, EveryKeyOfTheFileReachesItsField) {
    // The sample's board values differ from the defaults where the keys would be swapped.
    BobsleddingSettings settings = Read("SettingsBalanceBoard");
    EXPECT_FLOAT_EQ(settings.controlability, 0.45f);
    settings = Read("Settings");
    EXPECT_FLOAT_EQ(settings.controlability, 0.55f);

    // The values run from 1 to 16 in key order, with "Use Reflection" 0 among them, so a swapped
    // or ignored key shows as a wrong number in its place.
    const std::string text =
        "[BobsleddingSettings] \"Tuned\"\n{\n\"MaxSpeed\" 1\n\"MinSpeed\" 2\n\"Acceleration\" 3\n\"Braking\" 4\n"
        "\"Controllability\" 5\n\"Deadzone\" 6\n\"Max FOV\" 7\n\"Min FOV\" 8\n\"Centrifugal Force\" 9\n"
        "\"Centrifugal Dampening\" 10\n\"Bouncyness\" 11\n\"Power Start Start\" 12\n\"Power Start End\" 13\n"
        "\"Power Start Duration\" 14\n\"Use Reflection\" 0\n\"Reflection Opacity\" 15\n\"PowerStartFactor\" 16\n}\n";
    const BobsleddingSettings tuned = ReadText(text, "Tuned");
    const float fields[] = {tuned.maxSpeed,  tuned.minSpeed,    tuned.acceleration,         tuned.braking,
                            tuned.controlability, tuned.deadzone, tuned.maxFov,           tuned.minFov,
                            tuned.centrifugal, tuned.centrifugalDampening, tuned.bouncyness, tuned.powerStartStart,
                            tuned.powerStartEnd, tuned.powerStartDuration};
    // Field i must hold i + 1, so index 4 (Controllability) must read 5.
    for (int i = 0; i < 14; ++i) {
        EXPECT_FLOAT_EQ(fields[i], static_cast<float>(i + 1)) << i;
    }
    EXPECT_FALSE(tuned.useReflection);
    EXPECT_FLOAT_EQ(tuned.reflectionOpacity, 15.0f);
    EXPECT_FLOAT_EQ(tuned.powerStartFactor, 16.0f);
}

TEST(BobsleddingSettingsTest, AFileWithoutKeysKeepsTheDefaults) {
    const BobsleddingSettings settings = ReadText("[BobsleddingSettings] \"Empty\"\n{\n}\n", "Empty");
    // The empty block sets no field, so these are the values the settings object starts with.
    EXPECT_FLOAT_EQ(settings.maxSpeed, 70.0f);
    EXPECT_FLOAT_EQ(settings.minSpeed, 23.0f);
    EXPECT_FLOAT_EQ(settings.powerStartStart, -1.5f);
    EXPECT_FLOAT_EQ(settings.powerStartDuration, 2.0f);
    EXPECT_TRUE(settings.useReflection);
    EXPECT_FLOAT_EQ(settings.powerStartFactor, 0.8f);
}

}  // namespace
