/*
 * Drives crowd sounds in a SoundFixture. SoundAudience fades looping crowd samples in and out by
 * the band its value falls in. CeremonyAudience fires random cheers from two sets of variants on a
 * delay. Each test alternates the audience's Update with the sound engine's Update, then reads the
 * result through playing slots and their volumes, the last random effect, or Peak. Random::Seed
 * fixes the random draws so the counts can be repeated.
 */
#include "Library/Sound/CeremonyAudience.h"
#include "Library/Sound/SoundAudience.h"

#include "Tests/Library/Sound/SoundFixture.h"

#include "Library/Math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

using Audience = SoundFixture;

TEST_F(Audience, TheLoopOfTheValuesBandFadesInOverHalfASecond) {
    StartSound({}, {"WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"});
    AudioEventList* const list = AddGroup({"WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"});
    list->GetAudioEvent("WSD_CROWD_MED_LOOP")->isLooping = true;
    list->GetAudioEvent("WSD_CROWD_HIGH_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 1.0f;
    // Yields -1 unless exactly one slot plays the label, so a missing or doubled loop fails the
    // check instead of passing as silent.
    const auto volumeOf = [](const char* label) {
        const std::vector<Sample*> slots = SlotsPlaying(label);
        return slots.size() == 1 ? slots[0]->GetVolume() : -1.0f;
    };
    {
        SoundAudience audience;
        engine->Update(0.0f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_MED_LOOP"), 0.0f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 0.0f);
        EXPECT_FLOAT_EQ(Peak(480), 0.0f);
        audience.SetValue(1200.0f);
        // Fading in over 0.5 s adds 0.25 per 0.125 s step: 0.25, 0.5, 0.75, then 1.0, where it
        // holds.
        const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
        for (float volume : expected) {
            audience.Update(0.125f);
            engine->Update(0.125f);
            EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), volume);
            // 1200 lies only in the high band, so the medium loop stays silent.
            EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_MED_LOOP"), 0.0f);
        }
        audience.muted = true;
        // Muting fades out at the same rate: 0.25 s takes 0.5 off, so two steps reach 0.
        audience.Update(0.25f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 0.5f);
        audience.Update(0.25f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 0.0f);
        // 1000 lies in both bands.
        audience.Reset();
        audience.SetValue(1000.0f);
        // After Reset, a single 0.5 s step brings both loops to full volume.
        audience.Update(0.5f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 1.0f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_MED_LOOP"), 1.0f);
    }
    // Gone with the audience.
    engine->Update(0.0f);
    // Destroying the audience must stop its loops and free every voice.
    EXPECT_EQ(SlotsPlaying(), 0);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

// The ceremony's spectators over an archive holding every variant of both cheers.
class Ceremony : public SoundFixture {
protected:
    void SetUp() override {
        StartSound({CHEERS[0], CHEERS[1], CHEERS[2], CHEERS[3], CHEERS[4], CHEERS[5]});
        AddGroup({CHEERS[0], CHEERS[1], CHEERS[2], CHEERS[3], CHEERS[4], CHEERS[5]});
    }

    static constexpr const char* CHEERS[] = {"WSD_CROWD_2D_CHEER_01", "WSD_CROWD_2D_CHEER_02",
                                             "WSD_CROWD_2D_CHEER_03", "WSD_CROWD_2D_CHEER_04",
                                             "WSD_CHEER_ONESHOT_01",  "WSD_CHEER_ONESHOT_02"};
};

// Both cheers are chosen, each with all of its variants and no others.
TEST_F(Ceremony, ACheerIsEitherCheerInAnyOfItsVariants) {
    Random::Seed(3);
    SoundEngine* const engine = SoundEngine::Instance();
    CeremonyAudience audience;
    std::set<std::string> played;
    for (int cheer = 0; cheer < 60; ++cheer) {
        // 0.25 s between cheers is more than the 0.2 s repeat window, so no pick is dropped.
        engine->Update(0.25f);
        audience.TriggerCheer();
        played.insert(engine->GetLastRandomSfx().c_str());
    }
    EXPECT_EQ(played, std::set<std::string>(std::begin(CHEERS), std::end(CHEERS)));
}

// A cheer within 0.2 seconds of the same cheer's last play is dropped.
TEST_F(Ceremony, ACheerIsNotRepeatedWithinAFifthOfASecond) {
    Random::Seed(3);
    SoundEngine* const engine = SoundEngine::Instance();
    CeremonyAudience audience;
    engine->Update(0.25f);
    int dropped = 0;
    for (int cheer = 0; cheer < 20; ++cheer) {
        engine->Update(0.125f);
        const String before = engine->GetLastRandomSfx();
        audience.TriggerCheer();
        // A dropped cheer leaves the last random effect unchanged.
        dropped += engine->GetLastRandomSfx() == before ? 1 : 0;
    }
    // Every other cheer, on average, picks the cheer played 0.125 seconds before.
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 20);
}

TEST_F(Ceremony, TheNextCheerFollowsAfterTheDelayPlusOrMinusTheVariance) {
    Random::Seed(3);
    CeremonyAudience audience;
    audience.updateEnabled = true;
    audience.delay = 1.0f;
    audience.variance = 0.5f;
    float shortest = 2.0f;
    float longest = 0.0f;
    for (int cheer = 0; cheer < 40; ++cheer) {
        // Advancing by the time left fires the pending cheer, after which timer holds the next
        // draw of 1.0 ± 0.5, so it lies within [0.5, 1.5].
        audience.Update(std::max(audience.timer, 0.0f));
        ASSERT_GE(audience.timer, 0.5f) << cheer;
        ASSERT_LE(audience.timer, 1.5f) << cheer;
        shortest = std::min(shortest, audience.timer);
        longest = std::max(longest, audience.timer);
    }
    // The draws reach both ends of the range.
    EXPECT_LT(shortest, 0.75f);
    EXPECT_GT(longest, 1.25f);
}

TEST_F(Ceremony, TheCeremonyCheersEveryDelayWhileEnabled) {
    SoundEngine* const engine = SoundEngine::Instance();
    CeremonyAudience audience;
    audience.delay = 1.0f;
    // With updateEnabled still false, five seconds pass without a cheer.
    audience.Update(5.0f);
    engine->Update(5.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    audience.updateEnabled = true;
    // The first cheer at once, then one a second (the slots keep the cheers, nothing is mixed).
    for (int frame = 0; frame < 40; ++frame) {
        audience.Update(0.1f);
        engine->Update(0.1f);
    }
    // 40 frames of 0.1 s span 4 s, with cheers at 0, 1, 2 and 3 s.
    EXPECT_EQ(SlotsPlaying(), 4);
}

}  // namespace
