/*
 * Checks the save inspector's report on profile images: a freshly saved profile, then copies with
 * one flipped bit, a cut length or another key, each checked for the sections, fields and problems
 * it names and for its verdict. Damaged applies the same scrambling call twice, once to unscramble
 * and once to restore, so the flip lands in the plain data.
 */
#include "Tools/SaveInspector/SaveInspector.h"

#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Image = std::vector<std::uint8_t>;

Image SavedProfile() {
    Profile* const profile = Profile::Instance();
    // Resetting first keeps changes made by earlier tests out of the image, so the default values
    // the report is checked for hold.
    profile->Reset();
    profile->SetProfileName("Inspected");
    // The zero-filled buffer has the exact save length, which the inspector demands, as the
    // short-file test shows.
    Image image(SaveGame::BUFFER_LENGTH, 0);
    SaveGame save;
    EXPECT_TRUE(profile->Save(save, image.data(), static_cast<int>(image.size())));
    return image;
}

// Flips one bit of the unscrambled image and scrambles it again.
Image Damaged(Image image, std::size_t offset) {
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    image[offset] ^= 0x01;
    SaveGame::Obfuscate(SaveGame::MAGIC_KEY, image.data(), static_cast<int>(image.size()));
    return image;
}

struct Report {
    bool sound;
    std::string text;
};

// The report goes to a string stream and comes back with the verdict; the key defaults to the
// game's own, so only the wrong-key test passes another.
Report Inspect(const Image& image, const std::string& key = SaveGame::MAGIC_KEY) {
    std::ostringstream out;
    SaveInspector inspector(out);
    const bool sound = inspector.Inspect(image, key);
    return {sound, out.str()};
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SaveInspector, ASoundProfilePrintsItsSectionsAndFields) {
    const Report report = Inspect(SavedProfile());
    EXPECT_TRUE(report.sound) << report.text;
    for (const char* part : {"[General] at 8, tag 0x3761", "[Highscores]", "tag 0x456F", "tag 0x4A1C",
                             "profileName = \"Inspected\"", "version = 65540",
                             "event 21 balance board line 10 score = -100", "slot 11 isUsed = false",
                             "music volume = 0.7", "trailer: 0x21524110", "verdict: sound"}) {
        EXPECT_TRUE(Has(report.text, part)) << part;
    }
    EXPECT_FALSE(Has(report.text, "PROBLEM"));
}

TEST(SaveInspector, ADamagedFieldNamesItsSectionAndGoesOn) {
    // Byte 17 lies in the first field of "General" (8 header bytes, 8 section header bytes).
    const Report report = Inspect(Damaged(SavedProfile(), 16));
    EXPECT_FALSE(report.sound);
    EXPECT_TRUE(Has(report.text, "section General's checksum does not match")) << report.text;
    EXPECT_TRUE(Has(report.text, "the total checksum does not match"));
    // A damaged General section must not make later sections' checksums fail, and inspection still
    // reaches Audio's end.
    EXPECT_FALSE(Has(report.text, "section Audio's checksum"));
    EXPECT_TRUE(Has(report.text, "[Audio] end"));
}

TEST(SaveInspector, AShortFileAWrongKeyAndAWrongMarkerAreNamed) {
    Image shortFile = SavedProfile();
    // Cut to 300 bytes, the file stops inside event data, and the report must say where.
    shortFile.resize(300);
    const Report cut = Inspect(shortFile);
    EXPECT_FALSE(cut.sound);
    EXPECT_TRUE(Has(cut.text, "exactly 66560 bytes"));
    EXPECT_TRUE(Has(cut.text, "the file ends inside event")) << cut.text;

    const Report key = Inspect(SavedProfile(), "KRAG");
    EXPECT_TRUE(Has(key.text, "a wrong key")) << key.text.substr(0, 400);

    // Offset 8 is the first byte after the 8-byte file header, where General's start marker lies.
    const Report marker = Inspect(Damaged(SavedProfile(), 8));
    EXPECT_TRUE(Has(marker.text, "section General does not start with 0xFADE"));
}

}  // namespace
