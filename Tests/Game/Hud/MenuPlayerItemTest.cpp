/*
 * Checks MenuPlayerItem, the player panel with a boost gauge, cycling flames and a fixed pool of
 * rising sparkles. The logic fixture steps DoUpdate through a MenuTraversalState on a 256 × 64
 * panel and reads the gauge, flame state and particle slots directly. It also checks the menu-file
 * keys and the portrait hand-over. The draw fixture renders the panel at twice its 32 × 16 design
 * size from small test pictures and reads pixels and draw counts.
 */
#include "Game/Hud/MenuPlayerItem.h"

#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Library/Menu/MenuWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using menutest::ReadKeys;
using menutest::WidgetDrawTest;

// A panel of 256 x 64 reference units drawn at that size, shown, at the default settings.
class MenuPlayerItemLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sparkle places and moves scale with alignedRect against this size, so with the two
        // equal, one screen unit is one reference unit.
        item.rect.rect = FRect(0.0f, 0.0f, 256.0f, 64.0f);
        item.alignedRect.rect = item.rect.rect;
        item.SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    }

    void Step(float deltaTime) {
        MenuTraversalState state(deltaTime, true);
        item.DoUpdate(&state);
    }

    // Counts the slots of the fixed pool that are in use.
    int ActiveCount() const {
        return static_cast<int>(std::count_if(std::begin(item.activeParticles), std::end(item.activeParticles),
                                              [](const MenuPlayerItem::Particle& p) { return p.active; }));
    }

    MenuPlayerItem item;
};

TEST_F(MenuPlayerItemLogicTest, TheGaugeFillsAtItsSpeedAndAFullGaugeStartsFlamesAndSparkles) {
    // false lets the gauge move toward the target at its change speed, which is 0.5 in each 0.1 s
    // step here.
    item.SetGaugeValue(1.0f, false);
    Step(0.1f);
    EXPECT_FLOAT_EQ(item.gaugeValue, 0.5f);
    EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_DISABLED);
    EXPECT_EQ(ActiveCount(), 0);
    // Full after 0.2 s; flames and the first sparkle come in the same frame.
    Step(0.1f);
    EXPECT_FLOAT_EQ(item.gaugeValue, 1.0f);
    EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_SHOW);
    EXPECT_TRUE(item.emitterActive);
    EXPECT_EQ(ActiveCount(), 1);
    // Falling runs at the same speed, never below the target.
    item.SetGaugeValue(0.2f, false);
    Step(0.1f);
    EXPECT_FLOAT_EQ(item.gaugeValue, 0.5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(item.gaugeValue, 0.2f);
}

TEST_F(MenuPlayerItemLogicTest, ADirectValueJumpsAndABarNoLongerFullLetsRunningSparklesFinish) {
    // true sets the gauge at once, without steps.
    item.SetGaugeValue(1.0f, true);
    EXPECT_FLOAT_EQ(item.gaugeValue, 1.0f);
    Step(0.25f);
    ASSERT_EQ(ActiveCount(), 1);
    // Leaving full stops the emitter and the flames, but the sparkle born in the first step lives
    // out its second: it is still there at 0.5 s old and gone at 1.0 s.
    item.SetGaugeValue(0.5f, true);
    EXPECT_FLOAT_EQ(item.gaugeValue, 0.5f);
    Step(0.25f);
    EXPECT_FALSE(item.emitterActive);
    EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_DISABLED);
    EXPECT_EQ(ActiveCount(), 1);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(MenuPlayerItemLogicTest, ResettingTheBoostClearsEverythingAtOnce) {
    item.SetGaugeValue(1.0f, true);
    // One sparkle comes from the first step and one half a second later.
    Step(0.25f);
    Step(0.5f);
    ASSERT_EQ(ActiveCount(), 2);
    item.ResetBoost();
    EXPECT_EQ(item.value, 0.0f);
    EXPECT_EQ(item.gaugeValue, 0.0f);
    EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_DISABLED);
    EXPECT_EQ(ActiveCount(), 0);
    // GetFreeParticle gives the first free slot, here 0, and -1 when the pool is full.
    EXPECT_EQ(item.GetFreeParticle(), 0);
}

