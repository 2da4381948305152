/*
 * Checks how Profile loads and saves its image through SaveGame. The tests cover the state of a
 * reset profile, the pairing of remote and balance-board highscore tables, and the section layout
 * of a saved file. They also load images built field by field with SaveImageEncoder to test volume
 * range checks, the reporting of replaced values, round trips, leaving live state alone when a
 * load fails, and ignoring the stored version. Profile, CharacterManager and SoundEngine are
 * shared singletons. The fixture resets the profile before and after every test, and the first
 * test shows that this reset also reaches characters and volumes.
 */
#include "Game/Disciplines/Profile/Profile.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using ProfileBytes = std::vector<u8>;

// The 44 tables are 22 events, each with a remote table and a balance-board table, as the reset
// test shows; each table holds 10 lines in the file.
constexpr int TABLES = 44;
// Character slots; each slot has a career of STAGES stages with EVENTS_PER_STAGE events each,
// which makes 18 results per slot.
constexpr int SLOTS = 12;
constexpr int STAGES = 6;
constexpr int EVENTS_PER_STAGE = 3;

float Volume(SoundEngine::SoundGroup group) {
    return SoundEngine::Instance()->GetGroupSettings(group).volume;
}

// What a test stores in an image of the independent encoder; everything else is empty.
struct Stored {
    int version = 0x10004;
    std::string name = "Stored";
    float firstScore = 42.5f;
    int firstCharacter = 3;
    std::string slotFiveName = "Eve";
    int slotFiveHairColor = 11;
    float slotFiveResult = 61.25f;
    float volumes[3] = {0.25f, 0.5f, 0.75f};
};

// Writes the file's four sections in order (General, Highscores, Characters, Audio), with the
// Stored values at fixed spots and empty values everywhere else. The returned image is scrambled,
// which is why the failed-load test applies Rc4 before searching it.
ProfileBytes Encode(const Stored& stored) {
    SaveImageEncoder encoder;
    encoder.BeginSection("General");
    // The leading flag, which the load test reads back as IsInUse being true.
    encoder.Bool(1);
    encoder.Int(stored.version);
    encoder.Text(stored.name);
    encoder.EndSection();
    encoder.BeginSection("Highscores");
    for (int table = 0; table < TABLES; ++table) {
        for (int line = 0; line < 10; ++line) {
            // Only the first line of file table 3 is filled, and the load test finds it as the
            // best entry of GetHighscoreTable(1, true).
            const bool first = table == 3 && line == 0;
            encoder.Text(first ? "Ann" : "");
            encoder.Float(first ? stored.firstScore : -100.0f);
            encoder.Int(first ? stored.firstCharacter : -1);
        }
    }
    encoder.EndSection();
    encoder.BeginSection("Characters");
    for (int slot = 0; slot < SLOTS; ++slot) {
        const bool five = slot == 5;
        encoder.Bool(five ? 1 : 0);
        encoder.Text(five ? stored.slotFiveName : "");
        for (int choice = 0; choice < 7; ++choice) {
            // Of the seven customization values, choice 4 is the one the load test reads back as
            // hairColor.
            encoder.Int(five && choice == 4 ? stored.slotFiveHairColor : 0);
        }
        for (int stage = 0; stage < STAGES; ++stage) {
            for (int event = 0; event < EVENTS_PER_STAGE; ++event) {
                // Only event 2 of stage 1 of slot 5 holds a result. Its last field is 0 where
                // every other event writes 1, and the load test reads that result back as not from
                // a balance board.
                const bool result = five && stage == 1 && event == 2;
                encoder.Bool(result ? 1 : 0);
                encoder.Float(result ? stored.slotFiveResult : 0.0f);
                encoder.Bool(result ? 0 : 1);
            }
        }
    }
    encoder.EndSection();
    encoder.BeginSection("Audio");
    // The three volumes in file order; the load test reads them as effects, music and voice-overs,
    // and expects the menu group to take the first value as well.
    for (float volume : stored.volumes) {
        encoder.Float(volume);
    }
    encoder.EndSection();
    return encoder.Finish();
}

