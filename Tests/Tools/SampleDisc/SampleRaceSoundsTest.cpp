/*
 * Checks that the sounds the race, its HUD and the menus ask for exist on the sample disc. SetUp
 * writes the sound archive and the event files, then lists the archive into one text through
 * SoundArchiveLister. It also keeps the shared event file and the stream list as text, and the
 * tests search these texts for the names the game code declares. One test changes the global
 * language setting, which TearDown puts back to English.
 */
#include "Tools/SampleDisc/SampleRaceSounds.h"

#include "Game/Disciplines/DisciplineState.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/CommonSettings.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuManager.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/SoundArchive/SoundArchiveLister.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The sounds of the sample disc: its archive listed, the shared group's events and the list
// of the streams that may be played.
class SampleRaceSoundsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The archive must be written before it is read back and listed; a failure here ends SetUp
        // and the test.
        ASSERT_TRUE(SampleSounds::Write(disc.Path(), error)) << error;
        ASSERT_TRUE(SampleSoundEvents::Write(disc.Path(), error)) << error;
        std::vector<uint8_t> archive;
        ASSERT_TRUE(HostFile::ReadAll(disc.Path() / SampleSounds::ARCHIVE, archive, error)) << error;
        ASSERT_TRUE(SoundArchiveLister::List(archive, listing, error)) << error;
        sharedEvents = Text("common/Sound/Shared.txt");
        streams = Text(SampleSoundEvents::STREAM_LIST);
    }
    // The language is global state, so without this reset the commentator test would leave the
    // last language it tried in place for later tests.
    void TearDown() override { CommonSettings::Instance()->language = CommonSettings::LANGUAGE_ENGLISH; }

    std::string Text(const std::string& path) const {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(HostFile::ReadAll(disc.Path() / path, bytes, error)) << error;
        return std::string(bytes.begin(), bytes.end());
    }
    std::string SharedGroup() const {
        // The shared group is one line of the listing, from "group Shared " up to its newline. The
        // result is an empty string when the group is absent, and the line runs to the end of the
        // listing when no newline follows.
        const size_t start = listing.find("group Shared ");
        return start == std::string::npos ? std::string() : listing.substr(start, listing.find('\n', start) - start);
    }
    // The stream list names the stream, on a label the archive holds.
    void ExpectStream(const std::string& name) const {
        // The closing quote and the space after it make the match whole, so a name that is only
        // the start of a longer one is not found.
        const size_t line = streams.find("\"" + name + "\" \"");
        ASSERT_NE(line, std::string::npos) << name;
        // The label is the next quoted string after the first space past the name. For the line
        // "WIN" "STRM_A", the label read is STRM_A, and the listing must then hold " stream STRM_A
        // ".
        const size_t labelStart = streams.find('"', streams.find(' ', line)) + 1;
        const std::string label = streams.substr(labelStart, streams.find('"', labelStart) - labelStart);
        EXPECT_NE(listing.find(" stream " + label + " "), std::string::npos) << name << " on " << label;
    }

    TempFolder disc;
    std::string listing;
    std::string sharedEvents;
    std::string streams;
};

TEST_F(SampleRaceSoundsTest, EveryEffectTheRaceItsHudAndMenusPlayIsASharedEventOfTheArchive) {
    const char* const effects[] = {
        HudCountdown::COUNT_SOUND,         HudCountdown::END_SOUND,      HudPulseIndicator::FIRST_BEAT_SOUND,
        HudPulseIndicator::SECOND_BEAT_SOUND, BoostPickup::PICKUP_SOUND, MenuManager::CLICK_SOUND,
        MenuManager::HIGHLIGHT_SOUND,      MenuKeyboard::TYPE_SOUND,     MenuKeyboard::DONE_SOUND,
    };
    // The trailing space lets the last name on the group line match the space-bounded search
    // below.
    const std::string shared = SharedGroup() + " ";
    for (const char* effect : effects) {
        const std::string name(effect);
        // Each effect must be a sample in the archive and a member of the shared group. It must
        // also be an event in Shared.txt whose event name and sample name are the same string.
        EXPECT_NE(listing.find(" sample " + name + " "), std::string::npos) << name;
        EXPECT_NE(shared.find(" " + name + " "), std::string::npos) << name;
        EXPECT_NE(sharedEvents.find("\"" + name + "\" \"" + name + "\""), std::string::npos) << name;
    }
}

TEST_F(SampleRaceSoundsTest, ThePostGameMusicOfEitherMoodIsAStereoStreamThatMayBePlayed) {
    for (const char* music : {DisciplineState::WON_MUSIC, DisciplineState::LOST_MUSIC}) {
        // The listing must give the channel count right after the stream name, and the count must
        // be 2.
        EXPECT_NE(listing.find(std::string(" stream ") + music + " channels 2"), std::string::npos) << music;
        ExpectStream(music);
    }
}

// The game asks for a numbered line from a random number on and takes the next that exists,
// so the first of each suffices.
TEST_F(SampleRaceSoundsTest, EveryCommentatorLineOfTheRaceAndItsMenusIsAStreamInEveryLanguage) {
    std::vector<const char*> numbered = {DisciplineState::GOOD_TIME_VOICE, DisciplineState::BAD_TIME_VOICE,
                                         DisciplineState::NEUTRAL_TIME_VOICE};
    numbered.insert(numbered.end(), std::begin(Ranking::MEDAL_VOICES), std::end(Ranking::MEDAL_VOICES));
    // Walks the languages from English to Italian inclusive by their enum values, setting the
    // global language so the stream names come out in it.
    for (int language = CommonSettings::LANGUAGE_ENGLISH; language <= CommonSettings::LANGUAGE_ITALIAN; ++language) {
        CommonSettings::Instance()->language = static_cast<CommonSettings::Language>(language);
        for (int competition = 0; competition < NO_COMPETITION; ++competition) {
            for (const char* situation : numbered) {
                // The number 1 asks for the first of each numbered line, for every competition
                // below NO_COMPETITION.
                ExpectStream(VoiceOver::CalcStreamName(static_cast<CompetitionType>(competition), situation, 1).c_str());
            }
        }
        for (const char* line : DisciplineState::VOLUME_VOICES) {
            // The volume lines are not numbered; each stream name is built from STRM_VO_, the
            // current language's id and the line.
            ExpectStream(std::string("STRM_VO_") + VoiceOver::GetLanguageId() + "_" + line);
        }
    }
}

}  // namespace
