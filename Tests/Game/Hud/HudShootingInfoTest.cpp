/*
 * Tests that each shooting message (hit, miss, reload) fades in and out over about a second in its
 * own colour. They also check that a miss adds a penalty line above the message and that a hidden
 * message keeps its timer running. Each test builds a HudShootingInfo on the fixture's item, makes
 * it visible, calls one of its Show functions, then alternates Update with DrawAt and samples
 * pixels. Show must come before Update for MessageAlpha and the drawn colour to mean anything.
 */
#include "Game/Hud/HudShootingInfo.h"

#include "Tests/Game/Hud/HudTestSupport.h"

namespace {

using hudtest::HudTest;

// The shooting messages drawn on the headless device in the HUD fonts: the message's centre
// lies 200 above the screen's, the penalty line's 130 above it.
class HudShootingInfoTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The texts are added only after the base SetUp has the device running; a skipped fixture
        // returns early because there is nothing to add them to.
        AddTexts("50000;AAAA\n50001;AAAA\n50002;AAAA\n50024;A %TIME%\n");
    }

    // Clears the frame to blue, draws only this element and syncs, so any non-blue pixel comes
    // from the shooting info alone.
    void DrawAt(HudShootingInfo& info) {
        ClearEfb({0, 0, 255, 255});
        info.Render2d();
        GraphicsManager::Instance()->Sync();
    }

    // One item shared by every HudShootingInfo a test builds.
    MenuItem item;
};

TEST_F(HudShootingInfoTest, EachMessageShowsInItsColourFadingInAndOutOverASecond) {
    HudShootingInfo info(&item, String("ShootingInfo"), false);
    info.SetVisible(true);
    struct Case {
        void (*show)(HudShootingInfo&);
        Rgb colour;
    };
    const Case cases[] = {{[](HudShootingInfo& i) { i.ShowHit(); }, GREEN_PIXEL},
                          {[](HudShootingInfo& i) { i.ShowMiss(7); }, RED_PIXEL},
                          {[](HudShootingInfo& i) { i.ShowReload(); }, WHITE_PIXEL}};
    for (const Case& c : cases) {
        c.show(info);
        // Right after a Show call the message is fully transparent; its alpha rises from there
        // with Update.
        EXPECT_FLOAT_EQ(info.MessageAlpha(), 0.0f);
        info.Update(0.1f);
        // A tenth of a second in, the message is at half alpha, so the fade-in takes about 0.2
        // seconds.
        EXPECT_FLOAT_EQ(info.MessageAlpha(), 0.5f);
        info.Update(0.1f);
        DrawAt(info);
        // The message's centre is 200 above the screen centre, so 240 - 200 = 40.
        ExpectPixel(320, 40, c.colour);
        info.Update(0.4f);
        // At 0.6 seconds the alpha is back at about half, now on the way out.
        EXPECT_NEAR(info.MessageAlpha(), 0.5f, 1e-5f);
        // Gone after a second.
        info.Update(0.5f);
        DrawAt(info);
        // The total time is now 1.1 seconds, so nothing is drawn and the background shows.
        ExpectPixel(320, 40, BLUE_BACKGROUND);
    }
}

TEST_F(HudShootingInfoTest, AMissAddsItsPenaltyLineAboveTheMessage) {
    HudShootingInfo info(&item, String("ShootingInfo"), false);
    info.SetVisible(true);
    info.ShowMiss(12);
    // The penalty text fills the number passed to ShowMiss into the loaded "A %TIME%" text.
    EXPECT_STREQ(info.PenaltyLine().c_str(), "A 12");
    info.Update(0.2f);
    DrawAt(info);
    // The penalty line's centre is 130 above the screen centre, so 240 - 130 = 110.
    ExpectPixel(320, 110, WHITE_PIXEL);
    // A hit has no penalty line.
    info.ShowHit();
    info.Update(0.2f);
    DrawAt(info);
    // The earlier penalty line is gone as soon as ShowHit replaces the miss.
    ExpectPixel(320, 110, BLUE_BACKGROUND);
    ExpectPixel(320, 40, GREEN_PIXEL);
}

TEST_F(HudShootingInfoTest, AHiddenMessageIsNotDrawnButItsTimeRunsOn) {
    HudShootingInfo info(&item, String("ShootingInfo"), false);
    // Before any Show call the type is MT_COUNT, meaning no message is chosen.
    EXPECT_EQ(info.type, HudShootingInfo::MT_COUNT);
    DrawAt(info);
    info.ShowHit();
    info.Update(0.1f);
    DrawAt(info);
    ExpectPixel(320, 40, BLUE_BACKGROUND);
    info.Update(0.1f);
    // Hiding the message does not stop its timer: two 0.1-second updates while hidden give 0.2.
    EXPECT_FLOAT_EQ(info.timer, 0.2f);
    info.SetVisible(true);
    DrawAt(info);
    // Once made visible, the message draws at the time it has already reached.
    ExpectPixel(320, 40, GREEN_PIXEL);
}

}  // namespace