TEST_F(MenuPlayerItemLogicTest, OneSparkleEveryHalfSecondFadingAndDriftingOverItsSecond) {
    item.SetGaugeValue(1.0f, true);
    Step(0.25f);
    ASSERT_EQ(ActiveCount(), 1);
    const MenuPlayerItem::Particle& first = item.activeParticles[0];
    // After 0.25 s of a one-second life, 255 × 0.75 = 191.25 is cut to 191; at 0.75 s, 63.75 gives
    // 63.
    EXPECT_EQ(first.alpha, 191);
    // The sparkle drifts linearly, at its start plus its age times its move.
    EXPECT_FLOAT_EQ(first.current.x, first.position.x + 0.25f * first.move.x);
    EXPECT_FLOAT_EQ(first.current.y, first.position.y + 0.25f * first.move.y);
    Step(0.25f);
    EXPECT_EQ(ActiveCount(), 1);
    Step(0.25f);
    EXPECT_EQ(ActiveCount(), 2);
    EXPECT_EQ(first.alpha, 63);
    // The first one's second is over.
    Step(0.25f);
    EXPECT_FALSE(first.active);
    EXPECT_EQ(ActiveCount(), 1);
    Step(0.25f);
    EXPECT_EQ(ActiveCount(), 2);
}

TEST_F(MenuPlayerItemLogicTest, SparklesStartAndDriftWithinTheirRangesScaledWithThePanel) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        item.alignedRect.rect = FRect(0.0f, 0.0f, 256.0f * scale, 64.0f * scale);
        // A long life and no emit delay make each zero-length step add one sparkle while none die,
        // so PARTICLE_COUNT steps fill the pool.
        item.particleLifeTime = 1000.0f;
        item.particleEmitTime = 0.0f;
        item.SetGaugeValue(1.0f, true);
        float low = 1e9f;
        float high = -1e9f;
        for (int round = 0; round < 10; ++round) {
            // Ten fresh fillings give enough random draws for the spread check.
            item.ResetBoost();
            item.SetGaugeValue(1.0f, true);
            for (int i = 0; i < MenuPlayerItem::PARTICLE_COUNT; ++i) {
                Step(0.0f);
            }
            ASSERT_EQ(ActiveCount(), MenuPlayerItem::PARTICLE_COUNT);
            for (const MenuPlayerItem::Particle& p : item.activeParticles) {
                // Dividing by the scale brings each draw back to reference units, so the same
                // ranges hold on the panel at both sizes.
                const Vector2 start = p.position / scale;
                const Vector2 move = p.move / scale;
                EXPECT_GE(start.x, 64.0f);
                EXPECT_LE(start.x, 243.0f);
                EXPECT_EQ(start.x, static_cast<float>(static_cast<int>(start.x))) << "whole reference units";
                EXPECT_EQ(start.y, 0.0f);
                EXPECT_GE(move.x, 20.0f);
                EXPECT_LE(move.x, 99.0f);
                EXPECT_GE(move.y, -100.0f);
                EXPECT_LE(move.y, -21.0f);
                EXPECT_GE(p.imageId, 0);
                EXPECT_LT(p.imageId, MenuPlayerItem::PARTICLE_PICTURES);
                low = std::min(low, start.x);
                high = std::max(high, start.x);
            }
        }
        // The draws spread over the range.
        EXPECT_LT(low, 90.0f);
        EXPECT_GT(high, 215.0f);
    }
}

TEST_F(MenuPlayerItemLogicTest, AFullPoolDelaysTheNextSparkleUntilOneDies) {
    // A short emit time lets each 0.25 s step add one sparkle; the life is chosen so the first
    // sparkle dies in the step after the pool fills.
    item.particleEmitTime = 0.01f;
    item.particleLifeTime = 5.25f;
    item.SetGaugeValue(1.0f, true);
    for (int i = 0; i < MenuPlayerItem::PARTICLE_COUNT; ++i) {
        Step(0.25f);
    }
    EXPECT_EQ(item.GetFreeParticle(), -1);
    // The timer stays run out while the pool is full: a long emit time set now must not delay
    // the sparkle that waits for a free slot.
    item.particleEmitTime = 100.0f;
    Step(0.25f);
    EXPECT_EQ(item.GetFreeParticle(), 0);
    // The next step fills slot 0 despite the 100 s emit time, and its timer shows the sparkle is
    // new.
    Step(0.25f);
    EXPECT_TRUE(item.activeParticles[0].active);
    EXPECT_LT(item.activeParticles[0].timer, 0.5f);
}