bool Load(ProfileBytes image) {
    SaveGame save;
    return Profile::Instance()->Load(save, image.data(), static_cast<int>(image.size()));
}

ProfileBytes Save() {
    // The vector's size is fixed at SaveGame::BUFFER_LENGTH, so the layout test's size check pins
    // that length at 66560 bytes.
    ProfileBytes image(SaveGame::BUFFER_LENGTH, 0);
    SaveGame save;
    EXPECT_TRUE(Profile::Instance()->Save(save, image.data(), static_cast<int>(image.size())));
    return image;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { Profile::Instance()->Reset(); }
    void TearDown() override { Profile::Instance()->Reset(); }
};

TEST_F(ProfileTest, AResetProfileIsNewAndEmpty) {
    Profile* const profile = Profile::Instance();
    profile->SetInUse(true);
    profile->SetProfileName("Someone");
    profile->GetHighscoreTable(0, false)->Merge(HighscoreEntry{"A", 0, 1.0f, 0}, true);
    profile->Reset();
    EXPECT_FALSE(profile->IsInUse());
    EXPECT_STREQ(profile->GetProfileName().c_str(), Profile::DEFAULT_NAME);
    EXPECT_EQ(profile->GetVersion(), 0x10004);
    EXPECT_EQ(profile->GetEventCount(), 22);
    EXPECT_EQ(profile->GetHighscoreTableCount(), TABLES);
    EXPECT_EQ(profile->GetHighscoreTable(0, false)->GetBestScore(), HighscoreEntry::EMPTY_SCORE);
    EXPECT_TRUE(CharacterManager::Instance()->IsUsed(7));
    EXPECT_FALSE(CharacterManager::Instance()->IsUsed(8));
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 1.0f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.7f);
}

TEST_F(ProfileTest, EveryEventHasARemoteAndABalanceBoardTable) {
    Profile* const profile = Profile::Instance();
    EXPECT_EQ(profile->GetHighscoreTable(-1, false), nullptr);
    EXPECT_EQ(profile->GetHighscoreTable(22, false), nullptr);
    profile->GetHighscoreTable(21, true)->Merge(HighscoreEntry{"B", 0, 2.0f, 0}, true);
    EXPECT_EQ(profile->GetHighscoreTable(21, false)->GetBestScore(), HighscoreEntry::EMPTY_SCORE);
    EXPECT_EQ(profile->GetHighscoreTable(21, true)->GetBestScore(), 2.0f);
}

// Walks the unscrambled image by the file's layout; answers the section tags met in order, or
// stops at the first thing out of place.
struct LayoutWalk {
    // Holds the image by reference, so the walked vector must outlive the walk.
    explicit LayoutWalk(const ProfileBytes& image) : image(image) {}

    const ProfileBytes& image;
    // The walk starts after the first eight bytes; the layout test checks the first four of them
    // against a fixed value.
    std::size_t at = 8;
    bool ok = true;
    std::vector<u16> tags;

