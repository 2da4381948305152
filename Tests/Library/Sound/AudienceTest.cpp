#include "Library/Sound/CeremonyAudience.h"
#include "Library/Sound/SoundAudience.h"

#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

namespace {

using Audience = SoundFixture;

TEST_F(Audience, TheLoopOfTheValuesBandFadesInOverHalfASecond) {
    StartSound({}, {"WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"});
    AudioEventList* const list = AddGroup({"WSD_CROWD_MED_LOOP", "WSD_CROWD_HIGH_LOOP"});
    list->GetAudioEvent("WSD_CROWD_MED_LOOP")->isLooping = true;
    list->GetAudioEvent("WSD_CROWD_HIGH_LOOP")->isLooping = true;
    SoundEngine* const engine = SoundEngine::Instance();
    engine->GetGroupSettings(SoundEngine::SG_SFX).volume = 1.0f;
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
        const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
        for (float volume : expected) {
            audience.Update(0.125f);
            engine->Update(0.125f);
            EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), volume);
            EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_MED_LOOP"), 0.0f);
        }
        audience.muted = true;
        audience.Update(0.25f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 0.5f);
        audience.Update(0.25f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 0.0f);
        // 1000 lies in both bands.
        audience.Reset();
        audience.SetValue(1000.0f);
        audience.Update(0.5f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_HIGH_LOOP"), 1.0f);
        EXPECT_FLOAT_EQ(volumeOf("WSD_CROWD_MED_LOOP"), 1.0f);
    }
    // Gone with the audience.
    engine->Update(0.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    EXPECT_EQ(engine->GetLiveVoiceCount(), 0u);
}

TEST_F(Audience, TheCeremonyCheersEveryDelayWhileEnabled) {
    StartSound({"WSD_CROWD_2D_CHEER_01", "WSD_CROWD_2D_CHEER_02", "WSD_CROWD_2D_CHEER_03", "WSD_CROWD_2D_CHEER_04",
                "WSD_CHEER_ONESHOT_01", "WSD_CHEER_ONESHOT_02"});
    AddGroup({"WSD_CROWD_2D_CHEER_01", "WSD_CROWD_2D_CHEER_02", "WSD_CROWD_2D_CHEER_03", "WSD_CROWD_2D_CHEER_04",
              "WSD_CHEER_ONESHOT_01", "WSD_CHEER_ONESHOT_02"});
    SoundEngine* const engine = SoundEngine::Instance();
    CeremonyAudience audience;
    audience.delay = 1.0f;
    audience.Update(5.0f);
    engine->Update(5.0f);
    EXPECT_EQ(SlotsPlaying(), 0);
    audience.updateEnabled = true;
    // The first cheer at once, then one a second (the slots keep the cheers, nothing is mixed).
    for (int frame = 0; frame < 40; ++frame) {
        audience.Update(0.1f);
        engine->Update(0.1f);
    }
    EXPECT_EQ(SlotsPlaying(), 4);
}

}  // namespace