TEST_F(MenuPlayerItemLogicTest, FlamesShowForTwoTenthsAndCrossFadeForOneTenthInACycleOfSix) {
    item.SetGaugeValue(1.0f, true);
    // One 0.1 s step brings full flames. Each cycle then shows a flame for 0.2 s and cross-fades
    // to the next for 0.1 s, so eight cycles wrap past the last picture.
    Step(0.1f);
    ASSERT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_SHOW);
    for (int cycle = 0; cycle < 8; ++cycle) {
        const int shown = item.currentFlame;
        ASSERT_GE(shown, 0);
        ASSERT_LT(shown, MenuPlayerItem::FLAME_PICTURES);
        Step(0.1f);
        ASSERT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_FADE);
        EXPECT_EQ(item.nextFlame, (shown + 1) % MenuPlayerItem::FLAME_PICTURES);
        Step(0.05f);
        EXPECT_EQ(item.flameAlpha, 128);
        EXPECT_EQ(item.currentFlame, shown);
        Step(0.05f);
        EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_SHOW);
        EXPECT_EQ(item.currentFlame, (shown + 1) % MenuPlayerItem::FLAME_PICTURES);
        EXPECT_EQ(item.flameAlpha, 255);
        // This is 0.1 s into the next 0.2 s show, so the flame is still showing.
        Step(0.1f);
        EXPECT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_SHOW);
    }
}

TEST_F(MenuPlayerItemLogicTest, AFadeTimeOfZeroFromTheMenuFileFadesAtOnce) {
    // With no fade time, the alpha must still stay within 0..255 and the flames keep running over
    // twelve steps.
    ReadKeys(item, {{"FlameFadeTime", "0"}});
    item.SetGaugeValue(1.0f, true);
    for (int i = 0; i < 12; ++i) {
        Step(0.1f);
        EXPECT_GE(item.flameAlpha, 0);
        EXPECT_LE(item.flameAlpha, 255);
        EXPECT_NE(item.flameState, MenuPlayerItem::FLAMESTATE_DISABLED);
    }
}

TEST_F(MenuPlayerItemLogicTest, TheMenuFileNamesThePicturesAndTimesAndAGaugeAboveOneReadsAsOne) {
    // Numbered keys count from 1, so PTexture3 lands in particles[2] and FlameTexture6 in
    // flames[5]. Colour bytes are read over 255, Rect is x, y, width, height, and flameSize is
    // read with a small first letter.
    ReadKeys(item, {{"GaugeValue", "1.5"},
                    {"Texture", "<CP>\\bg.tga"},
                    {"Rect", "1,2,3,4"},
                    {"OTexture", "<CP>\\frame.tga"},
                    {"GaugeTexture", "<CP>\\gauge.tga"},
                    {"GaugeChangeSpeed", "2"},
                    {"PTexture3", "<CP>\\spark3.tga"},
                    {"PColor3", "255,0,0,128"},
                    {"EmitTime", "0.25"},
                    {"MaxMove", "50,-10"},
                    {"FlameTexture6", "<CP>\\flame6.tga"},
                    {"FlameFrameTime", "0.4"},
                    {"flameSize", "2,1.5"},
                    {"Text", "P1"}});
    EXPECT_EQ(item.value, 1.0f);
    EXPECT_STREQ(item.background.texName.c_str(), "<CP>\\bg.tga");
    EXPECT_EQ(item.background.rect.height, 4.0f);
    EXPECT_STREQ(item.overlay.texName.c_str(), "<CP>\\frame.tga");
    EXPECT_STREQ(item.gauge.texName.c_str(), "<CP>\\gauge.tga");
    EXPECT_EQ(item.gaugeChangeSpeed, 2.0f);
    EXPECT_STREQ(item.particles[2].texName.c_str(), "<CP>\\spark3.tga");
    EXPECT_NEAR(item.particles[2].color.alpha, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(item.particleEmitTime, 0.25f);
    EXPECT_EQ(item.particleMaxMove.x, 50.0f);
    EXPECT_STREQ(item.flames[5].texName.c_str(), "<CP>\\flame6.tga");
    EXPECT_EQ(item.flameFrameTime, 0.4f);
    EXPECT_EQ(item.flameSize.x, 2.0f);
    EXPECT_STREQ(item.childText->text.c_str(), "P1");
    // A gauge value below zero reads as zero.
    ReadKeys(item, {{"GaugeValue", "-3"}});
    EXPECT_EQ(item.value, 0.0f);
}

TEST_F(MenuPlayerItemLogicTest, ThePlayersLookGoesToThePortraitAndAMissingPortraitIsReported) {
    CustomizationOptions options;
    options.skinColor = 3;
    options.hairStyle = 2;
    const int warnings = Debug::Instance()->GetWarningCount();
    // Without a child portrait the call warns once.
    item.SetCustomizationOptions(options);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);

    MenuPortrait* const portrait = new MenuPortrait();
    // The panel finds its portrait child by this name.
    portrait->SetName("PlayerHud|Portrait");
    item.AddChild(portrait);
    item.SetCustomizationOptions(options);
    EXPECT_EQ(portrait->settings.skinColor, 3);
    EXPECT_EQ(portrait->settings.hairStyle, 2);
}