    // Reads bytes as one big-endian number, so bytes 0x12 0x34 give 0x1234.
    u32 Big(std::size_t offset, int bytes) const {
        u32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = (value << 8) | image[offset + i];
        }
        return value;
    }
    // Frames one section. The frame opens with a fixed two-byte marker, a two-byte tag and four
    // more bytes (8 in all), then come the fields walked by the given member, then four closing
    // bytes whose first two must be the tag's complement. Once ok is false, later sections are
    // skipped and ok stays false. A tag is recorded even when its closing check fails.
    void Section(void (LayoutWalk::*fields)()) {
        if (!ok || Big(at, 2) != 0xFADE) {
            ok = false;
            return;
        }
        const u16 tag = static_cast<u16>(Big(at + 2, 2));
        at += 8;
        (this->*fields)();
        ok = ok && Big(at, 2) == static_cast<u16>(~tag);
        at += 4;
        tags.push_back(tag);
    }
    // A text is one length byte followed by that many bytes, so an empty text takes a single byte.
    void Text() { at += 1 + image[at]; }
    void General() {
        // One byte for the in-use flag and four for the version.
        at += 1 + 4;
        Text();
    }
    void Highscores() {
        for (int line = 0; line < TABLES * 10; ++line) {
            Text();
            // Each line's float score and int character, four bytes each.
            at += 8;
        }
    }
    void Characters() {
        for (int slot = 0; slot < SLOTS; ++slot) {
            at += 1;
            Text();
            // Seven 4-byte customization values, then per result a flag byte, a 4-byte float and
            // another flag byte: 28 + 18 * 6 = 136 bytes.
            at += 7 * 4 + STAGES * EVENTS_PER_STAGE * 6;
        }
    }
    // Three 4-byte volumes.
    void Audio() { at += 12; }
};

TEST_F(ProfileTest, TheFileHoldsFourSectionsInOrderInTheFullLength) {
    // Saves the profile that the fixture has just reset.
    const ProfileBytes image = Save();
    ASSERT_EQ(image.size(), 66560u);
    ProfileBytes plain = image;
    // As with RC4, applying it again with the same key restores the bytes; this test and the
    // failed-load test both rely on that.
    SaveImageEncoder::Rc4("KRAF", plain);
    LayoutWalk walk(plain);
    EXPECT_EQ(walk.Big(0, 4), 0xDEADBEEFu);
    walk.Section(&LayoutWalk::General);
    walk.Section(&LayoutWalk::Highscores);
    walk.Section(&LayoutWalk::Characters);
    walk.Section(&LayoutWalk::Audio);
    ASSERT_TRUE(walk.ok);
    // Tags are recorded in walk order, so this checks both the tags and the order of the sections.
    EXPECT_EQ(walk.tags, (std::vector<u16>{0x3761, 0x5663, 0x456F, 0x4A1C}));
    // A four-byte trailer follows the Audio section; it is the same value the failed-load test
    // searches for.
    EXPECT_EQ(walk.Big(walk.at, 4), 0x21524110u);
}

TEST_F(ProfileTest, AnImageOfAnIndependentEncoderLoads) {
    const Stored stored;
    ASSERT_TRUE(Load(Encode(stored)));
    Profile* const profile = Profile::Instance();
    EXPECT_TRUE(profile->IsInUse());
    EXPECT_STREQ(profile->GetProfileName().c_str(), "Stored");
    const HighscoreEntry* const best = profile->GetHighscoreTable(1, true)->GetEntry(0);
    EXPECT_STREQ(best->playerName.c_str(), "Ann");
    EXPECT_EQ(best->score, 42.5f);
    EXPECT_EQ(best->characterIndex, 3);
    // Ranks are not stored: they follow from the scores.
    EXPECT_EQ(profile->GetHighscoreTable(1, true)->GetEntry(1)->rank, 2);
    CharacterManager* const characters = CharacterManager::Instance();
    EXPECT_TRUE(characters->IsUsed(5));
    EXPECT_FALSE(characters->IsUsed(0));
    EXPECT_STREQ(characters->GetCustomizationOptions(5).GetName(), "Eve");
    EXPECT_EQ(characters->GetCustomizationOptions(5).hairColor, 11);
    EXPECT_TRUE(characters->GetCareer(5).GetStageProgress(1).IsEventFinished(2));
    EXPECT_EQ(characters->GetCareer(5).GetStageProgress(1).GetEventResult(2), 61.25f);
    EXPECT_FALSE(characters->GetCareer(5).GetStageProgress(1).IsBalanceBoardResult(2));
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.25f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), 0.75f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MENU), 0.25f);
}

