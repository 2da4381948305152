/*
 * Tests the race countdown over the sound fixture. Each update of the countdown is followed by a
 * check of which of its two sounds started, and then every sample is stopped so the next update is
 * heard on its own. The tests cover how the constructor clears the counter text and keeps its
 * colour, the update on which each beep and the end sound fall, and how Start and Stop change the
 * countdown's state.
 */
#include "Game/Hud/HudCountdown.h"

#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <vector>

namespace {

using hudtest::AddChild;

// The countdown over the sound layer: which updates start the count and end sounds.
class HudCountdownTest : public SoundFixture {
protected:
    void SetUp() override {
        StartSound({HudCountdown::COUNT_SOUND, HudCountdown::END_SOUND});
        AddGroup({HudCountdown::COUNT_SOUND, HudCountdown::END_SOUND});
        counter = AddChild<MenuText>(countdown, "Counter");
        // The text is set so the test can see that the constructor clears it. The colour is set so
        // the test can see that the element keeps it.
        counter->text = "3";
        counter->textColor = Color(255, 200, 0, 255);
    }

    // The sounds one update starts: 'c' for a count, 'e' for the end, '.' for none.
    char UpdateAndListen(HudCountdown& element, float deltaTime) {
        SoundEngine* const engine = SoundEngine::Instance();
        element.Update(deltaTime);
        engine->Update(0.0f);
        // Both sounds are read before the samples are stopped. A count takes precedence in the
        // letter returned, though the expected sequences never have both in one update.
        const bool count = !SlotsPlaying(HudCountdown::COUNT_SOUND).empty();
        const bool end = !SlotsPlaying(HudCountdown::END_SOUND).empty();
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            WiiSound::Instance()->GetSample(index)->Stop();
        }
        engine->Update(0.0f);
        return count ? 'c' : (end ? 'e' : '.');
    }

    MenuItem countdown;
    MenuText* counter = nullptr;
};

TEST_F(HudCountdownTest, TheCounterTextIsEmptiedAndItsColourKept) {
    HudCountdown element(&countdown, String("Countdown"), false);
    EXPECT_STREQ(counter->text.c_str(), "");
    // The colour comes back in the range 0 to 1, so a green of 200 reads as 200/255.
    EXPECT_FLOAT_EQ(element.GetColor().green, 200.0f / 255.0f);
    EXPECT_FALSE(element.IsActive());
}

TEST_F(HudCountdownTest, ItBeepsAtThreeTwoAndOneEndsAtZeroAndStopsTwoSecondsLater) {
    HudCountdown element(&countdown, String("Countdown"), false);
    // Starting 0.0625 s above 3 means no step lands exactly on a whole second. After update i the
    // time is 3.0625 - 0.125(i + 1), so updates 0, 8 and 16 cross 3, 2 and 1 and beep, and update
    // 24 crosses 0 and ends. Update 40 reaches -2.0625 and passes -2, which stops the countdown,
    // so there are 41 updates.
    element.Start(3.0625f);
    std::string heard;
    // Steps of an eighth of a second, exact in binary, from a time between two steps.
    while (element.IsActive() && heard.size() < 100) {
        heard += UpdateAndListen(element, 0.125f);
    }
    std::string expected(41, '.');
    expected[0] = 'c';
    expected[8] = 'c';
    expected[16] = 'c';
    expected[24] = 'e';
    EXPECT_EQ(heard, expected);
}

TEST_F(HudCountdownTest, TheFirstBeepSoundsInTheFirstUpdateFromThree) {
    HudCountdown element(&countdown, String("Countdown"), false);
    // Start must clear powerStart.
    element.powerStart = true;
    element.Start(3.0f);
    EXPECT_FALSE(element.powerStart);
    // Starting exactly at 3, the first update already counts 3.
    EXPECT_EQ(UpdateAndListen(element, 0.1f), 'c');
    EXPECT_EQ(UpdateAndListen(element, 0.1f), '.');
    element.Stop();
    EXPECT_FALSE(element.IsActive());
    EXPECT_FLOAT_EQ(element.GetTime(), 0.0f);
    // A stopped countdown neither sounds nor moves its time from 0.
    EXPECT_EQ(UpdateAndListen(element, 0.1f), '.');
    EXPECT_FLOAT_EQ(element.GetTime(), 0.0f);
}

}  // namespace