// The panel drawn at twice its design size of 32 x 16 units over 100..164 by 100..132.
class MenuPlayerItemDrawTest : public WidgetDrawTest {
protected:
    // Transparent black, for the empty part of the frame picture.
    static constexpr std::uint32_t CLEAR = 0x00000000;
    // 64 × 32 is twice the 32 × 16 design rectangle set below.
    static constexpr FRect AREA = FRect(100.0f, 100.0f, 64.0f, 32.0f);

    void SetUp() override {
        WidgetDrawTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Red left of texel 16, green right of it.
        PutPicture("halves.tga", Quadrants(32, 16, {RED, GREEN, RED, GREEN}), 32, 16);
        // A white top row over nothing.
        Bytes frame = Solid(32, 16, CLEAR);
        // The first 32 pixels of 4 bytes each, which form the top row, become opaque white.
        std::fill(frame.begin(), frame.begin() + 32 * 4, std::uint8_t(0xFF));
        PutPicture("frame.tga", frame, 32, 16);
        item.rect.rect = FRect(0.0f, 0.0f, 32.0f, 16.0f);
        item.SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    }

    void Render() {
        // Clears to blue so that undrawn pixels read as BLUE_BACKGROUND.
        ClearEfb({0, 0, 255, 255});
        Draw(item, AREA);
    }

    void Step(float deltaTime) {
        // Sparkle offsets are worked out from alignedRect, so it is set to the drawn area on each
        // step.
        item.alignedRect.rect = AREA;
        Advance(item, deltaTime);
    }

    MenuPlayerItem item;
};

TEST_F(MenuPlayerItemDrawTest, TheGaugeShowsItsFixedPartAndFillsFromTheSourceRectangle) {
    // GaugeRect takes the green right half as the fill, while the fixed part shows red over the
    // panel's left half, 100..132. At 0.5 the fill covers 8 of the 16 source texels, which is 16
    // screen columns, 132..147; at 1.0 it reaches 163.
    ReadKeys(item, {{"GaugeTexture", "<CP>\\halves.tga"}, {"GaugeRect", "16,0,16,16"}});
    item.LoadAssets();
    struct Case {
        float value;
        int lastGreen;  // the last column drawn green, or 0 for none
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 147}, Case{1.0f, 163}}) {
        SCOPED_TRACE(c.value);
        item.SetGaugeValue(c.value, true);
        Render();
        ExpectPixel(120, 116, {255, 0, 0});
        if (c.lastGreen != 0) {
            ExpectPixel(134, 116, {0, 255, 0});
            ExpectPixel(c.lastGreen, 116, {0, 255, 0});
        }
        if (c.lastGreen < 163) {
            // Two columns past the end of the fill, or past 132 when the gauge is empty, the
            // background shows.
            ExpectPixel(std::max(c.lastGreen, 132) + 2, 116, BLUE_BACKGROUND);
        }
    }
}

TEST_F(MenuPlayerItemDrawTest, ASourceRectangleOfNoWidthTakesTheWholePicture) {
    // A width of 0 means the whole picture, red on the left and green on the right.
    ReadKeys(item, {{"Texture", "<CP>\\halves.tga"}, {"Rect", "0,0,0,16"}});
    item.LoadAssets();
    Render();
    ExpectPixel(110, 116, {255, 0, 0});
    ExpectPixel(155, 116, {0, 255, 0});
}