// A file whose checksums hold but whose volumes no options screen could set (above full, below
// nothing, not a number): each such volume is reported and a new profile's is used.
TEST_F(ProfileTest, AVolumeOutOfRangeIsReportedAndANewProfilesIsUsed) {
    // 3.0e38 is a finite float far above full volume, so the check must test the range and not
    // only finiteness.
    Stored stored;
    stored.volumes[0] = 3.0e38f;
    stored.volumes[1] = std::numeric_limits<float>::quiet_NaN();
    stored.volumes[2] = -1.0f;
    const int warnings = Debug::Instance()->GetWarningCount();
    ASSERT_TRUE(Load(Encode(stored)));
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 3);
    // Each bad volume is replaced on its own: effects and voice-overs take NEW_PROFILE_VOLUME,
    // while music takes START_MUSIC_VOLUME.
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), SoundEngine::NEW_PROFILE_VOLUME);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), SoundEngine::START_MUSIC_VOLUME);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_VOICE_OVERS), SoundEngine::NEW_PROFILE_VOLUME);
    // The bounds themselves: both 1.0 and 0.0 are expected to load without a warning.
    stored.volumes[0] = 1.0f;
    stored.volumes[1] = 0.0f;
    stored.volumes[2] = 0.5f;
    const int after = Debug::Instance()->GetWarningCount();
    ASSERT_TRUE(Load(Encode(stored)));
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), after) << "full and nothing are in range";
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.0f);
}

// Each kind of value a load replaces tells the pass, so that the one holding it can name the
// file; a file holding only values the game writes tells it nothing.
TEST_F(ProfileTest, TheReadPassLearnsThatAValueWasReplaced) {
    const struct {
        const char* what;
        void (*spoil)(Stored&);
        bool replaced;
    } cases[] = {
        {"nothing", [](Stored&) {}, false},
        {"version", [](Stored& s) { s.version = 0x20000; }, true},
        {"highscore character", [](Stored& s) { s.firstCharacter = 99; }, true},
        {"hair colour", [](Stored& s) { s.slotFiveHairColor = -7; }, true},
        {"volume", [](Stored& s) { s.volumes[1] = 9.0f; }, true},
    };
    for (const auto& c : cases) {
        Stored stored;
        // Each case spoils one field of the Stored defaults. The load still succeeds, so only the
        // SaveGame's flag shows that a value was replaced.
        c.spoil(stored);
        ProfileBytes image = Encode(stored);
        SaveGame save;
        ASSERT_TRUE(Profile::Instance()->Load(save, image.data(), static_cast<int>(image.size()))) << c.what;
        EXPECT_EQ(save.ReplacedValue(), c.replaced) << c.what;
    }
}

TEST_F(ProfileTest, WhatIsSavedLoadsBack) {
    Profile* const profile = Profile::Instance();
    CharacterManager* const characters = CharacterManager::Instance();
    profile->SetInUse(true);
    profile->SetProfileName("Round");
    profile->GetHighscoreTable(7, false)->Merge(HighscoreEntry{"Zoe", 0, 12.5f, 9}, false);
    characters->SetUsed(9, true);
    characters->GetCustomizationOptions(9).SetName("Nine");
    characters->GetCareer(9).GetStageProgress(5).SetEventResult(0, 3.5f, false, true);
    SoundEngine::Instance()->ApplySavedVolumes(0.1f, 0.2f, 0.3f);
    const ProfileBytes image = Save();

    // Resetting between save and load ensures every value checked below comes from the image and
    // not from live state.
    profile->Reset();
    ASSERT_TRUE(Load(image));
    EXPECT_TRUE(profile->IsInUse());
    EXPECT_STREQ(profile->GetProfileName().c_str(), "Round");
    EXPECT_STREQ(profile->GetHighscoreTable(7, false)->GetEntry(0)->playerName.c_str(), "Zoe");
    EXPECT_EQ(profile->GetHighscoreTable(7, false)->GetEntry(0)->characterIndex, 9);
    EXPECT_TRUE(characters->IsUsed(9));
    EXPECT_STREQ(characters->GetCustomizationOptions(9).GetName(), "Nine");
    EXPECT_EQ(characters->GetCareer(9).GetStageProgress(5).GetEventResult(0), 3.5f);
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_MUSIC), 0.2f);
}

TEST_F(ProfileTest, AFailedLoadLeavesTheLiveProfileAsItWas) {
    Profile* const profile = Profile::Instance();
    CharacterManager* const characters = CharacterManager::Instance();
    profile->SetProfileName("Live");
    profile->GetHighscoreTable(1, true)->Merge(HighscoreEntry{"Kept", 0, 1.0f, 0}, true);
    characters->GetCustomizationOptions(5).SetName("LiveEve");
    SoundEngine::Instance()->ApplySavedVolumes(0.9f, 0.9f, 0.9f);
    // A damaged last byte is found only at the end, after every field has been read.
    ProfileBytes image = Encode(Stored{});
    // Unscrambles the image so the trailer can be found in plain bytes; the loop takes the first
    // match after the opening eight bytes.
    SaveImageEncoder::Rc4("KRAF", image);
    std::size_t trailer = 0;
    for (std::size_t i = 8; i + 4 <= image.size(); ++i) {
        if (image[i] == 0x21 && image[i + 1] == 0x52 && image[i + 2] == 0x41 && image[i + 3] == 0x10) {
            trailer = i;
            break;
        }
    }
    ASSERT_GT(trailer, 0u);
    // The Audio section's four closing bytes lie just before the trailer, so trailer - 5 is the
    // last of the voice-over volume's four bytes.
    image[trailer - 5] ^= 0x40;  // the voice-over volume
    // Scrambles the image again, so the load sees a normal image apart from that one byte.
    SaveImageEncoder::Rc4("KRAF", image);

    // The load is expected to fail even though the damage is met last, and none of the live values
    // set above may change.
    EXPECT_FALSE(Load(image));
    EXPECT_FALSE(profile->IsInUse());
    EXPECT_STREQ(profile->GetProfileName().c_str(), "Live");
    EXPECT_STREQ(profile->GetHighscoreTable(1, true)->GetEntry(0)->playerName.c_str(), "Kept");
    EXPECT_STREQ(characters->GetCustomizationOptions(5).GetName(), "LiveEve");
    EXPECT_FLOAT_EQ(Volume(SoundEngine::SG_SFX), 0.9f);
}

TEST_F(ProfileTest, AnUnknownVersionIsReadAsTheFormatsOwn) {
    // Versions below, above and far from 0x10004 all load and report 0x10004. Because the name
    // still loads, the rest of the file is read in the one layout.
    for (int version : {0, 0x10003, 0x10005, -1}) {
        Stored stored;
        stored.version = version;
        ASSERT_TRUE(Load(Encode(stored))) << version;
        EXPECT_EQ(Profile::Instance()->GetVersion(), 0x10004) << version;
        EXPECT_STREQ(Profile::Instance()->GetProfileName().c_str(), "Stored");
    }
}

TEST_F(ProfileTest, ALoadKeepsPendingCeremonies) {
    Career& career = CharacterManager::Instance()->GetCareer(5);
    // The file holds no showCeremony field. The load is expected to keep the live flag while still
    // taking the stored result of the same event.
    career.GetStageProgress(1).showCeremony = true;
    ASSERT_TRUE(Load(Encode(Stored{})));
    EXPECT_TRUE(CharacterManager::Instance()->GetCareer(5).GetStageProgress(1).showCeremony);
    EXPECT_EQ(CharacterManager::Instance()->GetCareer(5).GetStageProgress(1).GetEventResult(2), 61.25f);
}

}  // namespace