TEST_F(MenuPlayerItemDrawTest, WithoutTheBoostBarOnlyTheTextAndTheFrameAreDrawn) {
    ReadKeys(item, {{"Texture", "<CP>\\red.tga"}, {"OTexture", "<CP>\\frame.tga"}, {"GaugeTexture", "<CP>\\green.tga"},
                    {"PTexture1", "<CP>\\green.tga"}, {"PTexture2", "<CP>\\green.tga"},
                    {"PTexture3", "<CP>\\green.tga"}, {"PTexture4", "<CP>\\green.tga"},
                    {"FlameTexture1", "<CP>\\green.tga"}, {"FlameTexture2", "<CP>\\green.tga"},
                    {"FlameTexture3", "<CP>\\green.tga"}, {"FlameTexture4", "<CP>\\green.tga"},
                    {"FlameTexture5", "<CP>\\green.tga"}, {"FlameTexture6", "<CP>\\green.tga"}});
    item.LoadAssets();
    // A full bar: the flames burn and a sparkle rises.
    item.SetGaugeValue(1.0f, true);
    Step(0.0f);
    // With the bar hidden, one draw remains: the frame's white top row shows, and the middle stays
    // blue with no background or gauge.
    item.ShowBoostBar(false);
    EXPECT_EQ(CountDraws(item, AREA), 1u);
    Render();
    ExpectPixel(130, 100, {255, 255, 255});
    ExpectPixel(130, 116, BLUE_BACKGROUND);
    item.ShowBoostBar(true);
    EXPECT_EQ(CountDraws(item, AREA), 5u);
    Render();
    ExpectPixel(130, 100, {255, 255, 255});
    // The full gauge over the background.
    ExpectPixel(130, 116, {0, 255, 0});
}

TEST_F(MenuPlayerItemDrawTest, ASparkleIsDrawnAtItsPlaceAndTheFlamesCrossFade) {
    for (int i = 1; i <= 4; ++i) {
        // One key per call builds PTexture1 to PTexture4, all red.
        ReadKeys(item, {{(std::string("PTexture") + std::to_string(i)).c_str(), "<CP>\\red.tga"}});
    }
    for (int i = 1; i <= 6; ++i) {
        ReadKeys(item, {{(std::string("FlameTexture") + std::to_string(i)).c_str(), "<CP>\\green.tga"}});
    }
    // Sparkles are 4 × 4 reference units, which is 8 × 8 on screen. The flame size is a share of
    // the panel, and its offset is in flame widths.
    ReadKeys(item, {{"ParticleSize", "4,4"}, {"flameSize", "0.25,0.5"}, {"flameOffset", "-1,0"}});
    item.LoadAssets();
    item.SetGaugeValue(1.0f, true);
    Step(0.0f);
    // The sparkle at its start offset, in screen units from the top-left corner, 8 x 8 on the
    // screen at twice the size; the flame a quarter of the panel's width wide, half its height
    // high, about the centre and moved one flame width to the left.
    const MenuPlayerItem::Particle& sparkle = item.activeParticles[0];
    ASSERT_TRUE(sparkle.active);
    Render();
    // This is the sparkle's centre: its offset plus half its 8-pixel size.
    ExpectPixel(static_cast<int>(AREA.x + sparkle.current.x) + 4, static_cast<int>(AREA.y + sparkle.current.y) + 4,
                {255, 0, 0});
    // The flame is 16 × 16, centred on 132, 116 and moved 16 left, so it covers 108..124 both
    // ways. That makes 116, 116 green, while 116, 106 above and 134, 116 to the right of it stay
    // blue.
    ExpectPixel(116, 116, {0, 255, 0});
    ExpectPixel(116, 106, BLUE_BACKGROUND);
    ExpectPixel(134, 116, BLUE_BACKGROUND);
    item.ResetBoost();
    item.SetGaugeValue(1.0f, true);
    // A long emit time keeps a second sparkle away, and turning off the first leaves only the
    // flames, so the draw count below rises from one to two once the flames cross-fade.
    item.particleEmitTime = 1000.0f;
    Step(0.0f);
    item.activeParticles[0].active = false;
    EXPECT_EQ(CountDraws(item, AREA), 1u);
    // 0.2 s of showing ends in the fade.
    Step(0.2f);
    ASSERT_EQ(item.flameState, MenuPlayerItem::FLAMESTATE_FADE);
    EXPECT_EQ(CountDraws(item, AREA), 2u);
}

}  // namespace
